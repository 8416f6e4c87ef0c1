/*
 * Starts each movement by playing the box clip from a label, then waits for it with a single
 * exit-frame hook. watching_ holds the stage under way, and OnExitFrame acts once the clip has
 * stopped: it updates the parts and the status and reports COMPLETE. A listener may start the next
 * movement from inside that report. Init has to come first, since without a box clip the movements
 * return at once.
 */
#include "app/play_package/preschool/activity_radovudizidiv/PFGBox.h"

#include "app/misc_package/ui_links.h"

namespace lendora {

PFGBox::PFGBox(std::shared_ptr<platform::Sound> machine) : machineSound(std::move(machine)) {}

PFGBox::~PFGBox() {
  // The hook captures this, so it must go before the box does, unless the runtime itself is
  // already gone.
  if (frame_hook_ && platform::Runtime::has_current())
    platform::Runtime::current().remove_frame_hook(frame_hook_);
}

void PFGBox::Init(std::shared_ptr<platform::Clip> boxTopInstance,
                  std::shared_ptr<platform::Clip> boxFlapInstance, int box_index) {
  boxTop = std::move(boxTopInstance);
  boxFlap = std::move(boxFlapInstance);
  index = box_index;
  if (boxTop) boxTop->stop();
  if (boxFlap) {
    boxFlap->stop();
    boxFlap->set_visible(false);
  }
  show(PFGGlobal::CLASS_NAME_WORD, false);
  // A stretch that runs to the clip's end comes to rest on "static".
  if (boxTop)
    boxTop->set_frame_script(boxTop->total_frames(), [](platform::Clip& c) {
      // Stopping here makes playing() false, which is what OnExitFrame waits for.
      c.goto_and_stop(PFGGlobal::ANIMATION_KEY_NAME_STATIC);
    });
}

void PFGBox::show(const std::string& name, bool shown) {
  if (!boxTop) return;
  if (auto part = ui_links::find_child(*boxTop, name)) part->set_visible(shown);
}

std::string PFGBox::text() const {
  if (!boxTop) return "";
  auto field = ui_links::find_as<platform::TextField>(*boxTop, PFGGlobal::CLASS_NAME_WORD);
  return field ? field->text() : "";
}

void PFGBox::play_machine() {
  if (machineSound) sc = machineSound->play();
}

void PFGBox::MoveUp(const std::string& label) {
  if (!boxTop) return;
  if (auto field = ui_links::find_as<platform::TextField>(*boxTop, PFGGlobal::CLASS_NAME_WORD))
    field->set_text(label);
  boxTop->goto_and_play(PFGGlobal::ANIMATION_KEY_NAME_MOVE_UP);
  _status = PFGGlobal::STATUS_MOVING;
  play_machine();
  watch(Watch::rise);
}

void PFGBox::Correct(int type) {
  if (!boxTop) return;
  boxTop->goto_and_play(PFGGlobal::ANIMATION_KEY_NAME_CORRECT);
  if (type == 0) {
    _status = PFGGlobal::STATUS_MOVING;
    watch(Watch::effect);
    return;
  }
  // Other types leave the status as it is and report from inside this call, so the listener runs
  // before Correct returns.
  Report("COMPLETE");
}

// The status keeps its old value during the fall; OnExitFrame sets STATUS_DOWN at the end.
void PFGBox::MoveDown() {
  if (!boxTop) return;
  show(PFGGlobal::CLASS_NAME_MOUTH_IMG, false);
  show(PFGGlobal::CLASS_NAME_WORD, false);
  if (boxFlap) boxFlap->set_visible(false);
  boxTop->goto_and_play(PFGGlobal::ANIMATION_KEY_NAME_MOVE_DOWN);
  play_machine();
  watch(Watch::fall);
}

// An index outside 1 to 3, such as 0, means no picture. The choice is read when the rise ends, so
// this may follow MoveUp.
void PFGBox::showMouthImage(int _index) {
  isShowMouthImage = _index >= 1 && _index <= 3;
  if (isShowMouthImage) mouthImageIndex = _index;
}

bool PFGBox::CollisionCheck(const platform::DisplayObject& Obj) const {
  if (!boxTop) return false;
  auto front = ui_links::find_child(*boxTop, PFGGlobal::CLASS_NAME_BOX_FRONT);
  return front && front->hit_test_object(Obj);
}

void PFGBox::Clear() {
  watch(Watch::none);
  if (sc) sc->stop();
  sc.reset();
  machineSound.reset();
}

void PFGBox::watch(Watch what) {
  watching_ = what;
  auto& runtime = platform::Runtime::current();
  if (what == Watch::none) {
    if (frame_hook_) runtime.remove_frame_hook(frame_hook_);
    frame_hook_ = 0;
    return;
  }
  // A change of stage reuses the hook already there, so OnExitFrame runs once a frame.
  if (!frame_hook_)
    frame_hook_ = runtime.add_frame_hook(platform::FrameOrder::exit_frame, [this] { OnExitFrame(); });
}

void PFGBox::OnExitFrame() {
  if (watching_ == Watch::none || !boxTop || boxTop->playing()) return;
  switch (watching_) {
    case Watch::rise: {
      // Cleared before the report, so that a MoveDown called by the listener keeps its own watch.
      watch(Watch::none);
      show(PFGGlobal::CLASS_NAME_WORD, true);
      if (boxFlap) boxFlap->set_visible(true);
      Report("COMPLETE");  // the status still reads "moving"
      _status = PFGGlobal::STATUS_UP;
      // (Unless a listener sent the box straight down again.)
      auto mouth = ui_links::find_as<platform::Clip>(*boxTop, PFGGlobal::CLASS_NAME_MOUTH_IMG);
      if (mouth && watching_ != Watch::fall) {
        mouth->set_visible(isShowMouthImage);
        if (isShowMouthImage) mouth->goto_and_stop(mouthImageIndex);
      }
      break;
    }
    // The effect runs on into the fall without a report, so Correct(0) yields one COMPLETE, when
    // the box is down.
    case Watch::effect:
      show(PFGGlobal::CLASS_NAME_WORD, false);
      if (boxFlap) boxFlap->set_visible(false);
      boxTop->goto_and_play(PFGGlobal::ANIMATION_KEY_NAME_MOVE_DOWN);
      watch(Watch::fall);
      play_machine();
      break;
    case Watch::fall:
      // Status and watch are settled before the report, because the listener counts the boxes that
      // are down and may call MoveUp at once.
      _status = PFGGlobal::STATUS_DOWN;
      watch(Watch::none);
      Report("COMPLETE");
      break;
    case Watch::none:
      break;
  }
}

}  // namespace lendora
