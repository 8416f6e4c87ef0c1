/*
 * Opens and closes SDL audio devices, with one reference to the audio subsystem per open device. A
 * failed open gives its reference back at once; otherwise closing the device does.
 */
#include "platform/sound/sdl_audio.h"

#include <SDL.h>

namespace platform {

Result<uint32_t> open_sdl_audio(const SdlAudioRequest& request) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return make_error(SDL_GetError());
  SDL_AudioSpec want{};
  want.freq = request.rate;
  want.format = request.format;
  want.channels = static_cast<Uint8>(request.channels);
  want.samples = 1024;
  want.callback = request.callback;
  want.userdata = request.userdata;
  SDL_AudioSpec have{};
  // The final 0 allows no format changes, so SDL converts and the callback sees exactly the
  // requested format.
  SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, request.capture ? 1 : 0, &want, &have, 0);
  if (!device) {
    Error error = make_error(SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return error;
  }
  // SDL opens devices paused; the callback may run from here on, even before the caller has the
  // id.
  SDL_PauseAudioDevice(device, 0);
  return device;
}

void close_sdl_audio(uint32_t device) {
  if (!device) return;
  SDL_CloseAudioDevice(device);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace platform
