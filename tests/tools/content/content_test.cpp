/*
 * Checks the learning content made for the sample books in two ways. The SampleContent tests open
 * finished zips below one built folder and follow the names in their XML lists to the pictures,
 * voices and clips those names point to, and one of them also asks a running sample service for
 * its lists and downloads. The ContentBuilder tests call the builder's own functions on small
 * descriptions written in the test. Most of the archive checks go through read_zip and as_map,
 * which turn an archive into a map from entry name to bytes. The built folder is only read here;
 * tests that need to write use temporary folders.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <zip.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include <pugixml.hpp>

#include "build_paths.h"
#include "platform/assets/registry.h"
#include "platform/display/bitmap.h"
#include "tools/content/builder.h"
#include "tools/sample_service/service.h"

namespace lendora::tools {
namespace {

namespace fs = std::filesystem;

// Every entry of a zip by name, in archive order.
std::vector<std::pair<std::string, std::string>> read_zip(const fs::path& path) {
  // The result stays empty when the archive cannot be opened, so a missing pack shows up in the
  // caller as absent entries or as XML that fails to load, not as an error from here.
  std::vector<std::pair<std::string, std::string>> out;
  int err = 0;
  zip_t* z = zip_open(path.c_str(), ZIP_RDONLY, &err);
  if (!z) return out;
  for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i) {
    zip_stat_t st;
    zip_stat_index(z, i, 0, &st);
    std::string bytes(st.size, '\0');
    // Entries without bytes, such as the folder entries whose names end in "/", are not opened for
    // reading; they are still listed, with an empty string.
    if (st.size) {
      zip_file_t* f = zip_fopen_index(z, i, 0);
      zip_fread(f, bytes.data(), st.size);
      zip_fclose(f);
    }
    // The name belongs to the open archive, so it has to be copied into the pair before zip_close
    // runs.
    out.push_back({st.name, bytes});
  }
  zip_close(z);
  return out;
}

// Drops the archive order and allows lookup by name. Tests that care about order must use the
// vector instead. On the map, operator[] adds an empty entry for a name that is not there, so
// presence is tested with count, and a size has to be checked before such lookups.
std::map<std::string, std::string> as_map(const std::vector<std::pair<std::string, std::string>>& v) {
  return {v.begin(), v.end()};
}

// The drawing libraries keep caches for the life of the process; free them at its end.
class DrawingCaches : public ::testing::Environment {
 public:
  // GoogleTest calls this once after the last test has finished, when no test can still be
  // drawing.
  void TearDown() override { release_drawing_caches(); }
};
// The variable exists for its initializer, which registers the environment during static
// initialization, before main reaches RUN_ALL_TESTS. GoogleTest takes ownership of the object and
// deletes it, so it must not be deleted here.
const auto* const kDrawingCaches = ::testing::AddGlobalTestEnvironment(new DrawingCaches);

const fs::path kBuilt = build_paths::sample_content;

TEST(SampleContent, TheSortingGamesBySoundHaveTheirOwnWordsAndTheWordGamesPlainQuestions) {
  auto files = as_map(read_zip(kBuilt / "packs" / "pack_k1u2.zip"));
  pugi::xml_document games;
  // A pack that is missing gives an empty string here, and pugixml reports an empty text as a
  // failed load, so the test stops at this line and not at some later comparison.
  ASSERT_TRUE(games.load_string(files["pack_k1u2/activities_list.xml"].c_str()));
  auto activity = [&](const std::string& name) {
    for (auto a : games.document_element().child("book").children("activity"))
      if (name == a.attribute("name").value()) return a;
    // An empty node stands for "not found". Asking it for children or attributes is allowed and
    // gives empty results.
    return pugi::xml_node();
  };
  // Turns each question into "wholeword:label" so that a whole game can be compared as one list. A
  // missing label reads as an empty text, so an unlabelled cake would give "cake:", while the
  // labelled one gives "cake:a-e".
  auto questions = [](pugi::xml_node a) {
    std::vector<std::string> out;
    for (auto q : a.child("questions").children("question"))
      out.push_back(std::string(q.attribute("wholeword").value()) + ":" + q.attribute("label").value());
    return out;
  };
  for (const char* plain :
       {"Vorare Ruzado (1)", "Vorare Ruzado (2)", "Vorare Ruzado (3)", "Radovud Izidiv (1)"}) {
    auto a = activity(plain);
    // This has to come before the two checks for absent children: an activity that was not found
    // has no headings and no numOp either, and would pass them.
    ASSERT_TRUE(a) << plain;
    EXPECT_FALSE(a.child("headings")) << plain;
    EXPECT_FALSE(a.child("numOp")) << plain;
    EXPECT_FALSE(questions(a).empty()) << plain;
    // The book's six game words, with their pictures and voices.
    EXPECT_EQ(6u, questions(a).size()) << plain;
  }
  auto seesaw = activity("Vorare Ruzado (4)");
  EXPECT_FALSE(seesaw.child("headings"));
  // The order of the questions counts as well as their labels. The comparison also fails if the
  // activity is missing, since its list would then be empty.
  EXPECT_EQ((std::vector<std::string>{"cake:a-e", "sing:-ing", "stop:st-", "ship:sh(voiceless)",
                                      "bus:b(voiced)", "fan:f(voiceless)"}),
            questions(seesaw));
  auto packing = activity("Radovud Izidiv (2)");
  EXPECT_STREQ("2", packing.child_value("numOp"));
  std::vector<std::string> labels;
  // Joins the labels of one group with ";" so that the grouping itself is compared. Two labels in
  // the first group give "b(voiced);p(voiceless);" and the single one in the second gives "silent
  // k;".
  for (auto g : packing.child("headings").children("group")) {
    std::string group;
    for (auto l : g.children("label")) group += std::string(l.attribute("word").value()) + ";";
    labels.push_back(group);
  }
  EXPECT_EQ((std::vector<std::string>{"b(voiced);p(voiceless);", "silent k;"}), labels);
  EXPECT_EQ(6u, questions(packing).size());
  for (const char* word : {"cake", "knee", "knot", "fan"}) {
    EXPECT_TRUE(files.count(std::string("pack_k1u2/game_assets/pic/") + word + ".png")) << word;
    EXPECT_TRUE(files.count(std::string("pack_k1u2/game_assets/vo/") + word + ".mp3")) << word;
  }
  // This is the voice that the last heading of Snap (3) names, which the next test reads from the
  // same pack.
  EXPECT_TRUE(files.count("pack_k1u2/game_assets/snd/ph_k.mp3"));
}

// Word Builder and Snap on the six game words: type 2 with the words'
// phonemes (a split digraph's text where there is one), Snap's packs as the
// packing game's; a game may ask its own word in a game word's place.
TEST(SampleContent, WordBuilderAndSnapAskTheGameWordsWithTheirPhonemes) {
  // One opened pack: its entries and its parsed activity list. The nodes that activity returns are
  // handles into games, so they are valid only while this object lives.
  struct Read {
    std::map<std::string, std::string> files;
    pugi::xml_document games;
    pugi::xml_node activity(const std::string& name) {
      return games.document_element().child("book").find_child_by_attribute("activity", "name", name.c_str());
    }
    // Writes a question as its word, then ":" and the label, then a space and the splittings,
    // leaving out an attribute that is absent. Cake with label "c,a-e,k" and splittings "a-e"
    // becomes "cake:c,a-e,k a-e". A bare "dog" therefore proves that the question has neither
    // attribute.
    std::vector<std::string> questions(const std::string& name) {
      std::vector<std::string> out;
      for (auto q : activity(name).child("questions").children("question")) {
        std::string row = q.attribute("wholeword").value();
        if (q.attribute("label")) row += std::string(":") + q.attribute("label").value();
        if (q.attribute("splittings")) row += std::string(" ") + q.attribute("splittings").value();
        out.push_back(row);
      }
      return out;
    }
  };
  auto read = [](const std::string& folder) {
    // Kept behind a pointer because an xml_document cannot be copied, and so that nodes taken from
    // it stay valid when the result is handed to the caller.
    auto r = std::make_unique<Read>();
    r->files = as_map(read_zip(kBuilt / "packs" / (folder + ".zip")));
    // EXPECT and not ASSERT, because the ASSERT macros return without a value and cannot be used
    // in a lambda that returns one.
    EXPECT_TRUE(r->games.load_string(r->files[folder + "/activities_list.xml"].c_str())) << folder;
    return r;
  };
  auto dog = read("pack_k1u2");
  for (const char* name : {"Word Builder (1)", "Word Builder (2)", "Snap (1)", "Snap (2)"}) {
    EXPECT_FALSE(dog->activity(name).child("headings")) << name;
    EXPECT_FALSE(dog->activity(name).child("numOp")) << name;
  }
  EXPECT_EQ((std::vector<std::string>{"dog", "log", "frog", "sun", "ox", "bus"}), dog->questions("Snap (2)"));
  EXPECT_EQ(dog->questions("Snap (2)"), dog->questions("Word Builder (1)"));
  // Compared place by place with the list above, cake stands where log was, kite where sun was and
  // bone where bus was; dog, frog and ox keep their places. Only the three words with a split
  // digraph carry splittings.
  EXPECT_EQ((std::vector<std::string>{"dog:d,o,g", "cake:c,a-e,k a-e", "frog:f,r,o,g", "kite:k,i-e,t i-e",
                                      "ox:o,x", "bone:b,o-e,n o-e"}),
            dog->questions("Word Builder (2)"));
  // The replacement words are not among the six game words, so their pictures and voices must have
  // been added to the pack on their account.
  for (const char* word : {"cake", "kite", "bone"}) {
    EXPECT_TRUE(dog->files.count(std::string("pack_k1u2/game_assets/pic/") + word + ".png")) << word;
    EXPECT_TRUE(dog->files.count(std::string("pack_k1u2/game_assets/vo/") + word + ".mp3")) << word;
  }
  auto snap = dog->activity("Snap (3)");
  EXPECT_STREQ("2", snap.child_value("numOp"));
  EXPECT_EQ(dog->questions("Radovud Izidiv (2)"), dog->questions("Snap (3)"));
  // The last child of the headings is the last group, here the silent k, and its label names the
  // voice file without the folder or ".mp3".
  EXPECT_STREQ("ph_k", snap.child("headings").last_child().child("label").attribute("voname").value());

  auto apple = read("pack_k2u1");
  EXPECT_EQ((std::vector<std::string>{"apple", "egg", "fish", "caterpillar", "cup", "jam"}),
            apple->questions("Word Builder (1)"));
  // Bed takes the place caterpillar has in type 1. The parts are sounds and not letters: "a,pp,le"
  // has three parts for five letters.
  EXPECT_EQ((std::vector<std::string>{"apple:a,pp,le", "egg:e,gg", "fish:f,i,sh", "bed:b,e,d", "cup:c,u,p",
                                      "jam:j,a,m"}),
            apple->questions("Word Builder (2)"));
  EXPECT_TRUE(apple->files.count("pack_k2u1/game_assets/vo/caterpillar.mp3"));
  auto ship = read("pack_k2u2");
  EXPECT_EQ((std::vector<std::string>{"ship:sh,i,p", "shop:sh,o,p", "chip:ch,i,p", "tree:t,r,ee",
                                      "sheep:sh,ee,p", "chick:ch,i,ck"}),
            ship->questions("Word Builder (2)"));
  // A book without game words keeps its labelled questions and packs.
  auto tree = read("pack_k2u3");
  EXPECT_TRUE(tree->activity("Snap (1)").child("headings"));
  // A missing numOp reads as an empty text, so this passes both when the element is absent and
  // when it holds another number.
  EXPECT_STRNE("2", tree->activity("Snap (3)").child_value("numOp"));
  // Its plain-question game asks its labels' words, enough for the fewest it needs.
  EXPECT_FALSE(tree->activity("Radovud Izidiv (1)").child("headings"));
  // Here the label is the ending and the splittings cut the word in front of it with "|": tree
  // gives "ee" and "tr|ee". The eight words come in pairs that share an ending.
  EXPECT_EQ((std::vector<std::string>{"tree:ee tr|ee", "bee:ee b|ee", "frog:og fr|og", "dog:og d|og",
                                      "ship:ip sh|ip", "chip:ip ch|ip", "cat:at c|at", "hat:at h|at"}),
            tree->questions("Radovud Izidiv (1)"));
  // Every question needs three files: the picture and the voice of the whole word, and the voice
  // of the part, whose name is read from the question because it differs from the word.
  for (auto q : tree->activity("Radovud Izidiv (1)").child("questions").children("question")) {
    std::string word = q.attribute("wholeword").value();
    EXPECT_TRUE(tree->files.count("pack_k2u3/game_assets/pic/" + word + ".png")) << word;
    EXPECT_TRUE(tree->files.count("pack_k2u3/game_assets/vo/" + word + ".mp3")) << word;
    EXPECT_TRUE(tree->files.count(std::string("pack_k2u3/game_assets/vo/") +
                                  q.attribute("partvoname").value() + ".mp3"))
        << word;
  }
}

TEST(SampleContent, PackHoldsWhatTheReadersAndGamesRead) {
  auto entries = read_zip(kBuilt / "packs" / "pack_k1u1.zip");
  ASSERT_FALSE(entries.empty());
  // This needs the vector from read_zip, since a map would sort the names and lose the order in
  // the archive.
  EXPECT_EQ(entries.front().first, "pack_k1u1/");  // the pack's folder comes first
  auto files = as_map(entries);
  // Nothing may lie outside the pack's own folder and the KOBU folder of level 1, unit 1. The bare
  // parent folders "KOBU/" and "KOBU/l1/" are named separately because they are shorter than the
  // prefix.
  for (const auto& [name, _] : files)
    EXPECT_TRUE(name.starts_with("pack_k1u1/") || name.starts_with("KOBU/l1/u1/") || name == "KOBU/" ||
                name == "KOBU/l1/")
        << name;

  pugi::xml_document games;
  ASSERT_TRUE(games.load_string(files["pack_k1u1/activities_list.xml"].c_str()));
  std::set<std::string> names;
  for (auto a : games.document_element().child("book").children("activity")) {
    names.insert(a.attribute("name").value());
    for (auto q : a.child("questions").children("question")) {
      // The listening game's word type and the letter pairs have no pictures.
      std::string activity_name = a.attribute("name").value();
      // Only two activities may leave out the picture name. For any other, a missing name reads as
      // empty and the path becomes ".../pic/.png", so the lookup fails as it should. Where a name
      // is given, it is checked in those two activities too.
      if (q.attribute("picname") ||
          (activity_name != "Match The Sounds (1)" && activity_name != "It Takes Two (5)")) {
        EXPECT_TRUE(
            files.count(std::string("pack_k1u1/game_assets/pic/") + q.attribute("picname").value() + ".png"));
      }
      EXPECT_TRUE(files.count(std::string("pack_k1u1/game_assets/vo/") + q.attribute("wholevoname").value() +
                              ".mp3"));
      // A part voice is optional, but once named it must be in the pack.
      if (q.attribute("partvoname")) {
        EXPECT_TRUE(files.count(std::string("pack_k1u1/game_assets/vo/") + q.attribute("partvoname").value() +
                                ".mp3"));
      }
    }
    for (auto l : a.child("headings").child("group").children("label"))
      EXPECT_TRUE(
          files.count(std::string("pack_k1u1/game_assets/snd/") + l.attribute("voname").value() + ".mp3"));
  }
  for (const char* title :
       {"Bubble Pop (4)", "It Takes Two (5)", "Match The Sounds (2)", "Shutter Click (2)", "The Minute Quiz",
        "Shadow Match (2)", "Snap (3)", "Radovud Izidiv (2)", "Word Builder (2)", "Vevire Vuvadu (2)",
        "Dur Ide Dirirazivod (4)", "Vorare Ruzado (4)", "Music Time"})
    EXPECT_TRUE(names.count(title)) << title;

  pugi::xml_document reader;
  ASSERT_TRUE(reader.load_string(files["pack_k1u1/reader_data.xml"].c_str()));
  int words = 0;
  // The words are counted while their files are checked, because a loop over an empty list would
  // pass without checking anything.
  for (auto w : reader.document_element().child("readerSet").child("words").children("word")) {
    ++words;
    EXPECT_TRUE(files.count(std::string("pack_k1u1/reader_vo/") + w.attribute("sound").value() + ".mp3"));
    EXPECT_TRUE(
        files.count(std::string("pack_k1u1/game_assets/pic/") + w.attribute("picture").value() + ".png"));
  }
  EXPECT_EQ(words, 4);
  EXPECT_TRUE(files.count("pack_k1u1/reader_vo/p0.mp3"));

  pugi::xml_document songs;
  ASSERT_TRUE(songs.load_string(files["pack_k1u1/song_data.xml"].c_str()));
  // The text of the video element is the name of a folder below song_vid, and that folder must
  // hold a clip library.
  std::string clip = songs.document_element().child("video").text().get();
  EXPECT_TRUE(files.count("pack_k1u1/song_vid/" + clip + "/library.json")) << clip;

  pugi::xml_document beat;
  ASSERT_TRUE(beat.load_string(files["KOBU/l1/u1/1_1_1.xml"].c_str()));
  std::string lane = beat.document_element().find_child_by_attribute("list", "id", "2").text().get();
  EXPECT_NE(lane.find('1'), std::string::npos) << lane;
  // as_int gives 0 for a missing element or a text that is not a number, so "greater than 0" also
  // proves that the value is there.
  EXPECT_GT(beat.document_element().child("i").text().as_int(), 0);
  EXPECT_TRUE(files.count("KOBU/l1/u1/1_1_1_v.mp3"));
  EXPECT_TRUE(files.count("KOBU/l1/u1/1_1_1_m.mp3"));
  // Bytes 1 to 3 of a PNG file spell "PNG"; byte 0 is not a printable character and is skipped.
  EXPECT_EQ(files["pack_k1u1/game_assets/pic/cat.png"].substr(1, 3), "PNG");
  // The cast is needed where char is signed: the byte would otherwise be compared as -1 and not as
  // 255. A file that began with an ID3 tag would fail here, since its first byte is "I".
  EXPECT_EQ(static_cast<unsigned char>(files["pack_k1u1/game_assets/vo/cat.mp3"][0]), 0xFF);  // an MP3 frame

  // The Minute Quiz asks the book's six game words, without headings; their
  // pictures are shapes on a transparent background.
  auto quiz =
      games.document_element().child("book").find_child_by_attribute("activity", "name", "The Minute Quiz");
  ASSERT_TRUE(quiz);
  EXPECT_FALSE(quiz.child("headings"));
  std::vector<std::string> asked;
  for (auto q : quiz.child("questions").children("question")) {
    asked.push_back(q.attribute("wholeword").value());
    // Picture and voice are named by the word itself, so the three attributes must agree.
    EXPECT_STREQ(q.attribute("wholeword").value(), q.attribute("picname").value());
    EXPECT_STREQ(q.attribute("wholeword").value(), q.attribute("wholevoname").value());
    EXPECT_FALSE(q.attribute("label"));
  }
  EXPECT_EQ((std::vector<std::string>{"cat", "hat", "mat", "bat", "rat", "fan"}), asked);
  // So does Shutter Click's picture type, with three options.
  auto shutter =
      games.document_element().child("book").find_child_by_attribute("activity", "name", "Shutter Click (1)");
  ASSERT_TRUE(shutter);
  EXPECT_FALSE(shutter.child("headings"));
  EXPECT_STREQ("3", shutter.child("numOp").text().get());
  std::vector<std::string> shot;
  for (auto q : shutter.child("questions").children("question"))
    shot.push_back(q.attribute("wholeword").value());
  EXPECT_EQ(asked, shot);
  auto activity = [&](const char* name) {
    return games.document_element().child("book").find_child_by_attribute("activity", "name", name);
  };
  // Its phonics type labels each word with its onset, the first with its letters.
  std::vector<std::string> labels;
  for (auto q : activity("Shutter Click (2)").child("questions").children("question"))
    labels.push_back(q.attribute("label").value());
  EXPECT_EQ((std::vector<std::string>{"c,a,t", "h", "m", "b", "r", "f"}), labels);
  for (const char* name : {"Shadow Match (1)", "Shadow Match (2)"}) {
    std::vector<std::string> seen;
    // Compares the picture names with the words the quiz asked, which works because both are the
    // same text for these words.
    for (auto q : activity(name).child("questions").children("question"))
      seen.push_back(q.attribute("picname").value());
    EXPECT_EQ(asked, seen) << name;
  }
  // The listening game: this book's letters by name in type 2, the game
  // words with pictures and onsets in type 3.
  std::vector<std::string> heard;
  for (auto q : activity("Match The Sounds (1)").child("questions").children("question")) {
    heard.push_back(q.attribute("wholeword").value());
    EXPECT_FALSE(q.attribute("picname"));
    EXPECT_TRUE(
        files.count("pack_k1u1/game_assets/vo/" + std::string(q.attribute("wholevoname").value()) + ".mp3"));
  }
  EXPECT_EQ((std::vector<std::string>{"a", "b", "c", "d", "e", "f"}), heard);
  std::vector<std::string> parts;
  for (auto q : activity("Match The Sounds (2)").child("questions").children("question")) {
    EXPECT_TRUE(q.attribute("picname"));
    parts.push_back(q.attribute("partvoname").value());
    EXPECT_TRUE(files.count("pack_k1u1/game_assets/vo/" + parts.back() + ".mp3")) << parts.back();
  }
  // The part voice is "o_" and the onset, in the order of the game words: cat gives o_c and fan
  // gives o_f.
  EXPECT_EQ((std::vector<std::string>{"o_c", "o_h", "o_m", "o_b", "o_r", "o_f"}), parts);
  std::set<std::string> pictures;
  for (const auto& w : asked) {
    const std::string& png = files["pack_k1u1/game_assets/pic/" + w + ".png"];
    // The set keeps one copy of equal files, so two words sharing the same picture bytes would
    // leave fewer than six at the end.
    pictures.insert(png);
    auto image = platform::BitmapData::from_png_bytes(png);
    ASSERT_TRUE(image) << w;
    // The top eight bits of a pixel hold its alpha: 0 is fully transparent and 0xFF fully opaque.
    EXPECT_EQ(0u, (*image)->pixel(0, 0) >> 24) << w;  // a transparent corner
    int opaque = 0;
    // Looks at every eighth pixel in both directions, which is 32 by 32 or 1024 samples. More than
    // 100 of them, about a tenth, must be opaque, so a blank picture or a few stray dots fail.
    for (int y = 0; y < 256; y += 8)
      for (int x = 0; x < 256; x += 8) opaque += ((*image)->pixel(x, y) >> 24) == 0xFF;
    EXPECT_GT(opaque, 100) << w;
  }
  EXPECT_EQ(6u, pictures.size());  // a shape of its own per word

  // It Takes Two's letter type pairs a to f in every book that lists it,
  // each named by its voice, with or without letters of the book's own.
  for (const char* pack : {"pack_k1u1", "pack_k1u2", "pack_k1u3"}) {
    SCOPED_TRACE(pack);
    auto pack_files = as_map(read_zip(kBuilt / "packs" / (std::string(pack) + ".zip")));
    pugi::xml_document list;
    ASSERT_TRUE(list.load_string(pack_files[std::string(pack) + "/activities_list.xml"].c_str()));
    auto letters =
        list.document_element().child("book").find_child_by_attribute("activity", "name", "It Takes Two (5)");
    ASSERT_TRUE(letters);
    EXPECT_STREQ("7", letters.attribute("type").value());
    EXPECT_FALSE(letters.child("headings"));
    std::vector<std::string> paired;
    for (auto q : letters.child("questions").children("question")) {
      paired.push_back(q.attribute("wholeword").value());
      EXPECT_FALSE(q.attribute("picname"));
      EXPECT_FALSE(q.attribute("label"));
      std::string vo = std::string(pack) + "/game_assets/vo/" + q.attribute("wholevoname").value() + ".mp3";
      // The letter a must name the voice letter_a, and so on, whichever book the pack belongs to.
      EXPECT_EQ("letter_" + paired.back(), q.attribute("wholevoname").value());
      // Checked with count before the next line reads the first byte, since operator[] there would
      // create the entry it is looking for.
      ASSERT_TRUE(pack_files.count(vo)) << vo;
      EXPECT_EQ(0xFF, static_cast<unsigned char>(pack_files[vo][0])) << vo;
    }
    EXPECT_EQ((std::vector<std::string>{"a", "b", "c", "d", "e", "f"}), paired);
  }

  // A unit without percussion has no KOBU folder.
  for (const auto& [name, _] : read_zip(kBuilt / "packs" / "pack_k1u2.zip"))
    EXPECT_FALSE(name.starts_with("KOBU"));
}

TEST(SampleContent, ClipLibrariesOfAPackLoadAsAssetLibraries) {
  // Unpack every library.json with its files, then load each folder.
  fs::path root = fs::path(testing::TempDir()) / "pack_clips";
  // Files left by an earlier run in the same place could add folders and hide a library that is
  // missing from the pack.
  fs::remove_all(root);
  std::set<fs::path> folders;
  for (const auto& [name, bytes] : read_zip(kBuilt / "packs" / "pack_k1u1.zip")) {
    // Folder entries hold no data, and the folders needed are made from the paths of the files.
    if (name.ends_with("/")) continue;
    fs::path p = root / name;
    fs::create_directories(p.parent_path());
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // any library is loaded from the folder.
    std::ofstream(p, std::ios::binary) << bytes;
    if (p.filename() == "library.json") folders.insert(p.parent_path());
  }
  ASSERT_GE(folders.size(), 2u);  // the song clip and the lyrics clip
  // One registry takes all the libraries, as the sound asked for at the end may come from any of
  // them.
  platform::assets::Registry registry;
  for (const auto& folder : folders) {
    auto loaded = registry.load_library(folder.string());
    EXPECT_TRUE(loaded) << loaded.error_text();
    // The folder's own name must be the name of a clip class in its library. The song data rests
    // on the same rule when it names a clip by its folder.
    std::string cls = folder.filename().string();
    auto clip = registry.create_clip(cls);
    ASSERT_TRUE(clip) << cls;
    EXPECT_GT(clip->total_frames(), 1);
  }
  // Sounds are found by name alone, without saying which folder they were loaded from.
  EXPECT_TRUE(registry.sound_path("k1u1_song_sound"));
}

TEST(SampleContent, SpeechUnitsMatchTheServiceListsAndDownloads) {
  std::string error;
  auto svc = SampleService::start({}, &error);
  ASSERT_TRUE(svc) << error;
  httplib::Client client("127.0.0.1", svc->port());
  // The form sent with both list requests. The answers are compared further down with the built
  // folder speech/1_1.
  httplib::Params f{{"userID", "ana"},         {"uid", "7"},      {"userType", "k"},
                    {"teacherOrStudent", "s"}, {"bookID", "101"}, {"activityid", "1"}};
  auto words = client.Post((std::string(kApiPath) + "getSpeechWords.php").c_str(), f);
  auto sentences = client.Post((std::string(kApiPath) + "getSpeechSentences.php").c_str(), f);
  ASSERT_TRUE(words && sentences);
  pugi::xml_document wd, sd;
  ASSERT_TRUE(wd.load_string(words->body.c_str()) && sd.load_string(sentences->body.c_str()));

  std::string zip_url = wd.document_element().child("zipfile").text().get();
  std::string prefix = wd.document_element().child("gramFile").text().get();
  ASSERT_TRUE(zip_url.starts_with(svc->base_url()));
  // The link in the answer is absolute, while the client wants a path, so the service's base
  // address is cut off and the rest put behind "/". The check above makes sure there is such a
  // base to cut.
  auto zip = client.Get(("/" + zip_url.substr(svc->base_url().size())).c_str());
  ASSERT_TRUE(zip);
  ASSERT_EQ(zip->status, 200);
  auto word_files = as_map(read_zip(kBuilt / "speech" / "1_1" / (prefix + "words.zip")));
  // Each word accounts for two entries, a .gram and an .mp3. The size is taken before the loop
  // because the lookup of a .gram by operator[] would add a missing one.
  EXPECT_EQ(word_files.size(), 8u);
  for (auto n : wd.document_element().child("words").children("node")) {
    std::string w = n.text().get();
    // The grammar's text is rebuilt with the builder's own function and must match byte for byte,
    // including the name inside it, which is the file name without ".gram".
    EXPECT_EQ(word_files[prefix + w + ".gram"], jsgf_grammar(prefix + w, w));
    EXPECT_TRUE(word_files.count(prefix + w + ".mp3")) << w;
  }

  std::string ext = sd.document_element().child("extFile").text().get();
  // Takes what follows the last "/" as the common name of the sentence files: a link ending in
  // "/k1u2_s" gives "k1u2_s". The link itself has no ".zip", so it is added for the download.
  std::string sprefix = ext.substr(ext.rfind('/') + 1);
  auto sz = client.Get(("/" + ext.substr(svc->base_url().size()) + ".zip").c_str());
  ASSERT_TRUE(sz);
  EXPECT_EQ(sz->status, 200);
  auto sentence_files = as_map(read_zip(kBuilt / "speech" / "1_1" / (sprefix + ".zip")));
  std::string dict = sentence_files[sprefix + ".dict"];
  for (auto n : sd.document_element().child("sentences").children("node")) {
    std::string s = n.text().get();
    // A sentence's voice is named by the MD5 of its text exactly as the list gives it, so a change
    // of one space or letter in the list needs a new file.
    EXPECT_TRUE(sentence_files.count(md5_hex(s) + ".mp3")) << s;
    std::istringstream in(s);
    // Words are split at white space only and looked up as they stand, so this fits a unit whose
    // sentences are plain lower-case words.
    for (std::string w; in >> w;) EXPECT_NE(dict.find(w + " "), std::string::npos) << w;
  }
  // An ARPA language model opens with this header line.
  EXPECT_TRUE(sentence_files[sprefix + ".lm"].starts_with("\\data\\"));

  auto logo = client.Get("/logos/sunny_hill.png");
  ASSERT_TRUE(logo);
  EXPECT_EQ(logo->status, 200);
}

TEST(SampleContent, SentencesWrittenAsABookWritesThemAreHeardAsPlainWords) {
  // Capitals are lowered, the comma and the full stop go, and the lone dash gives no word at all:
  // nine written pieces become eight words.
  EXPECT_EQ(spoken_words("Look, the frog - it is in the sun."),
            (std::vector<std::string>{"look", "the", "frog", "it", "is", "in", "the", "sun"}));
  // Book 102's unit: its model and dictionary know only the plain words, and
  // its voices are named by the text as the list gives it.
  auto files = as_map(read_zip(kBuilt / "speech" / "1_2" / "k1u2_s.zip"));
  std::string lm = files["k1u2_s.lm"];
  EXPECT_NE(lm.find(" look "), std::string::npos);
  // The dash is looked for with a space on both sides because the model's log probabilities have
  // minus signs of their own. The dictionary has no such numbers, so below a bare "-" is enough.
  for (const char* bad : {"Look", "log.", " - ", "look,"}) EXPECT_EQ(lm.find(bad), std::string::npos) << bad;
  std::string dict = files["k1u2_s.dict"];
  // The line break in front ties the word to the start of an entry, so a longer word ending in
  // "look" does not count.
  EXPECT_NE(dict.find("\nlook "), std::string::npos);
  EXPECT_EQ(dict.find("-"), std::string::npos);
  EXPECT_TRUE(files.count(md5_hex("The dog sat on a log.") + ".mp3"));
  EXPECT_TRUE(files.count(md5_hex("Look, the frog - it is in the sun.") + ".mp3"));
}

TEST(SampleContent, OnePackAlsoComesInThreePartsAndTheInstallGetsTheUnitLists) {
  std::map<std::string, std::string> parts;
  for (int i = 0; i < 3; ++i) {
    auto entries = read_zip(kBuilt / "packs" / ("pack_k2u2_" + std::to_string(i) + ".zip"));
    EXPECT_FALSE(entries.empty()) << i;
    // emplace refuses a name that is already in the map, so an entry that occurs in two parts, or
    // twice in one, fails here. The comparison after the loop then shows that the parts together
    // hold the same names and bytes as the whole pack.
    for (auto& [name, bytes] : entries) EXPECT_TRUE(parts.emplace(name, bytes).second) << name;
  }
  EXPECT_EQ(as_map(read_zip(kBuilt / "packs" / "pack_k2u2.zip")), parts);
  pugi::xml_document app0, app1;
  ASSERT_TRUE(app0.load_file((fs::path(build_paths::install) / "SR/app0/SRList.xml").c_str()));
  ASSERT_TRUE(app1.load_file((fs::path(build_paths::install) / "SR/app1/SRList.xml").c_str()));
  // Lists are found by level and unit, "1_2" here, and the prefix "k1u2_" is the start of the
  // names of that unit's speech files.
  auto words = app0.child("list").find_child_by_attribute("wordList", "unitName", "1_2");
  EXPECT_STREQ("k1u2_", words.attribute("prefileName").value());
  EXPECT_STREQ("1", words.attribute("version").value());
  EXPECT_STREQ("dog", words.child("word").text().get());
  auto sentence = app0.child("list").child("sentenceList").child("sentence");
  // pugixml keeps a CDATA section as a node of its own type, so the check can tell it from
  // ordinary text with the same content.
  EXPECT_EQ(pugi::node_cdata, sentence.first_child().type());
  EXPECT_STREQ("The dog sat on a log.", sentence.first_child().value());
  EXPECT_TRUE(app1.child("list"));
  // The list element must be present but empty. White space alone between its tags would still
  // count as empty, as pugixml drops it by default.
  EXPECT_FALSE(app1.child("list").first_child());
}

TEST(ContentBuilder, SameDescriptionSameBytes) {
  const char* description =
      R"({"books": [{"id": 301, "level": 3, "unit": 1, "title": "Sun", "percussion": true,
      "reader": "phonics", "words": [{"id": 3011, "text": "sun"}], "sentences": [{"id": 7011, "text": "the sun"}]}],
      "logos": [{"file": "x.png", "text": "X"}]})";
  std::string error;
  auto cat = parse_catalogue(description, &error);
  ASSERT_TRUE(cat) << error;
  // The process number keeps test processes that run at the same time out of each other's folders.
  fs::path base = fs::temp_directory_path() / ("lendora_content_" + std::to_string(::getpid()));
  std::map<std::string, std::string> runs[2];
  for (int i = 0; i < 2; ++i) {
    fs::path out = base / std::to_string(i);
    // The count of files below is exact, so nothing may be left in the folder from before.
    fs::remove_all(out);
    BuildOptions options;
    options.out_dir = out.string();
    ASSERT_TRUE(build_content(*cat, options, &error)) << error;
    for (const auto& e : fs::recursive_directory_iterator(out)) {
      if (!e.is_regular_file()) continue;
      std::ifstream in(e.path(), std::ios::binary);
      std::stringstream ss;
      ss << in.rdbuf();
      // Paths are stored relative to the run's own folder, otherwise the keys would differ by "0"
      // and "1" and the two maps could never be equal.
      runs[i][fs::relative(e.path(), out).string()] = ss.str();
    }
  }
  EXPECT_EQ(runs[0].size(), 4u);  // pack, two speech zips, logo, and no work files left over
  // Compares names and contents together. Anything that changes between runs, such as a time stamp
  // inside a zip or an unordered walk over the entries, would make this fail.
  EXPECT_EQ(runs[0], runs[1]);
  auto files = as_map(read_zip(base / "0" / "packs" / "pack_k3u1.zip"));
  pugi::xml_document reader;
  ASSERT_TRUE(reader.load_string(files["pack_k3u1/reader_data.xml"].c_str()));
  auto story = reader.document_element().find_child_by_attribute("page", "type", "STORY");
  ASSERT_TRUE(story);
  for (auto w : story.child("sentence").children("word"))
    if (std::string(w.attribute("type").value()) != "puncu") {
      EXPECT_TRUE(files.count(std::string("pack_k3u1/reader_vo/") + w.attribute("vo").value() + ".mp3"));
    }
  // A failed ASSERT above leaves the test before this line, and the output of both runs then stays
  // on disk.
  fs::remove_all(base);
}

TEST(ContentBuilder, DescriptionRules) {
  struct Row {
    const char* json;
    bool ok;
  };
  // The first row is accepted, and most of the others change one thing in it: a word with a path
  // in it, a capital letter, a sentence with the id of a word, two books with one id, unit 0, a
  // path in a game word. The last two have the wrong type for books and no JSON at all.
  const Row rows[] = {
      {R"({"books": [{"id": 1, "level": 1, "unit": 1, "title": "A", "words": [{"id": 5, "text": "cat"}]}]})",
       true},
      {R"({"books": [{"id": 1, "level": 1, "unit": 1, "title": "A", "words": [{"id": 5, "text": "../x"}]}]})",
       false},
      {R"({"books": [{"id": 1, "level": 1, "unit": 1, "title": "A", "words": [{"id": 5, "text": "Cat"}]}]})",
       false},
      {R"({"books": [{"id": 1, "level": 1, "unit": 1, "title": "A", "words": [{"id": 5, "text": "cat"}],
           "sentences": [{"id": 5, "text": "a cat"}]}]})",
       false},
      {R"({"books": [{"id": 1, "level": 1, "unit": 1, "title": "A"}, {"id": 1, "level": 1, "unit": 2, "title": "B"}]})",
       false},
      {R"({"books": [{"id": 1, "level": 1, "unit": 0, "title": "A"}]})", false},
      {R"({"books": [], "logos": [{"file": "../a.png", "text": "A"}]})", false},
      {R"({"books": [{"id": 1, "level": 1, "unit": 1, "title": "A", "game_words": ["cat", "../x"]}]})",
       false},
      {R"({"books": 3})", false},
      {"not json", false},
  };
  for (const auto& r : rows) {
    std::string error;
    // Only acceptance is compared; the error text is printed to help with a failing row and is not
    // checked.
    EXPECT_EQ(parse_catalogue(r.json, &error).has_value(), r.ok) << r.json << " " << error;
  }
}

TEST(ContentBuilder, ABookCanPutOneGameSecondInItsList) {
  std::string error;
  auto c = parse_catalogue(
      R"({"books": [{"id": 7, "level": 1, "unit": 1, "title": "A", "second_game": "The Minute Quiz", "percussion": true},
                    {"id": 8, "level": 1, "unit": 2, "title": "B"}]})",
      &error);
  ASSERT_TRUE(c) << error;
  auto moved = games_of(c->books[0]), plain = games_of(c->books[1]);
  // The first book has percussion and the second does not, which adds one game, Music Time, at the
  // end of its list.
  ASSERT_EQ(moved.size(), plain.size() + 1);
  EXPECT_EQ(plain[0].name, moved[0].name);
  EXPECT_EQ("The Minute Quiz", moved[1].name);
  EXPECT_EQ("Music Time", moved.back().name);
  for (size_t i = 0; i < moved.size(); ++i) {
    // A game's id is the book's id times 100 plus its place counted from 1, so book 7 starts at
    // 701. The id follows the final place: The Minute Quiz, moved to second, gets 702, and the
    // games it passed each get a number one higher.
    EXPECT_EQ(700 + static_cast<int>(i) + 1, moved[i].id);
    // The second list is one game shorter, so for the last index the expected number is compared
    // with itself.
    EXPECT_EQ(800 + static_cast<int>(i) + 1, i < plain.size() ? plain[i].id : 800 + static_cast<int>(i) + 1);
  }
  // Every other game keeps its place relative to the rest.
  std::vector<std::string> rest, all;
  // Leaves out the last game, Music Time, which the second book does not have. Adding to i avoids
  // subtracting from an unsigned size.
  for (size_t i = 0; i + 1 < moved.size(); ++i)
    if (moved[i].name != "The Minute Quiz") rest.push_back(moved[i].name);
  for (const auto& g : plain)
    if (g.name != "The Minute Quiz") all.push_back(g.name);
  EXPECT_EQ(all, rest);
}

TEST(ContentBuilder, LanguageModelAndDigest) {
  std::string lm = arpa_model({{1, "the cat sat"}, {2, "the dog"}});
  // The six single entries are the, cat, sat, dog and the two sentence marks. The six pairs are
  // "<s> the", "the cat", "cat sat", "sat </s>", "the dog" and "dog </s>"; "<s> the" occurs in
  // both sentences but is one entry.
  EXPECT_NE(lm.find("ngram 1=6\nngram 2=6\n"), std::string::npos) << lm;
  // The start mark is never predicted by the model, and -99 is the usual ARPA way to write the
  // logarithm of zero.
  EXPECT_NE(lm.find("-99.0000 <s>"), std::string::npos);
  // One of two followers is a probability of 1/2, and its base 10 logarithm is -0.3010. In the
  // next check both sentences start with "the", so the probability is 1 and the logarithm 0.
  EXPECT_NE(lm.find("-0.3010 the cat\n"), std::string::npos);  // "the" is followed by cat or dog
  EXPECT_NE(lm.find("0.0000 <s> the\n"), std::string::npos);
  // The names of the sentence voices are made with this digest, so a different result would no
  // longer match the names of files already built.
  EXPECT_EQ(md5_hex("the cat sat on the mat"), "03b8b4cdda05e6fef0ffd0c154ff8d65");
}

TEST(SampleContent, BubblePopSpellsTheGameWordsAndBuildsThemFromHeadingsInType4) {
  auto files = as_map(read_zip(kBuilt / "packs" / "pack_k1u2.zip"));
  pugi::xml_document games;
  ASSERT_TRUE(games.load_string(files["pack_k1u2/activities_list.xml"].c_str()));
  auto activity = [&](const char* name) {
    return games.document_element().child("book").find_child_by_attribute("activity", "name", name);
  };
  auto vo = [&](const std::string& name) { return files.count("pack_k1u2/game_assets/vo/" + name + ".mp3"); };
  // Letter by letter, "red bus" in the place of "ox", each word spelt and said.
  for (const char* name : {"Bubble Pop (1)", "Bubble Pop (2)", "Bubble Pop (3)"}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(activity(name));
    EXPECT_FALSE(activity(name).child("headings"));
    std::vector<std::string> splits;
    for (auto q : activity(name).child("questions").children("question")) {
      // The parts are joined with commas, and the space between two words is a part of its own,
      // which is why "red bus" reads "r,e,d, ,b,u,s".
      splits.push_back(q.attribute("splitword").value());
      EXPECT_TRUE(vo(q.attribute("partvoname").value())) << q.attribute("partvoname").value();
      EXPECT_TRUE(vo(q.attribute("wholevoname").value()));
      EXPECT_TRUE(
          files.count(std::string("pack_k1u2/game_assets/pic/") + q.attribute("picname").value() + ".png"));
    }
    EXPECT_EQ((std::vector<std::string>{"d,o,g", "l,o,g", "f,r,o,g", "s,u,n", "r,e,d, ,b,u,s", "b,u,s"}),
              splits);
  }
  // The spelling voice is "s_" and the word, with its space turned into an underscore. The
  // conversion to std::string matters: two char pointers would be compared by address and not by
  // text.
  EXPECT_EQ("s_red_bus", std::string(activity("Bubble Pop (1)")
                                         .child("questions")
                                         .find_child_by_attribute("question", "wholeword", "red bus")
                                         .attribute("partvoname")
                                         .value()));
  // Onsets, then rimes made up to five, each label voiced by its own file;
  // the words not starting with a vowel, none with a label.
  auto four = activity("Bubble Pop (4)");
  std::vector<std::vector<std::string>> groups;
  for (auto g : four.child("headings").children("group")) {
    groups.emplace_back();
    for (auto l : g.children("label")) {
      groups.back().push_back(l.attribute("word").value());
      EXPECT_STREQ(l.attribute("word").value(), l.attribute("voname").value());
      EXPECT_TRUE(
          files.count(std::string("pack_k1u2/game_assets/snd/") + l.attribute("voname").value() + ".mp3"));
    }
  }
  // Dog, log and frog share one rime, so the words give only og, un and us; at and ip fill the
  // group up to five.
  EXPECT_EQ(
      (std::vector<std::vector<std::string>>{{"d", "l", "fr", "s", "b"}, {"og", "un", "us", "at", "ip"}}),
      groups);
  std::vector<std::string> splits;
  for (auto q : four.child("questions").children("question")) {
    splits.push_back(q.attribute("splitword").value());
    EXPECT_FALSE(q.attribute("label"));
  }
  // Ox starts with a vowel and has no onset to split off, so five questions are left, each cut in
  // two: frog becomes "fr,og".
  EXPECT_EQ((std::vector<std::string>{"d,og", "l,og", "fr,og", "s,un", "b,us"}), splits);
}

}  // namespace
}  // namespace lendora::tools
