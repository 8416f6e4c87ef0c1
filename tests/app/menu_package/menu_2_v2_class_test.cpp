// The games launcher: its list rules, the records it builds and the games
// it starts, with stand-in games that keep the games' side of the contract.
#include "app/menu_package/menu_2_v2_class.h"

#include "app/misc_package/container.h"
#include "app/misc_package/loading.h"
#include "app/misc_package/ui_links.h"
#include "build_paths.h"
#include "platform/display/text_field.h"
#include "platform/sound/sound_channel.h"
#include "platform/zip/zip.h"
#include "tests/app/activity_fixture.h"
#include "tests/app/network_package/network_fixture.h"

using lendora::main;
using lendora::menu_2_v2_class;
using lendora_test::Answer;
using platform::Value;

namespace {

// ---- Rules ---------------------------------------------------------------------------

std::vector<platform::xml::Node> activities(const platform::xml::Document& doc) {
  return doc.root().child("book").elements("activity");
}

// The names go into the XML as they are, so they must not hold quotes or ampersands. The parse
// result is used without a check, which suits fixed names.
platform::xml::Document list_of(const std::vector<std::string>& names) {
  std::string xml = "<l><book>";
  for (auto& n : names) xml += "<activity name=\"" + n + "\"/>";
  return *platform::xml::Document::parse(xml + "</book></l>");
}

// Turns each row into one line of text, such as "Snap (1): Snap (1) Snap (2)", so a failure prints
// readably. Row i belongs to set list i, so both lists must be equally long.
std::vector<std::string> shape_of(const menu_2_v2_class::RowsAndSets& r) {
  std::vector<std::string> out;
  for (size_t i = 0; i < r.rows.size(); ++i) {
    std::string row = r.rows[i].attr("name") + ":";
    for (auto& s : r.sets[i]) row += " " + s.attr("name");
    out.push_back(row);
  }
  return out;
}

// With a gameset of 2 or more, activities with the same text before the bracket share a row. With
// 1 or 0, each activity gets a row with itself as its one set.
TEST(GamesLauncherRules, RowsAndSets) {
  struct Case {
    std::vector<std::string> names;
    int gameset;
    std::vector<std::string> rows;
  } cases[] = {
      {{"Bubble Pop (1)", "Bubble Pop (2)", "Bubble Pop (3)", "Snap (1)", "Snap (2)", "Snap (3)"},
       3,
       {"Bubble Pop (1): Bubble Pop (1) Bubble Pop (2) Bubble Pop (3)",
        "Snap (1): Snap (1) Snap (2) Snap (3)"}},
      // Sets apart from their first run leave a row that starts nothing.
      {{"A (1)", "A (2)", "B (1)", "A (3)"}, 3, {"A (1): A (1) A (2) A (3)", "B (1): B (1)", "A (3):"}},
      {{"Snap", "Quiz (1)", "Quiz (2)"}, 2, {"Snap: Snap", "Quiz (1): Quiz (1) Quiz (2)"}},
      {{"Snap (1)", "Snap (2)"}, 1, {"Snap (1): Snap (1)", "Snap (2): Snap (2)"}},
      {{"Snap (1)", "Snap (2)"}, 0, {"Snap (1): Snap (1)", "Snap (2): Snap (2)"}},
      {{}, 0, {}},
  };
  for (auto& c : cases) {
    auto doc = list_of(c.names);
    EXPECT_EQ(c.rows, shape_of(menu_2_v2_class::rows_and_sets_function(activities(doc), c.gameset)))
        << c.names.size();
  }
  // The cut falls one character before the bracket, where a space is expected. "Snap(2)" has none
  // and loses its "p", and a name that starts with the bracket gives an empty text.
  EXPECT_EQ("Bubble Pop", menu_2_v2_class::row_text_function("Bubble Pop (1)"));
  EXPECT_EQ("Snap", menu_2_v2_class::row_text_function("Snap"));
  EXPECT_EQ("Sna", menu_2_v2_class::row_text_function("Snap(2)"));
  EXPECT_EQ("", menu_2_v2_class::row_text_function("(2)"));
}

// A name and type give a class from at most one of the two tables in these cases, and an empty
// string stands for no class. The number in the class is not simply the type: Match The Sounds of
// type 2 gives MTSManager1, and Word Builder of type 2 gives WBGManager1. For a name that holds
// two games, Snap wins over Word Builder.
TEST(GamesLauncherRules, ClassTablesAndTexts) {
  struct Case {
    std::string name;
    int type;
    std::string rn, zv;
  } cases[] = {
      {"Bubble Pop (4)", 4, "BPGManager4", ""},
      {"It Takes Two", 6, "ITTManager6", ""},
      {"It Takes Two", 3, "", ""},
      {"Match The Sounds (1)", 2, "MTSManager1", ""},
      {"Shadow Match", 3, "SMGManager1", ""},
      {"The Minute Quiz", 1, "TMQManager1", ""},
      {"Snap and Word Builder", 2, "", "SNGManager1"},
      {"Word Builder (2)", 2, "", "WBGManager1"},
      {"Vevire Vuvadu (2)", 2, "", "BCGManager1"},
      {"Dur Ide Dirirazivod", 4, "", "GCGManager3"},
      {"Vorare Ruzado", 5, "", ""},
      {"Radovud Izidiv", 0, "", ""},
  };
  for (auto& c : cases) {
    EXPECT_EQ(c.rn, menu_2_v2_class::rn_class_of(c.name, c.type)) << c.name;
    EXPECT_EQ(c.zv, menu_2_v2_class::zv_class_of(c.name, c.type)) << c.name;
  }
  // The activity's tag is put into the sentence. A name that also contains Snap gets no title, the
  // same precedence as in the class table.
  EXPECT_EQ("Tilt left and right to land on the correct vowel for each picture.",
            menu_2_v2_class::zv_title_of("Vevire Vuvadu (2)", "vowel"));
  EXPECT_EQ("", menu_2_v2_class::zv_title_of("Snap Vevire Vuvadu", "vowel"));
  // Cuts rather than rounds, so "66.6666667" gives 66. Text that does not start with a digit gives
  // 0 and not an error.
  for (auto [text, n] : {std::pair{"66.6666667", 66}, {"NaN", 0}, {"", 0}, {"100", 100}, {"0.5", 0}})
    EXPECT_EQ(n, menu_2_v2_class::leading_integer(text)) << text;
  // Asset names become parts of file paths, so separators, a double dot, a line break and the
  // empty name are refused. Single dots and underscores may stay.
  for (auto [name, plain] : {std::pair{"cat", true},
                             {"o_c.v2", true},
                             {"", false},
                             {"../cat", false},
                             {"a/b", false},
                             {"a\\b", false},
                             {"a..b", false},
                             {"a\nb", false}})
    EXPECT_EQ(plain, menu_2_v2_class::is_plain_asset_name(name)) << name;
}

// Leaves the key out altogether when there are no phonics, because the rules tell an absent value
// from an empty one.
platform::RecordRef q(std::optional<Value> phonics, std::string word = "") {
  auto r = platform::make_record({{"word", word}});
  if (phonics) r->set("phonics", *phonics);
  return r;
}

// An array equals a string when its items joined by commas give that string, but two arrays are
// equal only when they are the same object, even if their items agree.
TEST(GamesLauncherRules, PhonicsEqualityReductionAndMiniPacks) {
  auto ab = platform::make_array({"a", "b"});
  EXPECT_TRUE(menu_2_v2_class::phonics_equals(Value(ab), Value("a,b")));
  EXPECT_TRUE(menu_2_v2_class::phonics_equals(Value(ab), Value(ab)));
  EXPECT_FALSE(menu_2_v2_class::phonics_equals(Value(ab), Value(platform::make_array({"a", "b"}))));
  // One dash at the start or end of either side is ignored, so "sh-" matches "sh". Two dashes are
  // one too many: "--ing" keeps a dash and does not match "ing".
  for (auto [p, w, match] : {std::tuple{"ing", "-ing", true},
                             {"sh-", "sh", true},
                             {"-ing", "ing", true},
                             {"sh", "sh-", true},
                             {"ing", "--ing", false},
                             {"at", "an", false}})
    EXPECT_EQ(match, menu_2_v2_class::phonics_matches_label(Value(p), w)) << p << " " << w;

  // The walk stops at the first question without phonics.
  platform::Array list = {q(Value("sh"), "1"), q(Value("ch"), "2"), q(Value("sh"), "3"), q(std::nullopt, "4"),
                          q(Value("th"), "5")};
  // Traced: "1" and "2" are kept, "3" repeats "sh" and is dropped, and the walk ends at "4", so
  // the "th" of "5" is never reached.
  auto reduced = menu_2_v2_class::reduce_to_distinct_phonics(list);
  ASSERT_EQ(2u, reduced.size());
  EXPECT_EQ("1", reduced[0].record()->text("word"));
  EXPECT_EQ("2", reduced[1].record()->text("word"));
  platform::Array none_first = {q(std::nullopt), q(Value("sh"))};
  // With no phonics on the first question there is nothing to reduce by, and both questions come
  // back.
  EXPECT_EQ(2u, menu_2_v2_class::reduce_to_distinct_phonics(none_first).size());
  // Two comma labels never count as one phonics.
  platform::Array commas = {q(Value(platform::make_array({"a", "b"}))),
                            q(Value(platform::make_array({"a", "b"})))};
  EXPECT_EQ(2u, menu_2_v2_class::reduce_to_distinct_phonics(commas).size());

  platform::Runtime runtime;
  auto label = [](const std::string& w) { return platform::make_record({{"word", w}}); };
  // The two groups hold three and two labels and are read one after the other, so five packs are
  // expected in that order.
  platform::Array groups = {platform::make_array({label("-at"), label("sh"), label("x")}),
                            platform::make_array({label("ing"), label("at")})};
  platform::Array questions = {q(Value("at")),  q(Value("at")),  q(Value("at")),
                               q(Value("sh-")), q(Value("ing")), q(std::nullopt)};
  // The last argument caps each word list. Three questions have "at", yet the "-at" and "at" packs
  // get 2 each: a question may serve several packs. "x" matches nothing but still gets an empty
  // pack, and the question without phonics goes into none.
  auto packs = menu_2_v2_class::mini_packs_function(groups, questions, 2);
  ASSERT_EQ(5u, packs.size());
  std::vector<std::pair<std::string, size_t>> seen;
  for (auto& p : packs)
    seen.push_back({p.record()->text("phonics").value_or(""), p.record()->get("word_list").array()->size()});
  EXPECT_EQ(
      (std::vector<std::pair<std::string, size_t>>{{"-at", 2}, {"sh", 1}, {"x", 0}, {"ing", 1}, {"at", 2}}),
      seen);
  // A cap of 0 leaves the word list present but empty, so a caller can still read its size.
  EXPECT_EQ(0u, menu_2_v2_class::mini_packs_function(groups, questions, 0)[0]
                    .record()
                    ->get("word_list")
                    .array()
                    ->size());
}

// ---- Stand-in games ------------------------------------------------------------------

struct Seen {
  // What one started game was given. The maker fills in the name and arguments, and an arcade game
  // adds the rest while it starts.
  std::string class_name;
  lendora::GameArguments arguments;
  bool on_display_at_init = false;
  std::string title;
  bool has_title_member = false;
};
// Shared by all makers, as they sit in a static table and have no fixture to write to. The newest
// game is at the back, and the fixture empties the list before and after each test.
std::vector<Seen> made;

// Does nothing by itself: a test ends it by calling the launcher's score methods, as a real quiz
// game would.
class StandInGame : public lendora::Screen {};

// Drives the launcher through events instead: one report when it is ready and one, with the
// percentage as text, when it ends.
class StandInArcade : public lendora::Screen, public lendora::arcade_game_contract {
 public:
  explicit StandInArcade(std::string name, bool with_title)
      : name_(std::move(name)), with_title_(with_title) {}
  // Writes to the newest entry, which its own maker has just pushed. The display check must come
  // before the report, because the launcher adds the game to the display in answer to that event.
  void Init(int, int, platform::ArrayRef objArray) override {
    made.back().arguments.loaded_array = objArray;
    made.back().on_display_at_init = parent_ptr() != nullptr;
    Report(lendora::ManagerEvent::TYPE_INITIALIZED);
  }
  // Lets the launcher ask first, so a game without a title is not sent one.
  bool has_UpdateTitle() const override { return with_title_; }
  void UpdateTitle(const std::string& title) override { made.back().title = title; }
  void close(const std::string& percentage) { Report(lendora::ManagerEvent::TYPE_ON_DESTROY, 0, percentage); }

 private:
  std::string name_;
  bool with_title_;
};

void register_stand_ins() {
  for (std::string name :
       {"BPGManager1", "BPGManager2", "BPGManager3", "BPGManager4", "TMQManager1", "ITTManager1"})
    menu_2_v2_class::extra_makers[name] = [name](const lendora::GameArguments& a) {
      made.push_back(Seen{name, a, false, "", false});
      return std::make_shared<StandInGame>();
    };
  // Of these games BCGManager1 alone takes a title, so both answers to has_UpdateTitle() occur.
  for (std::string name : {"SNGManager0", "SNGManager2", "BCGManager1", "WBGManager"})
    menu_2_v2_class::extra_makers[name] = [name](const lendora::GameArguments& a) {
      made.push_back(Seen{name, a, false, "", false});
      return std::make_shared<StandInArcade>(name, name == "BCGManager1");
    };
  menu_2_v2_class::extra_makers[menu_2_v2_class::MUSIC_GAME] = [](const lendora::GameArguments& a) {
    made.push_back(Seen{menu_2_v2_class::MUSIC_GAME, a, false, "", false});
    return std::make_shared<StandInGame>();
  };
}

// ---- The launcher on a book ----------------------------------------------------------------

const char* kQuestions = R"(
  <questions>
    <question wholeword="cat" picname="cat" wholevoname="cat" partvoname="o_c" label="at" splittings="c|at" splitword="c,at"/>
    <question wholeword="hat" picname="hat" wholevoname="hat" label="at"/>
    <question wholeword="mat" picname="mat" wholevoname="mat" label="a,t"/>
    <question wholeword="bat" picname="bat" wholevoname="bat"/>
  </questions>)";

// Uses the four shared questions unless a test passes its own inner XML. The attributes are pasted
// in unchanged, so they must already be quoted.
std::string activity(const std::string& attributes, const std::string& inner = kQuestions) {
  return "<activity " + attributes + ">" + inner + "</activity>";
}

class GamesLauncher : public lendora_test::NetworkFixture {
 protected:
  void SetUp() override {
    NetworkFixture::SetUp();
    made.clear();
    register_stand_ins();
    // Score uploads succeed by default; a test that needs a failure sets another answer
    // afterwards.
    server.answer_api("saveMobileGameScore.php", {Answer::text, "OK"});
    // Unpacks the sample pack into storage, so that the pictures and sounds named in the questions
    // are real files the launcher can load.
    auto archive =
        platform::zip::Archive::open_file(std::string(build_paths::sample_content) + "/packs/pack_k1u1.zip");
    ASSERT_TRUE(archive) << archive.error_text();
    for (size_t i = 0; i < archive->size(); ++i)
      if (!archive->entries()[i].is_dir) write(archive->entries()[i].name, *archive->read(i));
  }
  void TearDown() override {
    if (host) host->clear_intereactivity_function();
    launcher.reset();
    menu_2_v2_class::extra_makers.clear();
    made.clear();
    NetworkFixture::TearDown();
  }

  // The launcher over a game list of these activities, on a host where the book menu stands.
  void open(const std::vector<std::string>& list, int gameset, const std::string& scores = "") {
    // Earlier scores must be in the file and in the app before the launcher is built, because its
    // rows show them from the start.
    if (!scores.empty()) {
      write("xml/quiz_data.xml", "<lendora><books>" + scores + "</books></lendora>");
      app->user_quiz_xml_var = platform::xml::Document::load_file(root / "xml/quiz_data.xml").value();
    }
    std::string xml = "<lendora><book>";
    for (auto& a : list) xml += a;
    auto doc = platform::xml::Document::parse(xml + "</book></lendora>");
    ASSERT_TRUE(doc) << doc.error_text();
    auto holder = std::make_shared<lendora::container>();
    app->container_var = holder;
    holder->held_bk_var = platform::make_record({{"bookid", "101"}, {"booklevel", "01"}, {"bookunit", "1"}});
    holder->held_cat_var = platform::make_record({{"catlevel", "k"}});
    // Kept by the fixture because the launcher writes the turn of the sets back into "numset". Its
    // id equals the held book's bookid, which ties the two together.
    record = platform::make_record({{"id", "101"},
                                    {"gamexml", std::make_shared<platform::xml::Document>(*doc)},
                                    {"gameset", gameset},
                                    {"numset", 0},
                                    {"ur", (root / "pack_k1u1").string()}});
    holder->book_packs_array_var = platform::make_array({record});
    host = std::make_shared<lendora_test::ActivityHost>();
    app->add_child(host);
    // Built last, when the container, the held records and the pack record are all in place for
    // it.
    launcher = std::make_shared<menu_2_v2_class>();
    host->open(launcher);
  }
  // The overlay hides a moment after it stops; a tap before that lands on it.
  void tap_row(size_t i) {
    // Waits out an overlay left by an earlier game, then taps the middle of the row in stage
    // coordinates.
    runtime.advance(1000);
    auto r = launcher->row_items_var.at(i)->bounds_in(nullptr);
    stage->tap(r.x + r.width / 2, r.y + r.height / 2);
  }
  // Runs the tap's delays and the loading of the files.
  void load() {
    // 260 ms pass the tap's delays. The wait then ends when a game is made, and also when no
    // activity is chosen or clicks are free again, so that a tap which starts nothing does not
    // hang the test.
    runtime.advance(260);
    wait([&] { return !made.empty() || !launcher->chosen_activity() || app->clicks_allowed(); });
    runtime.drain();
  }
  std::string score_of(size_t row) {
    auto bg = lendora::ui_links::find_child(*launcher->row_items_var.at(row), "bg_var");
    return lendora::ui_links::find_as<platform::TextField>(*bg, "item_score_field_var")->text();
  }
  // Frame 2 is the score background of a row with a score, and frame 1 that of a row without one.
  int score_frame(size_t row) {
    return lendora::ui_links::find_as<platform::Clip>(*launcher->row_items_var.at(row), "score_bg_var")
        ->current_frame();
  }
  // The server keeps all the requests it received, so later calls to uploads() skip those counted
  // here.
  void forget_uploads() { upload_base = server.received_api("saveMobileGameScore.php").size(); }
  // Puts each upload on one line, as in "11 67" followed by its time, in the order received.
  std::vector<std::string> uploads() {
    std::vector<std::string> out;
    auto all = server.received_api("saveMobileGameScore.php");
    for (size_t i = upload_base; i < all.size(); ++i)
      if (auto& r = all[i]; true)
        out.push_back(r.field("gameID") + " " + r.field("percent") + " " + r.field("datetime"));
    return out;
  }
  std::string stored() { return exists("xml/quiz_data.xml") ? file("xml/quiz_data.xml") : ""; }

  size_t upload_base = 0;
  platform::RecordRef record;
  std::shared_ptr<lendora_test::ActivityHost> host;
  std::shared_ptr<menu_2_v2_class> launcher;
};

const std::string kBubble = "id=\"11\" author=\"RN\" tries=\"2\" randomQ=\"1\"";

TEST_F(GamesLauncher, RowsShowTheirFirstSetsPercentageAndTheNextRuleTurnsAcrossRows) {
  // Six activities in sets of three give two rows. The stored 80 belongs to id 11, the first set
  // of its row, and is shown; the 30 belongs to id 22, a second set, so the Snap row stays blank.
  open(
      {activity("name=\"Bubble Pop (1)\" type=\"1\" " + kBubble),
       activity("id=\"12\" name=\"Bubble Pop (2)\" author=\"RN\" type=\"2\""),
       activity("id=\"13\" name=\"Bubble Pop (3)\" author=\"RN\" type=\"3\""),
       activity("id=\"21\" name=\"Snap (1)\" author=\"ZV\" type=\"1\""),
       activity("id=\"22\" name=\"Snap (2)\" author=\"ZV\" type=\"2\""),
       activity("id=\"23\" name=\"Snap (3)\" author=\"ZV\" type=\"3\"")},
      3,
      R"x(<book id="11" percentage="80" updated="true" date="2024-03-01 10:00:00" name="Bubble Pop (1)"/><book id="22" percentage="30" updated="true" date="2024-03-01 10:00:00" name="Snap (2)"/>)x");
  ASSERT_EQ(2u, launcher->row_items_var.size());
  EXPECT_FALSE(launcher->scrolling());
  EXPECT_EQ("80%", score_of(0));
  EXPECT_EQ(2, score_frame(0));
  EXPECT_EQ("", score_of(1));  // a later set's score is not the row's
  EXPECT_EQ(1, score_frame(1));
  auto name = lendora::ui_links::find_as<platform::TextField>(*launcher->row_items_var[0], "item_name_field");
  EXPECT_EQ("Bubble Pop", name->text());
  auto tag = lendora::ui_links::find_as<platform::TextField>(*launcher->side_panel_var, "activity_tag_var");
  EXPECT_EQ("Games", tag->text());

  // Sets 1, 2, 0 in turn, across rows; "numset" keeps the turn for the next launcher.
  std::vector<std::string> played;
  // The turn belongs to the book and not to the row. From 0 it moves to 1 and plays Bubble Pop
  // (2), then to 2 for Snap (3), which is SNGManager2, then wraps to 0 for Bubble Pop (1).
  for (size_t row : {0u, 1u, 0u}) {
    tap_row(row);
    EXPECT_FALSE(app->clicks_allowed());
    load();
    ASSERT_FALSE(made.empty());
    played.push_back(made.back().class_name);
    // Closes the game without a score, so nothing but the turn carries over to the next tap.
    launcher->clear_intereactivity_function();
  }
  EXPECT_EQ((std::vector<std::string>{"BPGManager2", "SNGManager2", "BPGManager1"}), played);
  EXPECT_EQ(0, record->get("numset").number());
}

TEST_F(GamesLauncher, AQuizGameGetsItsArgumentsAndItsScoreIsSentStoredAndShown) {
  open({activity("name=\"Bubble Pop (1)\" type=\"1\" " + kBubble,
                 std::string(R"(<numOp>3</numOp>)") + kQuestions),
        activity("id=\"31\" name=\"The Minute Quiz\" author=\"RN\" type=\"1\" randomQ=\"0\"")},
       0);
  tap_row(0);
  load();
  ASSERT_EQ(1u, made.size());
  const auto& a = made[0].arguments;
  EXPECT_EQ("BPGManager1", made[0].class_name);
  // The tries and the random order come from the activity's attributes, the option count from its
  // numOp element.
  EXPECT_EQ(2, a.numTries);
  EXPECT_TRUE(a.randomize_question);
  EXPECT_EQ(3, a.numOp);
  ASSERT_EQ(4u, a.loaded_array->size());
  // This activity has no headings, so the game gets an empty array and not a null one.
  EXPECT_TRUE(a.header_array->empty());
  // Questions are found by their word and not by position, since this activity asks for a random
  // order.
  for (auto& v : *a.loaded_array) {
    auto r = v.record();
    EXPECT_TRUE(r->has("pic")) << r->text("word").value_or("");
    EXPECT_TRUE(r->has("vo"));
    if (r->text("word") == "cat") {
      // The extra sound comes from partvoname, which "cat" alone has.
      EXPECT_TRUE(r->has("l_vo"));
      EXPECT_EQ("c,at", r->text("word_split"));
      EXPECT_EQ("c|at", r->text("split"));
    }
    if (r->text("word") == "mat") {
      // A label with a comma, here "a,t", becomes an array of two phonics; a question without a
      // label gets no phonics key at all.
      EXPECT_EQ(2u, r->get("phonics").array()->size());
    }
    if (r->text("word") == "bat") {
      EXPECT_FALSE(r->has("phonics"));
    }
  }
  EXPECT_FALSE(app->clicks_allowed());  // Bubble Pop takes the overlay down itself
  ASSERT_TRUE(launcher->game_var);
  EXPECT_EQ(launcher.get(), launcher->game_var->parent_ptr());

  // 2 of 3: 67 is sent, stored as uploaded and shown.
  launcher->score_calculator_function(
      1, 1, 2, 3, [l = launcher.get()](const std::string& d) { l->process_score_function(d); });
  // 2 / 3 is 66.67 and rounds to 67. The file is waited for because the score is stored after the
  // service has answered, not in the call itself.
  ASSERT_TRUE(wait([&] { return stored().find("percentage=\"67\"") != std::string::npos; }));
  EXPECT_EQ((std::vector<std::string>{"11 67 2024-03-05 07:08:09"}), uploads());
  EXPECT_NE(std::string::npos, stored().find("updated=\"true\""));
  EXPECT_NE(std::string::npos, stored().find("level=\"1\""));
  EXPECT_EQ("67%", score_of(0));
  EXPECT_TRUE(launcher->game_var);
  // The game stays for exactly one second after its score: still there at 999 ms, gone at 1000.
  runtime.advance(999);
  EXPECT_TRUE(launcher->game_var);
  runtime.advance(1);
  EXPECT_FALSE(launcher->game_var);
  runtime.advance(500);
  EXPECT_TRUE(app->clicks_allowed());
}

TEST_F(GamesLauncher, QuizScoreCases) {
  struct Case {
    int q, tries;
    double achieved, max;
    std::string sent;  // "" nothing
  } cases[] = {
      {0, 2, 0, 3, ""}, {0, 0, 0, 3, "0"}, {2, 1, 2, 3, "67"}, {5, 0, 1, 6, "17"}, {0, 0, 0, 0, "0"}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.sent + " of " + std::to_string(c.q));
    forget_uploads();
    open({activity("name=\"Bubble Pop (1)\" type=\"1\" " + kBubble)}, 0);
    tap_row(0);
    load();
    ASSERT_TRUE(launcher->game_var);
    launcher->score_calculator_function(
        c.q, c.tries, c.achieved, c.max,
        [l = launcher.get()](const std::string& d) { l->process_score_function(d); });
    if (c.sent.empty()) {
      // Closed at once: no upload, no store.
      EXPECT_FALSE(launcher->game_var);
      EXPECT_TRUE(app->clicks_allowed());
      // Gives a wrongly sent upload time to arrive; checked at once, the empty list would prove
      // nothing.
      settle();
      EXPECT_TRUE(uploads().empty());
    } else {
      ASSERT_TRUE(
          wait([&] { return !uploads().empty() && stored().find("id=\"11\"") != std::string::npos; }));
      // Skips the three characters of "11 " and compares as many as the expected percentage has.
      EXPECT_EQ(c.sent, uploads()[0].substr(3, c.sent.size()));
      runtime.advance(1000);
      EXPECT_FALSE(launcher->game_var);
    }
    // Clears the file and the app's copy of the scores, so the next case cannot be met by what
    // this one stored.
    host->clear_intereactivity_function();
    if (exists("xml/quiz_data.xml")) storage.remove("xml/quiz_data.xml");
    app->user_quiz_xml_var.reset();
  }
}

TEST_F(GamesLauncher, AnArcadeGameIsAddedOnInitializedAndSendsTheIntegerOfItsPercentage) {
  const std::string heads =
      R"(<numOp>2</numOp><headings><group><label word="-at" voname="r_at" picname="cat"/><label word="x"/></group></headings>)";
  // The rows cover the arcade variants: a Snap with headings, a game whose title uses its tag, and
  // a Word Builder with headings.
  open({activity("id=\"41\" name=\"Snap (3)\" author=\"ZV\" type=\"3\"", heads + kQuestions),
        activity("id=\"42\" name=\"Vevire Vuvadu (2)\" author=\"ZV\" type=\"2\" tag=\"vowel\""),
        activity("id=\"43\" name=\"Word Builder\" author=\"ZV\" type=\"1\"", heads + kQuestions)},
       0);
  struct Case {
    size_t row;
    std::string message, sent;
  } cases[] = {{0, "66.666666667", "66"}, {1, "NaN", "0"}, {2, "0", "0"}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.message);
    forget_uploads();
    tap_row(c.row);
    load();
    ASSERT_FALSE(made.empty());
    const Seen& seen = made.back();
    EXPECT_FALSE(seen.on_display_at_init);
    ASSERT_TRUE(launcher->game_var);
    // The overlay comes down once an arcade game has reported that it is ready, unlike with Bubble
    // Pop, which leaves it up for the game to remove.
    EXPECT_TRUE(app->clicks_allowed());
    if (c.row == 0) {
      // Mini packs: one per label, the bucket cut to the option count.
      ASSERT_EQ(2u, seen.arguments.loaded_array->size());
      for (auto& p : *seen.arguments.loaded_array) {
        auto pack = p.record();
        // The two questions labelled "at" go to "-at", within the cap of numOp 2. The label "a,t"
        // is an array and does not match.
        EXPECT_LE(pack->get("word_list").array()->size(), 2u);
        // This label has a voname, so its pack also carries a sound for the phonics.
        if (pack->text("phonics") == "-at") {
          EXPECT_TRUE(pack->has("phonics_vo"));
        }
      }
    }
    if (c.row == 1) {
      EXPECT_EQ("Tilt left and right to land on the correct vowel for each picture.", seen.title);
    }
    if (c.row == 2) {
      // No mini packs without... a quiz: a Word Builder gets mini packs too, as its list has an option count.
      EXPECT_EQ(2u, seen.arguments.loaded_array->size());
    }
    std::dynamic_pointer_cast<StandInArcade>(launcher->game_var)->close(c.message);
    // The overlay returns while the score is being sent, so no row can be tapped before the game
    // has closed.
    EXPECT_FALSE(app->clicks_allowed());
    ASSERT_TRUE(wait([&] { return !uploads().empty(); }));
    EXPECT_EQ(c.sent, uploads()[0].substr(3, c.sent.size()));
    ASSERT_TRUE(wait(
        [&] { return stored().find("id=\"4" + std::to_string(c.row + 1) + "\"") != std::string::npos; }));
    runtime.advance(1000);
    EXPECT_FALSE(launcher->game_var);
    EXPECT_TRUE(app->clicks_allowed());
  }
}

TEST_F(GamesLauncher, RepliesOtherThanOkStoreTheScoreAsNotUploadedAndOkResendsTheUnsent) {
  open(
      {activity("name=\"Bubble Pop (1)\" type=\"1\" " + kBubble)}, 0,
      R"x(<book id="5" percentage="40" updated="false" date="2024-03-01 10:00:00" name="Old"/><book id="11" percentage="10" updated="false" date="2024-03-02 10:00:00" name="Bubble Pop (1)"/>)x");
  // A failed reply must not lose the score: it is stored with updated="false" and waits for a
  // later success.
  server.answer_api("saveMobileGameScore.php", {Answer::status, "", 500});
  tap_row(0);
  load();
  // 1 of 2 gives 50, which replaces the stored 10 of the same id instead of adding a second entry.
  launcher->score_calculator_function(
      1, 0, 1, 2, [l = launcher.get()](const std::string& d) { l->process_score_function(d); });
  ASSERT_TRUE(wait([&] { return stored().find("percentage=\"50\"") != std::string::npos; }));
  EXPECT_NE(std::string::npos, stored().find(R"(id="11" percentage="50" updated="false")"));
  runtime.advance(1000);
  EXPECT_FALSE(launcher->game_var);

  forget_uploads();
  server.answer_api("saveMobileGameScore.php", {Answer::text, "OK"});
  tap_row(0);
  load();
  // The first "OK" after the failure covers three scores: the new 100 and the unsent 50 and 40.
  // The old ones go out with the times they were stored with.
  launcher->score_calculator_function(
      1, 0, 2, 2, [l = launcher.get()](const std::string& d) { l->process_score_function(d); });
  ASSERT_TRUE(wait(
      [&] { return uploads().size() >= 3 && stored().find("percentage=\"100\"") != std::string::npos; }));
  auto sent = uploads();
  // The order in which the resends arrive is not part of the rule, so both sides are compared in
  // text order, where "11 100" comes before "11 50".
  std::sort(sent.begin(), sent.end());
  EXPECT_EQ((std::vector<std::string>{"11 100 2024-03-05 07:08:09", "11 50 2024-03-05 07:08:09",
                                      "5 40 2024-03-01 10:00:00"}),
            sent);
  EXPECT_NE(std::string::npos, stored().find(R"(id="11" percentage="100" updated="true")"));

  // The service's "OK" with a line break after it is still its "OK".
  runtime.advance(1000);
  server.answer_api("saveMobileGameScore.php", {Answer::text, "OK\r\n"});
  tap_row(0);
  load();
  launcher->score_calculator_function(
      1, 0, 1, 4, [l = launcher.get()](const std::string& d) { l->process_score_function(d); });
  ASSERT_TRUE(wait([&] { return stored().find("percentage=\"25\"") != std::string::npos; }));
  EXPECT_NE(std::string::npos, stored().find(R"(id="11" percentage="25" updated="true")"));
}

TEST_F(GamesLauncher, PercussionWithoutIdMissingFilesAndRefusedNames) {
  open(
      {activity("id=\"51\" name=\"Music Time\" author=\"KOBU\""),
       activity(
           "name=\"Bubble Pop (1)\" author=\"RN\" type=\"1\"",
           R"(<questions><question wholeword="cat" picname="nowhere" wholevoname="../cat"/><question wholeword="hat" picname="hat"/></questions>)"),
       activity("id=\"52\" name=\"Bubble Pop (9)\" author=\"RN\" type=\"9\"")},
      0);
  // Percussion: a 0 is neither sent nor stored, and the game still goes.
  tap_row(0);
  load();
  ASSERT_EQ(menu_2_v2_class::MUSIC_GAME, made.back().class_name);
  ASSERT_TRUE(launcher->game_var);
  // Percussion hands in its score through a method of its own, not through the quiz calculation.
  launcher->get_score_from_KOBU_function(0);
  runtime.advance(1000);
  EXPECT_FALSE(launcher->game_var);
  EXPECT_TRUE(app->clicks_allowed());

  // No id: nothing posted or stored, and the game is closed a second later.
  tap_row(1);
  load();
  ASSERT_TRUE(launcher->game_var);
  // The picture named for "cat" does not exist and its sound name is refused for its path. "hat"
  // names no sound at all. Both words still reach the game, with just the picture of "hat" set.
  auto words = made.back().arguments.loaded_array;
  ASSERT_EQ(2u, words->size());
  for (auto& v : *words) {
    auto r = v.record();
    EXPECT_FALSE(r->has("vo"));  // a refused name and a missing file leave their keys unset
    EXPECT_EQ(r->text("word") == "hat", r->has("pic"));
  }
  // The activity has no id to store a score under, so the calculated 50 is dropped, but the close
  // a second later must still happen.
  launcher->score_calculator_function(
      1, 0, 1, 2, [l = launcher.get()](const std::string& d) { l->process_score_function(d); });
  runtime.advance(1000);
  EXPECT_FALSE(launcher->game_var);
  EXPECT_TRUE(app->clicks_allowed());
  settle();
  EXPECT_TRUE(uploads().empty());
  EXPECT_EQ("", stored());

  // A type the table lacks: nothing starts and the overlay goes.
  size_t before = made.size();
  tap_row(2);
  load();
  // The count is compared because games from the earlier taps are still in the list. Type 9 gives
  // no class, so the loading ends without a new entry.
  EXPECT_EQ(before, made.size());
  EXPECT_FALSE(launcher->game_var);
  EXPECT_TRUE(app->clicks_allowed());
}

TEST_F(GamesLauncher, AScrollingListTakesAReleaseWithin3PxAsATapAndStartsNothingBetweenRows) {
  std::vector<std::string> list;
  for (int i = 1; i <= 9; ++i)
    list.push_back(activity("id=\"6" + std::to_string(i) + "\" name=\"Bubble Pop (" + std::to_string(i) +
                            ")\" author=\"RN\" type=\"1\""));
  open(list, 0);
  // Nine rows are more than the list can show. It then scrolls, and taps are told from drags by
  // how far the pointer has moved.
  ASSERT_TRUE(launcher->scrolling());
  auto r = launcher->row_items_var[1]->bounds_in(nullptr);
  double x = r.x + r.width / 2, y = r.y + r.height / 2;
  stage->pointer_down(x, y);
  // 4 px is a drag, so the overlay stays down and nothing has started after 300 ms, which is
  // longer than the tap's delay.
  stage->pointer_up(x, y + 4);
  EXPECT_TRUE(app->clicks_allowed());
  runtime.advance(300);
  EXPECT_TRUE(made.empty());

  stage->pointer_down(x, y);
  // 3 px is the largest move that still counts as a tap.
  stage->pointer_up(x, y + 3);
  EXPECT_FALSE(app->clicks_allowed());
  load();
  ASSERT_EQ(1u, made.size());
  // The row is found from the pointer's place: index 1 is the second activity, as each has its own
  // row here.
  EXPECT_EQ("Bubble Pop (2)", launcher->chosen_activity().attr("name"));
  launcher->clear_intereactivity_function();

  // Between two rows: nothing starts, the overlay goes.
  double gap = r.y + r.height + 2;
  // 2 px below the second row's bottom edge lies in the space before the third. It is a tap by
  // distance, but there is no row under it.
  stage->pointer_down(x, gap);
  stage->pointer_up(x, gap);
  EXPECT_TRUE(app->clicks_allowed());
  runtime.advance(300);
  EXPECT_EQ(1u, made.size());
}

TEST_F(GamesLauncher, BackClosesTheLauncherOnce) {
  open({activity("name=\"Bubble Pop (1)\" type=\"1\" " + kBubble)}, 0);
  auto back = lendora::ui_links::find_child(*launcher->side_panel_var, "btn_green_back_var");
  auto b = back->bounds_in(nullptr);
  stage->tap(b.x + b.width / 2, b.y + b.height / 2);
  // The host counts how often it is asked to close its activity, so a second call for one tap
  // would show as 2.
  EXPECT_EQ(1, host->cleared);
  EXPECT_FALSE(launcher->parent_ptr());
}

}  // namespace
