// The score reports' shared parts: the bar graph and its art.
#include "app/packages.h"

namespace lendora {

Package quiz_scoring_package_row() {
  return {
      .name = "quiz_scoring_package",
      .libraries = {"zov_ui", "zov_uii"},
      .bindings =
          {
              {"zov_ui.bar_blue", "", {}, "", {}},
              {"zov_uii.bar_green", "", {}, "", {}},
              {"zov_ui.chart_icons", "", {}, "", {}},
          },
  };
}

}  // namespace lendora
