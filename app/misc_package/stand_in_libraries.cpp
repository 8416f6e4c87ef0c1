// The built-in stand-ins of the editor-made libraries the shell screens use:
// zov_ui (splash, loading bar, error panel, login screen, record button),
// common_ui (version tags) and preschool_games (the clips with scripts).
// Drawn on a 1024 x 768 grid in a bright, soft palette; every screen scales
// them to the real screen, so they stay sharp at 2048 x 1536 too.
#include <cmath>
#include <string>
#include <vector>

#include "app/misc_package/ui_links.h"
#include "platform/display/clip.h"
#include "platform/display/shape.h"
#include "platform/display/text_field.h"

namespace lendora::ui_links {
namespace {

using namespace platform;

// Colours are written as 0xRRGGBB; opacity is a separate argument of begin_fill. The drawing
// helpers and the clips share these constants, so changing one recolours every clip that uses it.
constexpr uint32_t kSky = 0xBEE7FF;
constexpr uint32_t kSkyDeep = 0x6EC3F2;
constexpr uint32_t kSun = 0xFFD34D;
constexpr uint32_t kGrass = 0x8CD47E;
constexpr uint32_t kGrassDeep = 0x5DB25A;
constexpr uint32_t kCream = 0xFFF8E7;
constexpr uint32_t kInk = 0x2D3047;
constexpr uint32_t kBerry = 0xE85D75;
constexpr uint32_t kOrange = 0xFF9F43;
constexpr uint32_t kGreen = 0x3FB950;
constexpr uint32_t kGreenDark = 0x2E8B3C;
constexpr uint32_t kPurple = 0x8E7CC3;
constexpr uint32_t kWhite = 0xFFFFFF;

// Builds a fixed text: it wraps inside w by h, cannot be selected and takes no mouse input, so it
// does not catch a press meant for what it lies on.
std::shared_ptr<TextField> label(std::string_view text, double x, double y, double w, double h, double size,
                                 uint32_t color = kInk, bool bold = true,
                                 TextAlign align = TextAlign::center) {
  auto field = std::make_shared<TextField>();
  TextFormat format;
  format.font = "DejaVu Sans";
  format.size = size;
  format.color = color;
  format.bold = bold;
  format.align = align;
  // The format goes on the field as its default and not on a range of characters, because some
  // labels, such as theWord, start with empty text.
  field->set_default_text_format(format);
  field->set_multiline(true);
  field->set_word_wrap(true);
  field->set_selectable(false);
  field->set_mouse_enabled(false);
  field->set_width(w);
  field->set_height(h);
  field->set_position(x, y);
  field->set_text(text);
  return field;
}

// Builds a bordered field to type in. The name is set here because callers find the field by it,
// and the letters are half the field's height: the login fields are 64 high, so their text is 32.
std::shared_ptr<TextField> input_field(std::string name, double x, double y, double w, double h) {
  auto field = std::make_shared<TextField>();
  TextFormat format;
  format.font = "DejaVu Sans";
  format.size = h * 0.5;
  format.color = kInk;
  format.align = TextAlign::left;
  field->set_default_text_format(format);
  field->set_name(std::move(name));
  field->set_input(true);
  field->set_border(true, kSkyDeep);
  field->set_background(true, kWhite);
  field->set_width(w);
  field->set_height(h);
  field->set_position(x, y);
  return field;
}

// Draws with its own outline and leaves the line style off, so whatever is drawn next on the same
// graphics has no border unless it sets one.
void round_box(Graphics& g, double x, double y, double w, double h, double r, uint32_t fill, uint32_t line,
               double thickness = 4) {
  g.line_style(thickness, line);
  g.begin_fill(fill);
  g.draw_round_rect(x, y, w, h, r);
  g.end_fill();
  g.no_line();
}

// Draws a cover with a pale title strip. The strip is 0.64 of the width and starts at 0.18, which
// leaves 0.18 on the right as well, so it stays centred at any size. The line style is still on
// for the strip, so both shapes are outlined.
void book(Graphics& g, double x, double y, double w, double h, uint32_t cover) {
  g.line_style(3, kInk);
  g.begin_fill(cover);
  g.draw_round_rect(x, y, w, h, 10);
  g.end_fill();
  g.begin_fill(kWhite, 0.8);
  g.draw_rect(x + w * 0.18, y + h * 0.15, w * 0.64, h * 0.18);
  g.end_fill();
  g.no_line();
}

// Draws a standing figure around the vertical axis cx, with the feet at base and everything else
// measured upwards from there. With base 730 the legs start at 560, the head is centred on 260 and
// the hair reaches up to 170.
void child_figure(Graphics& g, double cx, double base, uint32_t shirt, uint32_t hair) {
  // Legs, body, arms, head, hair, smile: a friendly reader holding a book.
  g.begin_fill(kInk);
  g.draw_round_rect(cx - 34, base - 170, 26, 170, 12);
  g.draw_round_rect(cx + 8, base - 170, 26, 170, 12);
  g.end_fill();
  g.line_style(4, kInk);
  // The body ends at base - 150, 20 below the top of the legs. It is drawn after them, so it
  // covers the joint.
  g.begin_fill(shirt);
  g.draw_round_rect(cx - 62, base - 390, 124, 240, 48);
  g.end_fill();
  g.begin_fill(0xF6C9A0);
  g.draw_circle(cx, base - 470, 74);
  g.end_fill();
  g.no_line();
  g.begin_fill(hair);
  g.draw_ellipse(cx - 78, base - 560, 156, 80);
  g.end_fill();
  // The eyes come after the hair because their upper edge, at base - 486, reaches into the hair,
  // which ends at base - 480.
  g.begin_fill(kInk);
  g.draw_circle(cx - 26, base - 478, 8);
  g.draw_circle(cx + 26, base - 478, 8);
  g.end_fill();
  g.line_style(5, kBerry);
  // y grows downwards, so a control point 22 below both ends bends the line into a smile.
  g.move_to(cx - 26, base - 440);
  g.curve_to(cx, base - 418, cx + 26, base - 440);
  g.no_line();
  // Drawn last so that the book lies in front of the body; at 140 wide it sticks out 8 on each
  // side of the 124 wide shirt.
  book(g, cx - 70, base - 330, 140, 100, kOrange);
}

// Builds the sign that the splash and login logos share; only the second line of text differs. The
// two books mirror each other, each 40 from its edge of the 560 wide box: the right one spans 410
// to 520.
std::shared_ptr<Container> logo(std::string_view subtitle) {
  auto c = std::make_shared<Container>();
  auto& g = c->graphics();
  round_box(g, 0, 0, 560, 300, 60, kWhite, kSkyDeep, 8);
  book(g, 40, 70, 110, 150, kBerry);
  book(g, 410, 70, 110, 150, kGreen);
  c->add_child(label("Lendora", 140, 60, 280, 110, 64, kSkyDeep));
  c->add_child(label(subtitle, 140, 175, 280, 80, 30, kOrange));
  return c;
}

// Builds a named push button with its origin at the top left of the face. The edge colour is the
// same shape drawn 8 lower and then covered, so it shows as a rim along the bottom, and the whole
// button is h + 8 high.
std::shared_ptr<Container> button(std::string name, std::string_view text, double x, double y, double w,
                                  double h, uint32_t fill, uint32_t edge) {
  auto b = std::make_shared<Container>();
  b->set_name(std::move(name));
  auto& g = b->graphics();
  g.begin_fill(edge);
  g.draw_round_rect(0, 8, w, h, h * 0.6);
  g.end_fill();
  g.begin_fill(fill);
  g.draw_round_rect(0, 0, w, h, h * 0.6);
  g.end_fill();
  b->add_child(label(text, 0, h * 0.16, w, h * 0.8, h * 0.45, kWhite));
  // The label is a child, so without this a press on the words could be reported for the label and
  // not for the named button.
  b->set_mouse_children(false);
  b->set_position(x, y);
  return b;
}

// A clip whose frames are given by label, each a text of its own, and an
// id field on the frames that carry one.
std::shared_ptr<Clip> message_clip(const std::vector<std::pair<std::string, std::string>>& frames,
                                   const std::vector<std::string>& with_id, double w, double h, double size) {
  // Each entry becomes one frame, in the order given, and callers reach it by its label. A label
  // in with_id that is not among the frames has no effect.
  auto timeline = std::make_shared<Timeline>();
  timeline->total_frames = static_cast<int>(frames.size());
  for (size_t i = 0; i < frames.size(); ++i) {
    // Frames count from 1 while the vector counts from 0, so entry 0 is frame 1.
    int frame = static_cast<int>(i) + 1;
    timeline->labels.emplace_back(frames[i].first, frame);
    TimelineChild text;
    text.name = "message";
    // First and last frame are the same, so a message is there on its own frame only and two never
    // overlap.
    text.first_frame = text.last_frame = frame;
    std::string words = frames[i].second;
    bool id = std::find(with_id.begin(), with_id.end(), frames[i].first) != with_id.end();
    // On a frame with an id the words give up the lower part of the area. With h 220 they get
    // 158.4, and the id field starts at 162.8 and is 57.2 high, so it ends exactly at 220.
    double text_h = id ? h * 0.72 : h;
    // The maker is stored in the timeline and runs after this loop has moved on, so it holds its
    // own copy of the words.
    text.make = [words, w, text_h, size] { return label(words, 0, 0, w, text_h, size); };
    timeline->children.push_back(std::move(text));
    if (id) {
      TimelineChild code;
      code.name = "error_id_var";
      code.first_frame = code.last_frame = frame;
      // Starts empty, in a smaller and lighter type than the message. The name error_id_var is the
      // handle for putting an id in.
      code.make = [w, h, size] { return label("", 0, h * 0.74, w, h * 0.26, size * 0.8, kPurple, false); };
      timeline->children.push_back(std::move(code));
    }
  }
  auto clip = std::make_shared<Clip>(timeline);
  // Held still, so the messages do not run past one after another; a caller picks the frame.
  clip->stop();
  return clip;
}

// A clip of `frames` frames drawn by `draw(g, frame)`, one drawing per span.
std::shared_ptr<Timeline> drawn_timeline(int frames, std::vector<std::pair<std::string, int>> labels,
                                         const std::vector<std::pair<int, int>>& spans,
                                         std::function<void(Graphics&, int first)> draw) {
  // The spans are taken as given: neither their order nor gaps between them are checked, and a
  // frame outside every span has no art.
  auto timeline = std::make_shared<Timeline>();
  timeline->total_frames = frames;
  timeline->labels = std::move(labels);
  for (auto [first, last] : spans) {
    TimelineChild art;
    art.name = "art";
    art.first_frame = first;
    art.last_frame = last;
    // draw is handed the first frame of its span and nothing else, so the picture is the same
    // throughout the span, and callers choose colours by comparing with the spans' first frames.
    // If a span's start changes, those comparisons must change with it. Both values are copied
    // because the maker outlives this call.
    art.make = [draw, first] {
      auto s = std::make_shared<Shape>();
      draw(s->graphics(), first);
      return s;
    };
    timeline->children.push_back(std::move(art));
  }
  return timeline;
}

// Adds a child that stays for the whole length of the timeline, whichever label is playing.
// total_frames is read at the time of the call, so it must be set first; drawn_timeline() has done
// that for the callers here.
void add_static_child(Timeline& t, std::string name, std::function<std::shared_ptr<DisplayObject>()> make) {
  TimelineChild child;
  child.name = std::move(name);
  child.first_frame = 1;
  child.last_frame = t.total_frames;
  child.make = std::move(make);
  t.children.push_back(std::move(child));
}

// Makes a named clip with nothing drawn in it: a slot for a picture, or a base that the caller
// draws on.
std::shared_ptr<Clip> empty_clip(std::string name) {
  auto c = std::make_shared<Clip>();
  c->set_name(std::move(name));
  return c;
}

// ---- zov_ui ---------------------------------------------------------------------------

void define_zov_ui() {
  // Each define() pairs a class name with a maker. The makers here build new objects at every
  // call, so two instances share no children and can be changed independently.
  define("zov_ui.splash_screen_link", [] {
    auto s = std::make_shared<Shape>();
    auto& g = s->graphics();
    g.begin_fill(kSky);
    g.draw_rect(0, 0, 1024, 768);
    g.end_fill();
    g.begin_fill(kSun);
    g.draw_circle(880, 130, 70);
    g.end_fill();
    g.begin_fill(kWhite, 0.9);
    g.draw_ellipse(90, 90, 200, 70);
    g.draw_ellipse(160, 60, 150, 80);
    g.draw_ellipse(600, 140, 180, 60);
    g.end_fill();
    // Hills drawn inside the picture's own 1024 x 768.
    g.begin_fill(kGrass);
    // The outline stops at the lower left corner; the remaining side, back up to 0, 600, is left
    // to the fill.
    g.move_to(0, 600);
    g.cubic_to(250, 520, 450, 540, 620, 610);
    g.line_to(620, 768);
    g.line_to(0, 768);
    g.end_fill();
    g.begin_fill(kGrassDeep);
    // The second hill starts at x 380, before the first one ends at 620, and is drawn later, so it
    // overlaps the first and leaves no gap of sky between them.
    g.move_to(380, 768);
    g.cubic_to(560, 600, 820, 560, 1024, 620);
    g.line_to(1024, 768);
    g.end_fill();
    const uint32_t covers[] = {kBerry, kOrange, kPurple, kSkyDeep, kGreen};
    // The books stand 90 apart and are 76 wide, which leaves gaps of 14. Odd ones sit 20 higher: x
    // runs 300, 390, 480, 570, 660 and y runs 600, 580, 600, 580, 600.
    for (int i = 0; i < 5; ++i) book(g, 300 + i * 90, 600 - (i % 2) * 20, 76, 110, covers[i]);
    return s;
  });
  define("zov_ui.splash_logo_link", [] { return logo("Read · Sing · Say · Play"); });
  define("zov_ui.splash_kindergarten_logo_link", [] { return logo("Kindergarten"); });

  define("zov_ui.bar_loading_link", [] {
    auto bar = std::make_shared<Container>();
    round_box(bar->graphics(), 0, 0, 400, 44, 22, kWhite, kSkyDeep, 4);
    // The fill is a shape of its own, so its width can change without touching the frame around
    // it. At 388 by 32 it leaves 6 on every side of the 400 by 44 box.
    auto fill = std::make_shared<Shape>();
    fill->set_name("bar_fill_var");
    fill->graphics().begin_fill(kGreen);
    fill->graphics().draw_round_rect(0, 0, 388, 32, 16);
    fill->graphics().end_fill();
    // The margin is in the position and not in the drawing, which starts at 0, 0. Scaling the fill
    // horizontally therefore keeps its left end at 6.
    fill->set_position(6, 6);
    bar->add_child(fill);
    return bar;
  });

  define("zov_ui.bar_home_only_link", [] {
    auto s = std::make_shared<Shape>();
    s->graphics().begin_fill(kSkyDeep);
    s->graphics().draw_rect(0, 0, 1024, 72);
    s->graphics().end_fill();
    return s;
  });

  define("zov_ui.error_messages_link", [] {
    auto panel = std::make_shared<Clip>();
    auto cover = std::make_shared<Clip>();
    cover->set_name("black_screen_var");
    cover->graphics().begin_fill(0x000000, 0.45);
    // Drawn around its own origin and placed at 320, 220, the middle of the 640 by 440 body, so
    // scaling it up spreads the dark area evenly in all directions. It is added first and so lies
    // behind the body.
    cover->graphics().draw_rect(-50, -50, 100, 100);
    cover->graphics().end_fill();
    cover->set_position(320, 220);
    panel->add_child(cover);
    auto body = std::make_shared<Shape>();
    round_box(body->graphics(), 0, 0, 640, 440, 48, kCream, kOrange, 8);
    body->graphics().begin_fill(kOrange);
    // Centred on the top edge, so the badge reaches 44 above the body and the panel's bounds begin
    // above y 0.
    body->graphics().draw_circle(320, 0, 44);
    body->graphics().end_fill();
    panel->add_child(body);
    auto bang = label("!", 276, -34, 88, 70, 52, kWhite);
    panel->add_child(bang);
    // The numbers in the labels are not frame numbers. The list has no frame_error_2, so
    // frame_error_1 is frame 2 and frame_error_3 is frame 3; go to a message by label. Only the
    // two labels named after the list get an id field.
    auto message = message_clip(
        {
            {"frame_error_0", "Oops! We can't reach the library right now. Check the internet, then tap OK."},
            {"frame_error_1", "This tablet is full. Please ask a grown-up to make some space."},
            {"frame_error_3", "A new version is ready! Please ask a grown-up to update the app."},
            {"frame_error_4", "Some book files are missing. Tap OK to go back to your books."},
            {"frame_error_5", "The download did not finish. Tap OK to close this."},
            {"frame_error_6", "The microphone isn't working. Tap OK to go back to your books."},
            {"frame_error_7", "You can borrow a new book a little later. Tap OK."},
            {"frame_error_8", "This book can't be opened right now. Tap OK to go back to your books."},
            {"frame_error_9", "We couldn't get the speaking practice. Tap OK to try again."},
            {"frame_error_10",
             "The app needs the microphone to hear you. Please ask a grown-up to allow it."},
            {"frame_error_11", "The library had a problem. Tap OK to try again."},
            {"frame_error_12", "Your score could not be saved. Tap OK to go on."},
            {"frame_error_13", "This user can't sign in any more. Tap OK to sign in again."},
        },
        {"frame_error_0", "frame_error_11"}, 540, 220, 30);
    message->set_name("message_text_var");
    // 540 wide at x 50 centres the text in the 640 wide body, and it ends at y 290, 30 above the
    // OK button.
    message->set_position(50, 70);
    panel->add_child(message);
    panel->add_child(button("btn_ok", "OK", 220, 320, 200, 84, kGreen, kGreenDark));
    return panel;
  });

  define("zov_ui.login_bg_link", [] {
    auto s = std::make_shared<Shape>();
    auto& g = s->graphics();
    g.begin_fill(kSky);
    g.draw_rect(0, 0, 1024, 768);
    g.end_fill();
    g.begin_fill(kWhite, 0.85);
    g.draw_ellipse(330, 40, 170, 60);
    g.draw_ellipse(620, 90, 150, 50);
    g.end_fill();
    g.begin_fill(kGrass);
    g.draw_rect(0, 660, 1024, 108);
    g.end_fill();
    return s;
  });
  define("zov_ui.login_kid_left_link", [] {
    auto s = std::make_shared<Shape>();
    // A fully transparent rectangle draws nothing visible but gives the shape the full 240 by 768
    // extent. Without it the shape's size would be that of the figure, and placing or scaling by
    // size would shift.
    s->graphics().begin_fill(kWhite, 0);
    s->graphics().draw_rect(0, 0, 240, 768);
    s->graphics().end_fill();
    child_figure(s->graphics(), 120, 730, kBerry, 0x7A4B2A);
    return s;
  });
  define("zov_ui.login_kid_right_link", [] {
    auto s = std::make_shared<Shape>();
    // The same transparent extent as on the left, so both figures can be laid out alike.
    s->graphics().begin_fill(kWhite, 0);
    s->graphics().draw_rect(0, 0, 240, 768);
    s->graphics().end_fill();
    child_figure(s->graphics(), 120, 730, kSkyDeep, kInk);
    return s;
  });
  define("zov_ui.login_kindergarten_logo_link", [] { return logo("Kindergarten"); });

  define("zov_ui.login_panel_link", [] {
    auto panel = std::make_shared<Clip>();
    // The panel is 560 wide and each row is centred in it: fields 60 + 440 + 60, button 150 + 260
    // + 150, error text 30 + 500 + 30.
    round_box(panel->graphics(), 0, 0, 560, 420, 44, kCream, kSkyDeep, 6);
    panel->add_child(input_field("username_field_var", 60, 36, 440, 64));
    panel->add_child(input_field("password_field_var", 60, 124, 440, 64));
    panel->add_child(button("btn_login_var", "Log in", 150, 218, 260, 84, kGreen, kGreenDark));
    // The busy ring has one span per frame, so every frame gets its own drawing. Unlike the
    // message clips it is not stopped here.
    auto busy = std::make_shared<Clip>(drawn_timeline(
        8, {}, {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}, {8, 8}}, [](Graphics& g, int first) {
          for (int i = 0; i < 8; ++i) {
            double a = i * M_PI / 4;
            // Frame n lights dot n - 1. On frame 1 that is dot 0, at the right; on frame 3 it is
            // dot 2, at 90 degrees, which is the bottom because y grows downwards. The light
            // therefore travels clockwise.
            g.begin_fill(i == first - 1 ? kOrange : kSkyDeep, i == first - 1 ? 1 : 0.5);
            g.draw_circle(130 + std::cos(a) * 30, 42 + std::sin(a) * 30, 9);
            g.end_fill();
          }
        }));
    busy->set_name("loading_bar_var");
    // The same position as the login button. The ring's centre, 130, 42, is the middle of the
    // button's 260 by 84 face, so the ring appears on top of it.
    busy->set_position(150, 218);
    panel->add_child(busy);
    auto error = message_clip({{"frame_invalid", "That user ID or password is not right. Please try again."},
                               {"frame_connection", "No internet connection. Please check it and try again."},
                               {"frame_notfound", "The library could not be reached. Please try again."}},
                              {"frame_notfound"}, 500, 100, 20);
    error->set_name("error_message_var");
    // The button with its rim ends at y 310, so the error text starts just below it and ends at
    // 412, inside the 420 high panel.
    error->set_position(30, 312);
    panel->add_child(error);
    return panel;
  });

  // The record button: ready on frame 1, the press animation from frame 2,
  // held on "green" while the child speaks, "recognising" after, and its
  // last frame for disabled.
  define("zov_ui.btn_record_172", [] {
    auto timeline =
        drawn_timeline(45, {{"ready", 1}, {"press", 2}, {"green", 18}, {"recognising", 24}, {"disabled", 45}},
                       {{1, 1}, {2, 17}, {18, 23}, {24, 44}, {45, 45}}, [](Graphics& g, int first) {
                         // The values compared are the first frames of the spans above; 45 falls
                         // through to grey. Frames 2 to 17 share one orange drawing, so the press
                         // moves through frames without a visible change.
                         uint32_t fill = first == 1    ? kBerry
                                         : first == 2  ? kOrange
                                         : first == 18 ? kGreen
                                         : first == 24 ? kPurple
                                                       : 0xB0B0B0;
                         g.line_style(6, kInk);
                         g.begin_fill(fill);
                         g.draw_circle(60, 60, 56);
                         g.end_fill();
                         g.no_line();
                         g.begin_fill(kWhite);
                         // A microphone: the head spans x 46 to 74 and the stem 57 to 63, both
                         // centred on the circle's middle at 60.
                         g.draw_round_rect(46, 28, 28, 46, 14);
                         g.draw_rect(57, 74, 6, 18);
                         g.end_fill();
                       });
    return std::make_shared<Clip>(timeline);
  });
}

// ---- common_ui ------------------------------------------------------------------------

std::shared_ptr<DisplayObject> version_tag(double w, double h) {
  auto tag = std::make_shared<Container>();
  round_box(tag->graphics(), 0, 0, w, h, h * 0.6, kWhite, kSkyDeep, 3);
  // "v" is only the starting text. The field is named version_var, the text child that the binding
  // rows list for both tags.
  auto text = label("v", 0, h * 0.12, w, h * 0.8, h * 0.5, kInk, false);
  text->set_name("version_var");
  tag->add_child(text);
  tag->set_mouse_children(false);
  return tag;
}

void define_common_ui() {
  // The two tags differ in width alone; height, and with it corner and letter size, is the same.
  define("common_ui.version_tag_long_linkage", [] { return version_tag(220, 48); });
  define("common_ui.version_tag_short_linkage", [] { return version_tag(160, 48); });
}

// ---- preschool_games ---------------------------------------------------------------------

void define_preschool_games() {
  // A card that turns over: "open" ends on the stop at 43, "close" on 67.
  define("preschool_games._card_117", [] {
    auto t = drawn_timeline(67, {{"idle", 1}, {"open", 20}, {"close", 44}}, {{1, 19}, {20, 43}, {44, 67}},
                            [](Graphics& g, int first) {
                              // Only the span that starts at 20 is white. The idle and closing
                              // spans are both purple, so the card turns back to its covered side
                              // as soon as "close" begins.
                              round_box(g, 0, 0, 200, 260, 24, first == 20 ? kWhite : kPurple, kInk);
                            });
    add_static_child(*t, "picMC", [] { return empty_clip("picMC"); });
    add_static_child(*t, "theWord", [] {
      auto f = label("", 10, 190, 180, 60, 32);
      f->set_name("theWord");
      return f;
    });
    // theWordBig fills y 70 to 190 and theWord starts at 190, so the two texts do not overlap.
    // Both exist on every frame and start empty, as does picMC.
    add_static_child(*t, "theWordBig", [] {
      auto f = label("", 10, 70, 180, 120, 80);
      f->set_name("theWordBig");
      return f;
    });
    return std::make_shared<Clip>(t);
  });

  // A box lid: still on 1 ("static"), "moveUp" to 50, "correct" to 65,
  // "moveDown" to the last frame.
  define("preschool_games.boxTop_104", [] {
    auto t = drawn_timeline(85, {{"static", 1}, {"moveUp", 2}, {"correct", 51}, {"moveDown", 66}},
                            {{1, 1}, {2, 50}, {51, 65}, {66, 85}}, [](Graphics& g, int first) {
                              // The lid is green only in the "correct" span. The drawing stays at
                              // 0, 0 in every span, so "moveUp" and "moveDown" do not shift it by
                              // themselves.
                              round_box(g, 0, 0, 220, 60, 16, first == 51 ? kGreen : kOrange, kInk);
                            });
    add_static_child(*t, "boxFront", [] {
      auto front = empty_clip("boxFront");
      // The front starts at y 60, where the 60 high lid ends, and has the same width, so the two
      // meet as one box.
      round_box(front->graphics(), 0, 60, 220, 140, 16, kSun, kInk);
      return front;
    });
    add_static_child(*t, "mouth_img", [] {
      auto mouth =
          std::make_shared<Clip>(drawn_timeline(3, {}, {{1, 1}, {2, 2}, {3, 3}}, [](Graphics& g, int f) {
            g.begin_fill(kBerry);
            // Three openings: frames 1, 2 and 3 give heights of 20, 30 and 40. The top stays at
            // 120, so the mouth opens downwards.
            g.draw_ellipse(80, 120, 60, 10.0 + f * 10);
            g.end_fill();
          }));
      mouth->set_name("mouth_img");
      // A nested clip has a frame position of its own. Stopping it here keeps the mouth on its
      // smallest opening until something moves it, whatever the box is doing.
      mouth->stop();
      return mouth;
    });
    add_static_child(*t, "theWord", [] {
      auto f = label("", 10, 140, 200, 50, 30);
      f->set_name("theWord");
      return f;
    });
    return std::make_shared<Clip>(t);
  });

  // Play again: frames 1 to 40 pulse in a loop, "static" rests on 41,
  // "clickon" runs to the stop on 55.
  define("preschool_games.btn_playAgain_168", [] {
    auto t = drawn_timeline(55, {{"pulse", 1}, {"static", 41}, {"clickon", 42}},
                            {{1, 20}, {21, 40}, {41, 41}, {42, 55}}, [](Graphics& g, int first) {
                              // The radius is 62 at rest, 70 in the second half of the pulse and
                              // 56 once clicked. At 70 the circle just touches 0 on the top and
                              // left.
                              double grow = first == 21 ? 8 : first == 42 ? -6 : 0;
                              g.begin_fill(kGreen);
                              g.draw_circle(70, 70, 62 + grow);
                              g.end_fill();
                              g.begin_fill(kWhite);
                              // The play triangle is the same size in every span; only the circle
                              // behind it changes.
                              g.move_to(55, 40);
                              g.line_to(105, 70);
                              g.line_to(55, 100);
                              g.end_fill();
                            });
    return std::make_shared<Clip>(t);
  });

  // A picture holder: "open" to frame 11, "close" to the stop on 24.
  define("preschool_games.holder_164", [] {
    auto t =
        drawn_timeline(24, {{"open", 1}, {"close", 12}}, {{1, 11}, {12, 24}}, [](Graphics& g, int first) {
          // White while opening, cream while closing; the comparison again depends on the first
          // span starting at 1.
          round_box(g, 0, 0, 300, 300, 30, first == 1 ? kWhite : kCream, kSkyDeep, 6);
        });
    // An empty slot at the holder's origin, present on all 24 frames, so its content remains while
    // the holder closes.
    add_static_child(*t, "picture", [] { return empty_clip("picture"); });
    return std::make_shared<Clip>(t);
  });
}

}  // namespace

void define_clip_scripts();  // clip_scripts.cpp

void define_stand_in_libraries() {
  define_zov_ui();
  define_common_ui();
  define_preschool_games();
  // Comes after the three libraries, so the clip classes are already defined when the scripts are.
  // It is the same function that the package row carries as class_scripts.
  define_clip_scripts();
}

}  // namespace lendora::ui_links
