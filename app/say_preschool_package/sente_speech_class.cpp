/*
 * Runs sentence practice over a bag of entries, each an array with a sentence's text, score, tag,
 * word results and media. The bag is filled from the speech manager, stage_built_function shows
 * the first entry, and a spoken answer passes through process_input_function to
 * check_answer_function, which rewrites the entry, colours the text and picks the next step.
 * Failed sentences are appended to the bag, so it can outgrow original_num_of_questions, the count
 * the report card lists. The card's taps come back through replay_from_children_function and
 * external_question_control_function.
 */
#include "app/say_preschool_package/sente_speech_class.h"

#include <algorithm>
#include <cctype>

#include "app/main.h"
#include "app/misc_package/statics.h"
#include "app/say_preschool_package/say_class.h"
#include "app/say_preschool_package/score_list_class.h"
#include "app/sr_manager_package/SRGlobal.h"
#include "app/sr_manager_package/SRManager.h"
#include "platform/display/bitmap.h"
#include "platform/display/text_field.h"
#include "platform/display/utf8.h"
#include "platform/sound/sound.h"
#include "platform/tween/tween_engine.h"

namespace lendora {
namespace {

// Seconds between a failed try and the record button working again.
constexpr double kRecordAgainS = 1.0;

// The elements of a vector<bool> are proxies, so each is cast to a real bool before it is wrapped.
platform::Value bools(const std::vector<bool>& said) {
  auto a = std::make_shared<platform::Array>(said.size());
  for (size_t i = 0; i < said.size(); ++i) (*a)[i] = platform::Value(static_cast<bool>(said[i]));
  return platform::Value(a);
}

}  // namespace

sente_speech_class::sente_speech_class(std::string image_dir)
    : speech_practice_frame(std::move(image_dir), Variant::sentences) {}

std::string sente_speech_class::picture_name_of(std::string_view sentence) {
  std::string name;
  for (char c : sentence)
    if (std::isalnum(static_cast<unsigned char>(c))) name += c;
  return name;
}

std::vector<std::pair<int, int>> sente_speech_class::word_spans(std::string_view sentence) {
  // Places count characters, as the text field counts them, not bytes.
  std::u32string chars = platform::utf8_to_u32(sentence);
  // Spans are half-open: "a cat" gives (0,1) and (2,5). Only spaces separate, so punctuation stays
  // with its word and two spaces in a row make an empty span that counts as a word. An empty
  // sentence gives the single span (0,0).
  std::vector<std::pair<int, int>> spans;
  size_t from = 0;
  for (;;) {
    size_t space = chars.find(U' ', from);
    size_t end = space == std::u32string::npos ? chars.size() : space;
    spans.emplace_back(static_cast<int>(from), static_cast<int>(end));
    if (space == std::u32string::npos) return spans;
    from = space + 1;
  }
}

std::vector<int> sente_speech_class::neutral_positions(std::string_view sentence) {
  std::u32string chars = platform::utf8_to_u32(sentence);
  std::vector<int> places;
  for (size_t i = 0; i < chars.size(); ++i) {
    char32_t c = chars[i];
    // The range test comes first because a wide character cut down to one byte could pass for a
    // letter. Letters outside ASCII therefore count as neutral. "Hi, Bo!" gives positions 2 and 6.
    bool letter_or_digit = c < 0x80 && std::isalnum(static_cast<unsigned char>(c));
    if (!letter_or_digit && c != U' ') places.push_back(static_cast<int>(i));
  }
  return places;
}

// More than a lookup: a fully right sentence also sets show_list_var, so loading or refreshing
// scores can set it as well as judging an answer. Without a manager the fraction is 0 and the tag
// "empty".
std::string sente_speech_class::marking_tag_update_function(int id, int score) {
  double fraction =
      sr_manager_var ? sr_manager_var->DecodeSentenceScoreToPercentageOfCorrectWords(id, score) : 0;
  if (fraction == 1) {
    show_list_var = true;
    return say_class::CORRECT_SAY_TAG;
  }
  return fraction > 0 ? say_class::WRONG_SAY_TAG : say_class::EMPTY_SAY_TAG;
}

// The array returned is the one in the bag, so writing to it changes the entry. Callers rely on
// null for an index out of range, for instance to find that there is no next sentence.
platform::ArrayRef sente_speech_class::item(int index) const {
  if (!item_bag_array_var || index < 0 || static_cast<size_t>(index) >= item_bag_array_var->size())
    return nullptr;
  return (*item_bag_array_var)[static_cast<size_t>(index)].array();
}

// ---- The bag ----------------------------------------------------------------------------------

void sente_speech_class::load_assets_function() {
  // Bag and media are emptied together and grow together below, as take_media_function finds the
  // entry by its media index. With no sentence list both stay empty.
  item_bag_array_var = std::make_shared<platform::Array>();
  media_.clear();
  platform::ArrayRef sentences = sr_manager_var ? sr_manager_var->sentenceList() : nullptr;
  if (!sentences) return;
  for (const platform::Value& v : *sentences) {
    // A value that is no record is skipped in both lists, which keeps their positions equal.
    auto s = v.record();
    if (!s) continue;
    std::string text = s->get(SRGlobal::OBJ_CONTENT_PROPERTY_NAME).text();
    std::string id = s->get(SRGlobal::OBJ_ID_PROPERTY_NAME).text();
    std::string score = s->get(SRGlobal::OBJ_SCORE_PROPERTY_NAME).text();
    int n_id = whole(id), n_score = whole(score);
    auto entry = std::make_shared<platform::Array>(8);
    auto& e = *entry;
    e[TEXT] = platform::Value(text);
    e[ID] = platform::Value(id);
    e[SCORE] = platform::Value(score);
    e[TAG] = platform::Value(marking_tag_update_function(n_id, n_score));
    e[WORDS_SAID] = bools(sr_manager_var->DecodeSentenceScoreToBinaryArray(n_id, n_score));
    e[FRACTION] =
        platform::Value(sr_manager_var->DecodeSentenceScoreToPercentageOfCorrectWords(n_id, n_score));
    e[VOICE] = platform::Value(nullptr);
    e[PICTURE] = platform::Value(nullptr);
    item_bag_array_var->push_back(entry);
    media_.push_back({s->get(SRGlobal::OBJ_VODIR_PROPERTY_NAME).text(), picture_name_of(text)});
  }
}

std::vector<speech_practice_frame::ItemMedia> sente_speech_class::init_items_function() {
  load_assets_function();
  return media_;
}

void sente_speech_class::take_media_function(size_t i, std::shared_ptr<platform::Sound> voice,
                                             std::shared_ptr<platform::Bitmap> picture) {
  auto sentence = item(static_cast<int>(i));
  if (!sentence) return;
  // Media that did not arrive leaves its slot as it was, null after loading.
  if (voice) (*sentence)[VOICE] = voice;
  if (picture) (*sentence)[PICTURE] = picture;
}

void sente_speech_class::stage_built_function() {
  // Taken before any answer is judged, while the bag still holds each sentence once.
  original_num_of_questions = item_bag_array_var ? static_cast<int>(item_bag_array_var->size()) : 0;
  set_glow(false);
  current_item_index_var = 0;
  set_question_function();
}

// ---- Showing a sentence -------------------------------------------------------------------------

void sente_speech_class::set_question_function() {
  auto sentence = item(current_item_index_var);
  if (!sentence) return;
  show_item_frame((*sentence)[PICTURE].object<platform::Bitmap>(), (*sentence)[TEXT].text(),
                  whole((*sentence)[SCORE]));
  auto field = question_field_var();
  auto box = stage_child("question_container_var");
  if (!field || !box) return;
  field->set_y(0);
  // The height has to follow the new text before the centring below reads it.
  field->set_height(1.25 * field->text_height());
  // Centred on the container, in the container's own units.
  auto local = box->local_bounds();
  double box_height = local ? local->height : 0;
  // With a container top of -50, a height of 100 and a field height of 40, y becomes -50 + 50 - 20
  // = -20.
  field->set_y((local ? local->y : 0) + box_height / 2 - field->height() / 2);
}

std::shared_ptr<platform::Sound> sente_speech_class::current_voice() const {
  auto sentence = item(current_item_index_var);
  return sentence ? (*sentence)[VOICE].object<platform::Sound>() : nullptr;
}

// ---- Judging ----------------------------------------------------------------------------------

void sente_speech_class::judge_function(const std::string& answer) {
  process_input_function(answer);
}

void sente_speech_class::process_input_function(const std::string& detected_answer) {
  show_result_function(detected_answer);
  if (auto button = btn_record_var()) button->goto_and_stop(1);
  auto sentence = item(current_item_index_var);
  if (!sentence || !sr_manager_var) return;
  // The manager compares the answer with the sentence and returns one result per word, which the
  // judging below works from.
  auto said = sr_manager_var->UploadSentenceScoreAndGetCompareResult(whole((*sentence)[ID]), detected_answer);
  check_answer_function(said);
  enable_buttons_function(stage_child("btn_compare_var"), true);
}

void sente_speech_class::check_answer_function(const std::vector<bool>& answer_array_var) {
  // Recording stays off after an answer; only a failed try with tries left turns it on again here.
  set_record_enabled(false);
  auto sentence = item(current_item_index_var);
  if (!sentence || !sr_manager_var) return;
  auto& s = *sentence;
  int id = whole(s[ID]);
  int score = SRManager::ConvertBinaryArrayToInt(answer_array_var);
  s[SCORE] = score;
  std::string text = s[TEXT].text();
  auto spans = word_spans(text);
  std::vector<bool> said;
  double fraction = 0;
  if (spans.size() <= MAX_SCORED_WORDS) {
    s[TAG] = marking_tag_update_function(id, score);
    said = sr_manager_var->DecodeSentenceScoreToBinaryArray(id, score);
    fraction = sr_manager_var->DecodeSentenceScoreToPercentageOfCorrectWords(id, score);
  } else {
    // Too long for the score's bits: judged from the words the comparison
    // returned, a word past them missed.
    said = answer_array_var;
    // resize pads missing results with false and cuts surplus ones, so the fraction is taken over
    // exactly the sentence's words.
    said.resize(spans.size(), false);
    fraction =
        static_cast<double>(std::count(said.begin(), said.end(), true)) / static_cast<double>(said.size());
    s[TAG] = fraction == 1  ? say_class::CORRECT_SAY_TAG
             : fraction > 0 ? say_class::WRONG_SAY_TAG
                            : say_class::EMPTY_SAY_TAG;
    if (fraction == 1) show_list_var = true;
  }
  s[WORDS_SAID] = bools(said);
  s[FRACTION] = fraction;
  auto field = question_field_var();
  auto* app = main::instance;
  // Worked out before a failed sentence is appended below, which would make the bag longer.
  bool last = current_item_index_var + 1 >= static_cast<int>(item_bag_array_var->size());
  auto colour = [&](uint32_t c, int begin, int end) {
    platform::TextFormat f;
    f.color = c;
    if (field && end > begin) field->set_text_format(f, begin, end);
  };
  if (fraction == 1) {
    set_reward_function(REWARD_RIGHT);
    colour(say_class::text_color_correct, 0, spans.back().second);
    // Ends early when every entry is right, as can happen after a jump back from the report card.
    if (last || all_items_right())
      drop_report_card_function(end_mode_function());
    else
      enable_buttons_function(bar_child("btn_next_var"), true);
    if (app) app->correct_vo_primary_function({}, {}, false, false, nullptr);
  } else {
    // A sentence that was tried and wholly missed is marked wrong, so "empty" is left for those
    // not attempted. The report card then colours its words and does not paint them neutral.
    if (fraction == 0) s[TAG] = say_class::WRONG_SAY_TAG;
    auto again = [this] {
      // The delayed call holds the screen weakly, so it does nothing if the screen goes within
      // that second.
      std::weak_ptr<platform::DisplayObject> self = shared_from_this();
      platform::TweenEngine::main().delayed_call(kRecordAgainS, [self, this] {
        if (self.lock()) set_record_enabled(true);
      });
    };
    if (current_num_of_tries_var >= max_num_of_tries_var) {
      set_reward_function(REWARD_FAILED);
      if (!last) {
        // Asked again after the others.
        item_bag_array_var->push_back(sentence);
        enable_buttons_function(bar_child("btn_next_var"), true);
      }
      if (app) app->wrong_play_general_vo_function();
      // A last sentence that fails is not queued again; the report card follows instead.
      if (last) drop_report_card_function(end_mode_function());
    } else {
      set_reward_function(REWARD_TRY_AGAIN);
      if (app) app->try_again_function();
      again();
    }
    // A word without a result is coloured as missed.
    for (size_t i = 0; i < spans.size(); ++i)
      colour(i < said.size() && said[i] ? say_class::text_color_correct : say_class::text_color_wrong,
             spans[i].first, spans[i].second);
    glow_after_failed_try();
  }
  // Runs after the word colours because the spans include punctuation. It applies to right answers
  // too, unlike on the report card, where a correct row keeps one colour throughout.
  for (int i : neutral_positions(text)) colour(say_class::text_color_neutral, i, i + 1);
  if (auto compare = stage_child("btn_compare_var")) compare->set_visible(true);
}

void sente_speech_class::next_function() {
  set_glow(false);
  // At the end of the bag the current sentence simply stays.
  if (!item(current_item_index_var + 1)) return;
  ++current_item_index_var;
  set_question_function();
}

bool sente_speech_class::all_items_right() const {
  // An empty bag counts as all right, a null one does not.
  return item_bag_array_var &&
         std::all_of(item_bag_array_var->begin(), item_bag_array_var->end(), [](const platform::Value& v) {
           auto a = v.array();
           return a && a->size() > TAG && (*a)[TAG].text() == say_class::CORRECT_SAY_TAG;
         });
}

// ---- The report card --------------------------------------------------------------------------

void sente_speech_class::call_score_list_function(const std::string& mode, bool assign_reset) {
  if (!score_list_var) return;
  // Only plain close is taken as given; any other mode is replaced by the one the end of the unit
  // calls for.
  std::string shown = mode == statics::SPEECH_NAVI_CLOSE ? mode : end_mode_function();
  auto listed =
      score_list_var->init_sentences_listing_function(item_bag_array_var, original_num_of_questions, shown);
  // The listed items leave out the repeats at the end of the bag, so a later reset starts from the
  // original sentences.
  if (assign_reset) item_reset_bag_array_var = listed;
}

void sente_speech_class::replay_from_children_function(const std::string& mode_var) {
  set_glow(false);
  stop_and_complete_all();
  // Play starts over with the scores kept, replay clears them first, and any other mode, such as
  // close, leaves the current sentence in place.
  if (mode_var == statics::SPEECH_NAVI_PLAY) return reset_question_function();
  if (mode_var != statics::SPEECH_NAVI_REPLAY) return;
  if (sr_manager_var) {
    sr_manager_var->ClearSentenceScoreInThisUnit();
    platform::ArrayRef sentences = sr_manager_var->sentenceList();
    for (size_t i = 0; sentences && i < sentences->size(); ++i) {
      auto fresh = (*sentences)[i].record();
      auto sentence = item(static_cast<int>(i));
      if (!fresh || !sentence) continue;
      // Entries are rewritten in place, so a reset bag holding the same entries shows the cleared
      // scores too. Text and media are kept and need no second loading.
      auto& e = *sentence;
      std::string score = fresh->get(SRGlobal::OBJ_SCORE_PROPERTY_NAME).text();
      int id = whole(e[ID]), n = whole(score);
      e[SCORE] = score;
      e[TAG] = marking_tag_update_function(id, n);
      e[WORDS_SAID] = bools(sr_manager_var->DecodeSentenceScoreToBinaryArray(id, n));
      e[FRACTION] = sr_manager_var->DecodeSentenceScoreToPercentageOfCorrectWords(id, n);
    }
  }
  reset_question_function();
}

void sente_speech_class::reset_question_function() {
  if (item_reset_bag_array_var) {
    // The outer array is copied, so repeats appended later do not lengthen the list it came from.
    // Without a reset bag the current one is used again, repeats included.
    item_bag_array_var = std::make_shared<platform::Array>(*item_reset_bag_array_var);
    item_reset_bag_array_var.reset();
  }
  current_item_index_var = 0;
  set_question_function();
}

void sente_speech_class::external_question_control_function(int index_var) {
  // Checked before the index changes, so a bad position leaves the current sentence untouched.
  if (!item(index_var)) return;
  current_item_index_var = index_var;
  set_glow(false);
  stop_and_complete_all();
  set_question_function();
}

void sente_speech_class::teardown() {
  speech_practice_frame::teardown();
  // clear() empties the array itself, so the entries and their media are let go even if something
  // else still holds the array.
  if (item_bag_array_var) item_bag_array_var->clear();
  item_bag_array_var.reset();
  item_reset_bag_array_var.reset();
}

}  // namespace lendora
