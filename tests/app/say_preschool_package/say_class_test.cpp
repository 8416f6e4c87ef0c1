/*
 * Checks the say activity from its menu outwards: layout, help, opening a mode's screen, going
 * Home, and which errors show a panel. The fixture opens a say_class on the host and reaches the
 * menu through it; the tests then tap buttons and advance virtual time, since screens appear and
 * leave with a delay. Those delays run on a light tween engine apart from the main one, which two
 * tests show by stopping or completing the main engine in mid-wait. The plain tests at the top
 * need no stage and cover static helpers and the activity lookup.
 */
#include "app/say_preschool_package/say_class.h"

#include "app/ManagerEvent.h"
#include "app/error_package/error_container_class.h"
#include "app/menu_package/menu_1_class.h"
#include "app/packages.h"
#include "app/say_preschool_package/menu_3_class.h"
#include "app/say_preschool_package/speech_help_class.h"
#include "app/say_preschool_package/words_speech_class.h"
#include "tests/app/activity_fixture.h"

namespace lendora_test {
namespace {

using lendora::ManagerEvent;
using lendora::menu_3_class;
using lendora::say_class;
using lendora::speech_help_class;

class SayTest : public ActivityFixture {
 protected:
  void open_say() {
    open_book("101", 1, 1);
    app->show_loading_function();  // as the book menu's Say does
    say = std::make_shared<say_class>();
    host->open(say);
    // Within these 200 ms the menu is built and the overlay shown above gives input back.
    runtime.advance(200);
  }
  // Read through say on each call, because say lets go of its menu in its teardown. It needs
  // open_say first, as say is null until then.
  std::shared_ptr<menu_3_class> menu() const { return say->menu_3_var; }
  std::shared_ptr<say_class> say;
};

TEST(SayClass, ErrorCodesMapToTheirPanelsAndTheOthersToNone) {
  // Codes are matched exactly, not by range: 101 has a panel while 102 has none, and 202 has none
  // although 201 and 203 on either side do. A code without a panel gives nullopt, not a panel
  // number.
  const std::pair<int, std::optional<int>> cases[] = {{10601, 6},
                                                      {101, 9},
                                                      {201, 4},
                                                      {203, 1},
                                                      {1, std::nullopt},
                                                      {102, std::nullopt},
                                                      {202, std::nullopt},
                                                      {10301, std::nullopt},
                                                      {10302, std::nullopt},
                                                      {10501, std::nullopt},
                                                      {0, std::nullopt}};
  for (auto [code, panel] : cases) EXPECT_EQ(panel, say_class::error_panel_of(code)) << code;
}

TEST(SayClass, TheBulbShrinksByWholePixelsAndNeverBelowOne) {
  EXPECT_EQ(80, menu_3_class::fitted_bulb_height(80, 100));  // fits already
  EXPECT_EQ(100, menu_3_class::fitted_bulb_height(120, 100));
  // Whole steps of one take 120.5 down by 21 to 99.5, the first value that is not above 100.
  // Clamping to the limit would give 100 instead.
  EXPECT_EQ(99.5, menu_3_class::fitted_bulb_height(120.5, 100));
  // With a limit of zero or less the shrinking has to stop at 1, or the bulb would end up with no
  // height or a negative one.
  EXPECT_EQ(1, menu_3_class::fitted_bulb_height(120, 0));  // a screen with no room
  EXPECT_EQ(1, menu_3_class::fitted_bulb_height(120, -50));
}

TEST(SayClass, TheHelpPictureFollowsTheCountryLoosely) {
  EXPECT_EQ("common_ui.help_chi_linkage", speech_help_class::help_class_for(platform::Value("1")));
  // The number 1 and the text "1" must choose the same picture. The other values tried, an unset
  // one included, fall back to the English picture.
  EXPECT_EQ("common_ui.help_chi_linkage", speech_help_class::help_class_for(platform::Value(1)));
  for (const platform::Value& v :
       {platform::Value("0"), platform::Value("2"), platform::Value("uk"), platform::Value()})
    EXPECT_EQ("common_ui.help_eng_linkage", speech_help_class::help_class_for(v)) << v.text();
}

TEST(SayClass, TheBookMenuFindsItsMaker) {
  // The activity is looked up by this string, so the registered name and the one asked for must
  // stay in step.
  auto* activity = lendora::find_activity("say_class");
  ASSERT_TRUE(activity);
  EXPECT_TRUE(std::dynamic_pointer_cast<say_class>(activity->make()));
}

TEST_F(SayTest, TheMenuIsLaidOutOnceAndTakesTheOverlayDown) {
  open_say();
  ASSERT_TRUE(menu());
  EXPECT_TRUE(app->clicks_allowed());
  double w = lendora::main::stage_fullScreenWidth, h = lendora::main::stage_fullScreenHeight,
         g = lendora::statics::app_gap;
  auto& m = *menu();
  EXPECT_DOUBLE_EQ(w, m.bar_var->width());
  EXPECT_DOUBLE_EQ(h, m.bar_var->y() + m.bar_var->height());
  // The height above the bar holds two buttons and nine gaps. Three gaps lie above Words and three
  // between Sentences and the bar, which leaves three between two buttons of equal height.
  double button_height = (h - m.bar_var->height() - 9 * g) / 2;
  EXPECT_NEAR(button_height, m.btn_words_var->height(), 1e-9);
  EXPECT_DOUBLE_EQ(3 * g, m.btn_words_var->y());
  EXPECT_DOUBLE_EQ(0, m.btn_words_var->x());
  EXPECT_NEAR(w, m.btn_sentences_var->x() + m.btn_sentences_var->width(), 1e-9);
  EXPECT_NEAR(m.bar_var->y() - 3 * g, m.btn_sentences_var->y() + m.btn_sentences_var->height(), 1e-9);
  // The bulb in the strip left of Sentences, bottoms aligned, no taller than it.
  EXPECT_LE(m.btn_bulb_var->height(), m.btn_sentences_var->height());
  // The strip left of Sentences is as wide as that button's x, so half of x is the centre line the
  // bulb has to sit on.
  EXPECT_NEAR(m.btn_sentences_var->x() / 2, m.btn_bulb_var->x() + m.btn_bulb_var->width() / 2, 1e-9);
  EXPECT_NEAR(m.btn_sentences_var->y() + m.btn_sentences_var->height(),
              m.btn_bulb_var->y() + m.btn_bulb_var->height(), 1e-9);
  // The instruction panel centred on Words, never taller.
  EXPECT_LE(m.bg_instruction_var->height(), m.btn_words_var->height() + 1e-9);
  EXPECT_NEAR(m.btn_words_var->y() + m.btn_words_var->height() / 2,
              m.bg_instruction_var->y() + m.bg_instruction_var->height() / 2, 1e-9);
  EXPECT_DOUBLE_EQ(0.2, m.bg_var->alpha());
}

TEST_F(SayTest, HelpCoversTheMenuUntilItsCloseRemovesEveryHelpPicture) {
  open_say();
  // Country "1" selects the Chinese picture, so the name check below can tell a real choice from
  // the English fallback.
  app->user_data_obj_var = platform::make_record({{lendora::statics::LOCAL_COUNTRY_STATIC, "1"}});
  tap(*menu()->btn_bulb_var);
  auto first = menu()->child_as<speech_help_class>("speech_help");
  ASSERT_TRUE(first);
  ASSERT_TRUE(first->help_var);
  EXPECT_NE(std::string::npos, first->help_var->class_name().find("help_chi_linkage"))
      << first->help_var->class_name();
  ASSERT_TRUE(first->btn_close_var());
  double w = lendora::main::stage_fullScreenWidth, h = lendora::main::stage_fullScreenHeight;
  auto veil = first->black_screen_var->bounds();
  EXPECT_NEAR(0, veil.x, 1e-9);
  EXPECT_NEAR(0, veil.y, 1e-9);
  EXPECT_NEAR(w, veil.width, 1e-9);
  EXPECT_NEAR(h, veil.height, 1e-9);
  EXPECT_NEAR(h, first->help_var->height(), 1e-9);
  // The veil takes the taps meant for the menu: Words opens nothing.
  tap(*menu()->btn_words_var);
  EXPECT_FALSE(say->version_intereactivity_var);
  // A second one beneath, as a double tap would leave.
  menu()->add_child_at(std::make_shared<speech_help_class>(0), menu()->child_index(first.get()));
  runtime.advance(50);
  tap(*first->btn_close_var());
  // Only the upper help's cross was tapped, yet the lower one must go too: left behind, its veil
  // would go on taking the menu's taps. That is why every child is looked at rather than just the
  // first one.
  for (int i = 0; i < menu()->num_children(); ++i)
    EXPECT_FALSE(std::dynamic_pointer_cast<speech_help_class>(menu()->child_at(i)));
}

TEST_F(SayTest, AModeOpensItsScreenASecondLaterUnderTheOverlay) {
  open_say();
  tap(*menu()->btn_words_var);
  // The screen is made at the tap but joins the display a second later, so the pointer and its
  // parent are checked separately.
  auto screen = std::dynamic_pointer_cast<lendora::words_speech_class>(say->version_intereactivity_var);
  ASSERT_TRUE(screen);
  EXPECT_EQ((root / "pack_k1u1").string(), screen->image_dir_var);
  EXPECT_FALSE(app->clicks_allowed());
  EXPECT_FALSE(screen->parent_ptr());
  tap(*menu()->btn_sentences_var);  // blocked by the overlay
  EXPECT_EQ(screen, say->version_intereactivity_var);
  // A stop-all of the main engine does not reach the light one.
  platform::TweenEngine::main().stop_all();
  // Together with the 2 ms below this pins the delay to one second, and shows that the stop_all
  // just above did not cancel it.
  runtime.advance(999);
  EXPECT_FALSE(screen->parent_ptr());
  runtime.advance(2);
  EXPECT_EQ(say.get(), screen->parent_ptr());
  // Its Home (here: the holder's clear) brings the menu back, input on.
  say->clear_intereactivity_function();
  EXPECT_FALSE(say->version_intereactivity_var);
  EXPECT_FALSE(screen->parent_ptr());
  EXPECT_TRUE(app->clicks_allowed());
}

TEST_F(SayTest, ABookOfAnotherCategoryOpensNothingAndKeepsInputOn) {
  open_say();
  // The category changes after the menu has been built, so the outcome rests on what the tap
  // itself finds in the record.
  app->container_var->held_cat_var->set(lendora::statics::CAT_LEVEL_STATIC, "tphonics");
  tap(*menu()->btn_words_var);
  EXPECT_FALSE(say->version_intereactivity_var);
  EXPECT_TRUE(app->clicks_allowed());
  // Waits past the one-second delay of a normal opening, so that a screen arriving late would be
  // caught; the menu must remain the only child.
  runtime.advance(1500);
  EXPECT_EQ(1, say->num_children());
}

TEST_F(SayTest, HomeLocksInputAndSlidesOutBeforeTheBookMenuRemovesIt) {
  open_say();
  auto home = menu()->bar_var->child_by_name("btn_home_var");
  ASSERT_TRUE(home);
  tap(*home);
  EXPECT_FALSE(app->clicks_allowed());
  // Were the slide on the main engine, this call would end it at once, and the checks at 600 ms
  // would not find it under way with the host still uncleared.
  platform::TweenEngine::main().complete_all();  // the slide is on the light engine
  runtime.advance(600);
  EXPECT_GT(say->y(), 0);
  EXPECT_EQ(0, host->cleared);
  runtime.advance(700);
  EXPECT_EQ(1, host->cleared);
  EXPECT_FALSE(say->parent_ptr());
  EXPECT_FALSE(say->menu_3_var);  // the holder's teardown
  EXPECT_TRUE(app->clicks_allowed());
}

TEST_F(SayTest, OnlyTheMappedErrorsShowAPanel) {
  open_say();
  // The unmapped code goes first: a panel already opened by 203 would still be visible and this
  // check could prove nothing.
  say_class::error_type_function(ManagerEvent("ERROR", 1, "boom"));
  EXPECT_FALSE(app->error_panel()->error_messages_var->visible());
  say_class::error_type_function(ManagerEvent("ERROR", 203));
  EXPECT_TRUE(app->error_panel()->error_messages_var->visible());
  EXPECT_EQ(lendora::statics::ERROR_TYPE_FULL, app->error_panel()->error_type());
}

}  // namespace
}  // namespace lendora_test
