// The application as a run starts it: the device and service settings of
// the command line, then the application object on the stage.
#pragma once

namespace cli {

class Session;

void build_application(Session& session);

}  // namespace cli
