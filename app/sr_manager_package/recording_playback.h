// The child's last recording played back slowed down, where the application
// plays it itself (Android): the newest <n>.raw that the speech extension
// left in the recordings folder, read as 22050 Hz mono and played through a
// new QPSoundPlayer at the playback speed. A new playback stops the one it
// replaces; Stop() also drops a playback still loading.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/sr_manager_package/QPSoundPlayer.h"

namespace lendora {

class RecordingPlayBack {
 public:
  // Recordings hold at least this much to be worth playing.
  static constexpr uint64_t MIN_RECORDING_BYTES = 2048;
  // Recordings larger than this (over six minutes) are not read.
  static constexpr uint64_t MAX_RECORDING_BYTES = 16u << 20;
  static constexpr int RECORDING_RATE = 22050;

  explicit RecordingPlayBack(double speed);
  ~RecordingPlayBack();
  RecordingPlayBack(const RecordingPlayBack&) = delete;
  RecordingPlayBack& operator=(const RecordingPlayBack&) = delete;

  // Among names holding ".raw" after their first character, the one whose
  // part before the first ".raw" is the highest number (0 when no number);
  // the first listed wins a tie.
  static std::optional<std::string> NewestRecording(const std::vector<std::string>& names);

  void Play(const std::filesystem::path& raw_dir);
  void Stop();

  // The current player (an idle one until the first playback).
  const std::shared_ptr<QPSoundPlayer>& player() const;

 private:
  struct State;
  std::shared_ptr<State> state_;
};

}  // namespace lendora
