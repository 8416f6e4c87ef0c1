#include "platform/media/load_queue.h"

#include <span>

#include <filesystem>

#include "platform/assets/registry.h"
#include "platform/core/runtime.h"
#include "platform/display/bitmap.h"
#include "platform/net/http.h"
#include "platform/sound/sound.h"
#include "platform/storage/storage.h"

namespace platform::media {
namespace {

// By default a clip library joins the application's class space: the item's
// URL names a library folder (or its library.json, with its pictures and
// sounds beside it), and the library is registered under the item's name
// until the item is disposed of. The content is a new instance of the
// library's class named as its folder, when it has one.
Result<Decoded> load_into_registry(std::string_view name, std::string_view url, std::string_view) {
  auto path = file_path(url);
  if (!path) return make_error("a clip library loads from a local file only: " + std::string(url));
  std::filesystem::path p(*path);
  if (p.filename().empty()) p = p.parent_path();  // a folder address with its final "/"
  std::filesystem::path folder = p.filename() == "library.json" ? p.parent_path() : p;
  std::string library(name);
  auto& registry = assets::Registry::shared();
  auto loaded = registry.load_library(folder.string(), library);
  if (!loaded) return loaded.error();
  Decoded d;
  std::string main_class = library + "." + folder.filename().string();
  if (registry.has_class(main_class)) {
    auto clip = registry.create_clip(main_class);
    if (clip) clip->set_class_name(main_class);
    d.object = clip;
  }
  d.unload = [library] { assets::Registry::shared().remove_library(library); };
  return d;
}

Decoder& clip_decoder() {
  static Decoder d = load_into_registry;
  return d;
}

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

Result<std::shared_ptr<Content>> decode(std::string name, std::string url, Kind kind, std::string bytes) {
  auto c = std::make_shared<Content>();
  c->name = std::move(name);
  c->url = std::move(url);
  c->kind = kind;
  switch (kind) {
    case Kind::xml: {
      auto doc = xml::Document::parse(bytes);
      if (!doc) return doc.error();
      c->xml = std::move(doc).value();
      break;
    }
    case Kind::picture: {
      auto picture = BitmapData::from_png_bytes(bytes);
      if (!picture) return picture.error();
      c->picture = std::move(picture).value();
      break;
    }
    case Kind::sound: {
      auto s = Sound::decode(
          std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
      if (!s) return s.error();
      c->sound = std::move(s).value();
      c->sound->set_source(c->url);
      c->bytes = std::move(bytes);
      break;
    }
    case Kind::clips: {
      if (clip_decoder()) {
        auto d = clip_decoder()(c->name, c->url, bytes);
        if (!d) return d.error();
        c->clips = std::move(d).value();
      }
      c->bytes = std::move(bytes);
      break;
    }
    case Kind::bytes:
      c->bytes = std::move(bytes);
      break;
  }
  return c;
}

}  // namespace

Decoder default_clip_decoder() {
  return load_into_registry;
}

void set_clip_decoder(Decoder decoder) {
  clip_decoder() = std::move(decoder);
}

std::string file_url(std::string_view path) {
  std::string out = "file://";
  for (char ch : path) {
    switch (ch) {
      case ' ':
        out += "%20";
        break;
      case '%':
        out += "%25";
        break;
      case '#':
        out += "%23";
        break;
      case '?':
        out += "%3F";
        break;
      default:
        out += ch;
    }
  }
  return out;
}

std::optional<std::string> file_path(std::string_view url) {
  if (url.rfind("file://", 0) == 0) {
    url.remove_prefix(7);
    std::string out;
    for (size_t i = 0; i < url.size(); ++i) {
      if (url[i] == '%' && i + 2 < url.size() && hex_value(url[i + 1]) >= 0 && hex_value(url[i + 2]) >= 0) {
        out += static_cast<char>(hex_value(url[i + 1]) * 16 + hex_value(url[i + 2]));
        i += 2;
      } else {
        out += url[i];
      }
    }
    return out;
  }
  if (!url.empty() && url.front() == '/') return std::string(url);
  return std::nullopt;
}

std::shared_ptr<LoadQueue> LoadQueue::create(int max_connections) {
  return std::shared_ptr<LoadQueue>(new LoadQueue(max_connections));
}

LoadQueue::~LoadQueue() {
  for (auto& item : items_)
    if (auto r = std::static_pointer_cast<net::Request>(item.request)) r->cancel();
}

void LoadQueue::add(std::string name, std::string url, Kind kind) {
  if (disposed_) return;
  Item item;
  item.name = std::move(name);
  item.url = std::move(url);
  item.kind = kind;
  items_.push_back(std::move(item));
  if (started_ && !completed_) pump();
}

void LoadQueue::start() {
  if (started_ || disposed_) return;
  started_ = true;
  std::weak_ptr<LoadQueue> weak = weak_from_this();
  if (items_.empty()) {
    Runtime::current().post([weak] {
      auto self = weak.lock();
      if (!self || self->disposed_ || self->completed_) return;
      self->completed_ = true;
      if (self->on_progress) self->on_progress(1.0);
      if (self->on_complete) self->on_complete();
    });
    return;
  }
  pump();
}

LoadQueue::Item* LoadQueue::find(std::string_view name) {
  for (auto& item : items_)
    if (item.name == name) return &item;
  return nullptr;
}

const LoadQueue::Item* LoadQueue::find(std::string_view name) const {
  for (auto& item : items_)
    if (item.name == name) return &item;
  return nullptr;
}

void LoadQueue::pump() {
  if (pumping_) return;
  pumping_ = true;
  int loading = 0;
  for (auto& item : items_) loading += item.state == Item::State::loading;
  for (size_t i = 0; i < items_.size() && loading < max_connections_; ++i) {
    if (items_[i].state != Item::State::waiting) continue;
    items_[i].state = Item::State::loading;
    ++loading;
    load(items_[i]);
  }
  pumping_ = false;
}

void LoadQueue::load(Item& item) {
  std::weak_ptr<LoadQueue> weak = weak_from_this();
  std::string name = item.name;
  auto done = [weak, name](Result<std::string> bytes) {
    if (auto self = weak.lock()) self->finished(name, std::move(bytes));
  };
  if (auto path = file_path(item.url)) {
    // A clip library may be named by its folder: its library.json is read.
    std::filesystem::path file(*path);
    if (item.kind == Kind::clips && storage::is_directory(file)) file /= "library.json";
    storage::read_file_async(file, done);
    return;
  }
  if (!net::Http::has_current()) {
    Runtime::current().post([done] { done(make_error("no HTTP client to load with")); });
    return;
  }
  net::DownloadOptions options;
  options.on_progress = [weak, name](const net::Progress& p) {
    auto self = weak.lock();
    if (!self || p.total == 0) return;
    if (Item* it = self->find(name)) {
      it->fraction = std::min(1.0, static_cast<double>(p.loaded) / static_cast<double>(p.total));
      self->report_progress();
    }
  };
  item.request = net::Http::current().download(
      item.url,
      [done](Result<net::Downloaded> r) {
        if (!r)
          done(r.error());
        else
          done(std::move(r->bytes));
      },
      options);
}

void LoadQueue::finished(const std::string& name, Result<std::string> bytes) {
  auto self = shared_from_this();  // a report may drop the queue
  Item* item = find(name);
  if (!item || disposed_ || item->state != Item::State::loading) return;
  item->state = Item::State::done;
  item->fraction = 1;
  item->request.reset();
  Result<std::shared_ptr<Content>> content =
      bytes ? decode(item->name, item->url, item->kind, std::move(bytes).value())
            : Result<std::shared_ptr<Content>>(bytes.error());
  if (content) {
    item->content = std::move(content).value();
    if (on_item_loaded) on_item_loaded(name);
  } else {
    item->error = make_error(item->url + ": " + content.error().text, content.error().code);
    Error e = *item->error;
    if (on_item_error) on_item_error(name, e);
  }
  if (disposed_) return;
  report_progress();
  if (disposed_) return;
  pump();
  bool all = true;
  for (auto& it : items_) all = all && it.state == Item::State::done;
  if (all && !completed_) {
    completed_ = true;
    if (on_complete) on_complete();
  }
}

double LoadQueue::progress() const {
  if (items_.empty()) return completed_ ? 1.0 : 0.0;
  double sum = 0;
  for (auto& item : items_) sum += item.fraction;
  return sum / static_cast<double>(items_.size());
}

void LoadQueue::report_progress() {
  if (on_progress) on_progress(progress());
}

std::shared_ptr<Content> LoadQueue::content(std::string_view name) const {
  const Item* item = find(name);
  return item ? item->content : nullptr;
}

std::optional<Error> LoadQueue::error(std::string_view name) const {
  const Item* item = find(name);
  return item ? item->error : std::nullopt;
}

void LoadQueue::remove(std::string_view name) {
  for (auto it = items_.begin(); it != items_.end(); ++it) {
    if (it->name != name) continue;
    if (auto r = std::static_pointer_cast<net::Request>(it->request)) r->cancel();
    items_.erase(it);
    return;
  }
}

void LoadQueue::dispose() {
  disposed_ = true;
  auto items = std::move(items_);
  items_.clear();
  for (auto& item : items) {
    if (auto r = std::static_pointer_cast<net::Request>(item.request)) r->cancel();
    if (item.content && item.content->clips.unload) item.content->clips.unload();
  }
  on_progress = nullptr;
  on_item_error = nullptr;
  on_item_loaded = nullptr;
  on_complete = nullptr;
}

}  // namespace platform::media
