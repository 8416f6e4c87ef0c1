// One frame of a playing song as the song player shows it: the sample
// book's song clip (its track heard on the virtual sound backend, its words
// lit in time) over its animated background, full screen at 1024x768 and
// 2048x1536. A frame is one tick of the loop (the clip and background move
// on, the track follows the timeline) and the whole stage drawn. Targets: a
// median of at most 6 ms a frame at 1024x768 and 20 ms at 2048x1536 (a
// tablet's frame budget at 24 frames a second is 41 ms).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/frame_figures.h"
#include "build_paths.h"
#include "platform/assets/clip_track.h"
#include "platform/assets/registry.h"
#include "platform/core/runtime.h"
#include "platform/display/clip.h"
#include "platform/display/stage.h"
#include "platform/render/renderer.h"
#include "platform/storage/storage.h"
#include "platform/zip/zip.h"

namespace fs = std::filesystem;
using namespace platform;

namespace {

const std::string kSong = "k1u1_song";

// The first book's pack unpacked once into a scratch folder; its song clip's library folder.
std::string song_folder() {
  static const std::string folder = [] {
    fs::path root = fs::temp_directory_path() / "lendora_song_bench";
    fs::remove_all(root);
    fs::create_directories(root);
    // Packs unpack into the private storage, as on the device.
    storage::set_private_dir(root);
    auto archive = zip::Archive::open_file(std::string(build_paths::sample_content) + "/packs/pack_k1u1.zip");
    if (!archive) return std::string();
    for (size_t i = 0; i < archive->size(); ++i)
      if (!archive->extract(i, root)) return std::string();
    return (root / "pack_k1u1/song_vid" / kSong).string();
  }();
  return folder;
}

void song_frames(benchmark::State& state, int width, int height, double target_ms) {
  Runtime rt;
  auto& registry = assets::Registry::shared();
  std::string folder = song_folder();
  if (folder.empty()) {
    state.SkipWithError("the sample pack did not unpack");
    return;
  }
  for (auto [path, name] :
       {std::pair{std::string(build_paths::source) + "/assets/phonics_assets", "phonics_assets"},
        std::pair{folder, kSong.c_str()}}) {
    if (registry.has_library(name)) continue;
    if (auto loaded = registry.load_library(path, name); !loaded) {
      state.SkipWithError(("library " + std::string(name) + ": " + loaded.error_text()).c_str());
      return;
    }
  }
  auto stage = std::make_shared<Stage>(width, height);
  auto bg = std::dynamic_pointer_cast<Clip>(registry.create("phonics_assets.song_bg_sun"));
  auto clip = std::dynamic_pointer_cast<Clip>(registry.create(kSong + "." + kSong));
  if (!bg || !clip) {
    state.SkipWithError("no song clip or background class");
    return;
  }
  bg->set_scale(width / bg->width());
  bg->set_position(0, height / 2.0 - bg->height() / 2);
  clip->set_scale(height / clip->height());
  clip->set_position(width / 2.0 - clip->width() / 2, 0);
  stage->add_child(bg);
  stage->add_child(clip);
  bg->play();
  clip->play();
  bench::FrameRig rig(rt, *stage, width, height);
  rig.step();  // warms the glyph caches
  bool heard = assets::clip_track_channel(*clip) != nullptr;
  std::vector<double> ms;
  for (auto _ : state) {
    ms.push_back(rig.timed());
    // A song is some seconds long: it starts again where it ended.
    if (clip->current_frame() == clip->total_frames()) {
      clip->goto_and_play(1);
      bg->goto_and_play(1);
    }
  }
  double median = bench::keep_median(state, ms);
  stage->remove_children();
  registry.remove_library(kSong);
  if (bench::trial_run(state)) return;
  std::printf("song playing %dx%d (clip, background%s): median %.2f ms a frame (target at most %.0f ms)%s\n",
              width, height, heard ? ", track" : ", NO TRACK", median, target_ms,
              bench::verdict(median, target_ms));
}

const bool registered = bench::at_screen_sizes("BM_Song", song_frames);

}  // namespace
