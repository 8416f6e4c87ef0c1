// What the two readers share of their pages: the pack's page library
// joined to the class space for as long as a reader lives, the page clip
// placed, and the swipe hint in the clip's corner.
#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace platform {
class Clip;
class DisplayObject;
}  // namespace platform

namespace lendora::reader_pages {

// A class library of the pack, joined to the class space under its class's
// name from <pack folder>/reader_clip/<class>/; it leaves the class space
// when this goes. One library at the most: once joined, it stays the one.
class PackLibrary {
 public:
  explicit PackLibrary(std::string trace_prefix) : trace_prefix_(std::move(trace_prefix)) {}
  ~PackLibrary();
  PackLibrary(const PackLibrary&) = delete;
  PackLibrary& operator=(const PackLibrary&) = delete;

  // The library's own clip class "<class>.<class>", the library joined
  // first; empty (a failed join traced) when the class is not there.
  std::string clip_class(std::string_view pack_folder, const std::string& class_name);
  // The library leaves the class space now; the next clip_class joins again.
  void leave();

 private:
  std::string trace_prefix_, joined_;
};

// A page clip as the readers show it: on frame 1, as high as the screen, centred.
void fit_page_clip(platform::Clip& clip);

// The swipe hint in the clip's lower right corner, a `parts`-th of its
// height high, half see-through and untouchable.
void place_swipe_hint(platform::DisplayObject& hint, const platform::Clip& clip, double parts, bool visible);

}  // namespace lendora::reader_pages
