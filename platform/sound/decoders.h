// File-format decoders behind Sound::decode.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform/sound/sound.h"

namespace platform::sound_detail {

bool looks_like_wav(std::span<const uint8_t> bytes);
// Both return false with `error` set on data they cannot read.
bool decode_wav(std::span<const uint8_t> bytes, PcmBuffer& out, std::string& error);
bool decode_mp3(std::span<const uint8_t> bytes, PcmBuffer& out, std::string& error);

}  // namespace platform::sound_detail
