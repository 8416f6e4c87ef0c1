// The word screen's rules: the passes, where Next goes, the list rebuilt
// in the speech manager's order, and judging a try.
#include "app/say_preschool_package/words_speech_class.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/misc_package/statics.h"
#include "app/sr_manager_package/SRGlobal.h"
#include "platform/core/runtime.h"

namespace {

using lendora::SRGlobal;
using lendora::statics;
using lendora::words_speech_class;

const std::string& DONE = statics::SPEECH_DONE_COMPLETE;
const std::string& TODO = statics::SPEECH_DONE_INCOMPLETE;
const std::string& RETRY = statics::SPEECH_DONE_RETRY;
// A marker of these tests only: it stands for a record that has no pass state at all, and is not
// itself stored in a list.
const std::string UNSET = "unset";

// A word screen whose unit is sorted as the speech manager sorts it
// (untried by text, failed by text, then right at the third, second and
// first try), from the scores the screen stored.
class Words : public words_speech_class {
 public:
  // The order of the last three steps matters. Sorting reads stored_, so that is set first, and
  // the questioning starts at place 0 of a list that must already be built. Ids count up from 1 in
  // the order given, not in the sorted order.
  explicit Words(const std::vector<std::string>& words) : words_speech_class("/nowhere") {
    auto list = std::make_shared<platform::Array>();
    int id = 1;
    for (const auto& w : words)
      list->push_back(platform::make_record({{SRGlobal::OBJ_CONTENT_PROPERTY_NAME, w},
                                             {SRGlobal::OBJ_ID_PROPERTY_NAME, std::to_string(id++)},
                                             {SRGlobal::OBJ_SCORE_PROPERTY_NAME, "0"}}));
    stored_ = list;
    rebuild_listing_function(sorted_word_list());
    init_questioning_function(0);
  }
  // One judged try on the word shown.
  void answer(const std::string& text) {
    // The try is counted before it is judged, because a right answer's score is the number of its
    // try.
    ++current_num_of_tries_var;
    check_answer_function(text);
  }
  void fail_three_times() {
    for (int i = 0; i < 3; ++i) answer("^");
  }
  void next() { on_click_function("btn_next_var"); }
  void open_card() { call_score_list_function(statics::SPEECH_NAVI_CLOSE, true); }
  std::string shown() const { return word(current_item_index_var); }
  std::string word(int i) const {
    return list_var->at(static_cast<size_t>(i)).record()->get(statics::SPEECH_LIST_CONTENT).text();
  }
  std::string order() const {
    std::string out;
    for (size_t i = 0; i < list_var->size(); ++i) out += (i ? " " : "") + word(static_cast<int>(i));
    return out;
  }
  // Two cases without a state are kept apart: UNSET for a word listed without a pass state, and
  // "absent" for a word not in the list.
  std::string state(const std::string& w) const {
    for (auto& v : *list_var)
      if (v.record()->get(statics::SPEECH_LIST_CONTENT).text() == w)
        return v.record()->has(statics::SPEECH_LIST_DONE) ? v.record()->get(statics::SPEECH_LIST_DONE).text()
                                                          : UNSET;
    return "absent";
  }
  // -1 marks a word that is not listed, since 0 is already the score of an untried one.
  int score(const std::string& w) const {
    for (auto& v : *list_var)
      if (v.record()->get(statics::SPEECH_LIST_CONTENT).text() == w)
        return static_cast<int>(platform::to_number(v.record()->get(statics::SPEECH_LIST_SCORE).text()));
    return -1;
  }

 protected:
  // Scores are first copied from the shown list back into stored_, matched by id because the two
  // lists differ in order. The first call comes from the constructor, when there may be no list
  // yet, hence the check.
  platform::ArrayRef sorted_word_list() override {
    // The scores stored so far.
    if (list_var)
      for (auto& v : *list_var)
        for (auto& s : *stored_)
          if (s.record()->get(SRGlobal::OBJ_ID_PROPERTY_NAME).text() ==
              v.record()->get(statics::SPEECH_LIST_ID).text())
            s.record()->set(SRGlobal::OBJ_SCORE_PROPERTY_NAME,
                            v.record()->get(statics::SPEECH_LIST_SCORE).text());
    // Scores 0, 4, 3, 2, 1 become ranks 0, 1, 2, 3, 4: untried first, then failed, then right
    // words from the third try down to the first.
    auto rank = [](int score) { return score == 0 ? 0 : score == 4 ? 1 : 5 - score; };
    // The sort moves the entries of a copy, so stored_ keeps the order the words were given in.
    auto sorted = std::make_shared<platform::Array>(*stored_);
    std::stable_sort(sorted->begin(), sorted->end(), [&](const platform::Value& a, const platform::Value& b) {
      int sa =
          static_cast<int>(platform::to_number(a.record()->get(SRGlobal::OBJ_SCORE_PROPERTY_NAME).text()));
      int sb =
          static_cast<int>(platform::to_number(b.record()->get(SRGlobal::OBJ_SCORE_PROPERTY_NAME).text()));
      // Text decides only between equal ranks. Comparing it sooner would break the grouping by
      // score.
      if (rank(sa) != rank(sb)) return rank(sa) < rank(sb);
      return a.record()->get(SRGlobal::OBJ_CONTENT_PROPERTY_NAME).text() <
             b.record()->get(SRGlobal::OBJ_CONTENT_PROPERTY_NAME).text();
    });
    return sorted;
  }

 private:
  platform::ArrayRef stored_;
};

platform::Array states(const std::vector<std::string>& list) {
  platform::Array out;
  for (const auto& s : list) {
    auto r = platform::make_record();
    // UNSET leaves the field out instead of storing the marker, so the rule under test meets a
    // record that lacks it.
    if (s != UNSET) r->set(statics::SPEECH_LIST_DONE, s);
    out.push_back(r);
  }
  return out;
}

// n is the number of words not yet right, which stand at the front of the list, and position is an
// index from 0. In the third row places 0 and 1 wait for a retry, so the first word still to ask
// is at 2.
TEST(WordsNext, TheRuleOverPassStates) {
  struct Case {
    std::vector<std::string> list;
    int n, position;
    bool renew;
  } cases[] = {
      {{TODO, TODO, TODO, DONE}, 3, 0, false},
      {{DONE, UNSET, TODO, DONE}, 3, 1, true},  // unset counts as still to ask
      {{RETRY, RETRY, TODO, TODO, DONE}, 4, 2, true},
      {{RETRY, TODO, TODO, TODO, TODO}, 5, 1, false},
      {{RETRY, RETRY, RETRY, RETRY, DONE}, 4, 1, false},  // the second, and no new pass
      {{RETRY, RETRY, DONE}, 2, 1, true},
      {{RETRY, DONE, DONE}, 1, 0, true},  // the one word left is asked again, never a right one
      {{DONE, DONE}, 0, 0, true},
  };
  for (const auto& c : cases) {
    // The choice is made from the states and n alone, so no screen is needed.
    auto choice = words_speech_class::next_choice(states(c.list), c.n);
    EXPECT_EQ(c.position, choice.position) << "n " << c.n << " first " << c.list[0];
    EXPECT_EQ(c.renew, choice.renew) << "n " << c.n << " first " << c.list[0];
  }
}

class WordsPractice : public ::testing::Test {
 protected:
  // As a fixture member the runtime is made before the screens in a test body and outlives them.
  platform::Runtime runtime;
};

TEST_F(WordsPractice, AntToElkPassesUntilTheCardDrops) {
  Words w({"elk", "dog", "ant", "cow", "bee"});
  EXPECT_EQ("ant bee cow dog elk", w.order());
  EXPECT_EQ("ant", w.shown());
  w.fail_three_times();
  EXPECT_EQ(4, w.score("ant"));
  EXPECT_FALSE(w.left_one_wrong_function());
  w.next();
  EXPECT_EQ("bee", w.shown());
  // ant now scores 4, which ranks it behind the four untried words at 0, so it moves to the end.
  EXPECT_EQ("bee cow dog elk ant", w.order());
  EXPECT_EQ(RETRY, w.state("ant"));
  w.answer("bee");
  w.next();
  EXPECT_EQ("cow", w.shown());
  // bee was right at the first try and has the last rank, so it goes behind the failed ant.
  EXPECT_EQ("cow dog elk ant bee", w.order());
  w.answer("Cow");  // letter case does not count
  w.next();
  EXPECT_EQ("dog", w.shown());
  w.answer("dog");
  w.next();
  EXPECT_EQ("elk", w.shown());
  // bee, cow and dog are right by now, which leaves elk and ant.
  EXPECT_EQ(2, w.num_not_complete);
  EXPECT_EQ(TODO, w.state("ant")) << "a new pass";
  w.answer("elk");
  w.next();
  EXPECT_EQ("ant", w.shown());
  w.fail_three_times();
  EXPECT_TRUE(w.left_one_wrong_function());
  EXPECT_EQ(DONE, w.state("ant")) << "the last one left stays finished";
  // The run ends with a word still wrong, which selects play. The test further down, where every
  // word ends up right, gets replay.
  EXPECT_EQ(statics::SPEECH_NAVI_PLAY, w.end_mode_function());
}

// A miss stores 4 at once, not only after the third one, and a later right answer replaces it with
// the number of its try: "hat", "^", "cat" ends at 3.
TEST_F(WordsPractice, JudgingATry) {
  struct Case {
    std::vector<std::string> answers;
    int score;
    std::string tag;
  } cases[] = {
      {{"CAT"}, 1, "correct"},
      {{" cat"}, 4, "wrong"},  // nothing trimmed
      {{"cat "}, 4, "wrong"},
      {{"^"}, 4, "wrong"},
      {{""}, 4, "wrong"},
      {{"hat", "^", "cat"}, 3, "correct"},
      {{"hat", "cat"}, 2, "correct"},
  };
  for (const auto& c : cases) {
    Words w({"cat", "hat"});
    ASSERT_EQ("cat", w.shown());
    for (const auto& a : c.answers) w.answer(a);
    EXPECT_EQ(c.score, w.score("cat")) << c.answers.back();
    // Judging does not reorder the list, so the word asked is still at place 0.
    EXPECT_EQ(c.tag, w.list_var->at(0).record()->get(statics::SPEECH_LIST_TAG).text());
  }
}

TEST_F(WordsPractice, WordsSaidRightListFromTheThirdTryAndAllRightEndsInReplay) {
  Words w({"sun", "moon"});
  // The words are given as sun, moon but sorted by text, so sun stands at place 1.
  EXPECT_EQ("Sun", words_speech_class::shown_word(w.word(1)));
  EXPECT_EQ("moon", w.shown());
  w.answer("moon");
  w.next();
  EXPECT_EQ("sun", w.shown());
  w.answer("^");
  w.answer("^");
  EXPECT_EQ(statics::SPEECH_DONE_COMPLETE, w.state("sun")) << "the last one left, between its tries";
  w.answer("sun");
  EXPECT_TRUE(w.left_one_wrong_function());
  EXPECT_EQ(statics::SPEECH_NAVI_REPLAY, w.end_mode_function());
  w.update_listing_function();
  // sun scored 3 and moon 1, which rank 2 and 4, so sun comes first.
  EXPECT_EQ("sun moon", w.order()) << "said at the third try before the first";
  // The cross's start-again keeps the list and renews every word's pass.
  w.replay_from_children_function(statics::SPEECH_NAVI_CLOSE);
  EXPECT_EQ("sun", w.shown());
  EXPECT_EQ(DONE, w.state("moon"));
}

TEST_F(WordsPractice, ATryWhileTheCardIsOpenIsTheShownWords) {
  Words w({"cat", "hat"});
  // The miss gives cat a 4, rank 1, while the untried hat keeps rank 0.
  w.answer("^");  // cat fails once: hat now sorts first
  ASSERT_EQ("cat", w.shown());
  w.open_card();  // the list rebuilt in the manager's order
  EXPECT_EQ("hat cat", w.order());
  EXPECT_EQ("cat", w.shown()) << "the place shown follows its word";
  w.answer("cat");
  // The score 2 shows that opening the card did not restart the count of tries. A place left at 0
  // would have scored hat instead.
  EXPECT_EQ(2, w.score("cat"));
  EXPECT_EQ(0, w.score("hat")) << "no score for a word not asked";
}

TEST_F(WordsPractice, FourFailedWordsKeepComingBackAtTheSecond) {
  Words w({"a", "b", "c", "d", "e"});
  // Each failed word falls behind the untried ones, so four rounds use up a to d and leave e in
  // front.
  for (int i = 0; i < 4; ++i) {
    w.fail_three_times();
    w.next();
  }
  EXPECT_EQ("e", w.shown());
  w.fail_three_times();
  w.next();
  // Every word not yet right failed in this pass: the second, every time.
  std::string second = w.word(1);
  // All five words now score 4 and are sorted by text alone, so place 1 holds "b".
  EXPECT_EQ(second, w.shown());
  w.fail_three_times();
  w.next();
  // The place is read again after the list is rebuilt, because the rule fixes the position and not
  // a particular word.
  EXPECT_EQ(w.word(1), w.shown());
}

}  // namespace
