/*
 * Reads a folder's library.json into named classes, and makes display objects from them by name.
 * Loading goes through parse(), which checks the whole description and builds a Library on the
 * side; load_library() puts it among the loaded ones only when nothing threw. Each timeline child
 * becomes a closure that holds its data ready, and a nested class goes back through make(), so one
 * create() can build a whole tree. Names are resolved against the loaded libraries first and the
 * classes registered from code second. Libraries, factories and setups live in one Impl, which the
 * closures hold weakly.
 */
#include "platform/assets/registry.h"

#include "platform/assets/clip_track.h"

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/core/trace.h"
#include "platform/display/shape.h"
#include "platform/display/text_field.h"
#include "platform/sound/sound.h"
#include "platform/storage/storage.h"

namespace platform::assets {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

// Nested classes deeper than this are refused when made (a cycle across
// libraries cannot be seen at load time).
constexpr int kMaxNesting = 32;

// One class as loaded. Which fields are filled depends on kind: a timeline for clips, pixels for
// bitmaps, a path for sounds.
struct ClassDef {
  ClassKind kind = ClassKind::clip;
  std::shared_ptr<Timeline> timeline;
  std::shared_ptr<BitmapData> bitmap;
  // The full path after confinement to the library's folder, not the text the description gave.
  std::string sound_file;
  std::string track;  // clips: the sound class heard with the timeline
  // A cell shared by copies of the definition. The outer pointer is set from the start, so
  // track_of() can fill the cell through a const ClassDef.
  std::shared_ptr<std::shared_ptr<Sound>> track_sound = std::make_shared<std::shared_ptr<Sound>>();
  // The size the description states, 0 when it states none. make() does not apply it and a picture
  // file does not change it; nominal_size() hands it out.
  double width = 0, height = 0;
};

// Classes are keyed by their plain name, without the library's; the transparent comparison lets a
// string_view look them up without a copy.
struct Library {
  std::string name;
  std::string folder;
  std::map<std::string, ClassDef, std::less<>> classes;
};

// A load error: the message is complete, the caller adds the file.
struct Bad {
  std::string what;
};

// Cuts at the first dot: "ui.menu.Button" gives "ui" and "menu.Button", and "Button" gives an
// empty library part. Both views point into the argument, so it must outlive them.
std::pair<std::string_view, std::string_view> split(std::string_view name) {
  size_t dot = name.find('.');
  if (dot == std::string_view::npos) return {{}, name};
  return {name.substr(0, dot), name.substr(dot + 1)};
}

// Takes a number or hex text, with or without "#" or "0x", and returns 24 bits without alpha.
// Short text is read as a plain number: "#F00" becomes 0x000F00, since digits are not doubled.
uint32_t color_of(const json& v, std::string_view where) {
  if (v.is_number_unsigned() || v.is_number_integer()) return v.get<uint32_t>() & 0xFFFFFF;
  if (v.is_string()) {
    std::string s = v.get<std::string>();
    if (!s.empty() && s[0] == '#')
      s = s.substr(1);
    else if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X'))
      s = s.substr(2);
    // With one to six hex digits and nothing else, stoul can neither throw nor overflow. A bare
    // "0x" keeps its x above and is refused here.
    if (!s.empty() && s.size() <= 6 && s.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos)
      return static_cast<uint32_t>(std::stoul(s, nullptr, 16));
  }
  throw Bad{std::string(where) + ": bad colour " + v.dump()};
}

// Reads a list of exactly n numbers; a longer list is refused as well as a shorter one, so callers
// may index the result without a check.
std::vector<double> numbers(const json& v, size_t n, std::string_view where) {
  if (!v.is_array() || v.size() != n)
    throw Bad{std::string(where) + ": wants " + std::to_string(n) + " numbers"};
  std::vector<double> out;
  for (auto& x : v) {
    if (!x.is_number()) throw Bad{std::string(where) + ": wants numbers"};
    out.push_back(x.get<double>());
  }
  return out;
}

// Each step stands alone: it sets its own stroke, opens its fill, draws one figure and closes the
// fill. The keys are tried in the order below, so a step with both "rect" and "circle" draws only
// the rectangle.
void draw(Graphics& g, const json& ops, const std::string& where) {
  if (!ops.is_array()) throw Bad{where + ": \"shape\" wants a list of drawing steps"};
  for (const json& op : ops) {
    if (!op.is_object()) throw Bad{where + ": bad drawing step " + op.dump()};
    if (op.contains("stroke")) {
      g.line_style(op.value("stroke", 1.0),
                   op.contains("strokeColor") ? color_of(op["strokeColor"], where) : 0,
                   op.value("strokeAlpha", 1.0));
    } else {
      // Without this a stroke set by an earlier step would carry over into this one.
      g.no_line();
    }
    // The fill's alpha comes from "fillAlpha", else from "alpha", else it is 1. The fill must be
    // open before the figure is drawn.
    if (op.contains("fill"))
      g.begin_fill(color_of(op["fill"], where), op.value("fillAlpha", op.value("alpha", 1.0)));
    if (op.contains("rect")) {
      auto r = numbers(op["rect"], 4, where + " rect");
      g.draw_rect(r[0], r[1], r[2], r[3]);
    } else if (op.contains("roundRect")) {
      auto r = numbers(op["roundRect"], 5, where + " roundRect");
      g.draw_round_rect(r[0], r[1], r[2], r[3], r[4]);
    } else if (op.contains("circle")) {
      auto r = numbers(op["circle"], 3, where + " circle");
      g.draw_circle(r[0], r[1], r[2]);
    } else if (op.contains("ellipse")) {
      auto r = numbers(op["ellipse"], 4, where + " ellipse");
      g.draw_ellipse(r[0], r[1], r[2], r[3]);
    } else if (op.contains("line")) {
      auto r = numbers(op["line"], 4, where + " line");
      g.move_to(r[0], r[1]);
      g.line_to(r[2], r[3]);
    } else if (op.contains("path")) {
      const json& pts = op["path"];
      if (!pts.is_array() || pts.size() < 2) throw Bad{where + ": a path wants two points or more"};
      for (size_t i = 0; i < pts.size(); ++i) {
        auto p = numbers(pts[i], 2, where + " path");
        if (i == 0)
          g.move_to(p[0], p[1]);
        else
          g.line_to(p[0], p[1]);
      }
      // A closed path of three points is one move and three lines, the last one back to the first
      // point.
      if (op.value("closed", false)) {
        auto p = numbers(pts[0], 2, where + " path");
        g.line_to(p[0], p[1]);
      }
    } else {
      throw Bad{where + ": unknown drawing step " + op.dump()};
    }
    g.end_fill();
  }
}

// A text child as its description gives it, read once when the library is
// loaded: every instance is made from this without reading the JSON again.
struct TextSpec {
  TextFormat format;
  double width, height;
  bool multiline, word_wrap, input, selectable, password;
  int max_chars;
  std::optional<std::string> restrict_to;
  AutoSize auto_size;
  std::optional<std::string> html;
  std::string text;

  // Format keys that are missing leave TextFormat's own defaults, while the other settings get the
  // defaults written here. A value of the wrong JSON type throws, which fails the load.
  explicit TextSpec(const json& t) {
    if (t.contains("font")) format.font = t["font"].get<std::string>();
    if (t.contains("size")) format.size = t["size"].get<double>();
    if (t.contains("color")) format.color = color_of(t["color"], "text");
    if (t.contains("bold")) format.bold = t["bold"].get<bool>();
    if (t.contains("align")) {
      std::string a = t["align"].get<std::string>();
      // Any other word means left, without an error; an unknown "autoSize" below means none in the
      // same way.
      format.align = a == "center" ? TextAlign::center : a == "right" ? TextAlign::right : TextAlign::left;
    }
    if (t.contains("leading")) format.leading = t["leading"].get<double>();
    width = t.value("width", 100.0);
    height = t.value("height", 20.0);
    multiline = t.value("multiline", false);
    word_wrap = t.value("wordWrap", false);
    input = t.value("input", false);
    selectable = t.value("selectable", false);
    password = t.value("password", false);
    max_chars = t.value("maxChars", 0);
    if (t.contains("restrict")) restrict_to = t["restrict"].get<std::string>();
    std::string as = t.value("autoSize", std::string("none"));
    auto_size = as == "left"     ? AutoSize::left
                : as == "center" ? AutoSize::center
                : as == "right"  ? AutoSize::right
                                 : AutoSize::none;
    // With both keys present "html" wins and "text" is not read.
    if (t.contains("html"))
      html = t["html"].get<std::string>();
    else
      text = t.value("text", std::string());
  }

  // Gives a new field on each call, so instances share the specification but not a field that
  // someone may edit.
  std::shared_ptr<TextField> make() const {
    auto f = std::make_shared<TextField>();
    f->set_default_text_format(format);
    f->set_width(width);
    f->set_height(height);
    f->set_multiline(multiline);
    f->set_word_wrap(word_wrap);
    f->set_input(input);
    f->set_selectable(selectable);
    f->set_display_as_password(password);
    f->set_max_chars(max_chars);
    if (restrict_to) f->set_restrict(*restrict_to);
    f->set_auto_size(auto_size);
    if (html)
      f->set_html_text(*html);
    else
      f->set_text(text);
    return f;
  }
};

// Where a child stands in its clip, read once when the library is loaded.
struct Placement {
  double x, y, scale_x, scale_y, rotation, alpha;
  bool visible;
  // Unset leaves the object's own setting alone, such as one a class setup made; the other
  // placement values have defaults and are applied every time.
  std::optional<bool> mouse_enabled;

  explicit Placement(const json& c)
      : x(c.value("x", 0.0)),
        y(c.value("y", 0.0)),
        scale_x(c.value("scaleX", 1.0)),
        scale_y(c.value("scaleY", 1.0)),
        rotation(c.value("rotation", 0.0)),
        alpha(c.value("alpha", 1.0)),
        visible(c.value("visible", true)) {
    if (c.contains("mouseEnabled")) mouse_enabled = c["mouseEnabled"].get<bool>();
  }

  // For a nested class this runs after make() has finished, so it overwrites a position, scale,
  // rotation, alpha or visibility that the class's setup or first frame script gave the clip
  // itself.
  void apply(DisplayObject& o) const {
    o.set_position(x, y);
    o.set_scale_x(scale_x);
    o.set_scale_y(scale_y);
    o.set_rotation(rotation);
    o.set_alpha(alpha);
    o.set_visible(visible);
    if (mouse_enabled) o.set_mouse_enabled(*mouse_enabled);
  }
};

}  // namespace

// Owned through a shared_ptr so that parse() can take a weak pointer to it for the children's
// closures.
struct Registry::Impl : std::enable_shared_from_this<Registry::Impl> {
  // In load order, which decides who answers a plain name that several libraries have.
  std::vector<std::shared_ptr<Library>> libraries;
  std::map<std::string, std::function<std::shared_ptr<DisplayObject>()>, std::less<>> factories;
  // Keyed by plain or qualified class name; make() runs both when both are there.
  std::map<std::string, std::function<void(Clip&)>, std::less<>> setups;
  // How many make() calls are under way, one inside the other; mutable because make() is const.
  mutable int nesting = 0;

  // The library and class a name stands for.
  std::pair<const Library*, const ClassDef*> find(std::string_view name) const {
    // A qualified name looks only in its own library; a plain one takes the first match in load
    // order. The pointers are borrowed and hold only while that library stays loaded.
    auto [lib, cls] = split(name);
    for (auto& l : libraries) {
      if (!lib.empty() && l->name != lib) continue;
      auto it = l->classes.find(cls);
      if (it != l->classes.end()) return {l.get(), &it->second};
    }
    return {nullptr, nullptr};
  }

  // A code class by its exact name, or a plain name by a qualified one's end
  // (and a qualified name by a plain registration).
  const std::function<std::shared_ptr<DisplayObject>()>* factory(std::string_view name) const {
    // An exact key wins. Otherwise the class parts must match and one side must lack a library:
    // "Star" finds "sea.Star" and the reverse, but "ui.Star" does not find "sea.Star". Among
    // several matches the first in key order is taken.
    if (auto f = factories.find(name); f != factories.end()) return &f->second;
    auto [lib, cls] = split(name);
    for (auto& [key, make] : factories) {
      auto [klib, kcls] = split(key);
      if (kcls == cls && (lib.empty() || klib.empty())) return &make;
    }
    return nullptr;
  }

  // The decoded track of a clip class, decoded once on first use; null
  // (traced) when the file does not decode.
  static std::shared_ptr<Sound> track_of(const Library& lib, const ClassDef& def) {
    // Only a success fills the cell; after a failure the next clip of the class tries the file
    // again and traces again.
    if (!*def.track_sound) {
      auto it = lib.classes.find(def.track);
      if (it == lib.classes.end()) return nullptr;
      auto sound = Sound::load_file(it->second.sound_file);
      if (!sound) {
        trace("assets: track " + def.track + ": " + sound.error().text);
        return nullptr;
      }
      *def.track_sound = *sound;
    }
    return *def.track_sound;
  }

  // Makes one object with everything nested in it. The result is null for an unknown name, a sound
  // class or nesting past the limit, so callers must check it.
  std::shared_ptr<DisplayObject> make(std::string_view name) const {
    auto [lib, def] = find(name);
    if (!def) {
      // Code answers only where no loaded library has the class. This path returns before the
      // depth is counted.
      if (auto* f = factory(name)) return (*f)();
      return nullptr;
    }
    // Children made while an outer clip is being built come back into make(). With 32 calls under
    // way the next is refused, which ends a cycle such as ui.A holding sea.B holding ui.A.
    if (nesting >= kMaxNesting) {
      trace("assets: class " + std::string(name) + " nests itself too deep; not made");
      return nullptr;
    }
    // The count drops in a destructor, so each return below, and an exception from a setup or
    // script, leaves it balanced.
    struct Depth {
      int& d;
      explicit Depth(int& v) : d(v) { ++d; }
      ~Depth() { --d; }
    } depth(nesting);
    switch (def->kind) {
      case ClassKind::bitmap:
        return std::make_shared<Bitmap>(def->bitmap);
      case ClassKind::sound:
        return nullptr;
      // parse() gives no definition this kind; kind_of() reports it for registered factories.
      case ClassKind::code:
        return nullptr;
      case ClassKind::clip:
        break;
    }
    auto clip = std::make_shared<Clip>(def->timeline);
    // The clip must already belong to a shared_ptr, because attaching calls shared_from_this(). A
    // null sound from track_of() simply leaves the clip without a track.
    if (!def->track.empty()) attach_clip_track(*clip, track_of(*lib, *def));
    std::string qualified = lib->name + "." + std::string(split(name).second);
    // Both setups run, the plain one first: for ui.Button, "Button" and then "ui.Button", so the
    // qualified one can override. A plain key reaches the like-named class of every library.
    for (const std::string& key : {std::string(split(name).second), qualified})
      if (auto s = setups.find(key); s != setups.end()) s->second(*clip);
    // Comes last, so the script of the current frame finds the clip as the setups left it.
    clip->run_current_script();
    return clip;
  }

  std::shared_ptr<Library> parse(const std::string& folder, const json& doc, std::string_view name_override);
  void check_cycles(const Library& lib, const std::map<std::string, std::vector<std::string>>& uses) const;
};

// Builds a complete Library or throws Bad or a JSON exception. It reads the loaded libraries to
// resolve names but does not change them.
std::shared_ptr<Library> Registry::Impl::parse(const std::string& folder, const json& doc,
                                               std::string_view name_override) {
  if (!doc.is_object()) throw Bad{"the top level must be an object"};
  auto lib = std::make_shared<Library>();
  lib->folder = folder;
  // The caller's name comes first, then the document's, then the folder's last part:
  // "packs/animals" gives "animals". With a trailing slash that last part is empty, and the check
  // below refuses it.
  lib->name = !name_override.empty() ? std::string(name_override)
              : doc.contains("name") ? doc["name"].get<std::string>()
                                     : fs::path(folder).filename().string();
  // A dot is refused because split() cuts at the first one, so such a library could not be reached
  // by a qualified name.
  if (lib->name.empty() || lib->name.find('.') != std::string::npos)
    throw Bad{"bad library name \"" + lib->name + "\""};
  const json& classes = doc.contains("classes") ? doc["classes"] : json::object();
  if (!classes.is_object()) throw Bad{"\"classes\" must be an object"};
  // Pictures already decoded for this library, keyed by the file text as written: classes and
  // children that name the same file share one BitmapData.
  std::map<std::string, std::shared_ptr<BitmapData>> pictures;
  auto picture = [&](const std::string& file, const std::string& where) {
    auto it = pictures.find(file);
    if (it != pictures.end()) return it->second;
    auto inside = storage::confine(folder, file);
    if (!inside) throw Bad{where + ": picture " + inside.error().text};
    std::string path = inside->string();
    if (!fs::exists(path)) throw Bad{where + ": missing picture " + file};
    auto data = BitmapData::from_png_file(path);
    if (!data) throw Bad{where + ": cannot read picture " + data.error().text};
    pictures[file] = *data;
    return *data;
  };
  // Which classes each clip nests, for the checks after every class is known.
  std::map<std::string, std::vector<std::pair<std::string, std::string>>> references;
  // The closures sit in timelines that the Impl itself owns, so a strong pointer would form a
  // cycle and keep it alive for good. Once the Impl is gone they return null.
  std::weak_ptr<Impl> weak = weak_from_this();

  for (auto& [cname, c] : classes.items()) {
    std::string where = "class \"" + cname + "\"";
    if (!c.is_object()) throw Bad{where + ": must be an object"};
    ClassDef def;
    std::string type = c.value("type", std::string("clip"));
    def.width = c.value("width", 0.0);
    def.height = c.value("height", 0.0);
    if (type == "bitmap") {
      def.kind = ClassKind::bitmap;
      if (c.contains("file")) {
        def.bitmap = picture(c["file"].get<std::string>(), where);
      } else {
        int w = c.value("width", 0), h = c.value("height", 0);
        if (w <= 0 || h <= 0) throw Bad{where + ": a bitmap wants a \"file\" or a width and height"};
        uint32_t col = c.contains("color") ? color_of(c["color"], where) : 0;
        // Full alpha is added to the 24-bit colour, so a bitmap without a "color" is opaque black.
        def.bitmap = std::make_shared<BitmapData>(w, h, 0xFF000000u | col);
      }
    } else if (type == "sound") {
      def.kind = ClassKind::sound;
      std::string file = c.value("file", std::string());
      if (file.empty()) throw Bad{where + ": a sound wants a \"file\""};
      // A library reads only files inside its own folder (a pack's library is outside input).
      auto inside = storage::confine(folder, file);
      if (!inside) throw Bad{where + ": sound " + inside.error().text};
      def.sound_file = inside->string();
      if (!fs::exists(def.sound_file)) throw Bad{where + ": missing sound " + file};
    } else if (type == "clip") {
      auto t = std::make_shared<Timeline>();
      t->total_frames = c.value("frames", 1);
      if (t->total_frames < 1) throw Bad{where + ": \"frames\" must be 1 or more"};
      t->loops = c.value("loop", true);
      if (c.contains("track")) {
        if (!c["track"].is_string()) throw Bad{where + ": \"track\" must name a sound class"};
        def.track = c["track"].get<std::string>();
      }
      if (c.contains("labels")) {
        if (!c["labels"].is_object()) throw Bad{where + ": \"labels\" must map names to frames"};
        for (auto& [label, frame] : c["labels"].items()) {
          int f = frame.get<int>();
          if (f < 1 || f > t->total_frames)
            throw Bad{where + ": label \"" + label + "\" on frame " + std::to_string(f) + " outside 1.." +
                      std::to_string(t->total_frames)};
          t->labels.emplace_back(label, f);
        }
        // Sorted by frame; labels on the same frame keep the order of the JSON object, which is by
        // name.
        std::stable_sort(t->labels.begin(), t->labels.end(),
                         [](auto& a, auto& b) { return a.second < b.second; });
      }
      const json& kids = c.contains("children") ? c["children"] : json::array();
      if (!kids.is_array()) throw Bad{where + ": \"children\" must be a list"};
      for (const json& k : kids) {
        if (!k.is_object()) throw Bad{where + ": a child must be an object"};
        TimelineChild child;
        child.name = k.value("name", std::string());
        std::string cw = where + " child \"" + child.name + "\"";
        // Frames count from 1 and both ends are included. Without "frames" or "frame" the child
        // stays for the whole timeline; "frames": [2, 5] keeps it on four frames.
        child.first_frame = 1;
        child.last_frame = t->total_frames;
        if (k.contains("frames")) {
          auto r = numbers(k["frames"], 2, cw + " frames");
          child.first_frame = static_cast<int>(r[0]);
          child.last_frame = static_cast<int>(r[1]);
        } else if (k.contains("frame")) {
          child.first_frame = child.last_frame = k["frame"].get<int>();
        }
        // Checked for all three ways of giving the range: in a clip of 10 frames, [8, 12] is
        // refused, and so is [5, 3].
        if (child.first_frame < 1 || child.last_frame > t->total_frames ||
            child.first_frame > child.last_frame)
          throw Bad{cw + ": frames " + std::to_string(child.first_frame) + ".." +
                    std::to_string(child.last_frame) + " outside 1.." + std::to_string(t->total_frames)};
        if (k.contains("keys")) {
          for (const json& key : k["keys"]) {
            Keyframe kf;
            // A key without a frame stands on the child's first one.
            kf.frame = key.value("frame", child.first_frame);
            // A property the key leaves out stays unset, which differs from a key that sets it to
            // 0.
            auto opt = [&](const char* n) -> std::optional<double> {
              if (key.contains(n)) return key[n].get<double>();
              return std::nullopt;
            };
            kf.x = opt("x");
            kf.y = opt("y");
            kf.scale_x = opt("scaleX");
            kf.scale_y = opt("scaleY");
            kf.rotation = opt("rotation");
            kf.alpha = opt("alpha");
            child.keys.push_back(kf);
          }
          std::stable_sort(child.keys.begin(), child.keys.end(),
                           [](auto& a, auto& b) { return a.frame < b.frame; });
        }
        // Read now, so a bad value fails the load and not the making of a clip later.
        const Placement at(k);
        if (k.contains("class")) {
          std::string ref = k["class"].get<std::string>();
          references[cname].emplace_back(ref, cw);
          std::string lib_name = lib->name;
          // Holds names, not a class pointer: the class is looked up for each instance, so one
          // made after a reload uses the library as it is then.
          child.make = [weak, ref, lib_name, at]() -> std::shared_ptr<DisplayObject> {
            auto impl = weak.lock();
            if (!impl) return nullptr;
            // A plain name means this library's class first.
            std::shared_ptr<DisplayObject> o;
            if (ref.find('.') == std::string::npos) o = impl->make(lib_name + "." + ref);
            // Reached by a qualified name directly, or by a plain one its own library could not
            // make; then any library or factory may answer.
            if (!o) o = impl->make(ref);
            if (o) at.apply(*o);
            return o;
          };
        } else if (k.contains("shape")) {
          // Drawn and measured once here: every instance copies the drawing
          // with its bounds, so screens of many instances neither read the
          // steps again nor flatten the same curves each time.
          auto drawing = std::make_shared<Graphics>();
          draw(*drawing, k["shape"], cw);
          drawing->bounds(true);
          drawing->bounds(false);
          child.make = [drawing, at]() -> std::shared_ptr<DisplayObject> {
            auto s = std::make_shared<Shape>();
            s->graphics() = *drawing;
            at.apply(*s);
            return s;
          };
        } else if (k.contains("text")) {
          if (!k["text"].is_object()) throw Bad{cw + ": \"text\" must be an object"};
          auto spec = std::make_shared<const TextSpec>(k["text"]);
          // The field is dropped at once, but an exception from building it comes out here, where
          // load_library() turns it into an error.
          spec->make();
          child.make = [spec, at]() -> std::shared_ptr<DisplayObject> {
            auto f = spec->make();
            at.apply(*f);
            return f;
          };
        } else if (k.contains("picture")) {
          auto data = picture(k["picture"].get<std::string>(), cw);
          const bool smoothing = k.value("smoothing", false);
          child.make = [data, smoothing, at]() -> std::shared_ptr<DisplayObject> {
            auto b = std::make_shared<Bitmap>(data, smoothing);
            at.apply(*b);
            return b;
          };
        } else {
          throw Bad{cw + ": wants one of \"class\", \"shape\", \"text\", \"picture\""};
        }
        t->children.push_back(std::move(child));
      }
      def.timeline = t;
    } else {
      throw Bad{where + ": unknown type \"" + type + "\""};
    }
    lib->classes.emplace(cname, std::move(def));
  }

  // Every nested class must exist now: in this library, or qualified in one
  // already loaded (or by code).
  std::map<std::string, std::vector<std::string>> uses;
  // Runs after all classes are read, so a class may nest one described further down. A class of
  // another library must already be loaded, which makes the load order of libraries matter.
  for (auto& [cname, refs] : references) {
    for (auto& [ref, cw] : refs) {
      auto [rlib, rcls] = split(ref);
      // In library ui both "Star" and "ui.Star" count as its own. Only these go into uses, so the
      // cycle check covers this library alone.
      bool here = (rlib.empty() || rlib == lib->name) && lib->classes.count(std::string(rcls));
      if (here) {
        uses[cname].push_back(std::string(rcls));
        continue;
      }
      if (find(ref).second || factory(ref)) continue;
      throw Bad{cw + ": unknown class \"" + ref + "\""};
    }
  }
  // A track is sought only among this library's classes, which is also the only place track_of()
  // looks.
  for (auto& [cname, def] : lib->classes) {
    if (def.track.empty()) continue;
    auto it = lib->classes.find(def.track);
    if (it == lib->classes.end() || it->second.kind != ClassKind::sound)
      throw Bad{"class \"" + cname + "\": track \"" + def.track + "\" is no sound class of this library"};
  }
  check_cycles(*lib, uses);
  return lib;
}

// Walks the nesting depth first. Meeting a class still being visited means a cycle: with A holding
// B and B holding A, the walk goes A, B, A and throws for A. Finished classes are skipped, so one
// used in many places is walked once.
void Registry::Impl::check_cycles(const Library&,
                                  const std::map<std::string, std::vector<std::string>>& uses) const {
  std::map<std::string, int> state;  // 1 visiting, 2 done
  std::function<void(const std::string&)> visit = [&](const std::string& c) {
    // The reference stays good through the recursion, since a std::map does not move its entries
    // when others are added.
    int& s = state[c];
    if (s == 2) return;
    if (s == 1) throw Bad{"class \"" + c + "\" contains itself"};
    s = 1;
    if (auto it = uses.find(c); it != uses.end())
      for (auto& d : it->second) visit(d);
    state[c] = 2;
  };
  for (auto& [c, d] : uses) visit(c);
}

Registry::Registry() : impl_(std::make_shared<Impl>()) {}
Registry::~Registry() = default;

Registry& Registry::shared() {
  static Registry r;
  return r;
}

// Failures come back as an error with the file's name, and the loaded libraries stay as they were.
Result<void> Registry::load_library(const std::string& folder, std::string_view name) {
  std::string file = (fs::path(folder) / "library.json").string();
  auto text = storage::read_file(file);
  if (!text) return make_error(file + ": cannot be read");
  json doc;
  try {
    doc = json::parse(text.value());
  } catch (const json::exception& e) {
    return make_error(file + ": bad JSON: " + e.what());
  }
  try {
    auto lib = impl_->parse(folder, doc, name);
    // The old library of the same name goes only after the new one has parsed. The new one joins
    // at the end, so a reload puts it behind the others for plain names.
    std::erase_if(impl_->libraries, [&](auto& l) { return l->name == lib->name; });
    impl_->libraries.push_back(lib);
    return {};
  } catch (const Bad& b) {
    // Bad does not derive from std::exception and needs its own handler; the JSON one must stand
    // before the general one, which would otherwise take its errors.
    return make_error(file + ": " + b.what);
  } catch (const json::exception& e) {
    return make_error(file + ": bad value: " + e.what());
  } catch (const std::exception& e) {
    return make_error(file + ": " + e.what());
  }
}

bool Registry::remove_library(std::string_view name) {
  return std::erase_if(impl_->libraries, [&](auto& l) { return l->name == name; }) > 0;
}

bool Registry::has_library(std::string_view name) const {
  for (auto& l : impl_->libraries)
    if (l->name == name) return true;
  return false;
}

std::vector<std::string> Registry::libraries() const {
  std::vector<std::string> out;
  for (auto& l : impl_->libraries) out.push_back(l->name);
  return out;
}

// Registrations from code go too, so factories and setups must be made again afterwards.
void Registry::clear() {
  impl_->libraries.clear();
  impl_->factories.clear();
  impl_->setups.clear();
}

bool Registry::has_class(std::string_view name) const {
  return kind_of(name).has_value();
}

// Asks in the same order as make(): libraries, then code. A sound class has a kind although
// create() gives null for it.
std::optional<ClassKind> Registry::kind_of(std::string_view name) const {
  if (auto def = impl_->find(name).second) return def->kind;
  if (impl_->factory(name)) return ClassKind::code;
  return std::nullopt;
}

std::shared_ptr<DisplayObject> Registry::create(std::string_view name) const {
  return impl_->make(name);
}

// The object is made in full before its type is known; a bitmap class, or a factory whose object
// is no Clip, gives null.
std::shared_ptr<Clip> Registry::create_clip(std::string_view name) const {
  return std::dynamic_pointer_cast<Clip>(impl_->make(name));
}

// Hands out the class's own pixels, not a copy: the bitmaps made from the class use the same
// BitmapData.
std::shared_ptr<BitmapData> Registry::bitmap_data(std::string_view name) const {
  auto def = impl_->find(name).second;
  return def && def->kind == ClassKind::bitmap ? def->bitmap : nullptr;
}

std::optional<std::string> Registry::sound_path(std::string_view name) const {
  auto def = impl_->find(name).second;
  if (!def || def->kind != ClassKind::sound) return std::nullopt;
  return def->sound_file;
}

// Reads the file anew on each call. No value means either that the name is no sound class or that
// the file could not be read.
std::optional<std::string> Registry::sound_bytes(std::string_view name) const {
  auto path = sound_path(name);
  if (!path) return std::nullopt;
  auto bytes = storage::read_file(*path);
  if (!bytes) return std::nullopt;
  return std::move(bytes).value();
}

std::pair<double, double> Registry::nominal_size(std::string_view name) const {
  auto def = impl_->find(name).second;
  return def ? std::make_pair(def->width, def->height) : std::make_pair(0.0, 0.0);
}

// An empty function removes the registration; otherwise it replaces the one under the same key.
void Registry::register_factory(std::string name, std::function<std::shared_ptr<DisplayObject>()> make) {
  if (make)
    impl_->factories[std::move(name)] = std::move(make);
  else
    impl_->factories.erase(name);
}

// One setup per key, the latest. It takes effect for clips made from now on, as make() looks it up
// each time.
void Registry::set_class_setup(std::string name, std::function<void(Clip&)> setup) {
  if (setup)
    impl_->setups[std::move(name)] = std::move(setup);
  else
    impl_->setups.erase(name);
}

}  // namespace platform::assets
