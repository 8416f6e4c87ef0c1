// The screenshots a person looks at, made the way a person makes them: the
// lendora executable run headless with a script against the sample service.
#include <gtest/gtest.h>

#include <cairo.h>

#include <filesystem>
#include <fstream>

#include "build_paths.h"
#include "cli/run.h"
#include "platform/device/device.h"
#include "tests/road/road_fixture.h"

namespace fs = std::filesystem;

namespace {

class ExecutableShots : public road::RoadTest {
 protected:
  // The temporary stream is closed at the end of its statement, so the script is complete on disk
  // before its path is used.
  std::string script(const std::string& name, const std::string& text) {
    std::string path = testing::TempDir() + name;
    std::ofstream(path) << text;
    return path;
  }
  // Returns the run's exit code. Calls within one test share storage and shots, so a later run
  // sees what an earlier one stored unless the test removes it.
  int lendora(const std::string& script_path, const std::string& device = "android") {
    return cli::run_lendora({"--headless", "--server", service->api_url(), "--storage", storage.string(),
                             "--device", device, "--script", script_path, "--shots", shots});
  }
  // For a file it cannot read, cairo returns an error surface whose width and height are 0, so a
  // bad picture fails the size comparison.
  static std::pair<int, int> png_size(const std::string& path) {
    cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
    std::pair<int, int> size{cairo_image_surface_get_width(s), cairo_image_surface_get_height(s)};
    cairo_surface_destroy(s);
    return size;
  }
};

}  // namespace

TEST_F(ExecutableShots, LoginScreenContainerAndErrorPanelAt1024x768) {
  ASSERT_EQ(0, lendora(std::string(build_paths::source) + "/docs/demo_login.script"));
  for (const char* name : {"1_login", "2_typed", "3_container"}) {
    std::string png = shots + "/" + name + ".png";
    ASSERT_TRUE(fs::exists(png)) << png;
    EXPECT_EQ(std::make_pair(1024, 768), png_size(png)) << name;
  }

  // A first start on iOS with the microphone refused shows the error panel.
  fs::remove_all(storage);
  // The device state belongs to this process and is read by the run below, so it is set up first.
  // With the permission unknown, the application has to ask, and the prepared answer refuses.
  platform::device::reset();
  platform::device::set_permission_state(platform::device::Permission::microphone,
                                         platform::device::state::unknown);
  platform::device::set_permission_answer(platform::device::Permission::microphone,
                                          platform::device::state::denied);
  // The expect line comes before the shot, so the picture is taken only after the panel has been
  // looked for.
  ASSERT_EQ(0, lendora(script("refused.script",
                              "wait 1000\n"
                              "expect main/error_container_class/error_messages_var visible\n"
                              "shot 4_error_panel\n"),
                       "ios"));
  EXPECT_EQ(std::make_pair(1024, 768), png_size(shots + "/4_error_panel.png"));
}
