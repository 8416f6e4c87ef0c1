// A book pack of 2,000 entries and 100 MB unpacked from memory on the real
// clock, as the level-pack loader does it: CPU time of the loop's thread per
// 32-entry tick (the tick is 42 ms, so a tick must leave most of it free),
// and the wall time beside `unzip -q` of the same archive.
#include <benchmark/benchmark.h>
#include <zip.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/sr_manager_package/ZipManager.h"
#include "platform/core/runtime.h"
#include "platform/storage/storage.h"

namespace fs = std::filesystem;

namespace {

constexpr int kEntries = 2000;
constexpr size_t kEntryBytes = 50 * 1000;  // 100 MB in all

double thread_cpu_ms() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// Text-like bytes that compress about as pictures and voices of a pack do not:
// half repeated words, half noise.
std::string entry_bytes(int n) {
  std::string s(kEntryBytes, ' ');
  uint32_t x = 2463534242u + static_cast<uint32_t>(n);
  for (size_t i = 0; i < s.size(); ++i) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    s[i] = (i / 64) % 2 ? static_cast<char>(x) : "the cat sat on the mat "[i % 23];
  }
  return s;
}

std::string make_pack(const fs::path& path) {
  int err = 0;
  zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
  std::vector<std::string> keep;
  keep.reserve(kEntries);
  zip_dir_add(z, "pack_bench", ZIP_FL_ENC_UTF_8);
  for (int i = 1; i < kEntries; ++i) {
    keep.push_back(entry_bytes(i));
    std::string name =
        "pack_bench/game_assets/pic/p" + std::to_string(i / 100) + "/e" + std::to_string(i) + ".bin";
    zip_file_add(z, name.c_str(), zip_source_buffer(z, keep.back().data(), keep.back().size(), 0),
                 ZIP_FL_ENC_UTF_8);
  }
  zip_close(z);
  return *platform::storage::read_file(path);
}

void BM_UnzipPack(benchmark::State& state) {
  fs::path dir = fs::temp_directory_path() / ("lendora_unzip_bench_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  platform::storage::set_private_dir(dir);
  fs::path zip_path = dir / "pack_bench.zip";
  std::string bytes = make_pack(zip_path);

  for (auto _ : state) {
    platform::Runtime runtime(platform::ClockKind::real);
    auto manager = std::make_shared<lendora::ZipManager>();
    manager->RestrictToPack("pack_bench");
    std::vector<double> at;  // thread CPU time at each entry written
    bool done = false;
    manager->add_listener(lendora::ManagerEvent::STATUS, [&](const lendora::ManagerEvent& e) {
      if (e.METype() == lendora::ManagerEvent::TYPE_ON_PROGRESS)
        at.push_back(thread_cpu_ms());
      else
        done = true;
    });
    std::string target = (dir / "~pack_bench").string() + "/";
    auto wall_start = std::chrono::steady_clock::now();
    double cpu_start = thread_cpu_ms();
    manager->UnzipByteArray(bytes, target);
    while (!done) runtime.run_once(50);
    // Made durable once, then renamed into place, as the loader does.
    double flush_start = thread_cpu_ms();
    auto flushed = platform::storage::make_durable(target);
    auto moved = platform::storage::rename(target + "pack_bench", dir / "pack_bench");
    double wall_ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wall_start).count();
    double flush_cpu = thread_cpu_ms() - flush_start;

    // CPU per batch: from the last entry of one batch to the last of the next.
    std::vector<double> ticks;
    double previous = cpu_start;
    for (size_t i = lendora::ZipManager::BATCH_SIZE - 1; i < at.size();
         i += lendora::ZipManager::BATCH_SIZE) {
      ticks.push_back(at[i] - previous);
      previous = at[i];
    }
    std::sort(ticks.begin(), ticks.end());
    double mean = 0;
    for (double t : ticks) mean += t;
    mean /= static_cast<double>(ticks.size());

    fs::remove_all(dir / "unzip_q");
    auto unzip_start = std::chrono::steady_clock::now();
    std::string cmd = "unzip -q -o " + zip_path.string() + " -d " + (dir / "unzip_q").string();
    int rc = std::system(cmd.c_str());
    double unzip_ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - unzip_start).count();

    std::printf(
        "unzip of %d entries, %.0f MB: CPU per 32-entry tick mean %.2f ms, median %.2f ms, max %.2f ms "
        "(target <= 10 ms of a 42 ms tick); flush and rename %.1f ms CPU; wall %.0f ms (%zu ticks of 42 ms), "
        "unzip -q %.0f ms%s%s\n",
        kEntries, kEntries * kEntryBytes / 1e6, mean, ticks[ticks.size() / 2], ticks.back(), flush_cpu,
        wall_ms, ticks.size(), unzip_ms, rc == 0 ? "" : " (unzip failed: is it installed? ./dev setup)",
        flushed && moved ? "" : " (flush or rename failed)");
    state.counters["tick_cpu_mean_ms"] = mean;
    state.counters["tick_cpu_max_ms"] = ticks.back();
    state.counters["wall_ms"] = wall_ms;
    state.counters["unzip_q_ms"] = unzip_ms;
    fs::remove_all(dir / "pack_bench");
    fs::remove_all(target);
  }
  fs::remove_all(dir);
}

}  // namespace

BENCHMARK(BM_UnzipPack)->Iterations(1)->Unit(benchmark::kMillisecond);
