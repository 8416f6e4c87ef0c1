/*
 * Ties building and tearing down to the stage events and keeps in bag_ what must be undone.
 * listen() and on_teardown() add entries, unlisten() takes out one, and clear_listeners() works
 * through the rest in the order they were added.
 */
#include "app/misc_package/screen.h"

namespace lendora {

// These two listeners bypass the bag, so clear_listeners() leaves them in place and a removed
// screen builds again when it is put back.
Screen::Screen() {
  // Virtual calls are safe here: the events come long after construction.
  add_listener(platform::event::added_to_stage, [this](platform::Event&) { build(); });
  add_listener(platform::event::removed_from_stage, [this](platform::Event&) {
    teardown();
    clear_listeners();
  });
}

Screen::~Screen() {
  clear_listeners();
}

platform::ListenerId Screen::listen(platform::DisplayObject& source, std::string_view type,
                                    platform::Listener listener) {
  platform::ListenerId id = source.add_listener(type, std::move(listener));
  Entry entry;
  entry.id = id;
  // The destructor also empties the bag, and by then a weak pointer to this screen can no longer
  // be locked.
  if (&source == this)
    entry.raw = this;
  else
    entry.source = source.weak_from_this();
  bag_.push_back(std::move(entry));
  return id;
}

void Screen::unlisten(platform::ListenerId id) {
  for (auto it = bag_.begin(); it != bag_.end(); ++it) {
    // Undo entries keep the default id 0, so they are passed over whatever id is asked for.
    if (it->id != id || it->undo) continue;
    Entry entry = std::move(*it);
    bag_.erase(it);
    if (entry.raw)
      entry.raw->remove_listener(id);
    else if (auto source = entry.source.lock())
      source->remove_listener(id);
    return;
  }
}

void Screen::on_teardown(std::function<void()> undo) {
  Entry entry;
  entry.undo = std::move(undo);
  bag_.push_back(std::move(entry));
}

void Screen::clear_listeners() {
  // Taken out first: an undo may reach back into this screen.
  std::vector<Entry> bag = std::move(bag_);
  // A moved-from vector has no promised content, so it is emptied explicitly.
  bag_.clear();
  for (auto& entry : bag) {
    if (entry.undo)
      entry.undo();
    else if (entry.raw)
      entry.raw->remove_listener(entry.id);
    else if (auto source = entry.source.lock())
      source->remove_listener(entry.id);
  }
}

}  // namespace lendora
