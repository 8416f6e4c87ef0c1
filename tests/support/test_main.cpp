// The main of every test executable. Each test process gets a temporary
// folder of its own (GoogleTest's TempDir() follows TEST_TMPDIR), so tests
// that run in parallel, or in several checkouts at once, never share files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("SDL_VIDEODRIVER", "dummy", 0);

  char pattern[] = "/tmp/lendora-test-XXXXXX";
  const char* dir = mkdtemp(pattern);
  if (dir) setenv("TEST_TMPDIR", (std::string(dir) + "/").c_str(), 1);

  int result = RUN_ALL_TESTS();

  if (dir && !std::getenv("LENDORA_KEEP_TMP")) {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  return result;
}
