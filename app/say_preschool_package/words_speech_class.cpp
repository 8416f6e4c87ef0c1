/*
 * Runs the word practice on one list of records, list_var, which holds a word's text, score, tag,
 * media and its state in the current pass. The list is built from the manager's words before
 * loading, filled with voices and pictures by index, and rebuilt in the manager's order for Next,
 * the report card and a replay. Judging writes score and state into the shown record, and those
 * states decide where Next goes and when the pass ends. A rebuild can move words, so a position
 * holds only until the next one; current_item_index_var is moved along with its word.
 */
#include "app/say_preschool_package/words_speech_class.h"

#include <algorithm>
#include <cctype>

#include "app/main.h"
#include "app/misc_package/statics.h"
#include "app/say_preschool_package/say_class.h"
#include "app/say_preschool_package/score_list_class.h"
#include "app/sr_manager_package/SRGlobal.h"
#include "app/sr_manager_package/SRManager.h"
#include "platform/display/bitmap.h"
#include "platform/sound/sound.h"

namespace lendora {
namespace {

// Goes byte by byte; the unsigned char parameter matters, because std::tolower is undefined for
// negative values.
std::string lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

}  // namespace

words_speech_class::words_speech_class(std::string image_dir)
    : speech_practice_frame(std::move(image_dir), Variant::words) {}

// A right answer is scored with its try number and a wrong one with 4, so with three tries 1, 2
// and 3 are right and 4 is wrong. A list rebuild runs this on stored scores too, so a word that
// was right earlier also sets show_list_var.
std::string words_speech_class::marking_tag_update_function(int score) {
  if (score == 0) return say_class::EMPTY_SAY_TAG;
  if (score >= 1 && score <= max_num_of_tries_var) {
    show_list_var = true;
    return say_class::CORRECT_SAY_TAG;
  }
  return say_class::WRONG_SAY_TAG;
}

// For display only: the record and the manager keep the word as stored, so lookups by content
// still match.
std::string words_speech_class::shown_word(const std::string& word) {
  if (word == "sun") return "Sun";
  if (word == "moon") return "Moon";
  return word;
}

// Null for a missing list or an index outside it, which callers take as nothing to do. The record
// is the list's own, so a set on it changes the list.
platform::RecordRef words_speech_class::item(int index) const {
  if (!list_var || index < 0 || static_cast<size_t>(index) >= list_var->size()) return nullptr;
  return (*list_var)[static_cast<size_t>(index)].record();
}

// ---- The list -------------------------------------------------------------------------------

void words_speech_class::init_listing_function() {
  // Made before the early return, because init_items_function goes through list_var without a null
  // check.
  list_var = std::make_shared<platform::Array>();
  platform::ArrayRef words = sr_manager_var ? sr_manager_var->wordList() : nullptr;
  if (!words) return;
  for (const platform::Value& v : *words) {
    auto word = v.record();
    if (!word) continue;
    std::string content = word->get(SRGlobal::OBJ_CONTENT_PROPERTY_NAME).text();
    std::string score = word->get(SRGlobal::OBJ_SCORE_PROPERTY_NAME).text();
    // No SPEECH_LIST_DONE is set here. A record without it counts as still to be asked, both in
    // left_one_wrong_function and in next_choice.
    list_var->push_back(platform::make_record({
        {statics::SPEECH_LIST_CONTENT, content},
        {statics::SPEECH_LIST_SCORE, score},
        {statics::SPEECH_LIST_ID, word->get(SRGlobal::OBJ_ID_PROPERTY_NAME).text()},
        {statics::SPEECH_LIST_TAG, marking_tag_update_function(whole(score))},
        {statics::SPEECH_LIST_VO, nullptr},
        {statics::SPEECH_LIST_VOURL, word->get(SRGlobal::OBJ_VODIR_PROPERTY_NAME).text()},
        {statics::SPEECH_LIST_BITMAP, nullptr},
        {statics::SPEECH_LIST_BITMAPURL, image_dir_var + "/game_assets/pic/" + content + ".png"},
    }));
  }
}

platform::ArrayRef words_speech_class::sorted_word_list() {
  if (!sr_manager_var) return nullptr;
  // Sorting comes before reading because next_choice looks only at the first num_not_complete
  // places and needs the words not yet right to stand there.
  sr_manager_var->SortWordList();
  return sr_manager_var->wordList();
}

void words_speech_class::update_listing_function() {
  rebuild_listing_function(sorted_word_list());
}

void words_speech_class::rebuild_listing_function(const platform::ArrayRef& words) {
  num_not_complete = 0;
  // Without a manager the old list stays as it is, but the count is already 0.
  if (!words) return;
  auto old = list_var ? list_var : std::make_shared<platform::Array>();
  auto shown = item(current_item_index_var);
  std::string shown_content = shown ? shown->get(statics::SPEECH_LIST_CONTENT).text() : "";
  // Nothing to follow when no item is shown; the index is then left alone.
  bool placed = !shown;
  auto fresh = std::make_shared<platform::Array>();
  for (const platform::Value& v : *words) {
    auto word = v.record();
    if (!word) continue;
    std::string content = word->get(SRGlobal::OBJ_CONTENT_PROPERTY_NAME).text();
    std::string score = word->get(SRGlobal::OBJ_SCORE_PROPERTY_NAME).text();
    std::string tag = marking_tag_update_function(whole(score));
    bool right = tag == say_class::CORRECT_SAY_TAG;
    auto entry = platform::make_record({
        {statics::SPEECH_LIST_CONTENT, content},
        {statics::SPEECH_LIST_SCORE, score},
        {statics::SPEECH_LIST_ID, word->get(SRGlobal::OBJ_ID_PROPERTY_NAME).text()},
        {statics::SPEECH_LIST_TAG, tag},
        {statics::SPEECH_LIST_DONE, right ? statics::SPEECH_DONE_COMPLETE : statics::SPEECH_DONE_INCOMPLETE},
    });
    if (!right) ++num_not_complete;
    auto same = std::find_if(old->begin(), old->end(), [&](const platform::Value& o) {
      return o.record() && o.record()->get(statics::SPEECH_LIST_CONTENT).text() == content;
    });
    // Words are matched by content, and the first match wins. The loaded voice and picture exist
    // only in the old record, so without this copy the word would lose both.
    if (same != old->end()) {
      auto before = same->record();
      for (const std::string& key : {statics::SPEECH_LIST_VO, statics::SPEECH_LIST_VOURL,
                                     statics::SPEECH_LIST_BITMAP, statics::SPEECH_LIST_BITMAPURL})
        entry->set(key, before->get(key));
      // A missing state is carried over as missing, so a word not asked yet does not turn into one
      // marked incomplete.
      if (before->has(statics::SPEECH_LIST_DONE))
        entry->set(statics::SPEECH_LIST_DONE, before->get(statics::SPEECH_LIST_DONE));
      else
        entry->erase(statics::SPEECH_LIST_DONE);
    }
    // Comes after the copy on purpose: a right score overrules whatever state the old record had.
    if (right) entry->set(statics::SPEECH_LIST_DONE, statics::SPEECH_DONE_COMPLETE);
    // The place shown follows its word into the new order, so a try judged
    // while the card is open scores the word on show.
    if (!placed && content == shown_content) {
      // The record is not pushed yet, so the size is the place it is about to take: with two
      // records in fresh, the word lands at index 2.
      current_item_index_var = static_cast<int>(fresh->size());
      placed = true;
    }
    fresh->push_back(entry);
  }
  list_var = fresh;
}

// Only the state in this pass counts, not the score: a word marked for retry still has to be
// asked, while a failed word left complete does not. An absent or empty list gives true.
bool words_speech_class::left_one_wrong_function() const {
  if (!list_var) return true;
  return std::none_of(list_var->begin(), list_var->end(), [](const platform::Value& v) {
    auto word = v.record();
    return word && (!word->has(statics::SPEECH_LIST_DONE) ||
                    word->get(statics::SPEECH_LIST_DONE).text() != statics::SPEECH_DONE_COMPLETE);
  });
}

// Goes by the tags, so by scores and not by the state in this pass. An empty list gives true, an
// absent one false.
bool words_speech_class::all_items_right() const {
  return list_var && std::all_of(list_var->begin(), list_var->end(), [](const platform::Value& v) {
           auto word = v.record();
           return word && word->get(statics::SPEECH_LIST_TAG).text() == say_class::CORRECT_SAY_TAG;
         });
}

std::vector<speech_practice_frame::ItemMedia> words_speech_class::init_items_function() {
  init_listing_function();
  std::vector<ItemMedia> media;
  // One entry per record in list order, so index i of the media is index i of list_var when
  // take_media_function files what was loaded.
  for (const platform::Value& v : *list_var) {
    auto word = v.record();
    media.push_back(
        {word->get(statics::SPEECH_LIST_VOURL).text(), word->get(statics::SPEECH_LIST_CONTENT).text()});
  }
  return media;
}

void words_speech_class::take_media_function(size_t i, std::shared_ptr<platform::Sound> voice,
                                             std::shared_ptr<platform::Bitmap> picture) {
  auto word = item(static_cast<int>(i));
  if (!word) return;
  if (voice) word->set(statics::SPEECH_LIST_VO, voice);
  if (picture) word->set(statics::SPEECH_LIST_BITMAP, picture);
}

void words_speech_class::stage_built_function() {
  init_questioning_function(0);
}

// ---- Showing a word ---------------------------------------------------------------------------

void words_speech_class::init_questioning_function(int index) {
  // An index outside the list changes nothing, and the word on show stays.
  auto word = item(index);
  if (!word) return;
  current_item_index_var = index;
  std::string content = word->get(statics::SPEECH_LIST_CONTENT).text();
  show_item_frame(word->get(statics::SPEECH_LIST_BITMAP).object<platform::Bitmap>(), shown_word(content),
                  whole(word->get(statics::SPEECH_LIST_SCORE)));
  set_glow(false);
  if (sr_manager_var) sr_manager_var->SwitchWord(content);
}

std::shared_ptr<platform::Sound> words_speech_class::current_voice() const {
  auto word = item(current_item_index_var);
  return word ? word->get(statics::SPEECH_LIST_VO).object<platform::Sound>() : nullptr;
}

// ---- Judging ----------------------------------------------------------------------------------

void words_speech_class::judge_function(const std::string& answer) {
  check_answer_function(answer);
}

void words_speech_class::check_answer_function(const std::string& answer_string_var) {
  auto word = item(current_item_index_var);
  show_result_function(answer_string_var);
  set_record_enabled(false);
  if (!word) return;
  // Set before the judging so that left_one_wrong_function, called below, reports on the other
  // words only.
  word->set(statics::SPEECH_LIST_DONE, statics::SPEECH_DONE_COMPLETE);
  // Case is ignored, so "Sun" matches "sun".
  bool right = lower(answer_string_var) == lower(word->get(statics::SPEECH_LIST_CONTENT).text());
  // The try has been counted already: the third wrong answer arrives with a count of 3 and is the
  // last.
  bool last_try = current_num_of_tries_var >= max_num_of_tries_var;
  auto* app = main::instance;
  if (right) {
    // Must run before end_mode_function, which depends on the tag written here.
    process_score_function(current_num_of_tries_var);
    set_reward_function(REWARD_RIGHT);
    if (left_one_wrong_function())
      drop_report_card_function(end_mode_function());
    else
      enable_buttons_function(bar_child("btn_next_var"), true);
    if (app) app->correct_vo_primary_function({}, {}, false, false, nullptr);
  } else {
    // Each wrong try is stored and uploaded as 4; a right answer on the second try then replaces
    // it with 2.
    process_score_function(4);
    bool others_left = !left_one_wrong_function();
    // The word comes back later only while others are unfinished. If A and B are complete and C
    // fails its last try, C stays complete, the pass is over and the report card drops.
    if (others_left) word->set(statics::SPEECH_LIST_DONE, statics::SPEECH_DONE_RETRY);
    if (!last_try) {
      set_reward_function(REWARD_TRY_AGAIN);
      set_record_enabled(true);
      if (app) app->try_again_function();
    } else if (others_left) {
      enable_buttons_function(bar_child("btn_next_var"), true);
      set_reward_function(REWARD_FAILED);
      if (app) app->wrong_play_general_vo_function();
    } else {
      set_reward_function(REWARD_FAILED);
      if (app) app->wrong_play_general_vo_function();
      drop_report_card_function(end_mode_function());
    }
    glow_after_failed_try();
  }
  enable_buttons_function(stage_child("btn_compare_var"), true);
}

void words_speech_class::process_score_function(int score) {
  auto word = item(current_item_index_var);
  if (!word) return;
  current_score_var = score;
  word->set(statics::SPEECH_LIST_SCORE, score);
  word->set(statics::SPEECH_LIST_TAG, marking_tag_update_function(score));
  if (sr_manager_var) sr_manager_var->UploadWordScore(score, whole(word->get(statics::SPEECH_LIST_ID)));
}

words_speech_class::NextChoice words_speech_class::next_choice(const platform::Array& list, int n) {
  // Keeps the look-ups inside the list if the count is larger than it.
  n = std::min<int>(n, static_cast<int>(list.size()));
  auto state = [&](int i) {
    auto word = list[static_cast<size_t>(i)].record();
    return word && word->has(statics::SPEECH_LIST_DONE) ? word->get(statics::SPEECH_LIST_DONE).text()
                                                        : statics::SPEECH_DONE_INCOMPLETE;
  };
  NextChoice choice;
  int retries = 0;
  bool found = false;
  for (int i = 0; i < n; ++i) {
    std::string s = state(i);
    if (s == statics::SPEECH_DONE_RETRY) ++retries;
    if (!found && s == statics::SPEECH_DONE_INCOMPLETE) {
      choice.position = i;
      found = true;
    }
  }
  // Every word not yet right failed in this pass: the second of them, so
  // the one just failed does not come straight back. With one such word
  // there is no second: it is asked again.
  if (n >= 2 && retries == n) choice.position = 1;
  // A new pass begins when the choice is one of the last two of the n words. With n = 5 and the
  // first three marked retry, the position is 3 and 3 >= 3 renews; with only the first marked, the
  // position is 1 and it does not.
  choice.renew = choice.position >= n - 2;
  return choice;
}

void words_speech_class::next_function() {
  // Gives both the order and the count that next_choice works on, so it has to come first.
  update_listing_function();
  if (!list_var || list_var->empty()) return;
  NextChoice choice = next_choice(*list_var, num_not_complete);
  init_questioning_function(choice.position);
  if (!choice.renew) return;
  // Puts the words not yet right back to incomplete, the one just shown included; its answer will
  // set its state again.
  for (int i = 0; i < num_not_complete && i < static_cast<int>(list_var->size()); ++i)
    if (auto word = item(i)) word->set(statics::SPEECH_LIST_DONE, statics::SPEECH_DONE_INCOMPLETE);
}

// ---- The report card --------------------------------------------------------------------------

void words_speech_class::call_score_list_function(const std::string& mode, bool) {
  update_listing_function();
  if (!score_list_var) return;
  // Worked out after the rebuild, so the face follows the current scores; only the close mode is
  // passed on as given.
  std::string shown = mode == statics::SPEECH_NAVI_CLOSE ? mode : end_mode_function();
  score_list_var->new_init_words_listing_function(list_var, shown);
  score_list_var->show_loading_circle_function(false);
}

void words_speech_class::replay_from_children_function(const std::string& mode_var) {
  set_glow(false);
  stop_and_complete_all();
  // Cleared before the rebuild, which reads its scores and tags from the manager.
  if (mode_var == statics::SPEECH_NAVI_REPLAY && sr_manager_var) sr_manager_var->ClearWordScoreInThisUnit();
  update_listing_function();
  init_questioning_function(0);
  if (!list_var) return;
  // Overwrites the states the rebuild carried over, so retry marks from the last pass do not reach
  // the new one.
  for (const platform::Value& v : *list_var) {
    auto word = v.record();
    if (!word) continue;
    bool right = word->get(statics::SPEECH_LIST_TAG).text() == say_class::CORRECT_SAY_TAG;
    word->set(statics::SPEECH_LIST_DONE,
              right ? statics::SPEECH_DONE_COMPLETE : statics::SPEECH_DONE_INCOMPLETE);
  }
}

void words_speech_class::external_question_control_function(int index_var) {
  set_glow(false);
  stop_and_complete_all();
  // No rebuild here: the row index counts in the list as it was handed to the card.
  init_questioning_function(index_var);
}

void words_speech_class::teardown() {
  speech_practice_frame::teardown();
  // Empties the array itself, also for another holder of it; the reset alone would only drop this
  // reference.
  if (list_var) list_var->clear();
  list_var.reset();
}

}  // namespace lendora
