// What every manager that reports through ManagerEvent carries: an event
// source whose owners listen to ManagerEvent::STATUS, and the one way to
// send a status.
#pragma once

#include <string>
#include <utility>

#include "app/ManagerEvent.h"
#include "platform/core/event_source.h"

namespace lendora {

class ManagerEventDispatcher : public platform::EventSource<ManagerEvent> {
 protected:
  void Report(const std::string& type, int32_t code = ManagerEvent::CODE_NONE, std::string data = "") {
    dispatch(ManagerEvent::STATUS, ManagerEvent(type, code, std::move(data)));
  }
  void ReportError(int32_t code, std::string data = "") {
    Report(ManagerEvent::TYPE_ERROR, code, std::move(data));
  }
  // Passes on another manager's event as it came.
  void Forward(const ManagerEvent& event) { dispatch(ManagerEvent::STATUS, event); }
};

}  // namespace lendora
