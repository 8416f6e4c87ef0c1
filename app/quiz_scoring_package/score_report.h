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
#include <string>
#include <variant>

#include "app/misc_package/screen.h"
#include "platform/xml/xml.h"

namespace lendora {

class score_report : public Screen {
 public:
  // Set by the host before the report goes on the display.
  std::function<void()> resize_host;

 protected:
  void resize_host_function() const {
    if (resize_host) resize_host();
  }
};

// The document, or the status text that stands for one not obtained.
using ScoreFeed = std::variant<platform::xml::Document, std::string>;
inline const std::string IOERROR_STATIC = "IOERROR";

class score_document_report : public score_report {
 public:
  score_document_report(std::string level, std::string unit);

  std::string level_var;
  std::string unit_var;

  // The one answer to the data request.
  void process_recieved_data_function(const ScoreFeed& feed);

 protected:
  void build() override;
  // Asks the source; the answer comes on a later turn of the loop.
  void get_score_xml_function(const std::string& level);
  virtual void on_document_function(const platform::xml::Document& document) = 0;

 private:
  bool requested_ = false;
  bool fed_ = false;
};

}  // namespace lendora
