// The base of every screen, board, panel and game object that builds itself
// when it goes on the display and tears itself down when it comes off.
//
// The constructor of a screen only stores its arguments. build() runs each
// time the screen is added to the display, teardown() each time it is
// removed (a screen that builds once guards build() itself). Listeners a
// screen puts on other objects go through listen(), and undo steps of other
// kinds (device listeners) through on_teardown(): the bag is emptied after
// teardown() and when the screen dies, so no listener outlives its screen.
//
// attach() and drop() are the two rules every slot of a screen follows:
// a child is made from its library class only while its slot is empty and
// added only while it is not already a child; it is removed only when it is
// still this screen's child, and its slot is emptied either way.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "app/misc_package/ui_links.h"
#include "platform/display/container.h"
#include "platform/display/events.h"

namespace lendora {

class Screen : public platform::Container {
 public:
  Screen();
  ~Screen() override;
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;

 protected:
  // Kept out of deduction, so that a lambda can be passed.
  template <class T>
  using SetUp = std::type_identity_t<std::function<void(T&)>>;
  template <class T>
  using Make = std::type_identity_t<std::function<std::shared_ptr<T>()>>;

  virtual void build() {}
  virtual void teardown() {}

  // A listener on `source` that the teardown removes.
  platform::ListenerId listen(platform::DisplayObject& source, std::string_view type,
                              platform::Listener listener);
  // Removes one listener put on by listen() before the teardown does.
  void unlisten(platform::ListenerId id);
  // Runs `undo` at the teardown, or when the screen dies first: then it
  // runs after the derived screen's members are gone, so an undo must hold
  // what it needs itself (an id, a weak pointer), never reach into `this`.
  void on_teardown(std::function<void()> undo);
  // Empties the bag now: every listener removed, every undo run.
  void clear_listeners();

  // Makes the slot's child from a library class when the slot is empty,
  // names it (unless `name` is empty), lets `set_up` place it, and adds it when it is not already a
  // child. True when the child was made by this call.
  template <class T>
  bool attach(std::shared_ptr<T>& slot, std::string_view class_name, std::string_view name,
              const SetUp<T>& set_up = {});
  // The same for a child made by code.
  template <class T>
  bool attach(std::shared_ptr<T>& slot, std::string_view name, const Make<T>& make,
              const SetUp<T>& set_up = {});
  // Removes the slot's child if it is still this screen's, then forgets it.
  template <class T>
  void drop(std::shared_ptr<T>& slot);

 private:
  struct Entry {
    std::weak_ptr<platform::DisplayObject> source;
    platform::DisplayObject* raw = nullptr;  // this screen itself, never locked
    platform::ListenerId id = 0;
    std::function<void()> undo;
  };
  template <class T>
  bool adopt(std::shared_ptr<T>& slot, std::string_view name, std::shared_ptr<T> made,
             const SetUp<T>& set_up);

  std::vector<Entry> bag_;
};

template <class T>
bool Screen::adopt(std::shared_ptr<T>& slot, std::string_view name, std::shared_ptr<T> made,
                   const SetUp<T>& set_up) {
  bool fresh = false;
  if (!slot) {
    if (!made) return false;
    slot = std::move(made);
    if (!name.empty()) slot->set_name(std::string(name));
    if (set_up) set_up(*slot);
    fresh = true;
  }
  if (slot->parent_ptr() != this) add_child(slot);
  return fresh;
}

template <class T>
bool Screen::attach(std::shared_ptr<T>& slot, std::string_view class_name, std::string_view name,
                    const SetUp<T>& set_up) {
  return adopt(slot, name, slot ? nullptr : ui_links::create_as<T>(class_name), set_up);
}

template <class T>
bool Screen::attach(std::shared_ptr<T>& slot, std::string_view name, const Make<T>& make,
                    const SetUp<T>& set_up) {
  return adopt(slot, name, slot || !make ? nullptr : make(), set_up);
}

template <class T>
void Screen::drop(std::shared_ptr<T>& slot) {
  if (!slot) return;
  if (slot->parent_ptr() == this) remove_child(slot);
  slot.reset();
}

}  // namespace lendora
