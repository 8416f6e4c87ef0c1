/*
 * Runs a SampleService over a temporary folder for each test and posts form fields to it over
 * HTTP. SetUp makes the folder and the options, then restart() brings up the service and a client
 * for its port. A test may change options_ and call restart() again, which keeps the database
 * file. The static helpers build complete field sets that with() then varies.
 */
#pragma once
#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "tools/sample_service/service.h"

namespace lendora::tools::test {

using Fields = httplib::Params;

// A seeded service on a free port over a database file in a fresh folder.
class ServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name keep test programs that run side by side out of each other's
    // folders.
    dir_ = std::filesystem::temp_directory_path() /
           ("lendora_service_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    options_.database = (dir_ / "state.db").string();
    // A small content folder of our own, so that downloads do not depend on the content build.
    std::filesystem::create_directories(dir_ / "content" / "packs");
    // The unnamed stream closes at the end of the statement, so the file is complete before the
    // service starts.
    std::ofstream(dir_ / "content" / "packs" / "pack_k1u1.zip", std::ios::binary) << std::string(10000, 'z');
    options_.content_dir = (dir_ / "content").string();
    restart();
  }
  void TearDown() override {
    // The service goes first, as it has its database open inside the folder.
    svc_.reset();
    std::filesystem::remove_all(dir_);
  }
  void restart() {
    // The old service has to let go of the database file before a new one opens it.
    svc_.reset();
    std::string error;
    svc_ = SampleService::start(options_, &error);
    ASSERT_TRUE(svc_) << error;
    client_ = std::make_unique<httplib::Client>("127.0.0.1", svc_->port());
  }

  // The reply text, or "<transport error>" / "<status N>" for a failed transfer.
  std::string post(const std::string& endpoint, const Fields& fields) {
    auto res = client_->Post((std::string(kApiPath) + endpoint).c_str(), fields);
    if (!res) return "<transport error>";
    if (res->status != 200) return "<status " + std::to_string(res->status) + ">";
    return res->body;
  }

 public:
  // Fields in extra replace those of the same name. Params is a multimap, so without the erase
  // both values would be sent. The absent marker removes a field altogether, which is not the same
  // request as one with an empty value.
  static Fields with(Fields base, const Fields& extra) {
    for (const auto& [k, v] : extra) {
      base.erase(k);
      if (v != "<absent>") base.emplace(k, v);
    }
    return base;
  }
  static Fields login_fields(const std::string& login, const std::string& password) {
    return {
        {"login", login}, {"toviOrIndv", "tovieng"}, {"appLevel", "kindergarten"}, {"tt", "1767225600000"},
        {"prefix", ""},   {"versionnumber", "1"},    {"password", password}};
  }
  static Fields user_fields() {
    return {{"userID", "ana"},         {"uid", "7"},           {"userType", "k"},
            {"teacherOrStudent", "s"}, {"versionnumber", "1"}, {"tt", "1767225600000"}};
  }

 protected:
  std::filesystem::path dir_;
  ServiceOptions options_;
  std::unique_ptr<SampleService> svc_;
  std::unique_ptr<httplib::Client> client_;
};

}  // namespace lendora::tools::test
