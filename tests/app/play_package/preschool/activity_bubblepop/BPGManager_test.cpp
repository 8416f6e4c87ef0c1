// Bubble Pop on the virtual clock, hosted where the launcher stands.
#include "app/play_package/preschool/activity_bubblepop/BPGManager.h"

#include <gtest/gtest.h>

#include <set>

#include "app/packages.h"
#include "app/play_package/preschool/activity_bubblepop/BPGManager4.h"
#include "platform/display/text_field.h"
#include "tests/app/play_package/quiz_fixture.h"

using namespace lendora;
using lendora_test::kAnswerMs;
using lendora_test::kPraiseMs;
using lendora_test::kPromptMs;
using lendora_test::kTryAgainMs;
using lendora_test::kWordMs;
using lendora_test::kWrongMs;

namespace {

// Lengths of the made-up sounds. The waits below are worked out from them: a part voice begun at
// 3.5 s ends at 4.2 s, so a check at 4.25 s falls just after it.
constexpr int kPartMs = 700, kUnitMs = 400;

// Opens a game by its registered class name on the fixture's host, then finds bubbles by the text
// on them, so no test depends on where a letter was dealt. Slots are read by index, bubbles by
// text.
class BubblePop : public lendora_test::QuizFixture {
 protected:
  // A Bubble Pop question: its units, and a part voice of kPartMs.
  static platform::RecordRef spelt(const std::string& word, const std::string& split, bool part = true) {
    auto q = question(word);
    q->set(statics::OBJ_PROP_WORD_2, split);
    // Without this key the game has no part voice for the question and says the whole word
    // instead, which several tests rely on.
    if (part) q->set(statics::OBJ_PROP_VO_2, sound_of(kPartMs));
    return q;
  }
  // T is the class the test wants to inspect; the game itself is made from the name alone. The
  // result is null when the name has no maker or the made game is not a T, so callers assert it
  // before use.
  template <class T = BPGManager>
  std::shared_ptr<T> open(const std::string& class_name, int tries, std::vector<platform::RecordRef> qs,
                          platform::ArrayRef headings = platform::make_array()) {
    GameArguments a;
    a.numTries = tries;
    a.loaded_array = platform::make_array();
    for (auto& q : qs) a.loaded_array->push_back(q);
    a.header_array = headings;
    const Game* maker = find_game(class_name);
    EXPECT_TRUE(maker) << class_name;
    if (!maker) return nullptr;
    auto game = std::dynamic_pointer_cast<T>(maker->make(a));
    EXPECT_TRUE(game);
    host->open(game);
    // Tests read the board as soon as this returns, so the runtime is drained first.
    runtime.drain();
    return game;
  }
  // Popped bubbles no longer listen and are skipped, so a word with a letter twice gets a fresh
  // bubble at each call. Gives null when no live bubble carries the text.
  static std::shared_ptr<platform::Clip> bubble_with(const BPGManager& g, const std::string& text) {
    for (auto& b : g.bubbles())
      if (BPGManager::bubble_text(*b) == text && g.bubble_listened(*b)) return b;
    return nullptr;
  }
  // Counts by non-empty text alone, popped or not; a bubble holding a single space would count as
  // lettered.
  static int lettered(const BPGManager& g) {
    int n = 0;
    for (auto& b : g.bubbles()) n += !BPGManager::bubble_text(*b).empty();
    return n;
  }
  // A slot without its text field gives "?", so a missing field cannot pass for an empty slot.
  static std::string slot_text(const BPGManager& g, int i) {
    auto f = g.letter_slot(i)->child_as<platform::TextField>("letter_var");
    return f ? f->text() : "?";
  }
  static int slot_frame(const BPGManager& g, int i) { return g.letter_slot(i)->current_frame(); }
  // Pops the bubbles of these texts in turn (a wrong text: any other lettered bubble).
  void pop(const BPGManager& g, const std::string& text) {
    // The assertion leaves this helper only: the test is marked failed but goes on with its next
    // line.
    auto b = bubble_with(g, text);
    ASSERT_TRUE(b) << text;
    tap(*b);
  }
  // Taps the first live bubble whose text is outside the given set, skipping empty and gap texts.
  // A test that wants a sure mistake must list every unit that would be right in a slot still to
  // be filled.
  void pop_other_than(const BPGManager& g, const std::set<std::string>& not_these) {
    for (auto& b : g.bubbles())
      if (auto t = BPGManager::bubble_text(*b);
          !t.empty() && t != " " && !not_these.count(t) && g.bubble_listened(*b))
        return tap(*b);
    FAIL() << "no other lettered bubble";
  }
  // Compares the sound object on the shared channel, not just whether something is heard, so
  // praise or a prompt is not taken for the voice asked about. The channel may still be null
  // before the first sound.
  bool playing(const std::shared_ptr<platform::Sound>& s) const {
    return main::sound_channel_var && main::sound_channel_var->playing() &&
           main::sound_channel_var->sound() == s;
  }
  static std::shared_ptr<platform::Sound> vo(const platform::RecordRef& q) {
    return q->get(statics::OBJ_PROP_WHOLEVO).object<platform::Sound>();
  }
  static std::shared_ptr<platform::Sound> l_vo(const platform::RecordRef& q) {
    return q->get(statics::OBJ_PROP_VO_2).object<platform::Sound>();
  }
};

TEST_F(BubblePop, EachTypeDealsTheUnitsAndItsExtraLetters) {
  struct Row {
    std::string cls;
    std::string split;
    int lettered;
  };
  // The counts are units plus extras. Type 1 deals the units alone, type 2 adds ten (4 + 10 = 14),
  // type 3 letters all 36. A gap gets no letter: seven units give 6 in type 1, and 36 - 1 = 35 in
  // type 3.
  for (const Row& row : std::vector<Row>{{"BPGManager1", "f,r,o,g", 4},
                                         {"BPGManager2", "f,r,o,g", 14},
                                         {"BPGManager3", "f,r,o,g", 36},
                                         {"BPGManager1", "r,e,d, ,b,u,s", 6},
                                         {"BPGManager3", "r,e,d, ,b,u,s", 35}}) {
    SCOPED_TRACE(row.cls + " " + row.split);
    auto g = open(row.cls, 2, {spelt("word", row.split)});
    ASSERT_TRUE(g);
    ASSERT_EQ(36u, g->bubbles().size());
    EXPECT_EQ(row.lettered, lettered(*g));
    auto units = g->units();
    for (auto& u : units) {
      // A gap has no bubble to look for; its slot is checked below.
      if (u == " ") continue;
      EXPECT_TRUE(bubble_with(*g, u)) << u;
    }
    // The row shows a slot per unit, a gap's hidden; the first is current.
    EXPECT_EQ(static_cast<int>(units.size()), g->letter_row()->current_frame());
    for (size_t i = 0; i < units.size(); ++i) EXPECT_EQ(units[i] != " ", g->letter_slot(int(i))->visible());
    EXPECT_EQ(BPGStatic::SLOT_CURRENT, slot_frame(*g, 0));
    EXPECT_TRUE(g->btn_speaker_var->visible());
    EXPECT_TRUE(input_allowed());
    // The next row opens its game on the same host, so this one is closed first.
    host->close();
  }
}

TEST_F(BubblePop, AWonWordHearsPraiseThenItsPartVoiceAndShowsNext) {
  auto dog = spelt("dog", "d,o,g"), sun = spelt("sun", "s,u,n");
  auto g = open("BPGManager1", 2, {dog, sun});
  // The prompt at 0.1 s, the word at 3.4 s; popping while they play is allowed.
  wait(0.2);
  EXPECT_TRUE(main::sound_channel_var->playing());
  // 3.5 s in all, 0.1 s into the word's voice.
  wait(3.3);
  EXPECT_TRUE(playing(vo(dog)));
  pop(*g, "d");
  EXPECT_FALSE(main::sound_channel_var->playing()) << "a pop cuts the voice";
  EXPECT_TRUE(input_allowed());
  EXPECT_EQ(BPGStatic::SLOT_FILLED, slot_frame(*g, 0));
  EXPECT_EQ(BPGStatic::SLOT_CURRENT, slot_frame(*g, 1));
  pop(*g, "o");
  // The last unit completes the word, so it is judged at this pop with no further tap. T is the
  // start of the times below.
  pop(*g, "g");  // T
  EXPECT_FALSE(input_allowed());
  for (int i = 0; i < 3; ++i) EXPECT_EQ(BPGStatic::SLOT_RIGHT, slot_frame(*g, i));
  EXPECT_EQ(1, g->score_var);
  // A win leaves no tries, though two were given and none was lost.
  EXPECT_EQ(0, g->current_tries());
  // The waits go in pairs, one ending just before an event and one just after, so a step that
  // comes too early fails as surely as one that comes too late.
  wait(0.45);
  EXPECT_FALSE(main::sound_channel_var->playing());
  wait(0.1);  // T + 0.55: praise
  EXPECT_TRUE(main::sound_channel_var->playing());
  wait(2.9);  // T + 3.45
  EXPECT_FALSE(playing(l_vo(dog)));
  wait(0.1);  // T + 3.55: the part voice, the mark earned
  EXPECT_TRUE(playing(l_vo(dog)));
  EXPECT_EQ(BPGStatic::MARK_EARNED, g->reward_mark(0)->current_frame());
  EXPECT_FALSE(g->btn_next_var->visible());
  // The 0.7 s part voice has run out; Next waits for its end.
  wait(0.7);  // T + 4.25
  EXPECT_TRUE(g->btn_next_var->visible());
  EXPECT_TRUE(input_allowed());
  // With the word over the bubbles are dead, so a late tap cannot touch a judged word.
  EXPECT_FALSE(g->bubble_listened(*g->bubble(0)));
  // Next asks the second word and says it at once.
  tap(*g->btn_next_var);
  // No wait here: the prompt belongs to the first question, and a later one starts with its word.
  EXPECT_TRUE(playing(vo(sun)));
  EXPECT_TRUE(bubble_with(*g, "s"));
  EXPECT_EQ(BPGStatic::MARK_OPEN, g->reward_mark(1)->current_frame());
}

TEST_F(BubblePop, ASomeWrongWordIsDealtAgainKeepingItsRightSlotsThenRevealed) {
  auto g = open("BPGManager2", 2, {spelt("dog", "d,o,g", false)});
  wait(4);
  pop(*g, "d");
  pop(*g, "o");
  // Excluding "g" makes the third pop wrong for certain, as the first two slots are already
  // filled.
  pop_other_than(*g, {"g"});
  EXPECT_EQ(BPGStatic::SLOT_WRONG, slot_frame(*g, 2));
  // The bag holds unit indexes counted from 0, so a wrong third letter gives 2.
  EXPECT_EQ(std::vector<int>{2}, g->mistake_index_bag_var);
  EXPECT_EQ(1, g->current_tries());
  EXPECT_FALSE(input_allowed());
  // The input comes back when both voices have ended; 0.05 s is the margin past that.
  wait((kWrongMs + kTryAgainMs) / 1000.0 + 0.05);
  // Dealt again: every unit on a bubble, the right slots kept.
  EXPECT_TRUE(input_allowed());
  // Three units plus type 2's ten extras. The units of kept slots are dealt as well, though just
  // "g" is still needed.
  EXPECT_EQ(13, lettered(*g));
  for (auto u : {"d", "o", "g"}) EXPECT_TRUE(bubble_with(*g, u)) << u;
  EXPECT_EQ(BPGStatic::SLOT_RIGHT, slot_frame(*g, 0));
  EXPECT_EQ("o", slot_text(*g, 1));
  EXPECT_EQ(BPGStatic::SLOT_CURRENT, slot_frame(*g, 2));
  EXPECT_EQ("", slot_text(*g, 2));
  // Wrong again, the last try: shaken, the answer voices, the unit at C + 0.4 s, the word at C + 1.1 s.
  pop_other_than(*g, {"g"});
  EXPECT_EQ(0, g->current_tries());
  EXPECT_FALSE(input_allowed());
  // C is the moment the no-chance voices end; the reveal is timed from it, not from the pop.
  double c = (kWrongMs + kAnswerMs) / 1000.0;
  wait(c + 0.35);
  EXPECT_EQ("", slot_text(*g, 2));
  // The slot changes its frame before its letter arrives, so for a moment it is filled but blank.
  EXPECT_EQ(BPGStatic::SLOT_FILLED, slot_frame(*g, 2));
  wait(0.1);
  EXPECT_EQ("g", slot_text(*g, 2));
  wait(0.6);  // C + 1.05
  EXPECT_FALSE(playing(vo(g->current_question())));
  wait(0.1);
  EXPECT_TRUE(playing(vo(g->current_question()))) << "no part voice: the word";
  EXPECT_EQ(BPGStatic::MARK_MISSED, g->reward_mark(0)->current_frame());
  // C + 1.9 s: the word has been said and the question is over.
  wait(0.75);
  EXPECT_TRUE(g->btn_replay_var->visible()) << "one question: Replay";
  EXPECT_TRUE(input_allowed());
  // Back: nothing won.
  tap(*g->btn_back_var);
  ASSERT_EQ(1u, host->calls.size());
  EXPECT_EQ(0, host->calls[0].archieved);
  EXPECT_EQ(0, host->calls[0].current_tries);
}

TEST_F(BubblePop, AnAllWrongWordIsAskedAgainInSilenceEvenBeforeItsFirstWord) {
  auto g = open("BPGManager3", 2, {spelt("ox", "o,x")});
  // Leaves the word voice 0.4 s away, so both pops land while it is still pending.
  wait(3);
  // Completed wrong before the 3.4 s word voice: the chain still ends and frees the input.
  pop_other_than(*g, {"o", "x"});
  pop_other_than(*g, {"o", "x"});
  EXPECT_EQ(1, g->current_tries());
  // The extra 3.5 s goes well past the moment the first word was due, so a chain stuck on that
  // voice would show as blocked input.
  wait((kWrongMs + kTryAgainMs) / 1000.0 + 3.5);
  EXPECT_TRUE(input_allowed());
  // With no slot right nothing is kept: the row is back to its opening state, the first slot
  // current and the second waiting.
  EXPECT_EQ(BPGStatic::SLOT_CURRENT, slot_frame(*g, 0));
  EXPECT_EQ(BPGStatic::SLOT_WAITING, slot_frame(*g, 1));
  EXPECT_EQ("", slot_text(*g, 0));
  EXPECT_EQ(36, lettered(*g));
  EXPECT_FALSE(main::sound_channel_var && main::sound_channel_var->playing() &&
               main::sound_channel_var->sound() == vo(g->current_question()))
      << "asked again in silence";
}

TEST_F(BubblePop, AGapIsPassedOverAndAlwaysRight) {
  auto g = open("BPGManager2", 1, {spelt("red bus", "r,e,d, ,b,u,s")});
  wait(4);
  for (auto u : {"r", "e", "d"}) pop(*g, u);
  // Slots 0 to 2 took r, e and d. The gap at 3 fills itself, so the current slot jumps to 4
  // without a tap.
  EXPECT_EQ(BPGStatic::SLOT_CURRENT, slot_frame(*g, 4)) << "the gap passed";
  EXPECT_EQ(" ", g->current_ans_bag_var[3]);
  // An empty bubble pops, changes no slot and frees the input.
  std::shared_ptr<platform::Clip> empty;
  // Type 2 letters only some of the 36 bubbles, so blank ones exist; the loop keeps the last it
  // meets.
  for (auto& b : g->bubbles())
    if (BPGManager::bubble_text(*b).empty()) empty = b;
  ASSERT_TRUE(empty);
  tap(*empty);
  EXPECT_TRUE(input_allowed());
  EXPECT_FALSE(g->bubble_listened(*empty));
  EXPECT_EQ(BPGStatic::SLOT_CURRENT, slot_frame(*g, 4));
  // Every letter wrong but the gap: wrong, not all wrong, and the last try: the reveal.
  for (int k = 0; k < 3; ++k) pop_other_than(*g, {"b", "u", "s"});
  EXPECT_EQ(BPGStatic::SLOT_RIGHT, slot_frame(*g, 3));
  EXPECT_EQ((std::vector<int>{4, 5, 6}), g->mistake_index_bag_var);
}

// With no tries the first tap is not an answer: it marks every slot wrong and starts the reveal,
// even when the tapped letter is the right one.
TEST_F(BubblePop, NoTriesGoStraightToTheRevealOfTheWholeWord) {
  // A game XML giving fewer than no tries plays as one giving none.
  for (int tries : {0, -1}) {
    SCOPED_TRACE(tries);
    auto g = open("BPGManager1", tries, {spelt("sun", "s,u,n")});
    wait(1);
    auto s = bubble_with(*g, "s");
    tap(*s);
    // The pop animation starts at a labelled frame, so a lower frame number means it was never
    // entered.
    EXPECT_LT(s->current_frame(), s->frame_of(BPGStatic::BUBBLE_POP)) << "the bubble does not pop";
    EXPECT_EQ((std::vector<int>{0, 1, 2}), g->mistake_index_bag_var);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(BPGStatic::SLOT_WRONG, slot_frame(*g, i));
    // C + 0.65 s, by when the letters of all the slots are in place, not just the first.
    wait((kWrongMs + kAnswerMs) / 1000.0 + 0.65);
    EXPECT_EQ("s", slot_text(*g, 0));
    EXPECT_EQ("n", slot_text(*g, 2));
    wait(1.5);
    EXPECT_TRUE(g->btn_replay_var->visible());
    EXPECT_TRUE(input_allowed());
    host->close();
  }
}

// Expected places are computed from the stage size and the app gap, to within half a pixel. On a
// stage 768 high the bar would start at 599, Next be about 81 high, the speaker about 70 and
// Replay 192.
TEST_F(BubblePop, TheScreenIsLaidOutInItsOrderAndPlaces) {
  auto g = open("BPGManager1", 2, {spelt("dog", "d,o,g")});
  double w = main::stage_fullScreenWidth, h = main::stage_fullScreenHeight, gap = statics::app_gap;
  // Backdrop, bar, activity clip, Next, Back, Replay, speaker, from the bottom up.
  std::vector<platform::DisplayObject*> order = {
      g->bg_var.get(),       g->bar_var.get(),        g->activity_var.get(),   g->btn_next_var.get(),
      g->btn_back_var.get(), g->btn_replay_var.get(), g->btn_speaker_var.get()};
  for (size_t k = 0; k < order.size(); ++k) EXPECT_EQ(static_cast<int>(k), g->child_index(order[k])) << k;
  auto bar = g->bar_var->bounds_in(g.get());
  EXPECT_NEAR(w, bar.width, 0.5);
  EXPECT_NEAR(0.78 * h, bar.y, 0.5);
  auto next = g->btn_next_var->bounds_in(g.get());
  EXPECT_NEAR(h / 9.5, next.height, 0.5);
  // Next is held by its right edge, two gaps in from the side, so its width does not matter here.
  EXPECT_NEAR(w - 2 * gap, next.x + next.width, 0.5);
  EXPECT_NEAR(2 * gap, next.y, 0.5);
  auto speaker = g->btn_speaker_var->bounds_in(g.get());
  EXPECT_NEAR(h / 11, speaker.height, 0.5);
  EXPECT_NEAR(2 * gap, speaker.x, 0.5);
  // The speaker sits on the bar's middle line, so it moves with the bar.
  EXPECT_NEAR(bar.y + bar.height / 2, speaker.y + speaker.height / 2, 0.5);
  auto replay = g->btn_replay_var->bounds_in(g.get());
  EXPECT_NEAR(h / 4, replay.height, 0.5);
  EXPECT_NEAR(w / 2, replay.x + replay.width / 2, 0.5);
  EXPECT_FALSE(g->btn_next_var->visible());
  EXPECT_FALSE(g->btn_replay_var->visible());
}

// Of the five words just "cat" can be played: one has 14 units, one ends in a comma and so in an
// empty unit, one has an empty unit in the middle, and one has no units at all.
TEST_F(BubblePop, WordsTheRowCannotHoldAreLeftOutAndNoneLeftShowsOnlyBack) {
  auto g = open("BPGManager1", 2,
                {spelt("hippopotamuses", "h,i,p,p,o,p,o,t,a,m,u,s,e,s"), spelt("cat", "c,a,t"),
                 spelt("dog", "d,o,g,"), spelt("sun", "s,,n"), spelt("hen", "")});
  ASSERT_EQ(1u, g->loaded_array_var.size());
  EXPECT_EQ("cat", BPGManager::word_of(g->current_question()));
  host->close();
  g = open("BPGManager1", 2, {spelt("hippopotamuses", "h,i,p,p,o,p,o,t,a,m,u,s,e,s")});
  // An empty list must still leave a way out: Back shows and input is open, with nothing asked.
  EXPECT_TRUE(g->loaded_array_var.empty());
  EXPECT_FALSE(g->activity_var->visible());
  EXPECT_TRUE(g->btn_back_var->visible());
  EXPECT_FALSE(g->btn_speaker_var->visible());
  EXPECT_TRUE(input_allowed());
}

TEST_F(BubblePop, ReplayStartsAgainWithFreshPicturesAndTheSpeakerPrefersThePartVoice) {
  auto dog = spelt("dog", "d,o,g"), ox = spelt("ox", "o,x", false);
  auto g = open("BPGManager1", 1, {dog});
  auto first = BPGManager::picture_of(dog);
  ASSERT_TRUE(first);
  EXPECT_EQ("Pdog", first->name());
  EXPECT_TRUE(first->visible());
  // Lets the prompt and the word finish, so the voice heard next can only come from the speaker.
  wait(4);
  tap(*g->btn_speaker_var);
  EXPECT_TRUE(playing(l_vo(dog)));
  for (auto u : {"d", "o", "g"}) pop(*g, u);
  wait(4.3);
  ASSERT_TRUE(g->btn_replay_var->visible());
  tap(*g->btn_replay_var);
  EXPECT_EQ(0, g->score_var);
  // The old picture is still held by this test, so the new clip cannot reuse its address and the
  // comparison is sound.
  EXPECT_NE(first, BPGManager::picture_of(dog));
  EXPECT_FALSE(first->parent_ptr());
  EXPECT_EQ(BPGStatic::MARK_OPEN, g->reward_mark(0)->current_frame());
  // The win had taken the tries to 0; Replay gives back the one the game was opened with.
  EXPECT_EQ(1, g->current_tries());
  host->close();
  EXPECT_FALSE(dog->has("movieclip")) << "the teardown clears the picture key";
  auto g2 = open("BPGManager1", 1, {ox});
  wait(4);
  tap(*g2->btn_speaker_var);
  EXPECT_TRUE(playing(vo(ox)));
}

// ---- Type 4 ------------------------------------------------------------------------------

class BubblePopFour : public BubblePop {
 protected:
  // Heading groups of labels, each with a sound of kUnitMs from snd/<word>.mp3.
  platform::ArrayRef headings(const std::vector<std::vector<std::string>>& groups,
                              const std::set<std::string>& silent = {}) {
    auto out = platform::make_array();
    for (auto& words : groups) {
      auto group = platform::make_array();
      for (auto& w : words) {
        auto label = platform::make_record({{statics::OBJ_PROP_WORD, w}});
        // A silent label has no sound key and no entry in the map, so looking it up there would
        // give null.
        if (!silent.count(w)) {
          auto snd = sound_of(kUnitMs);
          snd->set_source("file:///pack/game_assets/snd/" + w + ".mp3");
          sounds[w] = snd;
          label->set(statics::OBJ_PROP_VO_2, snd);
        }
        group->push_back(label);
      }
      out->push_back(group);
    }
    return out;
  }
  std::shared_ptr<BPGManager4> open4(int tries, std::vector<platform::RecordRef> qs,
                                     const std::set<std::string>& silent = {}) {
    // The first group feeds the bubbles B0 to B2 and the second b0 to b2, so a word's first unit
    // must be in the first group and its second in the other.
    return open<BPGManager4>("BPGManager4", tries, std::move(qs),
                             headings({{"d", "l", "fr", "s", "b"}, {"og", "un", "us", "at", "ip"}}, silent));
  }
  // Equal texts fold together in the set, so a size of 3 proves three different labels. An empty
  // bubble adds "".
  static std::set<std::string> texts(const BPGManager& g, char prefix) {
    std::set<std::string> out;
    for (int k = 0; k < 3; ++k)
      out.insert(
          BPGManager::bubble_text(*g.activity_var->child_as<platform::Clip>(prefix + std::to_string(k))));
    return out;
  }
  // Waits out the prompt and the word of a first question.
  void past_first_word() { wait(0.1 + (kPromptMs + kWordMs) / 1000.0 + 0.05); }
  std::map<std::string, std::shared_ptr<platform::Sound>> sounds;
};

TEST_F(BubblePopFour, EachGroupShowsItsUnitsAndOtherLabelsOfItsOwn) {
  auto g = open4(2, {spelt("frog", "fr,og")});
  ASSERT_EQ(6u, g->bubbles().size());
  // Five separate deals, as a repeated or foreign label might turn up in only some of them.
  for (int run = 0; run < 5; ++run) {
    auto first = texts(*g, 'B'), second = texts(*g, 'b');
    EXPECT_EQ(3u, first.size()) << "three different labels";
    EXPECT_EQ(3u, second.size());
    EXPECT_TRUE(first.count("fr"));
    EXPECT_TRUE(second.count("og"));
    for (auto& t : first) EXPECT_TRUE(std::set<std::string>({"d", "l", "fr", "s", "b"}).count(t)) << t;
    for (auto& t : second) EXPECT_TRUE(std::set<std::string>({"og", "un", "us", "at", "ip"}).count(t)) << t;
    host->close();
    g = open4(2, {spelt("frog", "fr,og")});
  }
  // A word whose unit no group holds is left out; a group too short of labels leaves a bubble empty.
  host->close();
  // Units must match a label exactly: "z2" does not serve for "z", so "zip" goes. "lip" stays,
  // with two labels for three bubbles.
  auto out = open<BPGManager4>("BPGManager4", 2, {spelt("zip", "z,ip"), spelt("lip", "l,ip")},
                               headings({{"l", "z2"}, {"ip", "at", "un"}}));
  ASSERT_EQ(1u, out->loaded_array_var.size());
  EXPECT_EQ((std::set<std::string>{"l", "z2", ""}), texts(*out, 'B'));
}

TEST_F(BubblePopFour, AskingWaitsForTheWordAndEveryPopIsVoiced) {
  auto dog = spelt("dog", "d,og"), sun = spelt("sun", "s,un");
  auto g = open4(2, {dog, sun});
  EXPECT_FALSE(input_allowed()) << "until the prompt and the word are said";
  wait(0.1 + kPromptMs / 1000.0 + 0.05);
  EXPECT_TRUE(playing(vo(dog)));
  EXPECT_FALSE(input_allowed());
  // Back is refused too while the voices hold the input, so the host gets no call.
  tap(*g->btn_back_var);
  EXPECT_TRUE(host->calls.empty());
  wait(kWordMs / 1000.0);
  EXPECT_TRUE(input_allowed());
  // The keyword button shows the word; it stays on at the next question.
  EXPECT_FALSE(g->answer_var->visible());
  tap(*g->btn_keywords_var);
  EXPECT_TRUE(g->words_shown());
  EXPECT_TRUE(g->answer_var->visible());
  EXPECT_EQ("dog", g->answer_var->text());
  // A pop says its unit; the input waits for it.
  pop(*g, "d");
  EXPECT_TRUE(playing(sounds["d"]));
  EXPECT_FALSE(input_allowed());
  wait(kUnitMs / 1000.0 + 0.05);
  EXPECT_TRUE(input_allowed());
  // The last unit: its sound, praise at its end, 3 s later the units one by one, then the word.
  pop(*g, "og");  // T
  EXPECT_TRUE(playing(sounds["og"]));
  wait(kUnitMs / 1000.0 + 0.05);
  EXPECT_FALSE(playing(sounds["og"]));
  EXPECT_TRUE(main::sound_channel_var->playing()) << "praise";
  // Praise began at T + 0.4 s and the units follow 3 s later, at T + 3.4 s; this is T + 3.45 s.
  // The units then start 0.4 s apart, and the word at T + 4.2 s.
  wait(3);
  EXPECT_TRUE(playing(sounds["d"]));
  EXPECT_EQ(BPGStatic::MARK_EARNED, g->reward_mark(0)->current_frame());
  wait(kUnitMs / 1000.0);
  EXPECT_TRUE(playing(sounds["og"]));
  wait(kUnitMs / 1000.0);
  EXPECT_TRUE(playing(vo(dog))) << "the word, not its part voice";
  EXPECT_FALSE(g->btn_next_var->visible());
  wait(kWordMs / 1000.0 + 0.05);
  EXPECT_TRUE(g->btn_next_var->visible());
  EXPECT_TRUE(input_allowed());
  tap(*g->btn_next_var);
  // A later question has no prompt but still holds the input until its word is said.
  EXPECT_FALSE(input_allowed());
  EXPECT_TRUE(playing(vo(sun)));
  EXPECT_TRUE(g->words_shown());
  EXPECT_EQ("sun", g->answer_var->text());
  wait(kWordMs / 1000.0 + 0.05);
  EXPECT_TRUE(input_allowed());
}

TEST_F(BubblePopFour, AWrongWordWaitsForThePopThenTriesAgainAndAMissingSoundWaitsForNothing) {
  auto g = open4(2, {spelt("bus", "b,us")}, {"b", "l", "d", "fr", "s"});
  past_first_word();
  ASSERT_TRUE(input_allowed());
  // Silent onsets: each pop's wait ends at once.
  std::string other;
  // The group shows three different labels, so at least two are not "b" and one is always found.
  for (auto& t : texts(*g, 'B'))
    if (t != "b") other = t;
  pop(*g, other);
  wait(0.05);
  EXPECT_TRUE(input_allowed());
  pop(*g, "us");  // the word complete, some slots wrong
  EXPECT_TRUE(playing(sounds["us"]));
  wait(kUnitMs / 1000.0 + 0.05);
  // The try-again voices start when the sound of "us" ends, not at the pop, so the input stays
  // shut without a break.
  EXPECT_FALSE(input_allowed()) << "the try-again voices";
  wait((kWrongMs + kTryAgainMs) / 1000.0);
  EXPECT_TRUE(input_allowed());
  EXPECT_EQ(BPGStatic::SLOT_CURRENT, slot_frame(*g, 0));
  EXPECT_EQ(BPGStatic::SLOT_RIGHT, slot_frame(*g, 1));
  // The slot of "us" is kept as right, yet its unit is dealt again with the rest.
  EXPECT_TRUE(texts(*g, 'b').count("us"));
}

}  // namespace
