/*
 * Plays snap with packs of words that share a sound, replacing the simultaneous reveal of the base
 * game with a spoken one. A run's two indices choose packs, and the first card always takes entry
 * 0 while the second takes entry 1. The cards open and speak in turn before the shared slap window
 * begins, after which the base class handles scoring and closing. Two flags record which cards are
 * face up, so that the word toggle can be pressed at any moment without giving away a closed card.
 */
#include "app/play_package/preschool/activity_snap/SNGManager2.h"

#include "platform/core/trace.h"

namespace lendora {

namespace {
// A pack whose word list holds two question objects can be dealt.
bool dealable(const platform::RecordRef& pack) {
  // Only the first two entries are examined, since no other entry is dealt.
  if (!pack) return false;
  const platform::Value& list = pack->get(SNGGlobal::OBJ_PROP_WORD_LIST);
  if (!list.is_array() || list.array()->size() < 2) return false;
  return (*list.array())[0].record() && (*list.array())[1].record();
}
}  // namespace

void SNGManager2::take_questions(platform::ArrayRef objArray) {
  // Packs of fewer than two words are left out before the match count is fixed.
  objList = platform::make_array();
  for (const platform::Value& v : *objArray) {
    if (dealable(v.record()))
      objList->push_back(v);
    else
      platform::trace("snap: a mini pack of fewer than two words is left out");
  }
}

void SNGManager2::trace_missing(int index) const {
  auto pack = question(index);
  if (!sound_of(pack, SNGGlobal::OBJ_PROP_PHONICS_VO))
    platform::trace("snap: no sound for the pack \"" + text_of(pack, SNGGlobal::OBJ_PROP_PHONICS) + "\"");
  // Both entries are checked because a matching run uses both from one pack.
  for (int entry : {0, 1}) {
    auto q = entry_of(index, entry);
    std::string word = text_of(q, SNGGlobal::OBJ_PROP_WORD);
    if (!sound_of(q, SNGGlobal::OBJ_PROP_VO)) platform::trace("snap: no voice for \"" + word + "\"");
    if (!q || !q->get(SNGGlobal::OBJ_PROP_PIC).is_object())
      platform::trace("snap: no picture for \"" + word + "\"");
  }
}

void SNGManager2::build_scene() {
  // The base call creates the main clip in which the toggle is looked up, so it has to come first.
  SNGManager0::build_scene();
  if (auto toggle = main_part(SNGGlobal::CLASS_NAME_SHOW_WORD_TOGGLE)) {
    toggle->set_visible(true);
    // Frame 2 stands for hidden words and frame 1 for shown ones; OnShowWordClick uses the same
    // pairing.
    toggle->goto_and_stop(is_word_hiding ? 2 : 1);
    on_press(*toggle, [this] { OnShowWordClick(); });
  }
}

// Gives null for a missing pack, a list that is not an array or an entry past its end, and callers
// then fall back to an empty picture.
platform::RecordRef SNGManager2::entry_of(int pack, int entry) const {
  auto p = question(pack);
  if (!p) return nullptr;
  const platform::Value& list = p->get(SNGGlobal::OBJ_PROP_WORD_LIST);
  if (!list.is_array() || static_cast<int>(list.array()->size()) <= entry) return nullptr;
  return (*list.array())[static_cast<size_t>(entry)].record();
}

void SNGManager2::prepare_faces() {
  // Left and right here mean first and second to turn up, not places on the screen, as first_card
  // may be either clip.
  leftIndexThisRun = first_index;
  rightIndexThisRun = second_index;
  for (int i : {0, 1}) {
    set_shown(card(i), SNGGlobal::CLASS_NAME_WORD, false);
    set_shown(card(i), SNGGlobal::CLASS_NAME_PICTURE, false);
  }
  // A matching run on pack 2 shows entries 0 and 1 of that pack; a run with indices 0 and 2 shows
  // entry 0 of pack 0 and entry 1 of pack 2.
  auto left = entry_of(leftIndexThisRun, 0), right = entry_of(rightIndexThisRun, 1);
  if (auto c = first_card_clip())
    set_text(*c, SNGGlobal::CLASS_NAME_WORD, text_of(left, SNGGlobal::OBJ_PROP_WORD));
  put_picture(first_card_clip(), left ? left->get(SNGGlobal::OBJ_PROP_PIC) : platform::Value());
  if (auto c = second_card_clip())
    set_text(*c, SNGGlobal::CLASS_NAME_WORD, text_of(right, SNGGlobal::OBJ_PROP_WORD));
  put_picture(second_card_clip(), right ? right->get(SNGGlobal::OBJ_PROP_PIC) : platform::Value());
}

void SNGManager2::turn_up() {
  auto first = first_card_clip(), second = second_card_clip();
  if (!first || !second) return;
  play_from(first, SNGGlobal::ANIMATION_KEY_NAME_OPEN);
  play(cardAppearSound);
  poll_end(first, [this] {
    // Set before show_words, which reads it to decide whether this card's word may appear.
    is_left_card_show = true;
    set_shown(first_card_clip(), SNGGlobal::CLASS_NAME_PICTURE, true);
    show_words();
    play_chained(sound_of(entry_of(leftIndexThisRun, 0), SNGGlobal::OBJ_PROP_VO), [this] {
      auto second_clip = second_card_clip();
      play_from(second_clip, SNGGlobal::ANIMATION_KEY_NAME_OPEN);
      poll_end(second_clip, [this] {
        is_right_card_show = true;
        set_shown(second_card_clip(), SNGGlobal::CLASS_NAME_PICTURE, true);
        show_words();
        // The dealer's wait counts from the end of the second word.
        play_chained(sound_of(entry_of(rightIndexThisRun, 1), SNGGlobal::OBJ_PROP_VO),
                     [this] { OpenSlapWindow(); });
      });
    });
  });
}

void SNGManager2::hide_faces() {
  for (int i : {0, 1}) {
    set_shown(card(i), SNGGlobal::CLASS_NAME_WORD, false);
    set_shown(card(i), SNGGlobal::CLASS_NAME_PICTURE, false);
  }
  // Cleared so that a toggle press while the cards are closing or closed cannot bring a word back.
  is_left_card_show = is_right_card_show = false;
}

std::shared_ptr<platform::Sound> SNGManager2::snap_voice() const {
  return sound_of(question(currentWordIndex), SNGGlobal::OBJ_PROP_PHONICS_VO);
}

void SNGManager2::OnShowWordClick() {
  // The choice lasts across runs and replays, since nothing else changes it.
  is_word_hiding = !is_word_hiding;
  if (auto toggle = main_part(SNGGlobal::CLASS_NAME_SHOW_WORD_TOGGLE))
    toggle->goto_and_stop(is_word_hiding ? 2 : 1);
  show_words();
}

// A word needs both conditions: the toggle set to show and its own card face up. It is called
// after each reveal and each press, so the order of the two does not matter.
void SNGManager2::show_words() {
  set_shown(first_card_clip(), SNGGlobal::CLASS_NAME_WORD, !is_word_hiding && is_left_card_show);
  set_shown(second_card_clip(), SNGGlobal::CLASS_NAME_WORD, !is_word_hiding && is_right_card_show);
}

}  // namespace lendora
