// Asset libraries: folders with a library.json (format: assets/README.md)
// whose classes (clips, bitmaps, sounds) are made by name.
//
// Names: "class" finds the class in any loaded library (the earliest loaded
// first); "library.class" in that library only. Classes registered by code
// (register_factory) are found the same way. Libraries can be added and
// removed at any time; instances already made keep what they need.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/result.h"
#include "platform/display/bitmap.h"
#include "platform/display/clip.h"

namespace platform::assets {

enum class ClassKind { clip, bitmap, sound, code };

class Registry {
 public:
  Registry();
  ~Registry();
  Registry(const Registry&) = delete;
  Registry& operator=(const Registry&) = delete;

  // The application's registry.
  static Registry& shared();

  // Loads <folder>/library.json. The library is named by `name`, else by the
  // file's "name", else by the folder; a library of that name is replaced.
  // On error nothing is added; the error names the file and the problem.
  Result<void> load_library(const std::string& folder, std::string_view name = {});
  bool remove_library(std::string_view name);
  bool has_library(std::string_view name) const;
  std::vector<std::string> libraries() const;
  void clear();

  bool has_class(std::string_view name) const;
  std::optional<ClassKind> kind_of(std::string_view name) const;
  // A clip or code class makes its object; a bitmap class a Bitmap showing
  // its picture; nullptr for sounds and unknown names.
  std::shared_ptr<DisplayObject> create(std::string_view name) const;
  std::shared_ptr<Clip> create_clip(std::string_view name) const;
  std::shared_ptr<BitmapData> bitmap_data(std::string_view name) const;
  // A sound class's file, for the sound module to decode.
  std::optional<std::string> sound_path(std::string_view name) const;
  std::optional<std::string> sound_bytes(std::string_view name) const;
  // The class's nominal size from the library (0 when not given).
  std::pair<double, double> nominal_size(std::string_view name) const;

  // A class made by code; `name` may be qualified ("lib.class").
  void register_factory(std::string name, std::function<std::shared_ptr<DisplayObject>()> make);
  // Runs on every new clip of that class (plain or qualified name), before
  // its frame-1 script: where the program attaches the class's frame scripts.
  void set_class_setup(std::string name, std::function<void(Clip&)> setup);

  struct Impl;

 private:
  std::shared_ptr<Impl> impl_;
};

}  // namespace platform::assets
