/*
 * Runs the heading-group type of the bubble game on top of BPGManager's flow. build_sequence first
 * copies the heading labels, because both the choice of playable questions and the dealing look
 * units up in them. A question then goes from questioning_function through prepare_question to
 * ask_voice, with clicks blocked until the voices end. Pops and the closing run of unit sounds are
 * chained through voice_then, so the next step waits for a sound to finish.
 */
#include "app/play_package/preschool/activity_bubblepop/BPGManager4.h"

#include <algorithm>
#include <cctype>

#include "app/main.h"
#include "app/misc_package/statics.h"
#include "platform/core/trace.h"
#include "platform/display/text_field.h"
#include "platform/sound/sound.h"
#include "platform/sound/sound_channel.h"

namespace lendora {

namespace {

// Headings past the second are not matched or dealt, though get_snd_function still searches them
// for sounds. The prefix and bubble count lists hold one entry for each of these groups.
constexpr int kGroups = 2;
constexpr std::string_view kKeywordsOn = "frame_on", kKeywordsOff = "frame_off";
// Draws of a group's bubble before the first free one is taken.
constexpr int kBubbleDraws = 32;

// The cast to unsigned char is needed because std::tolower is undefined for negative values, which
// a plain char can hold.
std::string lower(std::string text) {
  for (auto& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

// The base gets 0 extra letters because deal_function fills the free bubbles from the headings
// instead. A null header_array leaves no groups, so no unit finds a group.
BPGManager4::BPGManager4(int numTries, bool randomize_question, const platform::ArrayRef& loaded_array,
                         const platform::ArrayRef& header_array)
    : BPGManager(0, "BPG.BPG2", numTries, randomize_question, loaded_array) {
  if (header_array) header_array_var = *header_array;
}

// With counts {3, 3} and prefixes {"B", "b"} this gives B0, B1, B2, b0, b1, b2; the case of the
// prefix alone tells the groups apart. After remove_this_function has cleared the counts the list
// is empty.
std::vector<std::string> BPGManager4::bubble_names() const {
  std::vector<std::string> names;
  for (size_t g = 0; g < group_prefix_bag_var.size() && g < bubble_num_bag_var.size(); ++g)
    for (int k = 0; k < bubble_num_bag_var[g]; ++k)
      names.push_back(group_prefix_bag_var[g] + std::to_string(k));
  return names;
}

// Lowers the unit but compares the label as word_of returns it. A unit listed under both headings
// belongs to the first.
int BPGManager4::sort_group_function(const std::string& unit) const {
  std::string u = lower(unit);
  for (size_t g = 0; g < labels_bag_var.size() && g < static_cast<size_t>(kGroups); ++g)
    for (const auto& label : labels_bag_var[g])
      if (word_of(label) == u) return static_cast<int>(g);
  return -1;
}

// The leading slash makes the whole file name match: "h" looks for "/h.mp3", which a path ending
// in "/sh.mp3" does not contain. The search is case-sensitive, so callers pass lower-case text.
std::shared_ptr<platform::Sound> BPGManager4::get_snd_function(const std::string& text) const {
  std::string file = "/" + text + ".mp3";
  for (const auto& group : labels_bag_var)
    for (const auto& label : group)
      if (auto snd = label->get(statics::OBJ_PROP_VO_2).object<platform::Sound>();
          snd && snd->source().find(file) != std::string::npos)
        return snd;
  return nullptr;
}

// The button's frame is the one record of this state; there is no separate flag to keep in step.
bool BPGManager4::words_shown() const {
  return btn_keywords_var && btn_keywords_var->current_label() == kKeywordsOn;
}

// ---- Build --------------------------------------------------------------------------------

void BPGManager4::build_sequence() {
  main::allow_click_function(false, "build_sequence");
  labels_bag_var.clear();
  for (const auto& group : header_array_var) {
    std::vector<platform::RecordRef> labels;
    if (auto list = group.array())
      for (const auto& entry : *list)
        if (auto label = entry.record()) {
          // The copy carries just the word and its sound, so later work on the labels does not
          // touch the launcher's records.
          auto copy = platform::make_record({{statics::OBJ_PROP_WORD, word_of(label)}});
          if (label->has(statics::OBJ_PROP_VO_2))
            copy->set(statics::OBJ_PROP_VO_2, label->get(statics::OBJ_PROP_VO_2));
          labels.push_back(copy);
        }
    // Pushed even when empty, so a group's index stays equal to its place among the headings.
    labels_bag_var.push_back(std::move(labels));
  }
  init_this_function();
  if (activity_var) {
    btn_keywords_var = activity_var->child_as<platform::Clip>("btn_keywords_var");
    answer_var = activity_var->child_as<platform::TextField>("answer_var");
  }
  toggle_show_words_function(false);
  enable_button_function(btn_keywords_var, true);
  // Must come after the labels are gathered, since playable sorts units into groups through them.
  drop_unplayable_function();
  process_data_function();
  ordering_function();
  place_pictures();
  questioning_function(Q_ASKING_FIRST);
}

// Counts the units that fall in each group against its bubbles. With three bubbles, "b,a,b" passes
// if both letters are in group 0, while a fourth unit there makes the count 4 and refuses the
// question.
bool BPGManager4::playable(const platform::RecordRef& question) const {
  if (!BPGManager::playable(question)) return false;
  std::vector<int> in_group(kGroups, 0);
  for (const auto& unit : units_of(question)) {
    if (unit == " ") return false;
    int g = sort_group_function(unit);
    if (g < 0 || ++in_group[static_cast<size_t>(g)] > bubble_num_bag_var[static_cast<size_t>(g)])
      return false;
  }
  return true;
}

// ---- Asking -------------------------------------------------------------------------------

void BPGManager4::questioning_function(std::string_view mode) {
  if (!running()) return;
  // With no question left, nothing further down would end the loading display or give the clicks
  // back, so both happen here.
  if (!current_question()) {
    show_only_back();
    if (main::instance) main::instance->stop_loading_function();
    main::allow_click_function(true, "questioning_function");
    return;
  }
  main::allow_click_function(false, "questioning_function");
  // Set even while the word is hidden, so the keyword button has just to change the visibility.
  if (answer_var) answer_var->set_text(word_of(current_question()));
  prepare_question();
  ask_voice(mode);
}

// Gives the clicks back through release: after prompt and word for the first question, after the
// word for a later one, and at once when the same question is asked again.
void BPGManager4::ask_voice(std::string_view mode) {
  auto vo = word_voice(current_question());
  auto release = [] { main::allow_click_function(true, "voice_word_start_function"); };
  if (mode == Q_ASKING_FIRST) {
    if (main::instance) main::instance->stop_loading_function();
    main::allow_click_function(false, "questioning_function");
    prompt(BPGStatic::PROMPT_DELAY, BPGStatic::PROMPT_INDEX,
           [this, vo, release](bool) { voice_then(vo, release); });
  } else if (mode == Q_ASKING_SECOND) {
    voice_then(vo, release);
  } else {
    release();
  }
}

// Drops the step without calling it when the game has stopped, which also ends a chain of voices.
void BPGManager4::voice_then(const std::shared_ptr<platform::Sound>& sound, std::function<void()> then) {
  if (!running()) return;
  main::play_voice_function(sound, guard(std::move(then)));
}

// Deals in two passes: the word's units go to random free bubbles of their groups, then other
// labels fill what is left. An empty text marks a bubble as free, so old texts must be gone before
// this runs.
void BPGManager4::deal_function() {
  auto parts = units();
  auto free_in = [this](int g) {
    std::vector<std::shared_ptr<platform::Clip>> out;
    for (int k = 0; k < bubble_num_bag_var[static_cast<size_t>(g)]; ++k)
      if (activity_var)
        if (auto b = activity_var->child_as<platform::Clip>(group_prefix_bag_var[static_cast<size_t>(g)] +
                                                            std::to_string(k));
            b && bubble_text(*b).empty())
          out.push_back(b);
    return out;
  };
  for (const auto& unit : parts) {
    int g = sort_group_function(unit);
    if (g < 0) continue;
    // A random free bubble of the group: drawn again while the one drawn is taken.
    std::shared_ptr<platform::Clip> pick;
    // The range 0 to 2 fits three bubbles per group and must change with bubble_num_bag_var. The
    // limit keeps the loop finite; if draws are even, missing a single free bubble 32 times has
    // odds of about two in a million.
    for (int draw = 0; draw < kBubbleDraws && !pick; ++draw) {
      auto b = activity_var
                   ? activity_var->child_as<platform::Clip>(group_prefix_bag_var[static_cast<size_t>(g)] +
                                                            std::to_string(main::randomize(0, 2)))
                   : nullptr;
      if (b && bubble_text(*b).empty()) pick = b;
    }
    // When the draws found nothing, the first free bubble is taken so the unit is still dealt.
    if (!pick) {
      auto left = free_in(g);
      if (left.empty()) continue;
      pick = left.front();
    }
    set_text(*pick, unit);
  }
  for (int g = 0; g < kGroups && g < static_cast<int>(labels_bag_var.size()); ++g) {
    std::vector<std::string> pool;
    for (const auto& label : labels_bag_var[static_cast<size_t>(g)]) pool.push_back(word_of(label));
    // Takes one exactly matching label out of the pool for each unit dealt.
    for (const auto& unit : parts)
      if (auto it = std::find(pool.begin(), pool.end(), unit); it != pool.end()) pool.erase(it);
    for (const auto& b : free_in(g)) {
      // With labels b and c and a word using b, the pool holds c alone: the first free bubble gets
      // c and the next stays empty.
      if (pool.empty()) {
        platform::trace("Bubble Pop: heading group " + std::to_string(g + 1) + " has no other label left");
        break;
      }
      std::string word = pool[static_cast<size_t>(main::randomize(0, static_cast<int>(pool.size()) - 1))];
      set_text(*b, word);
      // Removes all copies of the drawn word, so a label listed twice is not dealt twice as
      // filler.
      pool.erase(std::remove(pool.begin(), pool.end(), word), pool.end());
    }
  }
}

// ---- Taps ---------------------------------------------------------------------------------

std::shared_ptr<platform::Sound> BPGManager4::pop_sound(const platform::Clip& b) const {
  return get_snd_function(lower(bubble_text(b)));
}

void BPGManager4::after_pop(const std::shared_ptr<platform::Sound>& sound, std::function<void()> next) {
  voice_then(sound, std::move(next));
}

// ---- The answer ---------------------------------------------------------------------------

void BPGManager4::voice_word_function(bool earned) {
  if (main::sound_channel_var) main::sound_channel_var->stop();
  mark_reward(earned);
  voice_word_end_function(0);
}

// Calls itself through the end of each sound. For "c,a,t" it voices units 0, 1 and 2, then at 3
// says the whole word and moves on to toggle_procedure_function. The units are read again on each
// call, so the current question must stay the same until the chain ends.
void BPGManager4::voice_word_end_function(size_t unit) {
  auto parts = units();
  if (unit < parts.size()) {
    voice_then(get_snd_function(lower(parts[unit])), [this, unit] { voice_word_end_function(unit + 1); });
    return;
  }
  voice_then(word_voice(current_question()), [this] { toggle_procedure_function(); });
}

// ---- Buttons ------------------------------------------------------------------------------

void BPGManager4::toggle_show_words_function(bool on) {
  // Frame and visibility change together because words_shown reads the frame alone.
  if (btn_keywords_var) btn_keywords_var->goto_and_stop(on ? kKeywordsOn : kKeywordsOff);
  if (answer_var) answer_var->set_visible(on);
}

void BPGManager4::on_other_button(platform::DisplayObject& button) {
  if (&button == btn_keywords_var.get()) return toggle_show_words_function(!words_shown());
  BPGManager::on_other_button(button);
}

void BPGManager4::remove_this_function() {
  // The base cleans up first, while bubble_names can still list the six bubbles.
  BPGManager::remove_this_function();
  // Labels and counts are cleared together: without labels sort_group_function returns -1, so the
  // empty count list is not indexed.
  labels_bag_var.clear();
  header_array_var.clear();
  bubble_num_bag_var.clear();
  btn_keywords_var.reset();
  answer_var.reset();
}

}  // namespace lendora
