#include "cli/app_scene.h"

#include <memory>

#include "app/main.h"
#include "app/misc_package/statics.h"
#include "app/misc_package/ui_links.h"
#include "cli/session.h"
#include "platform/device/device.h"
#include "platform/net/http.h"

namespace cli {

void build_application(Session& session) {
  const Settings& s = session.settings();
  platform::device::set_system(s.device == DeviceKind::ios ? platform::device::System::ios
                                                           : platform::device::System::android);
  platform::device::Screen screen;
  screen.full_width = s.screen_width;
  screen.full_height = s.screen_height;
  screen.visible = {0, 0, static_cast<double>(s.screen_width), static_cast<double>(s.screen_height)};
  screen.resolution_x = s.screen_width;
  screen.resolution_y = s.screen_height;
  platform::device::set_screen(screen);
  if (!s.server_url.empty()) lendora::statics::set_app_php(s.server_url);
  // Virtual time waits while a request to the service is on its way, as a
  // child would wait for the answer.
  auto http = std::make_shared<platform::net::Http>(session.runtime());
  session.scene_services.push_back(http);
  std::weak_ptr<platform::net::Http> weak_http = http;
  session.set_awaiting_real([weak_http] {
    auto client = weak_http.lock();
    return client && client->active_count() > 0;
  });
  // The screens make their art from the libraries as they build, so they
  // are loaded first; one that fails is traced and its screens go without.
  lendora::ui_links::load_libraries(s.assets_dir.empty() ? lendora::ui_links::default_assets_dir()
                                                         : s.assets_dir);
  auto app = std::make_shared<lendora::main>();
  session.stage().add_child(app);
}

}  // namespace cli
