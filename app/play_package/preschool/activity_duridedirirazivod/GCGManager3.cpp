#include "app/play_package/preschool/activity_duridedirirazivod/GCGManager3.h"

#include <span>

#include "app/misc_package/statics.h"
#include "platform/core/trace.h"
#include "platform/storage/storage.h"

namespace lendora {

namespace {
// The letter a word's sound starts with: its first character, a to z only.
std::string letter_code(const std::string& word) {
  if (word.empty() || word[0] < 'a' || word[0] > 'z') return "";
  return std::to_string(static_cast<int>(word[0]));
}
}  // namespace

void GCGManager3::before_init() {
  // Nothing waits for these: a letter without its sound yet has none.
  for (int code = 'a'; code <= 'z'; ++code) {
    std::string name = std::to_string(code);
    platform::storage::read_file_async(platform::storage::install_dir() / LETTER_SOUND_DIR / (name + ".mp3"),
                                       guarded_with([this, name](platform::Result<std::string> read) {
                                         if (read) OnBeginningSoundLoaded(name, read.value());
                                       }));
  }
}

void GCGManager3::OnBeginningSoundLoaded(const std::string& code, const std::string& bytes) {
  auto sound =
      platform::Sound::decode(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
  if (!sound) {
    platform::trace("letter sound " + code + ": " + sound.error().text);
    return;
  }
  bsObj[code] = sound.value();
}

void GCGManager3::add_scene() {
  GCGManager0::add_scene();
  speakerBtn = make(GCGGlobal::SPEAKER_BTN);
  if (!speakerBtn) return;
  double side = 0.1 * stageHeight;
  speakerBtn->set_width(side);
  speakerBtn->set_height(side);
  speakerBtn->set_position(stageWidth - speakerBtn->width() - 10,
                           0.85 * stageHeight - speakerBtn->height() - 10);
  on_press(*speakerBtn, [this] { OnSpeakerBtnClick(); });
  add_child(speakerBtn);
}

bool GCGManager3::distractor_allowed(int index) const {
  return !(text_of(question(index), statics::OBJ_PROP_WORD) == "alligator" &&
           text_of(question(currentWordIndex), statics::OBJ_PROP_PHONICS) == "c");
}

void GCGManager3::ShowResult() {
  if (auto vocab = child<platform::TextField>(*mainMC, GCGGlobal::THE_VOCAB);
      vocab && !vocab->text().empty()) {
    platform::TextFormat red;
    red.color = 0xFF0000;
    vocab->set_text_format(red, 0, 1);
  }
  auto next = main_child(GCGGlobal::BTN_NEXT);
  if (next) {
    next->goto_and_stop(GCGGlobal::LABEL_STATIC);
    next->set_visible(false);
  }
  auto mouse = main_child(GCGGlobal::MOUSE);
  if (holeIndex == 0) {
    play_from(mouse, GCGGlobal::LABEL_CORRECT);
    play_chained(jumpSound, [this] { OnMouseSoundComplete(); });
  } else {
    if (auto a = child<platform::DisplayObject>(*mainMC, GCGGlobal::ANSWER_TEXT)) a->set_visible(true);
    play_from(mouse, GCGGlobal::LABEL_WRONG);
    ++numOfTrieds;
    play_chained(squeakSound, [this] { OnMouseSoundComplete(); });
  }
}

void GCGManager3::OnMouseSoundComplete() {
  auto found = bsObj.find(letter_code(text_of(question(currentWordIndex), statics::OBJ_PROP_WORD)));
  if (found == bsObj.end()) {
    PlayWordSound();
    return;
  }
  auto letter = found->second;
  // OnBeginningSoundComplete1, then OnBeginningSoundComplete2.
  play_chained(letter, [this, letter] { play_chained(letter, [this] { PlayWordSound(); }); });
}

void GCGManager3::PlayWordSound() {
  play_chained(sound_of(question(currentWordIndex), statics::OBJ_PROP_WHOLEVO), [this] {
    if (holeIndex == 0)
      OnWordSoundComplete();
    else
      ShowNext(false);
  });
}

void GCGManager3::OnSpeakerBtnClick() {
  // No question is current once the pass is over (also when it ended on a
  // right answer, which leaves the run index on the last question).
  if (gameOver || currentWordIndex < 0 || currentWordIndex >= max_word_in_a_game) return;
  // A channel of its own: not held, not stopped at the close, no next step.
  play_free(sound_of(question(currentWordIndex), statics::OBJ_PROP_VO_2));
}

void GCGManager3::release() {
  GCGManager0::release();
  bsObj.clear();
}

}  // namespace lendora
