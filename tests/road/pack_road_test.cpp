// The road from a tapped cover to an unpacked book: the book-pack front end
// fetches a missing pack (with the child's speech scores for its unit)
// under the loading overlay's progress, against the sample service, on the
// virtual clock; and its failures on the connection error panel.
#include <gtest/gtest.h>
#include <httplib.h>
#include <zip.h>
#include "build_paths.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#include "app/main.h"
#include "app/misc_package/container.h"
#include "app/misc_package/loading.h"
#include "app/misc_package/statics.h"
#include "app/misc_package/zip_processing_v2_class.h"
#include "app/sr_manager_package/LevelPackLoadingManager.h"
#include "platform/storage/storage.h"
#include "platform/zip/zip.h"
#include "tests/road/gated_server.h"
#include "tests/road/road_fixture.h"
#include "tools/sample_service/faults.h"

namespace fs = std::filesystem;
using lendora::main;
using lendora::statics;
using lendora::zip_processing_v2_class;
using road::GatedServer;

namespace {

const std::string kError = "main/error_container_class/error_messages_var";

// The sample pack with `extra` small files more under its folder, so that
// its unzip takes several ticks.
std::string padded_pack(const fs::path& pack, int extra, const fs::path& scratch) {
  auto archive = platform::zip::Archive::open_file(pack);
  EXPECT_TRUE(archive) << archive.error_text();
  std::vector<std::pair<std::string, std::string>> entries;
  for (size_t i = 0; i < archive->size(); ++i)
    entries.emplace_back(archive->entries()[i].name, archive->entries()[i].is_dir ? "" : *archive->read(i));
  for (int i = 0; i < extra; ++i)
    entries.emplace_back("pack_k1u1/extra/e" + std::to_string(i) + ".txt", "extra " + std::to_string(i));
  int err = 0;
  zip_t* z = zip_open(scratch.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
  for (auto& [name, bytes] : entries) {
    if (name.back() == '/') {
      zip_dir_add(z, name.substr(0, name.size() - 1).c_str(), ZIP_FL_ENC_UTF_8);
      continue;
    }
    zip_file_add(z, name.c_str(), zip_source_buffer(z, bytes.data(), bytes.size(), 0), ZIP_FL_ENC_UTF_8);
  }
  zip_close(z);
  return *platform::storage::read_file(scratch);
}

class PackRoad : public road::RoadTest {
 protected:
  void TearDown() override {
    platform::storage::set_simulated_free_space(std::nullopt);
    road::RoadTest::TearDown();
  }
  // The record of a book of the loan list, as the bookshelf holds it.
  static platform::RecordRef book(const std::string& id) {
    for (auto& c : *main::instance->cat_data_array_var)
      for (auto& b : *c.record()->get(statics::CAT_BOOKS_STATIC).array())
        if (b.record()->get(statics::BOOKS_ID_STATICS).text() == id) return b.record();
    return nullptr;
  }
  // Holds the book as a cover tap does and opens its pack as the preview box does.
  void open_book(const std::string& id) {
    auto bk = book(id);
    ASSERT_TRUE(bk);
    main::instance->container_var->held_bk_var = bk;
    zip_processing_v2_class::check_and_unzip_pack_without_score_function(std::nullopt, nullptr, bk, true,
                                                                         [this] { ++completed; });
  }
  double fill_share() const {
    auto overlay = main::instance->loading_overlay();
    return overlay->fill()->width() / overlay->full_length_var;
  }
  // Virtual time moves in unzip ticks, real I/O runs between them.
  // Bounded in real time only by the many steps a loaded machine may need;
  // a condition that holds ends the wait at once.
  bool run_until(cli::Session& s, const std::function<bool()>& done, int steps = 1500) {
    for (int i = 0; i < steps && !done(); ++i) {
      s.runtime().run_until(done, 20);
      if (!done()) s.wait(42);
    }
    return done();
  }
  bool panel_shown(cli::Session& s) {
    auto panel = s.find(kError);
    return panel && panel->visible();
  }
  int completed = 0;
};

}  // namespace

TEST_F(PackRoad, AMissingPackComesUnderTheOverlayWithTheUnitsScores) {
  std::string pack = padded_pack(std::string(build_paths::sample_content) + "/packs/pack_k1u1.zip", 60,
                                 fs::path(testing::TempDir()) / "padded_pack.zip");
  GatedServer gate(pack);
  auto session = open();
  log_in(*session);
  // The book path points at a server that pauses halfway.
  main::instance->user_data_obj_var->set(statics::LOCAL_BOOK_ADD_STATIC, gate.base());
  service->clear_requests();
  open_book("101");
  EXPECT_EQ(0.0, fill_share()) << "at 0 first";
  std::vector<double> shares;
  ASSERT_TRUE(session->runtime().run_until([&] { return fill_share() > 0.1; }, 10000));
  double mid_download = fill_share();
  EXPECT_LT(mid_download, 0.5);
  EXPECT_NEAR(0.25, mid_download, 0.05) << "half the bytes: a quarter of the bar";
  ASSERT_EQ("", session->shot("pack_overlay_mid_download"));
  gate.open();
  // Once the bytes are in, the unzip moves the second half, a batch a tick.
  ASSERT_TRUE(session->runtime().run_until([&] { return fill_share() > 0.5; }, 10000));
  EXPECT_LT(fill_share(), 1.0);
  ASSERT_EQ("", session->shot("pack_overlay_mid_unzip"));
  double last = fill_share();
  ASSERT_TRUE(run_until(*session, [&] {
    EXPECT_GE(fill_share(), last) << "never back";
    last = fill_share();
    return completed > 0;
  }));
  EXPECT_EQ(1, completed);
  EXPECT_FALSE(panel_shown(*session));
  // The pack folder, its percussion files, no temporary folder, the scores.
  EXPECT_TRUE(fs::is_regular_file(storage / "pack_k1u1/activities_list.xml"));
  EXPECT_TRUE(fs::is_regular_file(storage / "KOBU/l1/u1/1_1_1.xml"));
  EXPECT_TRUE(fs::is_regular_file(storage / "pack_k1u1/extra/e59.txt"));
  for (auto& e : fs::directory_iterator(storage)) EXPECT_NE('~', e.path().filename().string()[0]);
  auto scores = platform::storage::read_file(storage / "SR/SRScoreks7.xml");
  ASSERT_TRUE(scores);
  EXPECT_NE(std::string::npos, scores->find("<wordList unitName=\"1_1\">"));
  EXPECT_NE(std::string::npos, scores->find("<sentenceList unitName=\"1_1\">"));
  EXPECT_EQ(1, requests_to("getSpeechWords.php"));
  EXPECT_EQ(1, requests_to("getSpeechSentences.php"));
  // Opened again: straight on, no request.
  int before = gate.requests() + static_cast<int>(service->requests().size());
  open_book("101");
  EXPECT_EQ(2, completed);
  session->wait(500);
  EXPECT_EQ(before, gate.requests() + static_cast<int>(service->requests().size()));
}

TEST_F(PackRoad, FailuresShowTheConnectionErrorWithTheCodeAndLeaveNoPack) {
  struct Case {
    const char* name;
    std::string fault;  // a rule for the service, or "" for a full disk
    std::string id;
  };
  const Case cases[] = {{"pack cut short", "/packs/pack_k1u1.zip:truncate=5000", "101"},
                        {"pack status 500", "/packs/pack_k1u1.zip:status=500", "101"},
                        {"full disk", "", "203"},
                        {"status word as scores", "getSpeechWords.php:text=INVALIDDATA", "10501"}};
  // While the scores fail the pack is still on its way.
  auto slow_pack = lendora::tools::parse_fault("/packs/pack_k1u1.zip:delay=400", nullptr);
  auto session = open();
  log_in(*session);
  for (const auto& c : cases) {
    service->faults().clear();
    completed = 0;
    if (c.fault.empty()) {
      platform::storage::set_simulated_free_space(20000);
    } else {
      std::string error;
      auto rule = lendora::tools::parse_fault(c.fault, &error);
      ASSERT_TRUE(rule) << error;
      service->faults().add(*rule);
      if (c.id == "10501") service->faults().add(*slow_pack);
    }
    // Each case starts without the unit's scores, so each fetches them: a
    // pack that fails fast may or may not let the scores of its case land
    // first, and a score file left behind would spare the next case its fetch.
    fs::remove(storage / "SR/SRScoreks7.xml");
    open_book("101");
    ASSERT_TRUE(run_until(*session, [&] { return panel_shown(*session); })) << c.name;
    auto scores_before = platform::storage::read_file(storage / "SR/SRScoreks7.xml");
    if (c.id == "10501") {
      EXPECT_FALSE(scores_before.ok()) << "a refused score reply writes nothing";
    }
    EXPECT_EQ("", run(*session, "expect " + kError + "/message_text_var frame frame_error_0\nexpect " +
                                    kError + "/message_text_var/error_id_var text " + c.id + "\n"))
        << c.name;
    if (c.id == "10501") {
      ASSERT_EQ("", session->shot("pack_error_panel"));
    }
    // Nothing arrives later either.
    for (int i = 0; i < 20; ++i) {
      session->runtime().run_until([] { return false; }, 20);
      session->wait(42);
    }
    platform::storage::set_simulated_free_space(std::nullopt);
    EXPECT_EQ(0, completed) << c.name;
    EXPECT_FALSE(fs::exists(storage / "pack_k1u1")) << c.name;
    for (auto& e : fs::directory_iterator(storage)) EXPECT_NE('~', e.path().filename().string()[0]) << c.name;
    auto scores_after = platform::storage::read_file(storage / "SR/SRScoreks7.xml");
    EXPECT_EQ(scores_before.ok(), scores_after.ok()) << c.name;
    if (scores_before && scores_after) {
      EXPECT_EQ(*scores_before, *scores_after) << c.name;
    }
    ASSERT_EQ("", run(*session, "tap " + kError + "/btn_ok\nwait 500\n")) << c.name;
  }
}

TEST_F(PackRoad, AThreePartPackThroughTheLoader) {
  auto session = open();
  auto loader = std::make_shared<lendora::LevelPackLoadingManager>();
  std::vector<std::string> ends;
  std::vector<double> fractions;
  loader->add_listener(lendora::ManagerEvent::STATUS, [&](const lendora::ManagerEvent& e) {
    if (e.METype() == lendora::ManagerEvent::TYPE_ON_PROGRESS)
      fractions.push_back(platform::to_number(e.MEMessage()));
    else
      ends.push_back(e.METype() + " " + std::to_string(e.MECode()));
  });
  ASSERT_TRUE(loader->LoadLevelPack(service->base_url() + "packs/", "pack_k2u2.zip", 3, "pack_k2u2"));
  ASSERT_TRUE(run_until(*session, [&] { return !ends.empty(); }));
  EXPECT_EQ(std::vector<std::string>{"COMPLETE 0"}, ends);
  EXPECT_EQ(1, requests_to("/packs/pack_k2u2_0.zip"));
  EXPECT_EQ(1, requests_to("/packs/pack_k2u2_1.zip"));
  EXPECT_EQ(1, requests_to("/packs/pack_k2u2_2.zip"));
  for (size_t i = 1; i < fractions.size(); ++i) EXPECT_LE(fractions[i - 1], fractions[i]);
  EXPECT_EQ(1.0, fractions.back());
  EXPECT_TRUE(fs::is_regular_file(storage / "pack_k2u2/activities_list.xml"));
  EXPECT_TRUE(fs::is_regular_file(storage / "pack_k2u2/song_data.xml"));
}
