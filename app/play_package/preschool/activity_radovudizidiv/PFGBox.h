// One box of the packing game: drives a box clip ("box" + index) and its
// flap of the game's main clip. It rises showing a word or a label, plays
// its correct effect, falls, tells whether a fruit is over its front and
// reports the end of each movement with a "COMPLETE" status event. It is
// never on the display; it watches its clip at the end of every frame.
#pragma once

#include <memory>
#include <string>

#include "app/ManagerEventDispatcher.h"
#include "app/play_package/preschool/activity_radovudizidiv/PFGGlobal.h"
#include "platform/core/runtime.h"
#include "platform/display/clip.h"
#include "platform/sound/sound.h"
#include "platform/sound/sound_channel.h"

namespace lendora {

class PFGBox : public ManagerEventDispatcher {
 public:
  // The game hands in the box's machine sound from its library.
  explicit PFGBox(std::shared_ptr<platform::Sound> machine = nullptr);
  ~PFGBox();
  PFGBox(const PFGBox&) = delete;
  PFGBox& operator=(const PFGBox&) = delete;

  void Init(std::shared_ptr<platform::Clip> boxTopInstance, std::shared_ptr<platform::Clip> boxFlapInstance,
            int index);
  void MoveUp(const std::string& text);
  void Correct(int type = 0);
  void MoveDown();
  void showMouthImage(int _index);
  bool CollisionCheck(const platform::DisplayObject& Obj) const;
  void Clear();

  int status() const { return _status; }
  std::string text() const;
  int box_index() const { return index; }
  const std::shared_ptr<platform::Clip>& box_clip() const { return boxTop; }

 private:
  enum class Watch { none, rise, effect, fall };
  void watch(Watch what);
  void OnExitFrame();
  void play_machine();
  void show(const std::string& name, bool shown);

  std::shared_ptr<platform::Clip> boxTop, boxFlap;
  int index = 0;
  std::shared_ptr<platform::Sound> machineSound;
  std::shared_ptr<platform::SoundChannel> sc;
  bool isShowMouthImage = false;
  int mouthImageIndex = 0;
  int _status = PFGGlobal::STATUS_DOWN;
  Watch watching_ = Watch::none;
  platform::HookId frame_hook_ = 0;
};

}  // namespace lendora
