// An event source outside the display tree: listeners by event type, called
// in turn. Managers that report to an owner (downloads, unzips, requests)
// carry one; the display tree has its own dispatch with bubbling.
//
// Delivery rules (the same as the display tree's):
//  - a type's listeners run in the order they were added;
//  - one added during a dispatch is not called by that dispatch, one removed
//    during it is not called any more;
//  - a listener may drop the source itself: the dispatch that is running
//    then calls no further listener and touches nothing of the source.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// Returned by add_listener; 0 is never a valid id.
using SourceListenerId = uint64_t;

template <class Event>
class EventSource {
 public:
  using Handler = std::function<void(const Event&)>;

  EventSource() : state_(std::make_shared<State>()) {}
  EventSource(const EventSource&) = delete;
  EventSource& operator=(const EventSource&) = delete;
  // Listeners still due in a running dispatch are not called once the
  // source is gone.
  virtual ~EventSource() {
    for (auto& e : state_->entries) e->removed = true;
  }

  SourceListenerId add_listener(std::string_view type, Handler handler) {
    auto entry = std::make_shared<Entry>(Entry{std::string(type), ++state_->next_id, std::move(handler)});
    state_->entries.push_back(entry);
    return entry->id;
  }

  // Whether a listener with that id was there.
  bool remove_listener(SourceListenerId id) {
    auto& list = state_->entries;
    for (auto it = list.begin(); it != list.end(); ++it) {
      if ((*it)->id != id) continue;
      (*it)->removed = true;
      list.erase(it);
      return true;
    }
    return false;
  }

  // Every listener of a type; of every type when `type` is empty.
  void remove_listeners(std::string_view type = {}) {
    auto& list = state_->entries;
    for (auto it = list.begin(); it != list.end();) {
      if (type.empty() || (*it)->type == type) {
        (*it)->removed = true;
        it = list.erase(it);
      } else {
        ++it;
      }
    }
  }

  bool has_listener(std::string_view type) const {
    for (auto& e : state_->entries)
      if (e->type == type) return true;
    return false;
  }

  // Calls the type's listeners in turn with the event.
  void dispatch(std::string_view type, const Event& event) {
    auto state = state_;  // keeps the listeners alive if the source goes
    std::vector<std::shared_ptr<Entry>> due;
    for (auto& e : state->entries)
      if (e->type == type) due.push_back(e);
    for (auto& e : due) {
      if (e->removed) continue;
      auto handler = e->handler;  // the listener may remove itself while it runs
      handler(event);
    }
  }

 private:
  struct Entry {
    std::string type;
    SourceListenerId id = 0;
    Handler handler;
    bool removed = false;
  };
  struct State {
    SourceListenerId next_id = 0;
    std::vector<std::shared_ptr<Entry>> entries;
  };
  std::shared_ptr<State> state_;
};

}  // namespace platform
