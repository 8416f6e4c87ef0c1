/*
 * Runs a spelling game: a question's word is split into units, the units are dealt to bubbles at
 * random, and tapped bubbles fill the letter slots from left to right. build_sequence sets up the
 * scene and asks the first question; each tap goes through on_answer_function, and a full row is
 * judged by answer_checking_function. The outcome is another try or reveal_answer_function, which
 * leads to Next or Replay. The slots' frames are part of the state, since next_slot_from and
 * reveal_answer_function read them to tell waiting and right slots apart.
 */
#include "app/play_package/preschool/activity_bubblepop/BPGManager.h"

#include <algorithm>

#include "app/main.h"
#include "app/misc_package/statics.h"
#include "app/misc_package/ui_links.h"
#include "platform/core/trace.h"
#include "platform/display/bitmap.h"
#include "platform/display/text_field.h"
#include "platform/sound/sound.h"
#include "platform/sound/sound_channel.h"
#include "platform/tween/tween_engine.h"

namespace lendora {

namespace {

const std::string kMovieclip = "movieclip";
// A fraction of the stage height: the top of the dotted line, on which the speaker is centred too.
constexpr double kBarTop = 0.78;
constexpr double kSpeakerHeight = 11;  // the speaker is H / 11 high

quiz_game_frame::Config bpg_config(std::string_view activity) {
  return {.backdrop = "BPG.bluebg",
          .backdrop_place = quiz_game_frame::Backdrop::centred,
          .activity = activity,
          .next = quiz_game_frame::Placement::top_right,
          .replay = quiz_game_frame::Placement::centre,
          .teardown = quiz_game_frame::Teardown::stop_all,
          .exclusion = quiz_game_frame::Exclusion::by_word,
          .shake_a = 10,
          .shake_b = 15};
}

// The channel belongs to main, so this stops whatever was last started on it, whether or not this
// game started it.
void stop_voice() {
  if (main::sound_channel_var) main::sound_channel_var->stop();
}

}  // namespace

BPGManager::BPGManager(int num_extra, std::string_view activity, int numTries, bool randomize_question,
                       const platform::ArrayRef& loaded_array)
    : quiz_game_frame(bpg_config(activity), numTries, 0, randomize_question, loaded_array),
      num_extra_var(num_extra) {}

// ---- Parts --------------------------------------------------------------------------------

std::vector<std::string> BPGManager::units_of(const platform::RecordRef& question) {
  // "c,a,t" gives three units and a text without a comma gives one. Empty pieces are kept: "a,"
  // gives "a" and "", which playable then refuses. A missing record or property gives no units.
  std::vector<std::string> out;
  if (!question || !question->has(statics::OBJ_PROP_WORD_2)) return out;
  std::string split = question->get(statics::OBJ_PROP_WORD_2).text();
  size_t from = 0;
  for (;;) {
    size_t comma = split.find(',', from);
    out.push_back(split.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
    if (comma == std::string::npos) break;
    from = comma + 1;
  }
  return out;
}

std::vector<std::string> BPGManager::bubble_names() const {
  std::vector<std::string> names;
  for (int i = 0; i < num_cards_var; ++i) names.push_back("B" + std::to_string(i));
  return names;
}

// Null when the number is out of range, the activity clip is gone or it has no such child, so
// callers test the result.
std::shared_ptr<platform::Clip> BPGManager::bubble(int i) const {
  auto names = bubble_names();
  if (!activity_var || i < 0 || i >= static_cast<int>(names.size())) return nullptr;
  return activity_var->child_as<platform::Clip>(names[static_cast<size_t>(i)]);
}

std::vector<std::shared_ptr<platform::Clip>> BPGManager::bubbles() const {
  std::vector<std::shared_ptr<platform::Clip>> out;
  if (!activity_var) return out;
  for (const auto& name : bubble_names())
    if (auto b = activity_var->child_as<platform::Clip>(name)) out.push_back(b);
  return out;
}

// A bubble without the text field reads as empty, and a tap on it then costs nothing.
std::string BPGManager::bubble_text(const platform::Clip& bubble) {
  auto field = bubble.child_as<platform::TextField>("letter_var");
  return field ? field->text() : "";
}

void BPGManager::set_text(platform::Clip& clip, const std::string& text) {
  if (auto field = clip.child_as<platform::TextField>("letter_var")) field->set_text(text);
}

std::shared_ptr<platform::Clip> BPGManager::letter_row() const {
  return activity_var ? activity_var->child_as<platform::Clip>("letter_container_var") : nullptr;
}

std::shared_ptr<platform::Clip> BPGManager::letter_slot(int i) const {
  auto row = letter_row();
  return row ? row->child_as<platform::Clip>("L" + std::to_string(i)) : nullptr;
}

std::shared_ptr<platform::Clip> BPGManager::reward_mark(int i) const {
  auto row = activity_var ? activity_var->child_as<platform::Clip>("reward_var") : nullptr;
  return row ? row->child_as<platform::Clip>("R" + std::to_string(i)) : nullptr;
}

// The clip that position_pictures_function stored in the record; null before that step and after
// teardown.
std::shared_ptr<platform::Clip> BPGManager::picture_of(const platform::RecordRef& question) {
  return question ? question->get(kMovieclip).object<platform::Clip>() : nullptr;
}

std::shared_ptr<platform::Sound> BPGManager::word_voice(const platform::RecordRef& question) const {
  return answer_sound(question);
}

// Falls back to the whole word when the second voice is missing or is not a sound.
std::shared_ptr<platform::Sound> BPGManager::part_or_word_voice(const platform::RecordRef& question) const {
  if (question && question->has(statics::OBJ_PROP_VO_2))
    if (auto part = question->get(statics::OBJ_PROP_VO_2).object<platform::Sound>()) return part;
  return word_voice(question);
}

// The running voice is stopped first so that two never overlap on this channel; a null sound just
// brings silence.
void BPGManager::play_voice(const std::shared_ptr<platform::Sound>& sound) {
  stop_voice();
  if (sound) main::sound_channel_var = sound->play();
}

// ---- Build --------------------------------------------------------------------------------

bool BPGManager::playable(const platform::RecordRef& question) const {
  // prepare_question sends the row to the frame numbered like the unit count, so a word may have
  // at most as many units as the row has frames. With 8 frames, a word of 9 units is refused.
  auto row = letter_row();
  auto parts = units_of(question);
  // An empty unit (",," or a comma at an end) could never be popped into its slot.
  if (std::any_of(parts.begin(), parts.end(), [](const std::string& u) { return u.empty(); })) return false;
  size_t n = parts.size();
  return n > 0 && row && n <= static_cast<size_t>(row->total_frames());
}

void BPGManager::build_sequence() {
  // The order matters: playable reads the letter row, so the activity clip must exist before
  // questions are dropped, and dropping comes before the pictures so that a dropped question gets
  // neither a picture nor a reward mark.
  init_this_function();
  drop_unplayable_function();
  process_data_function();
  ordering_function();
  position_pictures_function();
  questioning_function(Q_ASKING_FIRST);
  if (main::instance) main::instance->stop_loading_function();
}

// A null record has no units, so it is dropped here as well.
void BPGManager::drop_unplayable_function() {
  platform::Array kept;
  for (const auto& entry : loaded_array_var) {
    if (playable(entry.record())) {
      kept.push_back(entry);
      continue;
    }
    auto q = entry.record();
    platform::trace("Bubble Pop: \"" + word_of(q) + "\" left out: its units (\"" +
                    (q ? q->get(statics::OBJ_PROP_WORD_2).text() : "") + "\") do not fit the game");
  }
  loaded_array_var = std::move(kept);
}

void BPGManager::add_decor() {
  double w = main::stage_fullScreenWidth, h = main::stage_fullScreenHeight;
  attach<platform::DisplayObject>(bar_var, "BPG.dottedline", "bar_var", [&](platform::DisplayObject& bar) {
    scale_to_width(bar, w);
    bar.set_position(w / 2 - bar.width() / 2, kBarTop * h);
  });
}

void BPGManager::init_this_function() {
  quiz_game_frame::init_this_function();
  double h = main::stage_fullScreenHeight, g = statics::app_gap;
  double bar_middle = kBarTop * h + (bar_var ? bar_var->height() / 2 : 0);
  attach<platform::DisplayObject>(btn_speaker_var, "zov_ui.btn_purple_speaker_link", "btn_speaker_var",
                                  [&](platform::DisplayObject& b) {
                                    scale_to_height(b, h / kSpeakerHeight);
                                    ui_links::place_drawn(b, 2 * g, bar_middle - b.height() / 2);
                                  });
  enable_button_function(btn_speaker_var, true);
  // Next lies beneath Back.
  if (btn_next_var && btn_back_var) set_child_index(btn_next_var.get(), child_index(btn_back_var.get()));
}

// Only clears away the previous run's pictures; position_pictures_function makes the new ones. The
// parent check leaves alone a clip that no longer sits in the activity clip.
void BPGManager::make_display_copies() {
  // The picture clips of the last run leave the activity clip.
  for (const auto& clip : pictures_)
    if (activity_var && clip->parent_ptr() == activity_var.get()) activity_var->remove_child(clip);
  pictures_.clear();
}

void BPGManager::position_pictures_function() {
  if (!running() || !activity_var) return;
  auto box = activity_var->child_by_name("pic_var");
  for (const auto& entry : loaded_array_var) {
    auto q = entry.record();
    if (!q) continue;
    auto clip = picture_copy(q->get(statics::OBJ_PROP_PIC), "P" + word_of(q));
    activity_var->add_child(clip);
    // pic_var is the placeholder that gives the picture its width and centre; without it the clip
    // stays as it was made.
    if (box) {
      scale_to_width(*clip, box->width());
      centre_on(*clip, box->x(), box->y());
    }
    // The picture takes no mouse input, and it stays hidden until prepare_question shows the one
    // being asked.
    clip->set_mouse_enabled(false);
    clip->set_mouse_children(false);
    clip->set_visible(false);
    // The record holds the clip for picture_of, while pictures_ keeps the list that is used to
    // take the clips off again.
    q->set(kMovieclip, clip);
    pictures_.push_back(clip);
  }
  auto reward = activity_var->child_as<platform::Clip>("reward_var");
  int n = static_cast<int>(loaded_array_var.size());
  if (reward) {
    // The question count picks the frame, held within the clip's range: 12 questions on a clip of
    // 10 frames stop at frame 10. With no question the clip is hidden.
    reward->goto_and_stop(std::clamp(n, 1, reward->total_frames()));
    reward->set_visible(n > 0);
  }
  // Also wipes the marks earned in the last run, as a replay comes through here.
  for (int i = 0; i < n; ++i)
    if (auto mark = reward_mark(i)) mark->goto_and_stop(BPGStatic::MARK_OPEN);
}

// ---- Asking -------------------------------------------------------------------------------

void BPGManager::show_only_back() {
  platform::trace("Bubble Pop: no question to ask; Back alone");
  if (activity_var) activity_var->set_visible(false);
  enable_button_function(btn_speaker_var, false);
  unlisten_bubbles();
}

// The mode only chooses what is spoken; the board is prepared alike for both. Clicks are allowed
// again before the check for a question, so the buttons still answer when there is none.
void BPGManager::questioning_function(std::string_view mode) {
  if (!running()) return;
  main::allow_click_function(true, "questioning_function");
  if (!current_question()) return show_only_back();
  prepare_question();
  ask_voice(mode);
}

void BPGManager::prepare_question() {
  auto q = current_question();
  auto parts = units();
  int n = static_cast<int>(parts.size());
  // One entry per unit, so a slot number indexes the answers, the units and the slots alike.
  current_ans_bag_var.assign(parts.size(), "");
  mistake_index_bag_var.clear();
  current_letter_index_var = 0;
  // The frame must be set before the slots are fetched, because it lays out the row for n units.
  if (auto row = letter_row()) row->goto_and_stop(n);
  for (int i = 0; i < n; ++i) {
    auto s = letter_slot(i);
    if (!s) continue;
    set_text(*s, "");
    // A unit of one space is the gap between two words: its slot is hidden and no bubble carries
    // it.
    s->set_visible(parts[static_cast<size_t>(i)] != " ");
    // next_slot_from accepts only slots on this frame, so they must be reset before the first one
    // is chosen.
    s->goto_and_stop(BPGStatic::SLOT_WAITING);
    mistake_index_bag_var.push_back(i);
  }
  // A word never starts on a gap's slot.
  current_letter_index_var = std::max(0, next_slot_from(0));
  if (auto s = letter_slot(current_letter_index_var)) s->goto_and_stop(BPGStatic::SLOT_CURRENT);
  // Emptied before dealing, because deal_function writes only to the bubbles it picks and old
  // letters would stay on the others.
  empty_bubbles_and_float();
  listen_bubbles();
  deal_function();
  for (const auto& entry : loaded_array_var)
    if (auto clip = picture_of(entry.record())) clip->set_visible(entry.record() == q);
}

// The first question of a run gets a spoken prompt and then the word after a delay; later ones get
// the word at once. The sound is captured here, so the delayed call does not look up the question
// again.
void BPGManager::ask_voice(std::string_view mode) {
  auto vo = word_voice(current_question());
  if (mode == Q_ASKING_FIRST) {
    prompt(BPGStatic::PROMPT_DELAY, BPGStatic::PROMPT_INDEX);
    after(BPGStatic::FIRST_WORD_DELAY, [vo] { play_voice(vo); });
  } else if (mode == Q_ASKING_SECOND) {
    play_voice(vo);
  }
}

void BPGManager::empty_bubbles_and_float() {
  for (const auto& b : bubbles()) {
    set_text(*b, "");
    b->goto_and_play(BPGStatic::BUBBLE_FLOAT);
  }
}

// Places each unit on a random free bubble, then adds random letters. With 10 bubbles,
// num_extra_var 3 and "c,a,t", three units are placed and keep is 10 - 3 - 3 = 4, so the 7 free
// bubbles are filled down to 4: three units, three extra letters, four empty. A gap uses up a
// bubble but leaves it blank.
void BPGManager::deal_function() {
  auto parts = units();
  std::vector<int> free;
  for (int i = 0; i < static_cast<int>(bubbles().size()); ++i) free.push_back(i);
  size_t placed = 0;
  for (const auto& unit : parts) {
    if (free.empty()) break;
    free = main::randomize_array(free);
    int at = free.front();
    free.erase(free.begin());
    ++placed;
    if (unit != " ")
      if (auto b = bubble(at)) set_text(*b, unit);
  }
  // When units and extras together exceed the cards, keep is 0 and the remaining bubbles all get a
  // letter.
  int keep = std::max(0, num_cards_var - num_extra_var - static_cast<int>(placed));
  while (static_cast<int>(free.size()) > keep) {
    free = main::randomize_array(free);
    int at = free.front();
    free.erase(free.begin());
    // Drawn from the whole alphabet, so an extra letter may repeat one of the word; answers are
    // compared by text, so it serves just as well.
    if (auto b = bubble(at)) set_text(*b, main::randomize_array(statics::alphabert_array_var).front());
  }
}

// ---- Taps ---------------------------------------------------------------------------------

void BPGManager::listen_bubbles() {
  for (const auto& b : bubbles()) {
    // A bubble still listening is skipped, otherwise one tap would be handled twice.
    if (bubble_listeners_.count(b.get())) continue;
    // The listener holds its bubble weakly and so does not prolong its life.
    std::weak_ptr<platform::Clip> weak = b;
    bubble_listeners_[b.get()] = listen(*b, platform::event::click, [this, weak](platform::Event&) {
      if (auto tapped = weak.lock()) on_answer_function(tapped);
    });
  }
}

void BPGManager::unlisten_bubble(const platform::Clip& bubble) {
  auto it = bubble_listeners_.find(&bubble);
  if (it == bubble_listeners_.end()) return;
  unlisten(it->second);
  bubble_listeners_.erase(it);
}

void BPGManager::unlisten_bubbles() {
  for (auto& [b, id] : bubble_listeners_) unlisten(id);
  bubble_listeners_.clear();
}

// A tap counts only while the game runs, a question is current and this bubble still listens.
// Clicks are blocked at once, and each path out must allow them again, directly or through the
// steps it starts.
void BPGManager::on_answer_function(const std::shared_ptr<platform::Clip>& b) {
  int index = current_index();
  if (!running() || !bubble_listened(*b) || index < 0) return;
  stop_voice();
  main::allow_click_function(false, "on_answer_function");
  // A popped bubble stays deaf until listen_bubbles is called again, so it cannot be used twice in
  // one attempt.
  unlisten_bubble(*b);
  auto voiced = pop_sound(*b);
  // An empty bubble pops without filling a slot or using up a try.
  if (bubble_text(*b).empty()) {
    b->goto_and_play(BPGStatic::BUBBLE_POP);
    main::allow_click_function(true, "on_answer_function");
    return;
  }
  // A reference, so the checks below see what the called methods change. On a wrong last try it
  // goes from 1 to 0: STATE_CLICKABLE then does nothing, and the test at the end reveals the
  // answer. A correct word also sets it to 0 and ends there.
  int& tries = tries_bag_var[static_cast<size_t>(index)];
  if (tries > 0) {
    switch (answer_checking_function(*b)) {
      case BPGStatic::STATE_CLICKABLE:
        if (tries > 0) after_pop(voiced, [] { main::allow_click_function(true, "on_answer_function"); });
        break;
      case BPGStatic::STATE_ALL_WRONG:
        after_pop(voiced, [this] { try_again_voice([this] { all_wrong_function(); }); });
        break;
      case BPGStatic::STATE_SOME_CORRECT:
        after_pop(voiced, [this] { try_again_voice([this] { some_correct_function(); }); });
        break;
      case BPGStatic::STATE_ALL_CORRECT:
        all_correct_function();
        break;
      default:
        break;
    }
  }
  // No try left (a game may give none, or fewer than none): the answer.
  if (tries <= 0) after_pop(voiced, [this] { reveal_answer_function(); });
}

// Finds the next slot still to be filled, or -1 when the row is complete. On a second try, slots
// already judged right are no longer on the waiting frame: if only slots 0 and 2 of "c,a,t" were
// wrong, the search from 1 passes slot 1 and returns 2.
int BPGManager::next_slot_from(int from) {
  auto parts = units();
  int n = static_cast<int>(parts.size());
  for (int j = from; j < n; ++j) {
    auto s = letter_slot(j);
    if (!s || s->current_frame() != BPGStatic::SLOT_WAITING) continue;
    if (parts[static_cast<size_t>(j)] == " " || !s->visible()) {
      // A gap between two words: passed, and right as it stands.
      current_ans_bag_var[static_cast<size_t>(j)] = " ";
      continue;
    }
    return j;
  }
  return -1;
}

// Puts the bubble's text into the current slot and moves on; the word is judged only once no slot
// is waiting.
int BPGManager::answer_checking_function(platform::Clip& b) {
  auto parts = units();
  int i = current_letter_index_var;
  b.goto_and_play(BPGStatic::BUBBLE_POP);
  if (i < 0 || i >= static_cast<int>(parts.size())) return BPGStatic::STATE_CLICKABLE;
  current_ans_bag_var[static_cast<size_t>(i)] = bubble_text(b);
  if (auto s = letter_slot(i)) {
    set_text(*s, bubble_text(b));
    s->goto_and_stop(BPGStatic::SLOT_FILLED);
  }
  int next = next_slot_from(i + 1);
  if (next >= 0) {
    current_letter_index_var = next;
    if (auto s = letter_slot(next)) s->goto_and_stop(BPGStatic::SLOT_CURRENT);
    return BPGStatic::STATE_CLICKABLE;
  }
  // A try is spent per completed row, not per tap.
  int& tries = tries_bag_var[static_cast<size_t>(current_index())];
  --tries;
  mistake_index_bag_var.clear();
  for (size_t k = 0; k < parts.size(); ++k) {
    bool right = current_ans_bag_var[k] == parts[k];
    if (auto s = letter_slot(static_cast<int>(k)))
      s->goto_and_stop(right ? BPGStatic::SLOT_RIGHT : BPGStatic::SLOT_WRONG);
    if (!right) mistake_index_bag_var.push_back(static_cast<int>(k));
  }
  if (mistake_index_bag_var.empty()) return BPGStatic::STATE_ALL_CORRECT;
  // With no try left this is not a retry: on_answer_function sees the zero and reveals the answer.
  if (tries <= 0) return BPGStatic::STATE_CLICKABLE;
  // A gap is recorded as right, so a word with one never counts as all wrong: for "a, ,b" at most
  // two of the three slots are mistakes.
  return mistake_index_bag_var.size() == parts.size() ? BPGStatic::STATE_ALL_WRONG
                                                      : BPGStatic::STATE_SOME_CORRECT;
}

void BPGManager::all_correct_function() {
  ++score_var;
  // Zero tries makes on_answer_function go on to reveal_answer_function, which finds no wrong slot
  // and gives praise.
  tries_bag_var[static_cast<size_t>(current_index())] = 0;
  unlisten_bubbles();
}

// Keeps the right slots and opens the wrong ones again. The whole word is dealt anew, not just the
// missing units, so some bubbles carry letters that are no longer needed.
void BPGManager::some_correct_function() {
  if (!current_question()) return;
  empty_bubbles_and_float();
  deal_function();
  auto wrong = mistake_index_bag_var;
  for (int k : wrong)
    if (auto s = letter_slot(k)) {
      set_text(*s, "");
      s->goto_and_stop(BPGStatic::SLOT_WAITING);
      current_ans_bag_var[static_cast<size_t>(k)] = "";
    }
  if (!wrong.empty()) {
    // The judging loop adds mistakes in rising order, so the first entry is the leftmost wrong
    // slot.
    current_letter_index_var = wrong.front();
    if (auto s = letter_slot(current_letter_index_var)) s->goto_and_stop(BPGStatic::SLOT_CURRENT);
  }
  // Until the next judging the list names every slot again, as at the start of a question.
  mistake_index_bag_var.clear();
  for (int k = 0; k < static_cast<int>(units().size()); ++k) mistake_index_bag_var.push_back(k);
  // Brings back the listeners of the bubbles popped in the last attempt.
  listen_bubbles();
  main::allow_click_function(true, "some_correct_function");
}

// ---- The answer ---------------------------------------------------------------------------

void BPGManager::reveal_answer_function() {
  // Stops the tweens on the shared engine, not only this game's, before the shakes below are
  // started.
  platform::TweenEngine::main().stop_all();
  auto parts = units();
  std::vector<int> wrong;
  for (int k = 0; k < static_cast<int>(parts.size()); ++k) {
    auto s = letter_slot(k);
    // Anything not judged right counts as wrong, unfilled slots included. In a game that gives no
    // tries, the first tap on a lettered bubble comes here with nothing judged, and the whole row
    // is revealed.
    if (!s || s->current_frame() == BPGStatic::SLOT_RIGHT) continue;
    s->goto_and_stop(BPGStatic::SLOT_WRONG);
    shakeTween(s, BPGStatic::SHAKE_TIMES);
    wrong.push_back(k);
  }
  mistake_index_bag_var = wrong;
  // An empty list means the word was spelled correctly: praise, then the word with an earned mark.
  if (wrong.empty()) {
    auto praise = [this] { correct_voice([this] { voice_word_function(true); }, nullptr); };
    if (praise_delay() > 0)
      after(praise_delay(), praise);
    else
      praise();
    return;
  }
  no_chance_voice(
      [this, wrong, parts] {
        for (int k : wrong)
          if (auto s = letter_slot(k)) {
            set_text(*s, "");
            s->goto_and_stop(BPGStatic::SLOT_FILLED);
          }
        for (size_t k = 0; k < wrong.size(); ++k) {
          int slot = wrong[k];
          // The wrong slots are filled one after another. For slots 1 and 2 the units come at
          // FIRST_UNIT and UNIT_STEP + FIRST_UNIT, and the closing word at 2 * UNIT_STEP +
          // CLOSING_AFTER. Slot and units are captured by value because these calls run after this
          // method has returned.
          after(static_cast<double>(k) * BPGStatic::UNIT_STEP + BPGStatic::FIRST_UNIT, [this, slot, parts] {
            if (auto s = letter_slot(slot)) {
              set_text(*s, parts[static_cast<size_t>(slot)]);
              s->goto_and_stop(BPGStatic::SLOT_FILLED);
            }
          });
        }
        after(static_cast<double>(wrong.size()) * BPGStatic::UNIT_STEP + BPGStatic::CLOSING_AFTER,
              [this] { voice_word_function(false); });
      },
      true);
}

void BPGManager::mark_reward(bool earned) {
  if (auto mark = reward_mark(current_id_var))
    mark->goto_and_stop(earned ? BPGStatic::MARK_EARNED : BPGStatic::MARK_MISSED);
}

// Both endings, praise and reveal, meet here: the word is voiced, the reward mark is set, and
// after a pause Next or Replay appears.
void BPGManager::voice_word_function(bool earned) {
  play_voice(part_or_word_voice(current_question()));
  mark_reward(earned);
  after(BPGStatic::END_AFTER_WORD, [this] { toggle_procedure_function(); });
}

// ---- Buttons ------------------------------------------------------------------------------

void BPGManager::toggle_procedure_function() {
  main::allow_click_function(true, "toggle_procedure_function");
  unlisten_bubbles();
  // With three questions, ids 0 and 1 offer Next and id 2 offers Replay; the other button is
  // switched off.
  bool last = current_id_var >= static_cast<int>(loaded_array_var.size()) - 1;
  enable_button_function(btn_next_var, !last);
  enable_button_function(btn_replay_var, last);
}

// Next is switched off first, so a second tap cannot skip a question.
void BPGManager::on_next() {
  enable_button_function(btn_next_var, false);
  ++current_id_var;
  questioning_function(Q_ASKING_SECOND);
}

// The list was already filtered by build_sequence, so a replay repeats only the later steps, with
// id and score back at 0 before the first question is asked.
void BPGManager::on_replay() {
  enable_button_function(btn_replay_var, false);
  current_id_var = 0;
  score_var = 0;
  process_data_function();
  ordering_function();
  position_pictures_function();
  questioning_function(Q_ASKING_FIRST);
}

// The speaker prefers the second voice when the question has one, whereas ask_voice uses the
// word's voice.
void BPGManager::on_other_button(platform::DisplayObject& button) {
  if (&button == btn_speaker_var.get()) play_voice(part_or_word_voice(current_question()));
}

// ---- Teardown -----------------------------------------------------------------------------

void BPGManager::remove_this_function() {
  unlisten_bubbles();
  // The records are shared with the launcher, so the clip is taken out of them; otherwise they
  // would keep it alive after the game is gone.
  for (const auto& entry : loaded_array_var)
    if (auto q = entry.record(); q && picture_of(q)) q->erase(kMovieclip);
  // Done before the base teardown, while activity_var can still give up its children.
  for (const auto& clip : pictures_)
    if (activity_var && clip->parent_ptr() == activity_var.get()) activity_var->remove_child(clip);
  pictures_.clear();
  quiz_game_frame::remove_this_function();
  drop(bar_var);
  drop(btn_speaker_var);
  current_ans_bag_var.clear();
  mistake_index_bag_var.clear();
  // Emptied only now, because the loop above needs the records to erase their clips.
  loaded_array_var.clear();
}

}  // namespace lendora
