// An arcade game made as the games launcher makes it, on the virtual clock:
// the test listens to its status events, calls Init with question objects
// whose voices last a known time, and plays it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/misc_package/statics.h"
#include "app/packages.h"
#include "app/play_package/game_contract.h"
#include "app/play_package/preschool/arcade_game_frame/arcade_game_frame.h"
#include "build_paths.h"
#include "platform/core/runtime.h"
#include "platform/device/device.h"
#include "platform/display/bitmap.h"
#include "platform/display/stage.h"
#include "platform/render/canvas.h"
#include "platform/render/renderer.h"
#include "platform/storage/storage.h"

namespace lendora_test {

class ArcadeFixture : public ::testing::Test {
 protected:
  ArcadeFixture() {
    platform::device::reset();
    platform::storage::set_install_dir(build_paths::install);
  }
  ~ArcadeFixture() override { platform::device::reset(); }

  // A question object: its word, a voice of `voice_ms`, a picture.
  static platform::RecordRef question(const std::string& word, double voice_ms = 400) {
    auto q = platform::make_record({{lendora::statics::OBJ_PROP_WORD, word}});
    std::vector<int16_t> samples(static_cast<size_t>(22050 * voice_ms / 1000), 0);
    q->set(lendora::statics::OBJ_PROP_WHOLEVO,
           platform::Value(platform::Sound::from_samples(samples, 22050)));
    q->set(lendora::statics::OBJ_PROP_PIC,
           platform::Value(std::make_shared<platform::BitmapData>(40, 30, 0xFF3366CC)));
    return q;
  }
  static platform::ArrayRef questions(const std::vector<std::string>& words) {
    auto list = platform::make_array();
    for (const auto& w : words) list->push_back(question(w));
    return list;
  }

  // Makes the game by its class name, as the launcher does, and starts it.
  template <class T = lendora::arcade_game_frame>
  std::shared_ptr<T> start(std::string_view class_name, platform::ArrayRef list, int w = 1024, int h = 768) {
    const lendora::Game* maker = lendora::find_game(class_name);
    EXPECT_TRUE(maker) << class_name;
    if (!maker) return nullptr;
    auto made = std::dynamic_pointer_cast<T>(maker->make(lendora::GameArguments{}));
    EXPECT_TRUE(made) << class_name;
    if (made) start_made(made, list, w, h);
    return made;
  }
  template <class T>
  void start_made(const std::shared_ptr<T>& game, platform::ArrayRef list, int w = 1024, int h = 768) {
    lendora::arcade_game_contract& contract = *game;
    contract.add_listener(lendora::ManagerEvent::STATUS, [this](const lendora::ManagerEvent& e) {
      events.push_back(e.METype());
      if (e.METype() == lendora::ManagerEvent::TYPE_ON_DESTROY) percentage = e.MEMessage();
    });
    contract.Init(w, h, std::move(list));
  }
  static void press(const std::shared_ptr<platform::DisplayObject>& button) {
    ASSERT_TRUE(button);
    platform::Event e(platform::event::click, true);
    button->dispatch(e);
  }
  bool advance_until(const std::function<bool()>& pred, double max_ms = 30000) {
    return runtime.advance_until(pred, max_ms, 20);
  }

  platform::Runtime runtime;
  std::vector<std::string> events;
  std::string percentage;
};

// The same with the game on a stage of its own, as the launcher shows it;
// shots of the stage go to the road shots folder, named with their size.
template <class Game>
class StagedArcadeFixture : public ArcadeFixture {
 protected:
  template <class T = Game>
  std::shared_ptr<T> play(std::string_view class_name, platform::ArrayRef list, int w = 1024, int h = 768) {
    stage->set_size(w, h);
    auto made = start<T>(class_name, std::move(list), w, h);
    game = made;
    if (made) stage->add_child(made);
    return made;
  }
  void shot(const std::string& name) {
    std::filesystem::create_directories(build_paths::road_shots);
    platform::Canvas canvas(static_cast<int>(stage->stage_width()), static_cast<int>(stage->stage_height()));
    platform::Renderer().render_always(*stage, canvas);
    std::string size = std::to_string(canvas.width()) + "x" + std::to_string(canvas.height());
    EXPECT_TRUE(canvas.write_png(std::string(build_paths::road_shots) + "/" + name + "_" + size + ".png"));
  }

  std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>(1024, 768);
  std::shared_ptr<Game> game;
};

}  // namespace lendora_test
