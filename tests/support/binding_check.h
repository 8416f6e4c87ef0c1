// Checks a package's binding rows against the libraries the build copies:
// each class exists and has a size, each labelled frame and each named child
// of the kind the package's code expects.
#pragma once

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

#include "app/misc_package/ui_links.h"
#include "app/packages.h"
#include "platform/display/clip.h"
#include "platform/display/text_field.h"

namespace lendora_test {

inline bool has_kind(const std::shared_ptr<platform::DisplayObject>& o, lendora::Binding::Kind kind) {
  using K = lendora::Binding::Kind;
  auto field = std::dynamic_pointer_cast<platform::TextField>(o);
  switch (kind) {
    case K::any:
      return true;
    case K::clip:
      return std::dynamic_pointer_cast<platform::Clip>(o) != nullptr;
    case K::text:
      return field != nullptr;
    case K::input:
      return field && field->is_input();
  }
  return false;
}

inline void check_binding(const lendora::Binding& b) {
  namespace ui_links = lendora::ui_links;
  SCOPED_TRACE(std::string(b.class_name) + " " + std::string(b.inner));
  ASSERT_TRUE(ui_links::exists(b.class_name));
  auto object = ui_links::create(b.class_name);
  ASSERT_TRUE(object);
  EXPECT_EQ(b.class_name, object->class_name());
  EXPECT_GT(object->width(), 0);
  EXPECT_GT(object->height(), 0);
  std::shared_ptr<platform::DisplayObject> target = object;
  if (!b.inner.empty()) target = ui_links::find_child(*object, b.inner);
  ASSERT_TRUE(target);
  auto clip = std::dynamic_pointer_cast<platform::Clip>(target);
  if (!b.labels.empty() || !b.at.empty()) {
    ASSERT_TRUE(clip);
  }
  for (auto label : b.labels) EXPECT_GT(clip->frame_of(std::string(label)), 0) << label;
  if (!b.at.empty()) clip->goto_and_stop(std::string(b.at));
  for (const auto& c : b.children) {
    auto child = ui_links::find_child(*target, c.name);
    ASSERT_TRUE(child) << c.name;
    EXPECT_TRUE(has_kind(child, c.kind)) << c.name;
  }
}

// Every binding row of the package, by its name in the package table.
inline void check_package_bindings(std::string_view package) {
  const lendora::Package* row = lendora::find_package(package);
  ASSERT_TRUE(row) << package;
  EXPECT_FALSE(row->libraries.empty());
  for (const lendora::Binding& b : row->bindings) check_binding(b);
}

// A message clip whose labelled frames each say what happened, in words
// that fit their field, and no two the same: the frames are the labels of
// the package's binding row for `inner` of `class_name`.
inline void check_message_frames(std::string_view package, std::string_view class_name,
                                 std::string_view inner) {
  const lendora::Package* row = lendora::find_package(package);
  ASSERT_TRUE(row) << package;
  const lendora::Binding* binding = nullptr;
  for (const auto& b : row->bindings)
    if (b.class_name == class_name && b.inner == inner) binding = &b;
  ASSERT_TRUE(binding) << class_name << " " << inner;
  auto object = lendora::ui_links::create(class_name);
  ASSERT_TRUE(object);
  auto clip = lendora::ui_links::find_as<platform::Clip>(*object, inner);
  ASSERT_TRUE(clip);
  EXPECT_EQ(static_cast<int>(binding->labels.size()), clip->total_frames());
  std::set<std::string> texts;
  for (auto frame : binding->labels) {
    SCOPED_TRACE(std::string(frame));
    clip->goto_and_stop(std::string(frame));
    auto message = clip->child_as<platform::TextField>("message");
    ASSERT_TRUE(message);
    EXPECT_GE(message->text().size(), 20u);
    EXPECT_LE(message->text_height(), message->height());
    texts.insert(message->text());
  }
  EXPECT_EQ(binding->labels.size(), texts.size());
}

}  // namespace lendora_test
