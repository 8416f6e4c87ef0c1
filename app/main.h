// The one application object. This file holds its data side: the shared
// fields, the user model, the quiz-score store and its sync, and the small
// class-wide rules; its screens and start-up road are built on top of it.
//
// Calls up to screens (login screen, container, error panel, loading overlay)
// go through the virtual operations in the "screen hooks" block below: their
// bodies here do only what the data side needs, and the screens fill them in.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/value.h"

namespace lendora {

class network_main_class;

// Display base: main becomes a display container once the display tree is in.
class main {
 public:
  main();
  virtual ~main();
  main(const main&) = delete;
  main& operator=(const main&) = delete;

  // The one application object, set first thing by the constructor.
  static inline main* instance = nullptr;

  // ---- Shared fields -----------------------------------------------------------
  std::shared_ptr<network_main_class> network_var;

  platform::RecordRef user_data_obj_var;
  platform::ArrayRef cat_data_array_var;
  platform::RecordRef menu_data_obj_var;
  int current_num_of_books_var = 0;
  bool cannot_borrow_because_of_interval = false;

  // ---- Class-wide rules ----------------------------------------------------------
  // The current local date-time: "YYYY-MM-DD hh:mm:ss".
  static std::string date_calculator_function();
  // "achieved/maximum" as a whole percentage, rounded up; 0 when either part
  // is no number or the maximum is 0.
  static int score_string_to_percent_function(std::string_view score);
  // 0 when both instants are equal, 1 when the first is later, -1 otherwise
  // (an invalid instant is never equal or later).
  static int date_compare_function(double first_ms, double second_ms);
  // A date-time text read back into local milliseconds since the epoch; NaN
  // when its parts are not numbers.
  static double date_time_to_ms(std::string_view date_time);
  static std::string get_cat_syntax_function(std::string_view app_level);
  static std::string url_converting_function(std::string_view native_path);
  static void remove_duplicate_function(platform::Array& array);

  // The wall clock behind date_calculator_function and the request time
  // stamps (milliseconds since the epoch); tests pin it.
  static inline std::function<int64_t()> wall_clock_ms;
  static int64_t epoch_ms();
};

}  // namespace lendora
