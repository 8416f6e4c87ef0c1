// A container with a timeline: frames counted from 1, labels, a playhead,
// frame scripts and children that exist only on some frames.
//
// Timeline rules:
//  - A playing clip advances one frame per frame tick (FrameOrder::enter_frame,
//    before the enterFrame listeners), on the display or not, for as long as
//    it lives. Past its last frame it goes back to frame 1 when it loops
//    (the default, as movie clips do), else it stops on the last frame.
//  - Entering a frame, by playing or by a jump, first makes the frame-span
//    children right (created on entering their span, kept while the playhead
//    stays inside it, removed on leaving it; children added by code stay),
//    then runs that frame's script. A jump to the frame the playhead is on
//    enters nothing. A jump made inside a script enters its frame at once,
//    running that frame's script too; beyond kMaxScriptDepth nested entries
//    the scripts stop running (a trace line says so) so that two frames
//    jumping to each other cannot recurse without end.
//  - A clip with more than one frame starts playing; the library's clip
//    factory (assets::Registry) runs the frame-1 script after the class's
//    set-up has attached its scripts.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/display/container.h"

namespace platform {

class Clip;

// One keyframe of a frame-span child's motion; values between keyframes are
// interpolated linearly, and an unset value keeps the previous keyframe's.
struct Keyframe {
  int frame = 1;
  std::optional<double> x, y, scale_x, scale_y, rotation, alpha;
};

struct TimelineChild {
  std::string name;
  int first_frame = 1;
  int last_frame = 1;
  std::function<std::shared_ptr<DisplayObject>()> make;
  std::vector<Keyframe> keys;  // sorted by frame; empty: placed as made
};

// What instances of one clip class share.
struct Timeline {
  int total_frames = 1;
  std::vector<std::pair<std::string, int>> labels;  // in frame order
  bool loops = true;
  // Lower entries are drawn beneath later ones.
  std::vector<TimelineChild> children;
};

using FrameScript = std::function<void(Clip&)>;

class Clip : public Container {
 public:
  static constexpr int kMaxScriptDepth = 32;

  explicit Clip(std::shared_ptr<const Timeline> timeline = nullptr);
  ~Clip() override;

  int total_frames() const { return timeline_->total_frames; }
  int current_frame() const { return frame_; }
  // The label of the current frame, or of the nearest labelled frame before it
  // ("" when none).
  std::string current_label() const;
  // The label placed exactly on the current frame ("" when none).
  std::string current_frame_label() const;
  const std::vector<std::pair<std::string, int>>& labels() const { return timeline_->labels; }
  // 0 when the clip has no such label.
  int frame_of(std::string_view label) const;
  const std::shared_ptr<const Timeline>& timeline() const { return timeline_; }

  bool playing() const { return playing_; }
  bool loops() const { return loops_; }
  void set_loops(bool v) { loops_ = v; }

  void play();
  void stop();
  // Frames outside 1..total_frames are clamped; an unknown label writes a
  // trace line and leaves the clip as it is.
  void goto_and_play(int frame);
  void goto_and_play(std::string_view label);
  void goto_and_stop(int frame);
  void goto_and_stop(std::string_view label);
  void next_frame();  // one frame on, and stop
  void prev_frame();

  // Sets or replaces the script of a frame; an empty function removes it.
  void set_frame_script(int frame, FrameScript script);
  void remove_frame_script(int frame) { set_frame_script(frame, nullptr); }
  bool has_frame_script(int frame) const { return scripts_.count(frame) != 0; }
  // Runs the current frame's script (the clip factory's first entry).
  void run_current_script();

  // One frame tick: what the display's frame clock calls for a playing clip.
  void advance();

  double tween_get(std::string_view property) const override;
  bool tween_set(std::string_view property, double value) override;

 protected:
  void on_child_removed(const DisplayObject* child) override;

 private:
  void jump(int frame, bool play);
  void enter(int frame);
  void update_spans();
  void apply_motion(size_t span, DisplayObject& child) const;
  void set_playing(bool v);

  std::shared_ptr<const Timeline> timeline_;
  int frame_ = 1;
  bool playing_ = false;
  bool loops_ = true;
  bool ticking_ = false;  // registered with the frame clock
  int depth_ = 0;
  std::map<int, std::shared_ptr<FrameScript>> scripts_;
  // Live frame-span children by span index.
  std::map<size_t, std::shared_ptr<DisplayObject>> spans_;
  friend class FrameEvents;
};

}  // namespace platform
