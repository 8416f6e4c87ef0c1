// File-format decoders behind Sound::decode.
#pragma once

#include <cstdint>
#include <span>

#include "platform/core/result.h"
#include "platform/sound/sound.h"

namespace platform::sound_detail {

bool looks_like_wav(std::span<const uint8_t> bytes);
// Both fail with the reason on data they cannot read.
Result<PcmBuffer> decode_wav(std::span<const uint8_t> bytes);
Result<PcmBuffer> decode_mp3(std::span<const uint8_t> bytes);

}  // namespace platform::sound_detail
