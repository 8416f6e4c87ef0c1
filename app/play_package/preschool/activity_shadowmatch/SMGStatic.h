// Shadow Match's numbers.
#pragma once

namespace lendora {

struct SMGStatic {
  static constexpr double SHADOW_TINT = 0.95;  // towards black: each colour times 0.05
};

}  // namespace lendora
