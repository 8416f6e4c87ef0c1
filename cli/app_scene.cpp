#include "cli/app_scene.h"

#include <memory>

#include "app/main.h"
#include "app/misc_package/statics.h"
#include "app/misc_package/ui_links.h"
#include "cli/session.h"
#include "platform/net/http.h"
#include "platform/speech/speech_extension.h"

namespace cli {

void build_application(Session& session) {
  const Settings& s = session.settings();
  if (!s.server_url.empty()) lendora::statics::set_app_php(s.server_url);
  // Virtual time waits while a request to the service is on its way, or the
  // recogniser is loading or decoding, as a child would wait for the answer.
  auto http = std::make_shared<platform::net::Http>(session.runtime());
  session.scene_services.push_back(http);
  std::weak_ptr<platform::net::Http> weak_http = http;
  session.set_awaiting_real([weak_http] {
    auto client = weak_http.lock();
    return (client && client->active_count() > 0) || platform::speech_jobs_in_flight() > 0;
  });
  // The screens make their art from the libraries as they build, so they
  // are loaded first; one that fails is traced and its screens go without.
  lendora::ui_links::load_libraries(s.assets_dir);
  auto app = std::make_shared<lendora::main>();
  session.stage().add_child(app);
}

}  // namespace cli
