// Speaking practice against the sample service on the virtual clock: ana
// opens book 101, taps Say, looks at the help picture, and practises a word
// with the real recogniser hearing espeak-ng's voice.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "app/error_package/error_container_class.h"
#include "app/main.h"
#include "app/menu_package/menu_0_v2_class.h"
#include "app/menu_package/menu_1_class.h"
#include "app/menu_package/preview_box_v2_class.h"
#include "app/misc_package/container.h"
#include "app/misc_package/loading.h"
#include "app/misc_package/statics.h"
#include "app/misc_package/ui_links.h"
#include "app/say_preschool_package/menu_3_class.h"
#include "app/say_preschool_package/say_class.h"
#include "app/say_preschool_package/score_list_class.h"
#include "app/say_preschool_package/sente_speech_class.h"
#include "app/say_preschool_package/speech_help_class.h"
#include "app/say_preschool_package/words_speech_class.h"
#include "app/sr_manager_package/SRManager.h"
#include "app/sr_manager_package/sentence_score.h"
#include "platform/display/stage.h"
#include "platform/display/text_field.h"
#include "platform/sound/mixer.h"
#include "platform/sound/sound_channel.h"
#include "platform/speech/audio_source.h"
#include "platform/storage/storage.h"
#include "tests/road/road_fixture.h"
#include "tests/road/say_road.h"
#include "tests/support/spoken_word.h"

namespace {

namespace fs = std::filesystem;
using lendora::main;
using lendora::say_class;
using lendora::speech_practice_frame;

using lendora::sente_speech_class;
using lendora::words_speech_class;
using say_road::middle;
using say_road::tap;
using say_road::until;

// The WAV of a text spoken by espeak-ng, kept in the build folder.
std::string espeak(const std::string& text) {
  // One fixed voice for the whole file, so a given text sounds alike in each test that says it and
  // a difference in the answer comes from the text or the screen.
  return lendora_test::spoken_wav(text, "en-us+f3", "test_voices").string();
}

// Holds one logged-in session and the say menu it leads to. The service and the storage folder
// come from the base and last for the whole test, so a second session in the same test meets the
// files, the login and the scores the first one left. The helpers build on each other: start_say
// opens the menu, choose enters a screen, practise waits for its unit, and try_saying and leave
// work on the loaded screen.
class SayRoad : public road::RoadTest {
 protected:
  // The speech model and dictionary come from the install folder, as a run
  // of the executable sets it.
  void SetUp() override {
    road::RoadTest::SetUp();
    // Read before the next line overwrites it. The install folder belongs to the platform, not to
    // the test, so TearDown has to put the old value back for whatever runs next.
    saved_install_ = platform::storage::install_dir();
    platform::storage::set_install_dir(build_paths::install);
  }
  void TearDown() override {
    // The menu is part of the application the session runs. Holding it past the session would keep
    // display objects alive after the application they belong to has gone.
    say.reset();
    session.reset();
    // A test that limits the free space may stop at a failed ASSERT before it lifts the limit
    // itself. Lifting it here keeps a full disk from spreading to the next test.
    platform::storage::set_simulated_free_space(std::nullopt);
    platform::storage::set_install_dir(saved_install_);
    road::RoadTest::TearDown();
  }
  fs::path saved_install_;
  std::unique_ptr<cli::Session> session;
  std::shared_ptr<say_class> say;

  // A session of its own, logged in, on the say menu of `book`.
  void start_say(const std::string& book = "101", const std::string& login = "ana",
                 const std::string& password = "apple7") {
    say.reset();
    // Assigning the result of open() alone would construct the new session first and destroy the
    // old one afterwards, so the two would overlap. The explicit reset enforces the order.
    session.reset();  // one application at a time
    session = open();
    say = open_say(*session, book, login, password);
  }
  lendora::container& holder() { return *main::instance->container_var; }
  // Logs in, opens the book and taps Say: the say menu, built.
  std::shared_ptr<say_class> open_say(cli::Session& s, const std::string& book = "101",
                                      const std::string& login = "ana",
                                      const std::string& password = "apple7") {
    // The storage folder outlives a session, so this file tells a first start from a later one. On
    // the later path login and password are not used: the pupil stored by the first session is the
    // one who comes back.
    if (fs::exists(storage / "xml/user_data.xml")) {
      // Logged in before: the automatic login opens the shelf.
      EXPECT_TRUE(until(s, [&] { return main::instance->container_var && holder().menu_0_var; }));
      s.wait(4500);
    } else {
      EXPECT_EQ("", run(s, road::script(R"(
        wait 4500
        tap $panel/username_field_var
        type $login
        tap $panel/password_field_var
        type $password
        wait 1000
        tap $panel/btn_login_var
        wait 500
        expect main/container visible
      )",
                                        {{"login", login}, {"password", password}})));
    }
    std::string why;
    // The namespace is needed because this method has the same name and would hide the free
    // function. That function fills `why` when it gives up, and the text is printed if the menu is
    // null.
    auto menu = say_road::open_say(s, book, &why);
    EXPECT_TRUE(menu) << why;
    return menu;
  }
  // Words or sentences from the say menu: the screen, on the stage.
  template <class Screen>
  std::shared_ptr<Screen> choose() {
    // Settled at compile time. is_base_of also holds for a class and itself, so words_speech_class
    // picks the Words button and sente_speech_class the Sentences button. If the tap opened
    // another kind of screen, the cast below gives null.
    constexpr bool words = std::is_base_of_v<words_speech_class, Screen>;
    tap(*session, words ? *say->menu_3_var->btn_words_var : *say->menu_3_var->btn_sentences_var);
    auto screen = std::dynamic_pointer_cast<Screen>(say->version_intereactivity_var);
    EXPECT_TRUE(screen);
    if (!screen) return nullptr;
    // The overlay at 0 takes every tap for the second before the screen.
    EXPECT_FALSE(main::instance->clicks_allowed());
    // The screen object exists as soon as the button is tapped but joins the stage about a second
    // later. It must still be off the stage at 900 ms and on it at 1100 ms, which brackets the
    // delay from both sides.
    session->wait(900);
    EXPECT_FALSE(screen->parent_ptr());
    session->wait(200);
    EXPECT_TRUE(screen->parent_ptr());
    return screen;
  }
  // The screen with its unit loaded; `close` shuts a card opened at load.
  template <class Screen>
  std::shared_ptr<Screen> practise(bool close = true) {
    // Null is passed on when choose failed, so callers assert the result before use. With `close`
    // false a card that the stored scores opened stays up for the test to read its rows.
    auto screen = choose<Screen>();
    if (!screen) return nullptr;
    EXPECT_TRUE(until(*session, [&] { return screen->loaded(); }));
    session->wait(600);
    if (close) close_card(*session, *screen);
    return screen;
  }
  // Home from a practice screen, back on the say menu.
  void leave(speech_practice_frame& screen) {
    tap(*session, *screen.bar_child("btn_home_var"));
    session->wait(1500);
  }
  // The drawn width of the bar over its full length: 0 is empty, 0.5 half, 1 full. It needs a
  // running application, since the overlay is taken from main::instance.
  double fill_share() const {
    auto overlay = main::instance->loading_overlay();
    return overlay->fill()->width() / overlay->full_length_var;
  }
  // One try: press, say the text (nothing for silence), release, and wait
  // for the try to be judged.
  void try_saying(cli::Session& s, speech_practice_frame& screen, const std::string& text) {
    // The count is read before the press because the try is over when it has gone up: from 1 the
    // wait ends at 2. The wait gives up after 400 steps of 50 ms, that is 20 s of virtual time,
    // and the failure names the text.
    int tries = screen.current_num_of_tries_var;
    // Taken once and used for press and release alike, so the release lands on the pressed point
    // even if the button changes its frame, and with it its bounds, while recording.
    auto at = middle(*screen.btn_record_var());
    s.stage().pointer_down(at.x, at.y);
    if (!text.empty()) {
      EXPECT_EQ("", s.say(espeak(text)));
    }
    // Keeps the button down after the text has been handed over. For an empty text these 1.5 s are
    // the whole recording, which is how the tests make a silent try.
    s.wait(1500);
    s.stage().pointer_up(at.x, at.y);
    EXPECT_TRUE(until(s, [&] { return screen.current_num_of_tries_var > tries; })) << text;
  }
  // ana's stored words said right open the card at load: its cross closes it.
  void close_card(cli::Session& s, speech_practice_frame& screen) {
    auto card = screen.score_list_var;
    // No card, a closed card and a card without a cross all mean there is nothing to shut. Callers
    // can therefore call this after a load without knowing whether the stored scores opened the
    // card.
    if (!card || !card->is_open() || !card->btn_cross_var()) return;
    s.wait(300);  // the loading overlay's hide
    tap(s, *card->btn_cross_var());
    s.wait(600);
  }
  // Whether the shared channel plays one of the bank's voices.
  static bool playing_one_of(const platform::Array& bank) {
    // Compares the sound object itself, so a voice from another bank does not count. A voice that
    // has already ended gives false too, so ask right after the try, before the clock moves on.
    auto channel = main::sound_channel_var;
    if (!channel || !channel->playing()) return false;
    return std::any_of(bank.begin(), bank.end(), [&](const platform::Value& v) {
      return v.object<platform::Sound>() == channel->sound();
    });
  }
  // A missing file reads as empty text, so a search in it finds nothing and the expectation fails
  // with a message.
  std::string stored_file(const std::string& relative) const {
    auto file = platform::storage::read_file(storage / relative);
    return file ? *file : "";
  }
  // A comma-separated list of ids in increasing order.
  static std::string sorted_ids(const std::string& list) {
    // Sorted as numbers, not as text: "1012,9" becomes "9,1012", where a text sort would leave
    // 1012 in front. An empty list stays empty, and an entry that is not a number makes std::stoi
    // throw.
    std::vector<int> ids;
    std::stringstream in(list);
    for (std::string id; std::getline(in, id, ',');) ids.push_back(std::stoi(id));
    std::sort(ids.begin(), ids.end());
    std::string out;
    for (int id : ids) out += (out.empty() ? "" : ",") + std::to_string(id);
    return out;
  }
  // The score at an id's place in a posted pair of lists.
  static std::string score_of(int id, const std::string& ids, const std::string& scores) {
    // Both lists are walked in step, so place decides: for id 1014, "1011,1014" with "0,1" gives
    // "1". The walk ends with the shorter list, and "<absent>" equals no score, so a missing id
    // shows in the failure.
    std::stringstream in_ids(ids), in_scores(scores);
    for (std::string i, sc; std::getline(in_ids, i, ',') && std::getline(in_scores, sc, ',');)
      if (i == std::to_string(id)) return sc;
    return "<absent>";
  }
  std::string question_text(speech_practice_frame& screen) {
    auto field = lendora::ui_links::find_as<platform::TextField>(
        *screen.stage_child("question_container_var"), "question_field_var");
    return field ? field->text() : "<no field>";
  }
  static std::string rows_of(const lendora::score_list_class& card) {
    // Rows are found by their numbered names from 0 up, and the first number without a row ends
    // the list. Each row becomes its text and the frame of its marker, so two rows read "bat 1,
    // hat 3". Word and sentence rows name their text field differently, hence the second lookup.
    std::string out;
    auto list = card.say_list_var();
    for (int i = 0; list; ++i) {
      auto row = std::dynamic_pointer_cast<platform::Container>(
          list->child_by_name(lendora::score_list_class::ROW_PREFIX + std::to_string(i)));
      if (!row) break;
      auto marker = row->child_as<platform::Clip>("marker_var");
      auto text = row->child_as<platform::TextField>("word_text_var");
      if (!text) text = row->child_as<platform::TextField>("sentence_text_var");
      out += (i ? ", " : "") + (text ? text->text() : "?") + " " + std::to_string(marker->current_frame());
    }
    return out;
  }
  // An item without a stored score gives -1, which keeps it apart from 0, the score that starting
  // the unit again stores. The default account is the one used by the tests that log in as ana.
  int stored_speech_score(int item, int account = 7) {
    for (auto& sc : service->store().speech_scores(account))
      if (sc.item == item) return sc.score;
    return -1;
  }
};

// The help picture closes within the tap, while Home takes its time: clicks are locked at once,
// and after 1.3 s the say menu is off the stage and the book menu's slot for it is empty.
TEST_F(SayRoad, TheMenuItsHelpAndHomeBackToTheBookMenu) {
  start_say();
  ASSERT_TRUE(say);
  ASSERT_TRUE(say->menu_3_var);
  EXPECT_TRUE(main::instance->clicks_allowed());
  EXPECT_EQ("", session->shot("say_menu"));
  tap(*session, *say->menu_3_var->btn_bulb_var);
  auto help = say->menu_3_var->child_as<lendora::speech_help_class>("speech_help");
  ASSERT_TRUE(help);
  EXPECT_EQ("", session->shot("say_help"));
  tap(*session, *help->btn_close_var());
  EXPECT_FALSE(help->parent_ptr());
  tap(*session, *say->menu_3_var->bar_var->child_by_name("btn_home_var"));
  EXPECT_FALSE(main::instance->clicks_allowed());
  session->wait(1300);
  EXPECT_FALSE(say->parent_ptr());
  EXPECT_FALSE(holder().menu_1_var->intereactivity_var);
  EXPECT_TRUE(main::instance->clicks_allowed());
}

TEST_F(SayRoad, WordsDownloadTheUnitShowTheFirstWordHearItAndLeaveWithHome) {
  start_say();
  ASSERT_TRUE(say);
  // Forgets the requests of the login and the shelf, so the count of getSpeechWords.php further
  // down is that of this visit.
  service->clear_requests();
  auto screen = choose<words_speech_class>();
  ASSERT_TRUE(screen);
  double last = 0;
  // On a visit that downloads, the bar must stay in its second half once the loading queue exists.
  // The flag is set after the check, so the round in which the queue first appears is not judged
  // yet; from the next round on a share of 0.49 would fail.
  bool past_half = false;
  ASSERT_TRUE(until(*session, [&] {
    double share = fill_share();
    if (past_half) {
      EXPECT_GE(share, 0.5) << "never back below half once the queue runs";
    }
    past_half = past_half || (screen->loader_var && screen->two_parts_download_var);
    last = share;
    return screen->loaded();
  }));
  EXPECT_TRUE(screen->two_parts_download_var);
  EXPECT_EQ(1, requests_to("getSpeechWords.php"));
  EXPECT_TRUE(fs::is_directory(storage / "SR/app0/1_1"));
  EXPECT_TRUE(main::instance->clicks_allowed());
  close_card(*session, *screen);
  std::string first = screen->list_var->at(0).record()->get(lendora::statics::SPEECH_LIST_CONTENT).text();
  // The stored text is put through shown_word before the comparison, because what the screen
  // displays may differ from the text in the list.
  EXPECT_EQ(words_speech_class::shown_word(first), question_text(*screen));
  EXPECT_TRUE(screen->list_var->at(0).record()->get(lendora::statics::SPEECH_LIST_BITMAP).is_object())
      << "the word's picture";
  session->wait(600);  // the record button's input comes back after 0.5 s
  EXPECT_EQ("", session->shot("say_words"));
  // The speaker plays the word's voice.
  tap(*session, *screen->stage_child("btn_blue_speaker_var"));
  EXPECT_TRUE(main::sound_channel_var && main::sound_channel_var->playing());
  // Press, say the word, release: recognising, then the answer.
  auto record = screen->btn_record_var();
  // The steps of try_saying are written out here because that helper returns after the try is
  // judged. The recognising frame has to be seen between the release and the answer, so it is read
  // before the clock moves again.
  auto at = middle(*record);
  session->stage().pointer_down(at.x, at.y);
  ASSERT_EQ("", session->say(espeak(first)));
  session->wait(1500);
  session->stage().pointer_up(at.x, at.y);
  EXPECT_EQ(record->frame_of("recognising"), record->current_frame());
  ASSERT_TRUE(until(*session, [&] { return !screen->result_var()->text().empty(); }));
  EXPECT_EQ(first, screen->result_var()->text());
  session->wait(600);
  EXPECT_EQ("", session->shot("say_words_answered"));
  // Home: the manager shuts down and the screen goes; the say menu again.
  std::weak_ptr<lendora::SRManager> manager = screen->sr_manager_var;
  tap(*session, *screen->bar_child("btn_home_var"));
  EXPECT_FALSE(screen->parent_ptr());
  EXPECT_FALSE(say->version_intereactivity_var);
  EXPECT_TRUE(main::instance->clicks_allowed());
  session->wait(500);
  EXPECT_FALSE(manager.lock()) << "no manager outlives its screen";

  // A second visit: no download, the bar from 0 to 1.
  service->clear_requests();
  screen = choose<words_speech_class>();
  ASSERT_TRUE(screen);
  ASSERT_TRUE(until(*session, [&] { return screen->loaded(); }));
  EXPECT_FALSE(screen->two_parts_download_var);
}

// Follows one unit through a full round: the card opened by stored scores, a word right at once, a
// word right on its third try, the card that closes the round, and its cross, which sets the
// scores back to 0.
TEST_F(SayRoad, WordsFromTheCardAtLoadThroughAPassToTheCardsStartAgain) {
  start_say();
  ASSERT_TRUE(say);
  auto screen = practise<words_speech_class>(false);
  ASSERT_TRUE(screen);
  // Stored scores said right: the card at once, the words in the manager's order.
  auto card = screen->score_list_var;
  ASSERT_TRUE(card && card->is_open());
  EXPECT_EQ("bat 1, hat 3, mat 2, cat 2", rows_of(*card));
  ASSERT_TRUE(card->btn_cross_var());
  EXPECT_EQ(3, card->btn_cross_var()->current_frame()) << "scorePlay";
  EXPECT_EQ("", session->shot("say_word_list"));
  close_card(*session, *screen);
  EXPECT_FALSE(card->is_open());
  EXPECT_EQ("bat", screen->list_var->at(0).record()->get(lendora::statics::SPEECH_LIST_CONTENT).text());
  EXPECT_EQ("bat", question_text(*screen)) << "the cross shows the first word";
  session->wait(1000);
  service->clear_requests();
  try_saying(*session, *screen, "bat");
  EXPECT_EQ("bat", screen->result_var()->text());
  EXPECT_EQ(1, screen->reward_var->current_frame());
  // The upload runs on real I/O beside the virtual clock, so the stored score is awaited. Once it
  // is there, the number of posts can be counted.
  ASSERT_TRUE(until(*session, [&] { return stored_speech_score(1014) == 1; }));
  EXPECT_EQ(1, requests_to("setSpeechWordScore.php"));
  // The closing "<" belongs to the search: it makes the stored value exactly 1, where "1" alone
  // would also match 10 or 12.
  EXPECT_NE(std::string::npos, stored_file("SR/SRScoreks7.xml").find("scoreid=\"1014\">1<"));
  session->wait(300);
  EXPECT_EQ("", session->shot("say_word_right"));
  // Compare plays the recording the recogniser kept in SR/Raw/; Next stops it.
  ASSERT_TRUE(fs::is_directory(storage / "SR/Raw"));
  EXPECT_FALSE(fs::is_empty(storage / "SR/Raw"));
  auto& mixer = platform::Mixer::current();
  tap(*session, *screen->stage_child("btn_compare_var"));
  // Counted after the tap, so the wait is for one sound more than is already playing. After Next
  // the count may be lower still, since other sounds can end in the meantime, hence "at most" and
  // not "equal".
  size_t before = mixer.playing_count();
  EXPECT_TRUE(until(*session, [&] { return mixer.playing_count() > before; })) << "the recording plays";
  tap(*session, *screen->bar_child("btn_next_var"));
  EXPECT_LE(mixer.playing_count(), before);
  EXPECT_EQ("hat", question_text(*screen));
  session->wait(600);
  // A far word, then silence: each try fails.
  try_saying(*session, *screen, "elephant");
  EXPECT_EQ(speech_practice_frame::EMPTY_ANSWER_SHOWN, screen->result_var()->text()) << "refused";
  EXPECT_TRUE(playing_one_of(lendora::statics::misc_try_again_sound_var)) << "the try-again voice";
  EXPECT_EQ(2, screen->reward_var->current_frame());
  EXPECT_FALSE(screen->stage_child("glowing_var")->visible());
  // A failed try is stored as 4 straight away, before the word's tries are used up. The later
  // right answer replaces it.
  ASSERT_TRUE(until(*session, [&] { return stored_speech_score(1012) == 4; }));
  session->wait(600);
  try_saying(*session, *screen, "");
  EXPECT_EQ(2, screen->reward_var->current_frame());
  EXPECT_TRUE(screen->stage_child("glowing_var")->visible()) << "after the second failed try";
  session->wait(600);
  try_saying(*session, *screen, "hat");
  // Index 0 is now hat: the word being practised stands first, and Next moved hat to where bat
  // was. Hat came right on its third try and scores 3, as bat scored 1 on its first.
  EXPECT_EQ(3, static_cast<int>(platform::to_number(
                   screen->list_var->at(0).record()->get(lendora::statics::SPEECH_LIST_SCORE).text())));
  // Every word right: the card drops in, its cross starts the unit again.
  EXPECT_TRUE(card->is_open());
  // Read without moving the clock, while the card is still above the stage on its way down. Its
  // cross is looked at and tapped after 1.1 s, when it has arrived.
  EXPECT_LT(card->y(), 0) << "dropping in";
  session->wait(1100);
  // The frame of the cross tells what it will do: 3 goes on to practise after a load with words
  // left, 2 starts the unit again when everything is right, and 1 just closes a card opened from
  // its button.
  EXPECT_EQ(2, card->btn_cross_var()->current_frame()) << "scoreReplay";
  service->clear_requests();
  tap(*session, *card->btn_cross_var());
  EXPECT_FALSE(card->is_open());
  ASSERT_TRUE(until(*session, [&] { return stored_speech_score(1011) == 0; }));
  // Read without a wait of its own, so the 0 for this word must have reached the service by the
  // time the 0 for 1011 did.
  EXPECT_EQ(0, stored_speech_score(1012));
  for (auto& v : *screen->list_var)
    EXPECT_EQ("empty", v.record()->get(lendora::statics::SPEECH_LIST_TAG).text());
  EXPECT_EQ("bat", screen->list_var->at(0).record()->get(lendora::statics::SPEECH_LIST_CONTENT).text());
  // The closed card opens again from its button after half a second.
  session->wait(600);
  tap(*session, *card->btn_list_var);
  EXPECT_TRUE(card->is_open());
  EXPECT_EQ(1, card->btn_cross_var()->current_frame()) << "scoreClose";
}

// Three failures end a word's turn but not the unit. The card stays shut while other words are
// open, and Next goes on to the next one with the tries back at 0.
TEST_F(SayRoad, AWordFailedThreeTimesWithOthersLeftWaitsForNext) {
  start_say();
  ASSERT_TRUE(say);
  auto screen = practise<words_speech_class>();
  ASSERT_TRUE(screen);
  session->wait(1000);
  ASSERT_EQ("bat", question_text(*screen));
  for (int i = 0; i < 3; ++i) {
    try_saying(*session, *screen, "");
    // The record button takes input again half a second after a try. A press made sooner would not
    // start the next one.
    session->wait(600);
  }
  EXPECT_EQ(speech_practice_frame::REWARD_FAILED, screen->reward_var->current_frame());
  auto bat = screen->list_var->at(0).record();
  EXPECT_EQ(lendora::statics::SPEECH_DONE_RETRY, bat->get(lendora::statics::SPEECH_LIST_DONE).text());
  EXPECT_EQ(4, static_cast<int>(platform::to_number(bat->get(lendora::statics::SPEECH_LIST_SCORE).text())));
  EXPECT_TRUE(screen->bar_child("btn_next_var")->visible());
  EXPECT_FALSE(screen->score_list_var->is_open()) << "others are left";
  ASSERT_TRUE(until(*session, [&] { return stored_speech_score(1014) == 4; }));
  tap(*session, *screen->bar_child("btn_next_var"));
  EXPECT_EQ("hat", question_text(*screen)) << "the other word not yet right";
  EXPECT_EQ(0, screen->current_num_of_tries_var);
  // Every tap of the screen stops the child's recording, a tap on the closed card too.
  session->wait(600);
  // Compare needs a recording to play, so a word is said first. That it is the wrong word does not
  // matter here.
  try_saying(*session, *screen, "elephant");
  auto& mixer = platform::Mixer::current();
  tap(*session, *screen->stage_child("btn_compare_var"));
  size_t before = mixer.playing_count();
  ASSERT_TRUE(until(*session, [&] { return mixer.playing_count() > before; })) << "the recording plays";
  tap(*session, *screen->score_list_var->btn_list_var);
  EXPECT_TRUE(screen->score_list_var->is_open());
  EXPECT_LE(mixer.playing_count(), before);
}

TEST_F(SayRoad, BensUnitOpensItsCardInReplayAndHisStoredUnsaidSentenceIsEmpty) {
  start_say("201", "ben", "banana8");
  ASSERT_TRUE(say);
  auto words = practise<words_speech_class>(false);
  ASSERT_TRUE(words);
  auto card = words->score_list_var;
  ASSERT_TRUE(card && card->is_open()) << "every word stored right";
  ASSERT_TRUE(card->btn_cross_var());
  EXPECT_EQ(2, card->btn_cross_var()->current_frame()) << "scoreReplay at once";
  EXPECT_EQ("fish 2, egg 2, apple 2, bed 2", rows_of(*card));
  close_card(*session, *words);
  leave(*words);
  auto sentences = practise<sente_speech_class>(false);
  ASSERT_TRUE(sentences);
  EXPECT_FALSE(sentences->score_list_var->is_open()) << "no sentence right";
  // A sentence is an array read by the class's index constants, while a word is a record read with
  // get(). The array is shared, so what is read through it is the screen's own item.
  auto first = sentences->item_bag_array_var->at(0).array();
  ASSERT_EQ("i see a red apple", (*first)[sente_speech_class::TEXT].text());
  EXPECT_EQ("empty", (*first)[sente_speech_class::TAG].text());
  EXPECT_EQ(0, (*first)[sente_speech_class::FRACTION].number());
  auto said = (*first)[sente_speech_class::WORDS_SAID].array();
  ASSERT_TRUE(said);
  // There is one flag for each word of the sentence. For a sentence never said they must all exist
  // and all be false, along with the fraction of 0 and the tag "empty".
  for (auto& w : *said) EXPECT_FALSE(w.truthy());
  tap(*session, *sentences->score_list_var->btn_list_var);
  EXPECT_EQ("i see a red apple 1, the fish is on the bed 1", rows_of(*sentences->score_list_var));
}

// The score of a sentence holds one bit for each of its words, and the same marks decide the
// colour of the letters. The test compares score, flags and colours for a full and a partial
// answer, then goes on to the card and the restart.
TEST_F(SayRoad, SentencesColouredInFullAndInPartUntilTheCardDrops) {
  start_say();
  ASSERT_TRUE(say);
  auto screen = practise<sente_speech_class>(false);
  ASSERT_TRUE(screen);
  // The stored full sentence opens the card at once, taking the reset copy.
  auto card = screen->score_list_var;
  ASSERT_TRUE(card && card->is_open());
  EXPECT_EQ("the cat sat on the mat 2, a bat and a hat 1", rows_of(*card));
  EXPECT_EQ(3, card->btn_cross_var()->current_frame()) << "scorePlay";
  ASSERT_TRUE(screen->item_reset_bag_array_var);
  EXPECT_EQ("", session->shot("say_sentence_list"));
  close_card(*session, *screen);
  EXPECT_EQ(0, screen->current_item_index_var);
  auto field = lendora::ui_links::find_as<platform::TextField>(*screen->stage_child("question_container_var"),
                                                               "question_field_var");
  ASSERT_TRUE(field);
  // Asks for the format of the single character at i. One without a colour gives 0xABCDEF, so the
  // comparison reports a difference instead of reading an empty optional.
  auto colour_at = [&](int i) { return field->text_format(i, i + 1).color.value_or(0xABCDEF); };
  const std::string full = "the cat sat on the mat";
  try_saying(*session, *screen, full);
  auto first = screen->item_bag_array_var->at(0).array();
  // Six words, all said: six bits set, 1 + 2 + 4 + 8 + 16 + 32 = 63.
  EXPECT_EQ(63, static_cast<int>((*first)[sente_speech_class::SCORE].number()));
  EXPECT_EQ("correct", (*first)[sente_speech_class::TAG].text());
  // Position 0 is the start of "the", 4 the start of "cat" and 21 the last letter of "mat", so the
  // colouring is checked from the first word to the end of the text.
  for (int i : {0, 4, 21}) EXPECT_EQ(say_class::text_color_correct, colour_at(i)) << i;
  EXPECT_EQ(1, screen->reward_var->current_frame());
  EXPECT_TRUE(screen->bar_child("btn_next_var")->visible());
  session->wait(500);
  tap(*session, *screen->bar_child("btn_next_var"));
  EXPECT_EQ("a bat and a hat", field->text());
  // In part: the words said blue, the others red; the button back after 1 s.
  try_saying(*session, *screen, "a bat and a");
  auto second = screen->item_bag_array_var->at(1).array();
  EXPECT_EQ("wrong", (*second)[sente_speech_class::TAG].text());
  auto said = (*second)[sente_speech_class::WORDS_SAID].array();
  ASSERT_TRUE(said && said->size() == 5);
  EXPECT_TRUE((*said)[1].truthy()) << screen->result_var()->text();
  EXPECT_FALSE((*said)[4].truthy()) << "hat";
  // The score is the comparison's for the recognised text shown.
  auto marks = lendora::sentence_score::Compare(lendora::sentence_score::TargetWords("a bat and a hat"),
                                                screen->result_var()->text());
  EXPECT_EQ(lendora::sentence_score::ToInt(marks), (*second)[sente_speech_class::SCORE].number());
  for (size_t i = 0; i < marks.size(); ++i) EXPECT_EQ(marks[i], (*said)[i].truthy()) << i;
  // Position 2 is the "b" of "bat", which was said, and 13 the "a" of "hat", which was not.
  EXPECT_EQ(say_class::text_color_correct, colour_at(2));
  EXPECT_EQ(say_class::text_color_wrong, colour_at(13));
  EXPECT_EQ(2, screen->reward_var->current_frame());
  EXPECT_EQ("", session->shot("say_sentence_coloured"));
  session->wait(1100);
  try_saying(*session, *screen, "a bat and a hat");
  // `second` was fetched before this try and still shows the new tag, because a try changes the
  // item in place. The same holds for `first` after the restart below.
  EXPECT_EQ("correct", (*second)[sente_speech_class::TAG].text());
  // Every sentence right on the last position: the card drops in to start again.
  EXPECT_TRUE(card->is_open());
  session->wait(1100);
  EXPECT_EQ(2, card->btn_cross_var()->current_frame()) << "scoreReplay";
  EXPECT_EQ("the cat sat on the mat 2, a bat and a hat 2", rows_of(*card));
  tap(*session, *card->btn_cross_var());
  EXPECT_FALSE(card->is_open());
  EXPECT_EQ("empty", (*first)[sente_speech_class::TAG].text());
  EXPECT_EQ(0, screen->current_item_index_var);
}

// Book 102 has two sentences, and its second carries a comma, a dash and a full stop. The first is
// failed with silence so that it is asked again after the second, and the card must wait for that
// repeat.
TEST_F(SayRoad, ASentenceFailedThreeTimesComesBackAtTheEndAndPunctuationStaysBlack) {
  start_say("102");
  ASSERT_TRUE(say);
  auto screen = practise<sente_speech_class>();
  ASSERT_TRUE(screen);
  auto field = lendora::ui_links::find_as<platform::TextField>(*screen->stage_child("question_container_var"),
                                                               "question_field_var");
  ASSERT_EQ("The dog sat on a log.", field->text());
  for (int i = 0; i < 3; ++i) {
    try_saying(*session, *screen, "");
    session->wait(1100);
  }
  EXPECT_EQ(3, screen->reward_var->current_frame());
  // Two sentences and the failed one once more at the end make three entries. Entries 0 and 2 are
  // one item, so the right answer to the repeat settles both and the card can treat every sentence
  // as right.
  ASSERT_EQ(3u, screen->item_bag_array_var->size()) << "asked again at the end";
  EXPECT_EQ(screen->item_bag_array_var->at(0), screen->item_bag_array_var->at(2)) << "the same item";
  tap(*session, *screen->bar_child("btn_next_var"));
  const std::string text = "Look, the frog - it is in the sun.";
  ASSERT_EQ(text, field->text());
  try_saying(*session, *screen, "look the frog it is in the sun");
  auto item = screen->item_bag_array_var->at(1).array();
  EXPECT_EQ("correct", (*item)[sente_speech_class::TAG].text()) << screen->result_var()->text();
  for (size_t i = 0; i < text.size(); ++i) {
    // The marks were not spoken and must keep the neutral colour while the letters around them
    // turn: in this text the comma at 4, the dash at 15 and the full stop at 33. Spaces are passed
    // over without a check.
    bool mark = text[i] == ',' || text[i] == '.' || text[i] == '-';
    if (text[i] == ' ') continue;
    EXPECT_EQ(mark ? say_class::text_color_neutral : say_class::text_color_correct,
              field->text_format(static_cast<int>(i), static_cast<int>(i) + 1).color.value_or(0xABCDEF))
        << i;
  }
  EXPECT_FALSE(screen->score_list_var->is_open()) << "the repeat is still to come";
  session->wait(500);
  tap(*session, *screen->bar_child("btn_next_var"));
  EXPECT_EQ("The dog sat on a log.", field->text());
  try_saying(*session, *screen, "the dog sat on a log");
  EXPECT_TRUE(screen->score_list_var->is_open());
  session->wait(1100);
  EXPECT_EQ(2, screen->score_list_var->btn_cross_var()->current_frame()) << "every sentence right";
}

TEST_F(SayRoad, AScoreWhoseUploadIsDroppedIsKeptAndGoesUpWithTheNextVisit) {
  start_say();
  ASSERT_TRUE(say);
  std::string error;
  auto rule = lendora::tools::parse_fault("setSpeechWordScore.php:drop", &error);
  ASSERT_TRUE(rule) << error;
  // Added after the menu is open and before the first word, so the login is not touched and the
  // upload of "bat" is the one that is lost.
  service->faults().add(*rule);
  auto screen = practise<words_speech_class>();
  ASSERT_TRUE(screen);
  try_saying(*session, *screen, "bat");
  EXPECT_EQ(1, screen->reward_var->current_frame());
  // There is no event to wait for when something must not arrive, so the clock is given 2 s in
  // which the upload could have come through.
  session->wait(2000);
  EXPECT_NE(1, stored_speech_score(1014)) << "the upload never arrived";
  EXPECT_TRUE(screen->bar_child("btn_next_var")->visible()) << "the practice goes on";
  EXPECT_EQ(1, static_cast<int>(platform::to_number(
                   screen->list_var->at(0).record()->get(lendora::statics::SPEECH_LIST_SCORE).text())));
  leave(*screen);
  service->faults().clear();
  // Cleared between the visits, so the single post counted below can only come from the second
  // one. No word is said there: loading the unit is enough to send the kept score.
  service->clear_requests();
  screen = choose<words_speech_class>();
  ASSERT_TRUE(screen);
  ASSERT_TRUE(until(*session, [&] { return screen->loaded(); }));
  EXPECT_TRUE(until(*session, [&] { return stored_speech_score(1014) == 1; })) << "the kept score posted";
  // The unit's whole stored list went up in one post.
  ASSERT_EQ(1, requests_to("setSpeechWordScore.php"));
  for (auto& r : service->requests())
    if (r.path.ends_with("setSpeechWordScore.php")) {
      auto ids = r.fields.find("wordID"), scores = r.fields.find("score");
      ASSERT_NE(r.fields.end(), ids);
      ASSERT_NE(r.fields.end(), scores);
      // Sorted first, because the test asks which ids were posted, not in what order. The score is
      // then looked up by the place of its id in the unsorted lists.
      EXPECT_EQ("1011,1012,1013,1014", sorted_ids(ids->second));
      EXPECT_EQ("1", score_of(1014, ids->second, scores->second)) << "the kept score in it";
    }
}

TEST_F(SayRoad, OnIosAWordIsJudgedAndStored) {
  // Opened by hand because start_say makes an Android session, the default of open().
  session = open(cli::DeviceKind::ios);
  say = open_say(*session);
  ASSERT_TRUE(say);
  auto screen = practise<words_speech_class>();
  ASSERT_TRUE(screen);
  try_saying(*session, *screen, "bat");
  EXPECT_EQ("bat", screen->result_var()->text());
  EXPECT_EQ(1, screen->reward_var->current_frame());
  EXPECT_TRUE(until(*session, [&] { return stored_speech_score(1014) == 1; }));
}

TEST_F(SayRoad, SentencesShowTheFirstSentenceWithItsPicture) {
  start_say();
  ASSERT_TRUE(say);
  auto screen = choose<sente_speech_class>();
  ASSERT_TRUE(screen);
  ASSERT_TRUE(until(*session, [&] { return screen->loaded(); }));
  auto first = screen->item_bag_array_var->at(0).array();
  EXPECT_TRUE((*first)[sente_speech_class::PICTURE].is_object()) << (*first)[sente_speech_class::TEXT].text();
  auto box = screen->stage_child("question_container_var");
  EXPECT_EQ(2, std::dynamic_pointer_cast<platform::Clip>(box)->current_frame());
  session->wait(300);  // the overlay's hide
  EXPECT_EQ("", session->shot("say_sentences"));
  tap(*session, *screen->bar_child("btn_home_var"));
  EXPECT_FALSE(screen->parent_ptr());
}

TEST_F(SayRoad, AFirstVisitThatCannotLoadTheUnitShowsItsPanelNeverTheOverlayAlone) {
  struct Case {
    const char* name;
    std::string fault;  // a rule for the service, or "" for a full disk
    int panel;
  };
  const Case cases[] = {{"list dropped, unit missing", "getSpeechWords.php:drop", 9},
                        {"unit zip cut short", "/speech/1_1/k1u1_words.zip:truncate=60", 9},
                        {"full disk", "", 1}};  // the speech files of the first cases are in place
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a new session on the same storage, so from the second case on the login is
    // automatic. The fault is put in place after this, so that the way to the say menu still
    // works.
    start_say();
    ASSERT_TRUE(say);
    // Without its folder the unit counts as never downloaded, even if an earlier case left
    // something there. Otherwise the screen could load it from storage and the fault would not be
    // met.
    fs::remove_all(storage / "SR/app0/1_1");
    service->faults().clear();
    if (c.fault.empty()) {
      platform::storage::set_simulated_free_space(2000);
    } else {
      std::string error;
      auto rule = lendora::tools::parse_fault(c.fault, &error);
      ASSERT_TRUE(rule) << error;
      service->faults().add(*rule);
    }
    auto screen = choose<words_speech_class>();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(
        until(*session, [&] { return main::instance->error_panel()->error_messages_var->visible(); }));
    EXPECT_EQ(c.panel, main::instance->error_panel()->error_type());
    EXPECT_FALSE(screen->loaded());
    // Both hindrances are lifted before the next round, which has to reach the say menu again with
    // a working disk and service.
    platform::storage::set_simulated_free_space(std::nullopt);
    service->faults().clear();
  }
}

TEST_F(SayRoad, AnUnusableMicrophoneShowsItsPanel) {
  start_say();
  ASSERT_TRUE(say);
  auto screen = practise<words_speech_class>();
  ASSERT_TRUE(screen);
  // The test needs the queue kind of source, since that is the one it can declare unavailable. Any
  // other kind makes the cast null and ends the test here.
  auto queue = std::dynamic_pointer_cast<platform::QueueAudioSource>(platform::default_speech_audio_source());
  ASSERT_TRUE(queue);
  queue->set_unavailable("no microphone");
  // Pressed by hand: try_saying ends by expecting a judged try, while the outcome wanted here is
  // the error panel.
  auto at = middle(*screen->btn_record_var());
  session->stage().pointer_down(at.x, at.y);
  session->wait(500);
  session->stage().pointer_up(at.x, at.y);
  ASSERT_TRUE(until(*session, [&] { return main::instance->error_panel()->error_messages_var->visible(); }));
  EXPECT_EQ(lendora::statics::ERROR_TYPE_MICROPHONE, main::instance->error_panel()->error_type());
  queue->set_unavailable("");
}

TEST_F(SayRoad, ShotsOfTheMenuHelpAndAPracticeScreenAtEachSize) {
  struct Size {
    int w, h;
    bool practice;
  } sizes[] = {{2048, 1536, true}, {768, 1024, false}};
  for (const auto& size : sizes) {
    std::string tag = std::to_string(size.w) + "x" + std::to_string(size.h);
    SCOPED_TRACE(tag);
    say.reset();
    session.reset();
    session = open(cli::DeviceKind::android, size.w, size.h);
    say = open_say(*session);
    ASSERT_TRUE(say);
    EXPECT_EQ("", session->shot("say_menu_" + tag));
    tap(*session, *say->menu_3_var->btn_bulb_var);
    EXPECT_EQ("", session->shot("say_help_" + tag));
    tap(*session, *say->menu_3_var->child_as<lendora::speech_help_class>("speech_help")->btn_close_var());
    // The upright size is photographed on the menu and the help picture alone; the practice
    // screens are shot at 2048x1536.
    if (!size.practice) continue;
    auto screen = practise<words_speech_class>(false);
    ASSERT_TRUE(screen);
    EXPECT_EQ("", session->shot("say_words_" + tag));  // the card at load
    close_card(*session, *screen);
    try_saying(*session, *screen, "bat");
    session->wait(300);
    EXPECT_EQ("", session->shot("say_word_right_" + tag));
    leave(*screen);
    auto sentences = practise<sente_speech_class>(false);
    ASSERT_TRUE(sentences);
    EXPECT_EQ("", session->shot("say_sentence_list_" + tag));
    close_card(*session, *sentences);
    // Half of "the cat sat on the mat", so the picture shows a sentence that was said in part.
    try_saying(*session, *sentences, "the cat sat");
    session->wait(300);
    EXPECT_EQ("", session->shot("say_sentence_coloured_" + tag));
    tap(*session, *sentences->bar_child("btn_home_var"));
    session->wait(300);
  }
}

}  // namespace
