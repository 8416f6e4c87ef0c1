// It Takes Two hosted where the games launcher stands, on the virtual
// clock: made through the package table as the launcher makes it, and
// played with the moves of ITTPlay.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/packages.h"
#include "tests/app/play_package/preschool/activity_ittakestwo/itt_play.h"
#include "tests/app/play_package/quiz_fixture.h"

namespace lendora_test {

// Book 102's six game words.
inline const std::vector<std::string> kSix = {"dog", "log", "frog", "sun", "ox", "bus"};

class ItTakesTwoFixture : public QuizFixture, protected ITTPlay {
 protected:
  void tap(const platform::DisplayObject& o) override { QuizFixture::tap(o); }
  void wait(double seconds) override { QuizFixture::wait(seconds); }

  std::shared_ptr<ITTManager> open(const std::string& class_name, int tries,
                                   const std::vector<std::string>& words = kSix) {
    lendora::GameArguments a;
    a.numTries = tries;
    a.randomize_question = false;
    a.loaded_array = questions(words);
    return open(class_name, a);
  }
  std::shared_ptr<ITTManager> open(const std::string& class_name, const lendora::GameArguments& a) {
    const lendora::Game* maker = lendora::find_game(class_name);
    EXPECT_TRUE(maker) << class_name;
    if (!maker) return nullptr;
    auto game = std::dynamic_pointer_cast<ITTManager>(maker->make(a));
    EXPECT_TRUE(game);
    return game ? opened(game) : nullptr;
  }
  // Taps Back and returns the one hand-over it made.
  QuizHost::Call back(const ITTManager& g) {
    tap(*g.btn_back_var);
    EXPECT_EQ(1u, host->calls.size());
    return host->calls.empty() ? QuizHost::Call{-1, -1, -1, -1} : host->calls[0];
  }
};

}  // namespace lendora_test
