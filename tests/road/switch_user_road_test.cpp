// Another pupil takes over a device on which ana is logged in: the
// switch-user board against the sample service, on the virtual clock.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/login_package/switch_user_hidden_class.h"
#include "app/main.h"
#include "app/misc_package/container.h"
#include "app/sr_manager_package/SRGlobal.h"
#include "platform/display/text_field.h"
#include "platform/json/json.h"
#include "platform/storage/storage.h"
#include "tests/road/road_fixture.h"

namespace fs = std::filesystem;

namespace {

// Ends in a slash so that a child's name can be appended directly to give the full path a script
// line needs.
const std::string kBoard = "main/container/switch_user_hidden_class/board_switch_panel_var/";

// Drives the board partly by script and partly through its objects. open_board has to run first:
// it logs ana in and creates the board that fill, error_id and confirm_and_see work on. The
// session belongs to each test, while the board is reached through the application's global
// instance.
class SwitchUserRoad : public road::RoadTest {
 protected:
  // ana logged in, with a stored speech score file and a quiz record
  // without a date; the board open.
  void open_board(cli::Session& session) {
    log_in(session);
    auto* app = lendora::main::instance;
    auto& user = *app->user_data_obj_var;
    // The path depends on the logged-in user's data, so this can be worked out only after log_in.
    std::string score_file = lendora::SRGlobal::GetSafeScoreXMLFileDir(
        user.text("usertype").value_or(""), user.text("studentTeacher").value_or(""),
        platform::to_int(platform::parse_int(user.text("studentid").value_or(""))));
    ASSERT_FALSE(score_file.empty());
    // No speech practice has run in these tests, so the directory may not exist yet.
    fs::create_directories(fs::path(score_file).parent_path());
    ASSERT_TRUE(platform::storage::write_file(
        score_file,
        "<user><wordList unitName=\"1_1\"><wordScore scoreid=\"1011\">3</wordScore></wordList>"
        "<sentenceList unitName=\"1_2\"><sentenceScore scoreid=\"5011\" sentencePercent=\"100\">63"
        "</sentenceScore></sentenceList></user>"));
    // Added to the quiz tree in memory, after the books that came with the login; the request
    // checked later lists it as the fourth game score.
    auto books = app->user_quiz_xml_var->root().child("books");
    auto undated = books.append_element("book");
    undated.set_attribute("id", "10201");
    undated.set_attribute("percentage", "90");
    // Until the score panel's button is there, the container opens the board itself.
    app->container_var->init_switch_user_function();
    ASSERT_EQ("", run(session, "wait 100\nexpect " + kBoard + "username_field visible\n"));
  }
  // Looked up afresh on each call, because a successful switch replaces the container and the
  // board with it.
  std::shared_ptr<lendora::switch_user_hidden_class> board() const {
    return lendora::main::instance->container_var->switch_user_var;
  }
  // Writes straight into the fields, without the focus and key events of real typing, so the
  // password's masking is switched on here as well.
  void fill(const std::string& user, const std::string& password) {
    board()->username_field()->set_text(user);
    board()->password_field()->set_text(password);
    board()->password_field()->set_display_as_password(true);
  }
  // Rules add up until faults().clear() is called, which lets one case hold several at once.
  void fault(const std::string& rule) {
    std::string error;
    auto parsed = lendora::tools::parse_fault(rule, &error);
    ASSERT_TRUE(parsed) << error;
    service->faults().add(*parsed);
  }
  std::string error_id() const {
    auto e = std::dynamic_pointer_cast<platform::Container>(board()->board_child("error_message_var"));
    auto id = e ? e->child_as<platform::TextField>("error_id_var") : nullptr;
    return id ? id->text() : "<none>";
  }
  // Joins the name and contents of each file in xml into one string, so a single comparison shows
  // whether a file was added, removed or rewritten.
  std::string xml_files() const {
    std::string all;
    for (auto& entry : fs::directory_iterator(storage / "xml")) {
      auto text = platform::storage::read_file(entry.path());
      all += entry.path().filename().string() + ":" + (text ? *text : "") + "\n";
    }
    return all;
  }
  // Besides the message's frame, this checks that the confirm button is visible again, since the
  // next attempt needs it. An empty shot name takes no picture. The result is the script's error,
  // empty when each line held.
  std::string confirm_and_see(cli::Session& session, const std::string& frame, const std::string& shot) {
    return run(session, "tap " + kBoard + "btn_comfirm\nwait 1000\nexpect " + kBoard +
                            "error_message_var frame " + frame + " visible\nexpect " + kBoard +
                            "btn_comfirm visible\n" + (shot.empty() ? "" : "shot " + shot + "\n"));
  }
};

}  // namespace

TEST_F(SwitchUserRoad, RefusalsAndFailuresKeepAnaAndBenTakesOver) {
  auto session = open();
  open_board(*session);
  ASSERT_EQ("", run(*session, "expect " + kBoard + "current_user_field text ana\nshot switch_user_board\n"));
  // Nothing has been filled in yet, so the fields still hold their hints; the tap must bring up no
  // message.
  ASSERT_EQ("", run(*session, "tap " + kBoard + "btn_comfirm\nwait 500\nexpect " + kBoard +
                                  "error_message_var hidden\n"));
  EXPECT_EQ(0, requests_to("bookSwitchUserVer2.php")) << "the hints are not sent";

  fill("ana", "apple7");
  // Naming the user who is already logged in is refused on the device, before a request is made.
  ASSERT_EQ("", confirm_and_see(*session, "frame_already", "switch_user_already"));
  EXPECT_EQ(0, requests_to("bookSwitchUserVer2.php"));

  // Taken before the first attempt that goes to the service, so the comparisons in the loop would
  // also show a change left by the wrong password.
  std::string ana_files = xml_files();
  fill("ben", "wrong8");
  ASSERT_EQ("", confirm_and_see(*session, "frame_invalid", "switch_user_invalid"));
  struct Failure {
    // All rules of a case are in force together. A null id leaves the id unchecked, while ""
    // demands an empty one.
    std::vector<std::string> faults;
    const char* frame;
    const char* id;
    const char* shot;
  };
  // Only the case that also drops "/" ends in frame_connection. The others get some reply and end
  // in frame_notfound: status 500 shows as "#500", a page or XML of the wrong form gives an empty
  // id, and the truncated reply gives "#1106".
  const Failure failures[] = {
      {{"bookSwitchUserVer2.php:drop", "/:drop"}, "frame_connection", nullptr, "switch_user_connection"},
      {{"bookSwitchUserVer2.php:status=500"}, "frame_notfound", "#500", "switch_user_notfound"},
      {{"bookSwitchUserVer2.php:text=<html><body>Down for maintenance</body></html>"},
       "frame_notfound",
       "",
       ""},
      {{"bookSwitchUserVer2.php:text=<lendora><studentID>8</studentID><userType>k"},
       "frame_notfound",
       "",
       ""},
      {{"bookSwitchUserVer2.php:truncate=40"}, "frame_notfound", "#1106", ""},
  };
  // Filled once for the whole loop and for the successful switch after it: a failure must leave
  // the entries in place, as nothing types them again.
  fill("ben", "banana8");
  for (const Failure& f : failures) {
    service->faults().clear();
    for (auto& rule : f.faults) fault(rule);
    EXPECT_EQ("", confirm_and_see(*session, f.frame, f.shot)) << f.faults[0];
    if (f.id) {
      EXPECT_EQ(f.id, error_id()) << f.faults[0];
    }
    EXPECT_EQ(ana_files, xml_files()) << f.faults[0];
    EXPECT_EQ("ana", lendora::main::instance->user_data_obj_var->text("userid").value_or(""));
  }
  service->faults().clear();

  // Forgets the failed attempts, so the data picked up below is that of the successful request.
  service->clear_requests();
  ASSERT_EQ("", run(*session, "tap " + kBoard + "btn_comfirm\nwait 500\nexpect " + kBoard +
                                  "user_field text ben\nexpect " + kBoard +
                                  "error_message_var absent\nshot switch_user_switched\n"));
  // The request: the new user, ana, her speech scores dated now, her quiz scores.
  std::string data;
  for (auto& r : service->requests())
    if (r.path.ends_with("bookSwitchUserVer2.php")) data = r.fields.find("data")->second;
  auto parsed = platform::parse_json(data);
  ASSERT_TRUE(parsed) << data;
  auto json = parsed->array();
  ASSERT_TRUE(json);
  ASSERT_EQ(4u, json->size());
  auto at = [&](size_t i) { return (*json)[i].record(); };
  EXPECT_EQ("ben", at(0)->get("newUserID").text());
  // 7 is ana's id, the same one under which the service's store is asked for her scores at the
  // end.
  EXPECT_EQ(7, at(1)->get("userIdx").number());
  EXPECT_EQ("speechScores", at(2)->get("about").text());
  auto speech = at(2)->get("scores").array();
  ASSERT_EQ(2u, speech->size());
  auto word = (*speech)[0].record();
  EXPECT_EQ(1011, word->get("id").number());
  EXPECT_EQ(3, word->get("score").number());
  // The stored score has no date, so this one is added when the request is built; its length is
  // checked, not its value.
  EXPECT_EQ(19u, word->get("datetime").text().size());
  EXPECT_EQ(5011, (*speech)[1].record()->get("id").number());
  EXPECT_EQ("gameScores", at(3)->get("about").text());
  auto games = at(3)->get("scores").array();
  ASSERT_EQ(4u, games->size());
  EXPECT_TRUE((*games)[0].record()->has("datetime"));
  EXPECT_EQ(10201, (*games)[3].record()->get("id").number());
  // A record without a date is sent without the key, not with an empty value.
  EXPECT_FALSE((*games)[3].record()->has("datetime"));
  // ben's files, then after 3 s ben's shelf in a new container.
  std::string files = xml_files();
  EXPECT_NE(std::string::npos, files.find("userid=\"ben\""));
  EXPECT_EQ(std::string::npos, files.find("userid=\"ana\""));
  // Kept from before the wait, to show that the container is replaced and not just refilled.
  auto old = lendora::main::instance->container_var;
  ASSERT_EQ("", run(*session,
                    "wait 3100\nexpect main/container visible\n"
                    "expect main/container/switch_user_hidden_class absent\n"));
  EXPECT_NE(old, lendora::main::instance->container_var);
  EXPECT_EQ("ben", lendora::main::instance->user_data_obj_var->text("userid").value_or(""));
  // The service has ana's speech scores from the device.
  bool stored = false;
  // One match is enough: item 1011 with score 3 is what open_board wrote to the score file, so it
  // can have reached the store only through the switch request.
  for (auto& s : service->store().speech_scores(7)) stored |= s.item == 1011 && s.score == 3;
  EXPECT_TRUE(stored);
}

TEST_F(SwitchUserRoad, TheBoardAtTwiceTheSize) {
  auto session = open(cli::DeviceKind::android, 2048, 1536);
  open_board(*session);
  ASSERT_EQ("", run(*session, "shot switch_user_board_2048x1536\n"));
  // The refusal for ana needs no reply from the service, so this test covers the board and its
  // message at 2048x1536 alone. The size in the shot names keeps them apart from the first test's
  // pictures.
  fill("ana", "apple7");
  ASSERT_EQ("", confirm_and_see(*session, "frame_already", "switch_user_already_2048x1536"));
}
