// What the roads through a book share: where the shelf, the preview box and
// the book menu stand, and the two screen sizes each road runs at.
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace road {

inline const std::string kShelf = "main/container/menu_0_var";
inline const std::string kBox = "main/container/p_box_var/p_box_var";
inline const std::string kMenu = "main/container/menu_1_var";

struct ScreenSize {
  int width, height;
};

inline std::string size_name(const ScreenSize& s) {
  return std::to_string(s.width) + "x" + std::to_string(s.height);
}

// For INSTANTIATE_TEST_SUITE_P: the tablet sizes, named "1024x768" and "2048x1536".
inline auto both_sizes() {
  return testing::Values(ScreenSize{1024, 768}, ScreenSize{2048, 1536});
}
inline std::string size_param_name(const testing::TestParamInfo<ScreenSize>& info) {
  return size_name(info.param);
}

}  // namespace road
