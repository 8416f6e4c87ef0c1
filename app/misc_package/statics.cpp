/*
 * Holds application-wide helpers: the sound banks, the version check, the update link and the
 * service base address. Each bank is filled from a fixed list of class names through a factory the
 * caller supplies, so the lists decide both content and order. The version check splits two
 * version texts at the dots and compares them part by part with the local helpers.
 */
#include "app/misc_package/statics.h"

#include <algorithm>

#include "app/main.h"
#include "platform/core/trace.h"
#include "platform/device/device.h"
#include "platform/storage/storage.h"

namespace lendora {
namespace {

// Both ends are included: from 0 to 6 gives seven names.
std::vector<std::string> numbered(std::string_view prefix, int from, int to) {
  std::vector<std::string> names;
  for (int i = from; i <= to; ++i) names.push_back(std::string(prefix) + std::to_string(i));
  return names;
}

// Empty parts are kept, so "1..2" gives "1", "" and "2", and an empty text gives one empty part.
// The parts point into the caller's text and must not outlive it.
std::vector<std::string_view> split_dots(std::string_view text) {
  std::vector<std::string_view> parts;
  for (;;) {
    size_t at = text.find('.');
    if (at == std::string_view::npos) {
      parts.push_back(text);
      return parts;
    }
    parts.push_back(text.substr(0, at));
    text.remove_prefix(at + 1);
  }
}

bool all_digits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Whole numbers of any length compare by value: strip leading zeros, then
// the longer is larger, then digit by digit.
int compare_whole(std::string_view a, std::string_view b) {
  // Stops at the last character, so "000" becomes "0" and not an empty text.
  auto strip = [](std::string_view s) {
    while (s.size() > 1 && s.front() == '0') s.remove_prefix(1);
    return s;
  };
  a = strip(a);
  b = strip(b);
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  // The lengths are equal here, so comparing as text gives the numeric order, with no conversion
  // that could overflow.
  int c = a.compare(b);
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

int compare_part(std::string_view a, std::string_view b) {
  if (all_digits(a) && all_digits(b)) return compare_whole(a, b);
  int c = a.compare(b);
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

}  // namespace

const std::vector<std::string>& statics::question_vo_class_names() {
  static const std::vector<std::string> names = numbered("sound_misc_question_", 0, 6);
  return names;
}
const std::vector<std::string>& statics::rewards_vo_class_names() {
  static const std::vector<std::string> names = numbered("sound_correct_", 0, 12);
  return names;
}
const std::vector<std::string>& statics::misc_wrong_class_names() {
  // This bank counts from 1, unlike the other numbered ones.
  static const std::vector<std::string> names = numbered("sound_wrong_", 1, 2);
  return names;
}
const std::vector<std::string>& statics::misc_try_again_class_names() {
  static const std::vector<std::string> names = numbered("sound_wrong_again_", 0, 1);
  return names;
}
const std::vector<std::string>& statics::misc_the_ans_is_class_names() {
  static const std::vector<std::string> names = numbered("sound_answer_", 0, 1);
  return names;
}
const std::vector<std::string>& statics::misc_correct_class_names() {
  static const std::vector<std::string> names = {"sound_correct"};
  return names;
}

void statics::init_sound_banks(const SoundFactory& make_sound) {
  auto fill = [&](platform::Array& bank, const std::vector<std::string>& names) {
    // Emptied first, so a second call replaces the sounds instead of doubling them.
    bank.clear();
    for (const auto& name : names) bank.push_back(make_sound(name));
  };
  fill(question_vo_array_var, question_vo_class_names());
  fill(rewards_vo_array, rewards_vo_class_names());
  fill(misc_wrong_sound_var, misc_wrong_class_names());
  fill(misc_try_again_sound_var, misc_try_again_class_names());
  fill(misc_the_ans_is_sound_var, misc_the_ans_is_class_names());
  fill(misc_correct_sound_var, misc_correct_class_names());
}

std::string statics::get_root_funtion() {
  return platform::storage::private_root();
}

std::string statics::get_version_function() {
  return app_descriptor_path.empty() ? platform::device::installed_version()
                                     : platform::device::installed_version(app_descriptor_path);
}

void statics::link_download_function() {
  std::string link;
  // Before the main object or its user data exists, or when the entry is missing, the link stays
  // empty.
  if (main::instance && main::instance->user_data_obj_var)
    link = main::instance->user_data_obj_var->text(LOCAL_UPDATELINK_STATIC).value_or("");
  // A hook takes over completely: the device is not asked to open anything.
  if (open_url_hook) return open_url_hook(link);
  if (auto opened = platform::device::open_url(link); !opened)
    platform::trace("update link not opened: " + opened.error_text());
}

// True when ver_2 is newer than ver_1; equal versions give false.
bool statics::version_update_function(std::string_view ver_1, std::string_view ver_2) {
  // Each of the first three parts is compared as a whole number when both
  // are numbers (so 1.0.10 is newer than 1.0.9), as text otherwise; a part
  // that is not there counts as 0 (1.2.1 is newer than 1.2).
  auto a = split_dots(ver_1);
  auto b = split_dots(ver_2);
  bool newer = false;
  // The first difference decides. For "1.2" against "1.2.1" the third parts are "0" and "1", so
  // the answer is true; a fourth part is never looked at.
  for (size_t i = 0; i < 3; ++i) {
    std::string_view pa = i < a.size() ? a[i] : std::string_view("0");
    std::string_view pb = i < b.size() ? b[i] : std::string_view("0");
    int c = compare_part(pb, pa);
    if (c != 0) {
      newer = c > 0;
      break;
    }
  }
  platform::trace(newer ? "update" : "no need update");
  return newer;
}

void statics::set_app_php(std::string base) {
  // Adds the closing slash once, so names can be appended directly; an empty base stays empty and
  // does not become "/".
  if (!base.empty() && base.back() != '/') base += '/';
  app_php = std::move(base);
}

}  // namespace lendora
