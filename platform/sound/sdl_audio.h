// An SDL audio device, for playback or capture, holding the audio subsystem
// for as long as it is open.
#pragma once

#include <cstdint>

#include "platform/core/result.h"

namespace platform {

struct SdlAudioRequest {
  int rate = 0;
  uint16_t format = 0;  // an SDL_AudioFormat
  int channels = 1;
  void (*callback)(void* userdata, uint8_t* stream, int len) = nullptr;
  void* userdata = nullptr;
  bool capture = false;
};

// Opens and starts the device; the id is never 0.
Result<uint32_t> open_sdl_audio(const SdlAudioRequest& request);

// Closes the device (waiting for its callback to return) and lets go of the
// subsystem. 0 is nothing to close.
void close_sdl_audio(uint32_t device);

}  // namespace platform
