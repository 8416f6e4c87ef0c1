// The shared table of the whole application: build configuration, layout
// units, file names, record keys, category codes, frame labels, error types,
// screen-control verbs, transaction words and the feedback sound banks.
//
// The names (misspellings included) are the application's vocabulary: other
// code compares against these texts exactly, so none of them may be renamed.
#pragma once

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/value.h"

namespace lendora {

// Gathers values the rest of the program reads by name: constants fixed at compile time or
// start-up, a few settings assigned while running, and the feedback sounds. Nearly all the data is
// defined in the class body as static inline, so the files that include it share one copy. The
// non-const members are plain variables with no lock: the server base, the system description, the
// two layout units, the sound banks, the descriptor path and the browser hook. Set each before the
// code that reads it. Order matters where one initialiser uses another member, as the asset folder
// paths do.
class statics {
 public:
  // There is no instance to make or pass around; members are reached as statics::name, and state
  // assigned in one place is seen by the whole process.
  statics() = delete;

  // ---- Build configuration -------------------------------------------------
  static inline const std::string app_level = "kindergarten";
  static inline const std::string app_bundle_prefix = "";
  static inline const std::string app_custom_logo = "custom_logo.PNG";
  static inline const std::string app_internal_version = "1";
  // Each doubled backslash is a single one in the stored text, so the hyphen arrives as "\-", an
  // escaped character, and not as a range sign like the one in "A-Z". The final space is part of
  // the value; do not trim it.
  static inline const std::string app_input_restriction = "A-Z 0-9 a-z \\- \\_ \\@ \\. ^ ";
  // Base address of the server API. A deployment setting: the executable's
  // --server replaces it (set_app_php); the built-in value is https.
  static inline const std::string app_php_default = "https://lendora.example.com/tablet/php/lendora/";
  // Starts as a copy of app_php_default, which therefore has to be declared above it. Requests
  // should be built from this variable and not from the default, or a base given to set_app_php
  // would be ignored.
  static inline std::string app_php = app_php_default;
  // This and the next text are markers to look for inside CURRENT_OS_STATIC, not whole
  // descriptions. An equality test would fail as soon as the description also carried a version
  // number.
  static inline const std::string OS_ANDROID_STATIC = "Linux";
  static inline const std::string OS_IOS_STATIC = "iPhone OS";
  // The platform's description of the operating system, taken from the
  // device facts when the application object is made; a text that holds
  // neither marker takes the road of neither system.
  static inline std::string CURRENT_OS_STATIC = "";
  static inline const std::string PROMPT_LOGIN = "prompt_login";
  static inline const std::string AUTO_LOGIN = "auto_login";
  static constexpr bool UPDATE_LINKING = true;
  static inline const std::string UPDATE_REMIND = "*New update avaliable.";
  static inline const std::string UPDATE_LINK = "Click to download.";

  // ---- Layout units, set at run time (no value until then) -----------------
  static inline double app_gap = std::numeric_limits<double>::quiet_NaN();
  // Same rule as app_gap: a position worked out from it before it is assigned comes out as NaN,
  // not as zero, and a check such as bar_height > 0 is simply false.
  static inline double bar_height = std::numeric_limits<double>::quiet_NaN();

  // ---- User files ------------------------------------------------------------
  static inline const std::string USER_XML_FOLDER = "xml";
  // A stem without extension; the writer adds ".xml", giving "xml/user_data.xml" below the root.
  // Saving and reading back both build the name from this constant, so they stay in step.
  static inline const std::string USER_DATA_XML_PREFIX_STATIC = "user_data";
  // Stem of the saved loan list, "user_borrowed.xml". update_history_xml_function writes that file
  // and then reloads it as the list in memory.
  static inline const std::string USER_BORROWED_XML_PREFIX_STATIC = "user_borrowed";
  static inline const std::string QUIZ_DATA_XML_PREFIX_STATIC = "quiz_data";

  // ---- User record keys ------------------------------------------------------
  static inline const std::string LOCAL_USERID_STATIC = "userid";
  static inline const std::string LOCAL_STUDID_STATIC = "studentid";
  static inline const std::string LOCAL_USERTYPE_STATIC = "usertype";
  static inline const std::string LOCAL_USERLEVELSE_STATIC = "userlevelSe";
  static inline const std::string LOCAL_LEVEL_STATIC = "level";
  static inline const std::string LOCAL_STUDTEACH_STATIC = "studentTeacher";
  static inline const std::string LOCAL_COUNTRY_STATIC = "country";
  static inline const std::string LOCAL_MAXBOOKS_STATIC = "maxbooks";
  static inline const std::string LOCAL_NUMBOOKS_STATIC = "numbooks";
  static inline const std::string LOCAL_VERSION_STATIC = "version";
  static inline const std::string LOCAL_FUPDATE_STATIC = "forceUpdate";
  // The key link_download_function reads. The matching address in the saved document is the link
  // attribute of the update element, filled from the text of the reply's latestVersion element.
  static inline const std::string LOCAL_UPDATELINK_STATIC = "updateLink";
  static inline const std::string LOCAL_CUSTOMLABEL_STATIC = "customLabel";
  static inline const std::string LOCAL_CUSTOMLABELURL_STATIC = "customLabelurl";
  static inline const std::string LOCAL_BOOK_ADD_STATIC = "bookadd";
  static inline const std::string LOCAL_MEDIA_ADD_STATIC = "mediaadd";
  static inline const std::string LOCAL_SEC_BOOK_ADD_STATICS = "secmediaadd";
  static inline const std::string LOCAL_POPSCORE_STATIC = "popscore";
  static inline const std::string LOCAL_HOWMANY_STATIC = "howmany";
  static inline const std::string LOCAL_ISKOREA_STATIC = "isKorea";

  // ---- Menu record keys ------------------------------------------------------
  static inline const std::string MENU_URL_STATIC = "menuurl";
  static inline const std::string MENU_VERSION_STATIC = "menuversion";
  static inline const std::string MENU_FILENAME_STATIC = "menufilename";

  // ---- Category record keys and category codes -------------------------------
  static inline const std::string CAT_ARRAY_ID_STATIC = "cataid";
  // The server's own identifier, which need not match the tab's position. Using it where the
  // position is expected would pick another tab or be refused as out of range.
  static inline const std::string CAT_ID_STATIC = "catid";
  static inline const std::string CAT_NAME_STATIC = "catname";
  static inline const std::string CAT_LEVEL_STATIC = "catlevel";
  static inline const std::string CAT_BOOKS_STATIC = "catbooks";
  // From here to the end of the group the texts are category codes, that is values, although they
  // share the CAT_ prefix with the record keys above. Case counts: "lowerp" would not equal
  // "lowerP".
  static inline const std::string CAT_K_STATIC = "k";
  static inline const std::string CAT_LP_STATIC = "lowerP";
  static inline const std::string CAT_UP_STATIC = "upperP";
  static inline const std::string CAT_B_STATIC = "b";
  static inline const std::string CAT_TP_STATIC = "tphonics";

  // ---- Book record keys --------------------------------------------------------
  static inline const std::string BOOKS_ARRAY_ID_STATICS = "bookaid";
  static inline const std::string BOOKS_TITLE_STATICS = "booktitle";
  // How update_history_xml_function finds a book: it compares this value with the id attribute
  // inside the chosen tab and takes the first match. The position in BOOKS_ARRAY_ID_STATICS plays
  // no part in that search.
  static inline const std::string BOOKS_ID_STATICS = "bookid";
  static inline const std::string BOOKS_LEVEL_STATICS = "booklevel";
  static inline const std::string BOOKS_UNIT_STATICS = "bookunit";
  static inline const std::string BOOKS_MENU_FRAME_STATICS = "bookmenu";
  static inline const std::string BOOKS_VERSION_STATICS = "bookversion";
  static inline const std::string BOOKS_CAN_BORROW_STATICS = "bookcanborrow";
  // One of four book keys that update_history_xml_function copies into the loan list, with
  // read-all, file name and downloaded. A key that is absent from the record, or whose text is
  // empty, leaves the stored attribute as it was.
  static inline const std::string BOOKS_RETURNED_STATICS = "bookreturned";
  static inline const std::string BOOKS_READALL_STATICS = "bookreadall";
  // Stored in the loan list under the attribute "filename_var", not "filename". "filename" is the
  // spelling in the server's borrow history, so keep the three names apart when following a value
  // through.
  static inline const std::string BOOKS_FILENAME_STATICS = "bookfilename";
  // Holds the text "true" or "false" in the loan list. When the list is built from a reply, the
  // value comes from a check for the pack folder and not from the server.
  static inline const std::string BOOKS_DOWNLOADED_STATICS = "bookdownloaded";

  // ---- Screen-control verbs ------------------------------------------------------
  static inline const std::string CREATE_STATIC = "itemcreate";
  static inline const std::string LAYER_STATIC = "itemlayer";
  static inline const std::string FADE_STATIC = "itemfade";
  static inline const std::string REMOVE_STATIC = "itemremove";

  // ---- Error panel types (message frame: "frame_error_" + type) -------------------
  static constexpr int ERROR_TYPE_CONNECTION = 0;
  static constexpr int ERROR_TYPE_FULL = 1;
  static constexpr int ERROR_TYPE_UPDATE = 3;
  static constexpr int ERROR_TYPE_MISSING = 4;
  static constexpr int ERROR_TYPE_DOWNLOAD = 5;
  static constexpr int ERROR_TYPE_MICROPHONE = 6;
  static constexpr int ERROR_TYPE_BORROW_INTERVAL = 7;
  static constexpr int ERROR_TYPE_INVALID_ITEM = 8;
  static constexpr int ERROR_TYPE_QUIZ_DOWNLOAD = 9;
  static constexpr int ERROR_TYPE_PERMISSIONS = 10;
  static constexpr int ERROR_TYPE_STREAM = 11;
  static constexpr int ERROR_TYPE_QUIZ_UPLOAD = 12;
  // The highest type in use. A new type needs a number of its own and a message frame with the
  // matching label, here "frame_error_13".
  static constexpr int ERROR_TYPE_INVALID_USER = 13;

  // ---- Bookshelf markers and book transactions --------------------------------------
  static inline const std::string MARKER_TYPE_AVALIABLE = "frame_avaliable";
  // Same text as MARKER_TYPE_AVALIABLE, so both names lead to one frame. Code that holds only the
  // label cannot tell the two states apart and has to look at the book's returned value.
  static inline const std::string MARKER_TYPE_RETURNED = "frame_avaliable";
  static inline const std::string MARKER_TYPE_UNAVALIABLE = "frame_unavaliable";
  static inline const std::string MARKER_TYPE_BORROWED = "frame_borrowed";
  static inline const std::string MARKER_TYPE_UNDOWNLOADED = "frame_undownloaded";
  static inline const std::string MARKER_TYPE_READALL = "frame_read";
  // A combined state with a frame of its own, as is MARKER_TYPE_READALLnRETURNED. Test for the
  // combination before the single states, or a book that meets both conditions gets the simpler
  // marker.
  static inline const std::string MARKER_TYPE_READnTRASHED = "frame_undownloaded_read";
  // The label "frame_returned" belongs to this combined state. A book that is only returned uses
  // MARKER_TYPE_RETURNED, whose label is "frame_avaliable".
  static inline const std::string MARKER_TYPE_READALLnRETURNED = "frame_returned";
  static inline const std::string TRANSACTION_TYPE_BORROW = "borrow_book";
  static inline const std::string TRANSACTION_TYPE_RETURN = "return_book";
  static inline const std::string TRANSACTION_TYPE_DOWNLOADED = "downloaded_book";
  // Spelled with an underscore, unlike the loan list's "readall" attribute and the "bookreadall"
  // key. This one names a transaction; the other two hold a book's state.
  static inline const std::string TRANSACTION_TYPE_READED = "read_all";
  static inline const std::string TRANSACTION_INTERFACE_LDR_ADDTITLE = "frame_lendora_addtitle";
  static inline const std::string TRANSACTION_INTERFACE_LDR_START = "frame_lendora_start";
  static inline const std::string TRANSACTION_INTERFACE_LDR_MAXBOOK = "frame_lendora_maxbooks";
  static inline const std::string TRANSACTION_INTERFACE_LDR_UNAVALIABLEFORLEVEL =
      "frame_lendora_unavaliableforlevel";
  static inline const std::string TRANSACTION_INTERFACE_LDR_BEFOREINTERVAL = "frame_lendora_beforeinterval";
  static inline const std::string TRANSACTION_INTERFACE_START = "frame_start";

  // ---- Score reports --------------------------------------------------------------------
  static inline const std::string ANIMATE_FLY_IN = "fly_in";
  static inline const std::string ANIMATE_FLY_OUT = "fly_out";
  static inline const std::string SCORE_LIST_STATIC = "scorelist";
  static inline const std::string SCORE_CATEGORY_STATIC = "scorecategory";
  static inline const std::string SCORE_BOOK_STATIC = "scorebook";
  // Record keys with a "quiz" prefix. The quiz score document spells the same kind of fields
  // without it ("level", "unit", "name"), as literals in set_quiz_score_record, so a value has to
  // be moved from one naming to the other.
  static inline const std::string QUIZ_LEVEL_STATICS = "quizlevel";
  static inline const std::string QUIZ_UNIT_STATICS = "quizunit";
  static inline const std::string QUIZ_CATEGORY_STATICS = "quizcategory";
  static inline const std::string QUIZ_SCORE_STATICS = "quizscore";
  static inline const std::string QUIZ_NAME_STATICS = "quizname";
  static inline const std::string QUIZ_BAR_STATICS = "quizbar";

  // ---- Speaking practice ------------------------------------------------------------------
  static inline const std::string SPEECH_NAVI_CLOSE = "scoreClose";
  static inline const std::string SPEECH_NAVI_REPLAY = "scoreReplay";
  static inline const std::string SPEECH_NAVI_PLAY = "scorePlay";
  static inline const std::string SPEECH_LIST_CONTENT = "listContent";
  static inline const std::string SPEECH_LIST_SCORE = "listScore";
  static inline const std::string SPEECH_LIST_BITMAP = "listBitmap";
  static inline const std::string SPEECH_LIST_VO = "listVo";
  static inline const std::string SPEECH_LIST_VOURL = "listVoURL";
  static inline const std::string SPEECH_LIST_BITMAPURL = "listBitmapUrl";
  static inline const std::string SPEECH_LIST_ID = "listId";
  static inline const std::string SPEECH_LIST_TAG = "listTag";
  static inline const std::string SPEECH_LIST_DONE = "listDone";
  static inline const std::string SPEECH_DONE_COMPLETE = "doneComplete";
  static inline const std::string SPEECH_DONE_INCOMPLETE = "doneIncomplete";
  static inline const std::string SPEECH_DONE_RETRY = "doneRetry";
  static inline const std::string SPEECH_DONE_TRYING = "doneTrying";
  static inline const std::string SPEECH_MENU_BUTTONS = "menuButtons";
  static inline const std::string SPEECH_MENU_SPACE = "menuSpace";
  static inline const std::string SPEECH_MENU_MAX_ROW = "menuRow";
  static inline const std::string SPEECH_MENU_MAX_COL = "menuCol";
  static inline const std::string SPEECH_MENU_DIVIDER = "menuDivider";
  static inline const std::string SPEECH_MENU_FORMAT = "menuFormat";
  static inline const std::string RECORD_DISABLE_STATIC = "recordDisable";
  static inline const std::string RECORD_ENABLE_STATIC = "recordEnable";
  static inline const std::string RECORD_RECOGNISING_STATIC = "recordRecognising";
  static inline const std::string RECORD_ENDED_STATIC = "recordEnded";

  // ---- Word card modes ----------------------------------------------------------------------
  static inline const std::string PICTURE_WITHOUT_MEANING = "picture without meaning";
  static inline const std::string MEANING_WITHOUT_PICTURE = "meaning without picture";

  // ---- Question objects and game authors ----------------------------------------------------
  static inline const std::string OBJ_PROP_WORD = "word";
  static inline const std::string OBJ_PROP_WHOLEVO = "vo";
  static inline const std::string OBJ_PROP_PIC = "pic";
  static inline const std::string OBJ_PROP_PHONICS = "phonics";
  // Same key as OBJ_PROP_PHONICS, so one object has a single slot for the two. Writing through one
  // name replaces what was stored through the other, and a reader has to know which form the value
  // takes.
  static inline const std::string OBJ_PROP_PHONICSLIST = "phonics";
  static inline const std::string OBJ_PROP_SPLIT = "split";
  static inline const std::string OBJ_PROP_PHONICS_VO = "phonics_vo";
  static inline const std::string OBJ_PROP_VO_2 = "l_vo";
  // A key separate from OBJ_PROP_SPLIT, whose text is "split"; an object can carry both at once.
  static inline const std::string OBJ_PROP_WORD_2 = "word_split";
  static inline const std::string OBJ_PROP_WORD_LIST = "word_list";
  static inline const std::string OBJ_PROP_HEADER = "header_list";
  static inline const std::string OBJ_DISPLAY_MVCLIP = "movieclip";
  static inline const std::string OBJ_DISPLAY_TEXT = "text";
  static inline const std::string OBJ_PROP_SND = "snd";
  static inline const std::string AUTHOR_RN = "RN";
  static inline const std::string AUTHOR_ZV = "ZV";

  // ---- Game asset folders inside a book pack ------------------------------------------------
  static inline const std::string GAME_MASTER_FOLDER = "game_assets";
  // Comes out as "game_assets/pic", a path relative to a book pack with no slash at either end.
  // The caller adds the pack folder in front and "/" plus the file name behind.
  static inline const std::string GAMES_PIC_URL = GAME_MASTER_FOLDER + "/pic";
  static inline const std::string GAMES_VO_URL = GAME_MASTER_FOLDER + "/vo";
  static inline const std::string GAMES_SND_URL = GAME_MASTER_FOLDER + "/snd";

  // ---- The quiz clock ----------------------------------------------------------------------
  static inline const std::string clock_start = "start";
  static inline const std::string clock_stop = "stop";
  static inline const std::string clock_pause = "pause";
  static inline const std::string clock_resume = "resume";

  // ---- Phonics story reader ----------------------------------------------------------------
  static inline const std::string MODE_AUTO = "modeAuto";
  static inline const std::string MODE_MANUAL = "modeManual";
  static inline const std::string MODE_EMPTY = "modeEmpty";
  static inline const std::string PAGE_INDEX = "pageIndex";
  static inline const std::string PAGE_VO = "pageVO";
  static inline const std::string PAGE_TYPE = "pageType";
  static inline const std::string PAGE_CLICKABLE = "pageClickable";
  static inline const std::string PAGE_TEXTDECOS = "pageTextDecos";
  static inline const std::string PAGE_DECOSCOLOR = "pageDecosColor";
  static inline const std::string PAGE_SENTENCES = "pageSentences";
  static inline const std::string SENTENCE_INDEX = "sentenceIndex";
  static inline const std::string SENTENCE_VO = "sentenceVO";
  static inline const std::string SENTENCE_WORDS = "sentenceWords";
  static inline const std::string WORD_INDEX = "wordIndex";
  static inline const std::string WORD_VO = "wordVO";
  static inline const std::string WORD_CAPS = "wordCaps";
  static inline const std::string WORD_TYPE = "wordType";
  static inline const std::string WORD_TEXT = "wordText";
  static inline const std::string WORD_VOCOMPLETE = "wordVOComplete";
  static inline const std::string WORD_SPECIALPARTS = "wordSpecialParts";
  static inline const std::string CLICKABLE_INDEX = "clickableIndex";
  static inline const std::string CLICKABLE_TYPE = "clickableType";
  static inline const std::string CLICKABLE_VO = "clickableVO";
  // Page types are written in capitals, unlike the mixed-case keys around them. Comparison is
  // exact, so "Story" would not match PAGE_TYPE_STORY.
  static inline const std::string PAGE_TYPE_EMPTY = "EMPTY";
  static inline const std::string PAGE_TYPE_TITLE = "TITLE";
  static inline const std::string PAGE_TYPE_SUB_TITLE = "SUB_TITLE";
  static inline const std::string PAGE_TYPE_STORY = "STORY";
  static inline const std::string PAGE_TYPE_INTERACTIVE = "INTERACTIVE";
  static inline const std::string CLICKABLE_TYPE_VOICE = "clickableVoice";
  static inline const std::string CLICKABLE_TYPE_DUMB = "clickableDumb";
  // The capital modes are integers while the word, page and clickable types are texts, so a value
  // kept under WORD_CAPS has to be compared as a number.
  static constexpr int CAPS_TYPE_NONE = 0;
  static constexpr int CAPS_TYPE_FIRST = 1;
  static constexpr int CAPS_TYPE_ALL = 2;
  static inline const std::string WORD_TYPE_PUNCU = "puncu";
  static inline const std::string WORD_TYPE_SPART = "spart";
  static inline const std::string WORD_TYPE_WHOLE = "whole";
  static inline const std::string DECOS_TYPE_GLOW = "decosGlow";
  static inline const std::string DECOS_TYPE_BG = "decosBG";
  static inline const std::string DECOS_TYPE_BLINK = "decosBlink";

  // ---- Feedback sound banks -------------------------------------------------------------------
  // The sound objects are made once from the common library's classes by
  // init_sound_banks(); the class names are fixed here, in bank order.
  static const std::vector<std::string>& question_vo_class_names();
  static const std::vector<std::string>& rewards_vo_class_names();
  static const std::vector<std::string>& misc_wrong_class_names();
  static const std::vector<std::string>& misc_try_again_class_names();
  static const std::vector<std::string>& misc_the_ans_is_class_names();
  static const std::vector<std::string>& misc_correct_class_names();

  // The six banks start without sounds and are filled by init_sound_banks, so that call has to
  // come before the first feedback sound is picked. A random index into a bank that is not filled
  // has nothing to land on.
  static inline platform::Array question_vo_array_var;
  static inline platform::Array rewards_vo_array;
  static inline platform::Array misc_wrong_sound_var;
  static inline platform::Array misc_try_again_sound_var;
  static inline platform::Array misc_the_ans_is_sound_var;
  static inline platform::Array misc_correct_sound_var;

  // Fills the six banks once, one instance per class name.
  using SoundFactory = std::function<platform::Value(std::string_view class_name)>;
  // The caller supplies the way to make a sound, so this class needs no link to the asset
  // libraries. Pass a callable that is set, because calling an empty std::function throws
  // std::bad_function_call. The factory gets a view of the class name and should copy it if the
  // name must last beyond the call.
  static void init_sound_banks(const SoundFactory& make_sound);

  // ---- Letter pool -----------------------------------------------------------------------------
  static inline const std::vector<std::string> alphabert_array_var = {
      "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n",
      "o", "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z", "-"};

  // ---- Members kept for the record, never used --------------------------------------------------
  static inline const std::string PRI_PLAY_NAME_STATICS = "playname";
  static inline const std::string PRI_PLAY_ID_STATICS = "playid";
  static inline const std::string PRI_PLAY_SCORE_STATICS = "playscore";
  static inline const std::string PRI_PLAY_TYPE_STATICS = "playtype";
  static inline const std::string PRI_PLAY_CATEGORY_STATICS = "playcategory";
  static inline const std::string PRI_PLAY_SCHOOLID_STATICS = "playschid";
  static inline const std::string PRI_PLAY_BAR_STATICS = "playbar";
  static inline const std::string PRI_PLAY_LEVEL_STATICS = "playlevel";
  static inline const std::string PRI_PLAY_UNIT_STATICS = "playunit";
  static constexpr int LOADING_SHOW_PROGRESS = 1;
  static constexpr int LOADING_SHOW_LOADING = 2;
  static constexpr int LOADING_SHOW_NONE = 3;
  static inline const std::string LOGIN_TYPE_FIRST = "login_first";
  static inline const std::string ARRAY_EMPTY_STATIC = "eMpTy";

  // ---- Operations ----------------------------------------------------------------------------------
  // The private storage directory's native path followed by "/".
  static std::string get_root_funtion();
  // The installed version from the application descriptor ("" when missing).
  static std::string get_version_function();
  // Opens the user record's "updateLink" in the system browser.
  static void link_download_function();
  // Whether ver_2 is newer than ver_1.
  static bool version_update_function(std::string_view ver_1, std::string_view ver_2);

  // ---- Settings the executable and the tests set --------------------------------------------------
  // Replaces the server base address (the executable's --server). A base
  // without the trailing "/" gets one, so endpoint names append cleanly.
  static void set_app_php(std::string base);
  // The application descriptor (its versionNumber element); the install
  // directory's application.xml unless set.
  static inline std::string app_descriptor_path = "";
  // Opens an address in place of the system browser when set.
  static inline std::function<void(const std::string&)> open_url_hook;
};

}  // namespace lendora
