// What every score report is to the panel that hosts it: a screen that
// shows the loading overlay when it is made (the panel's tap showed it
// already; the report releases it once drawn) and tells its host once it
// has laid itself out, so the host can fit it.
//
// A document-fed report asks the score report source for its document when
// it goes on the display and is built by the one answer it gets: the
// document, or the status text "IOERROR".
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include "app/misc_package/screen.h"
#include "platform/display/clip.h"
#include "platform/xml/xml.h"

namespace lendora {

// The document, or the status text that stands for one not obtained.
using ScoreFeed = std::variant<platform::xml::Document, std::string>;
inline const std::string IOERROR_STATIC = "IOERROR";

class score_report : public Screen {
 public:
  // Set by the host before the report goes on the display.
  std::function<void()> resize_host;
  std::string level_var;
  std::string unit_var;
  std::shared_ptr<platform::DisplayObject> bg_var;
  // Whether the pointer of the report's slider is being slid.
  bool allow_slide_var = false;

  // The one answer to a document-fed report's data request.
  void process_recieved_data_function(const ScoreFeed& feed);

 protected:
  score_report(std::string level, std::string unit);

  void resize_host_function() const {
    if (resize_host) resize_host();
  }
  // Asks the source for the level's document, once; the answer comes on a
  // later turn of the loop. The document builds the report; the status text
  // only releases the loading overlay.
  void get_score_xml_function(const std::string& level);
  virtual void on_document_function(const platform::xml::Document&) {}
  // The report's background, under everything, of that size; made once.
  void add_background_function(double width, double height);
  // The text of a named field somewhere inside the owner, when there is one.
  static void set_text(const platform::DisplayObject& owner, std::string_view name, const std::string& text);

  // A slider: a tap on its base jumps; a press on its pointer starts a
  // slide, which follows each move and, once the finger has left the
  // pointer, every frame, until the finger lifts on it or elsewhere.
  void listen_slider_function(platform::DisplayObject& base, platform::Clip& pointer);
  virtual void on_jump_function() {}
  virtual void start_slide_function() {}
  virtual void sliding_action_function() {}
  // The slide's end: the pointer let go, back at its first frame.
  void end_slide_function(platform::Clip* pointer);

 private:
  platform::ListenerId slide_frames_ = 0;
  bool requested_ = false;
  bool fed_ = false;
};

// A report that asks for its document when it goes on the display.
class score_document_report : public score_report {
 protected:
  using score_report::score_report;
  void build() override { get_score_xml_function(level_var); }
};

}  // namespace lendora
