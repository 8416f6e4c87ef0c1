// The application as a run starts it: the service settings of the command
// line, the asset libraries, then the application object on the stage. The
// session has set the device up before.
#pragma once

namespace cli {

class Session;

void build_application(Session& session);

}  // namespace cli
