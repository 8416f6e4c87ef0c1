// The loading queue: named items (XML, PNG pictures, MP3 sounds, animation
// clip libraries, raw bytes) fetched by URL ("file://" paths, or http on
// loopback and https through net::Http), a few at a time, with progress,
// per-item errors and one completion.
//
// Every report arrives on the loop after the call that caused it; start()
// on an empty queue completes too, later. A failed item is reported and the
// queue goes on; completion comes once every item has loaded or failed.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/result.h"
#include "platform/xml/xml.h"

namespace platform {
class BitmapData;
class Sound;
}  // namespace platform

namespace platform::media {

enum class Kind { xml, picture, sound, clips, bytes };

// What a clip library decodes to, and how it leaves the class space again.
struct Decoded {
  std::shared_ptr<void> object;
  std::function<void()> unload;
};
using Decoder =
    std::function<Result<Decoded>(std::string_view name, std::string_view url, std::string_view bytes)>;
// How clip items (Kind::clips) are decoded. The default loads the library
// whose folder (or library.json) the item's file URL names into the shared
// asset registry, under the item's name, makes `object` a new clip of the
// library's class named as the folder (null when it has none), and removes
// the library again when the item is disposed of.
// An empty decoder keeps only the bytes.
void set_clip_decoder(Decoder decoder);
Decoder default_clip_decoder();

struct Content {
  std::string name;
  std::string url;  // where it came from
  Kind kind = Kind::bytes;
  std::string bytes;  // raw bytes (kept for sound, clips and bytes items)
  std::optional<xml::Document> xml;
  std::shared_ptr<BitmapData> picture;
  std::shared_ptr<Sound> sound;
  Decoded clips;
};

// "file://" + path, with the characters a URL cannot hold escaped.
std::string file_url(std::string_view path);
// The path of a "file://" URL (a plain path is taken as it is); nullopt for others.
std::optional<std::string> file_path(std::string_view url);

class LoadQueue : public std::enable_shared_from_this<LoadQueue> {
 public:
  // At most `max_connections` loads at once; 0 or less loads one at a time.
  static std::shared_ptr<LoadQueue> create(int max_connections = 2);
  ~LoadQueue();

  void add(std::string name, std::string url, Kind kind);
  void start();
  bool running() const { return started_ && !completed_; }

  // Fraction done, 0 to 1, over every item (a partial download counts).
  double progress() const;
  std::function<void(double fraction)> on_progress;
  std::function<void(const std::string& name, const Error& error)> on_item_error;
  std::function<void(const std::string& name)> on_item_loaded;
  std::function<void()> on_complete;

  // The content of a loaded item, by name; nullptr before it loaded or
  // when it failed.
  std::shared_ptr<Content> content(std::string_view name) const;
  std::optional<Error> error(std::string_view name) const;
  // Takes an item out of the queue without disposing of its content.
  void remove(std::string_view name);
  // Stops loading and drops every content, unloading clip libraries; no
  // report comes after.
  void dispose();

 private:
  struct Item {
    std::string name;
    std::string url;
    Kind kind;
    enum class State { waiting, loading, done } state = State::waiting;
    double fraction = 0;
    std::shared_ptr<Content> content;
    std::optional<Error> error;
    std::shared_ptr<void> request;  // the HTTP transfer while it runs
  };

  explicit LoadQueue(int max_connections) : max_connections_(max_connections > 0 ? max_connections : 1) {}
  void pump();
  void load(Item& item);
  void finished(const std::string& name, Result<std::string> bytes);
  void report_progress();
  Item* find(std::string_view name);
  const Item* find(std::string_view name) const;

  int max_connections_;
  std::vector<Item> items_;
  bool started_ = false;
  bool completed_ = false;
  bool disposed_ = false;
  bool pumping_ = false;
};

}  // namespace platform::media
