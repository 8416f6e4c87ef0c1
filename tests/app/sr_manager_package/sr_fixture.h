// What the speech and download managers' tests share: a storage root and an
// install folder of their own, the loopback server, an HTTP client on the
// virtual clock, an event recorder and a zip maker.
#pragma once

#include <zip.h>

#include <memory>
#include <string>
#include <vector>

#include "app/ManagerEvent.h"
#include "app/ManagerEventDispatcher.h"
#include "app/misc_package/statics.h"
#include "platform/net/http.h"
#include "platform/storage/storage.h"
#include "tests/app/app_fixture.h"

namespace lendora_test {
// The resolver's headers that the loopback server pulls in define a macro
// STATUS, so the event type is named here, before them.
inline const std::string& kStatus = lendora::ManagerEvent::STATUS;
}  // namespace lendora_test

#include "tests/app/loopback_server.h"

namespace lendora_test {

// The status events of one manager as "TYPE code data" lines.
struct Events {
  std::vector<std::string> lines;
  std::vector<double> fractions;  // the data of each "ON_PROGRESS"

  template <class Source>
  void listen(Source& source) {
    source.add_listener(kStatus, [this](const lendora::ManagerEvent& e) {
      if (e.METype() == lendora::ManagerEvent::TYPE_ON_PROGRESS) {
        fractions.push_back(platform::to_number(e.MEMessage()));
        return;
      }
      lines.push_back(e.METype() + " " + std::to_string(e.MECode()) +
                      (e.MEMessage().empty() ? "" : " " + e.MEMessage()));
    });
  }
  bool ended() const { return !lines.empty(); }
};

struct ZipItem {
  std::string name;  // a folder when it ends in "/"
  std::string contents = {};
};

// An archive made by libzip's writer, as bytes.
inline std::string make_zip(const std::vector<ZipItem>& items) {
  // libzip writes nothing for an archive without entries: its end record alone.
  if (items.empty()) return std::string("PK\x05\x06", 4) + std::string(18, '\0');
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* out = zip_source_buffer_create(nullptr, 0, 0, &error);
  zip_source_keep(out);
  zip_t* z = zip_open_from_source(out, ZIP_TRUNCATE, &error);
  for (const auto& it : items) {
    if (!it.name.empty() && it.name.back() == '/') {
      zip_dir_add(z, it.name.substr(0, it.name.size() - 1).c_str(), ZIP_FL_ENC_UTF_8);
      continue;
    }
    zip_source_t* src = zip_source_buffer(z, it.contents.data(), it.contents.size(), 0);
    zip_file_add(z, it.name.c_str(), src, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
  }
  zip_close(z);
  std::string bytes;
  zip_source_open(out);
  zip_source_seek(out, 0, SEEK_END);
  zip_int64_t size = zip_source_tell(out);
  zip_source_seek(out, 0, SEEK_SET);
  bytes.resize(static_cast<size_t>(size));
  zip_source_read(out, bytes.data(), static_cast<zip_uint64_t>(size));
  zip_source_close(out);
  zip_source_free(out);
  zip_error_fini(&error);
  return bytes;
}

// n files "top/f<i>.txt" (after the folder entry when `folder`).
inline std::vector<ZipItem> numbered_files(const std::string& top, int n, bool folder = false) {
  std::vector<ZipItem> items;
  if (folder) items.push_back({top + "/"});
  for (int i = static_cast<int>(items.size()); i < n; ++i)
    items.push_back({top + "/f" + std::to_string(i) + ".txt", "file " + std::to_string(i)});
  return items;
}

class SRFixture : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    install = root.parent_path() / (root.filename().string() + "_install");
    fs::remove_all(install);
    fs::create_directories(install);
    platform::storage::set_install_dir(install);
    saved_php_ = lendora::statics::app_php;
    lendora::statics::set_app_php(server.base());
  }
  void TearDown() override {
    platform::storage::set_simulated_free_space(std::nullopt);
    lendora::statics::app_php = saved_php_;
    fs::remove_all(install);
    AppFixture::TearDown();
  }
  bool wait(const std::function<bool()>& done, double real_ms = 5000) {
    return runtime.run_until(done, real_ms);
  }
  // Lets events that should not come have their chance.
  void settle() {
    runtime.run_until([] { return false; }, 150);
  }
  std::string files_url() const { return "http://127.0.0.1:" + std::to_string(server_port()) + "/files/"; }
  int server_port() const {
    std::string b = server.base();
    size_t colon = b.rfind(':');
    return std::stoi(b.substr(colon + 1));
  }
  void serve_file(const std::string& name, const std::string& bytes, Answer::Kind kind = Answer::text) {
    server.answer("/files/" + name, {kind, bytes});
  }
  void install_file(const std::string& relative, const std::string& text) {
    ASSERT_TRUE(platform::storage::write_file(install / relative, text));
  }

  LoopbackServer server;
  platform::net::Http http{runtime};
  fs::path install;
  std::string saved_php_;
};

}  // namespace lendora_test
