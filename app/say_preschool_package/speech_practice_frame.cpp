/*
 * Runs a read-aloud practice screen, for words or for sentences, from loading to leaving. build
 * starts the speech manager; once that reports itself initialised, the items' sounds and pictures
 * are queued, and the finished queue builds the stage and hands the media to the subclass. A try
 * goes from press to delayed listening, release and answer timer, and ends in judge_function
 * through the manager's answer or the timer's give-up. armed_ and the two serial numbers decide
 * which answers still count. Leaving waits until the manager agrees to shut down.
 */
#include "app/say_preschool_package/speech_practice_frame.h"

#include <cmath>

#include "app/ManagerEvent.h"
#include "app/main.h"
#include "app/misc_package/activity_parent.h"
#include "app/misc_package/book_pack.h"
#include "app/misc_package/container.h"
#include "app/misc_package/statics.h"
#include "app/say_preschool_package/say_class.h"
#include "app/say_preschool_package/score_list_class.h"
#include "app/sr_manager_package/SRManager.h"
#include "platform/core/runtime.h"
#include "platform/core/trace.h"
#include "platform/core/value.h"
#include "platform/display/bitmap.h"
#include "platform/display/text_field.h"
#include "platform/media/load_queue.h"
#include "platform/sound/sound.h"
#include "platform/sound/sound_channel.h"
#include "platform/tween/tween_engine.h"

namespace lendora {
namespace {

// A missing book or user record reads as 0 here and as empty text in text_of, so the manager can
// be initialised without either.
int whole_at(const platform::RecordRef& record, std::string_view key) {
  return record ? speech_practice_frame::whole(record->get(key)) : 0;
}

std::string text_of(const platform::RecordRef& record, std::string_view key) {
  return record ? record->get(key).text() : std::string();
}

void stop_voice() {
  if (main::sound_channel_var) main::sound_channel_var->stop();
}

}  // namespace

int speech_practice_frame::whole(const platform::Value& v) {
  // NaN gives 0; a number beyond 32 bits wraps as the runtime's int does.
  return platform::to_int(platform::parse_int(v.text()));
}

std::string speech_practice_frame::end_mode_function() const {
  return all_items_right() ? statics::SPEECH_NAVI_REPLAY : statics::SPEECH_NAVI_PLAY;
}

// The system is found by substring, iOS before Android. A plan holds the timer's ticks, the tick
// at which it gives up, and whether each earlier tick asks the manager to stop listening again.
speech_practice_frame::TimerPlan speech_practice_frame::timer_plan_for(std::string_view os_text) {
  if (os_text.find(statics::OS_IOS_STATIC) != std::string_view::npos) return {IOS_TICKS, IOS_TICKS, true};
  if (os_text.find(statics::OS_ANDROID_STATIC) != std::string_view::npos)
    return {ANDROID_TICKS, ANDROID_TICKS, false};
  // Any other system gives up at the first tick.
  return {ANDROID_TICKS, 1, false};
}

speech_practice_frame::speech_practice_frame(std::string image_dir, Variant variant)
    : image_dir_var(std::move(image_dir)), variant_(variant) {}

speech_practice_frame::~speech_practice_frame() {
  // The timer, loader and manager callbacks hold a bare this, so they are cut off here in case
  // teardown has not run. After teardown these pointers are already null.
  if (timer_var) timer_var->stop();
  if (loader_var) loader_var->dispose();
  if (sr_manager_var && manager_listener_) sr_manager_var->remove_listener(manager_listener_);
}

// ---- Children ---------------------------------------------------------------------------

std::shared_ptr<platform::DisplayObject> speech_practice_frame::stage_child(std::string_view name) const {
  // Null until the stage is built and again after teardown. The typed getters below also give null
  // when the child is of another type, so callers check before use.
  return say_stage_var ? say_stage_var->child_by_name(name) : nullptr;
}

std::shared_ptr<platform::Clip> speech_practice_frame::btn_record_var() const {
  return std::dynamic_pointer_cast<platform::Clip>(stage_child("btn_record_var"));
}

std::shared_ptr<platform::TextField> speech_practice_frame::result_var() const {
  return std::dynamic_pointer_cast<platform::TextField>(stage_child("result_var"));
}

std::shared_ptr<platform::DisplayObject> speech_practice_frame::bar_child(std::string_view name) const {
  return bar_var ? bar_var->child_by_name(name) : nullptr;
}

// The field lies one level deeper than the other stage children, inside the question container.
std::shared_ptr<platform::TextField> speech_practice_frame::question_field_var() const {
  auto box = std::dynamic_pointer_cast<platform::Container>(stage_child("question_container_var"));
  return box ? box->child_as<platform::TextField>("question_field_var") : nullptr;
}

// ---- Build ------------------------------------------------------------------------------

void speech_practice_frame::build() {
  if (built_) return;
  built_ = true;
  double w = main::stage_fullScreenWidth, h = main::stage_fullScreenHeight;
  graphics().begin_fill(0xFFFFFF, 1);
  graphics().draw_rect(0, 0, w, h);
  graphics().end_fill();
  attach<platform::DisplayObject>(blue_shade_var, "zov_ui.blue_shade_link", "blue_shade_var",
                                  [&](platform::DisplayObject& shade) {
                                    shade.set_width(w / 2);
                                    shade.set_height(h);
                                    shade.set_position(w / 2, 0);
                                  });
  attach<platform::Clip>(bar_var, "zov_ui.say_bar_link", "bar_var", [&](platform::Clip& bar) {
    // Scaled to the full width first, because the position needs the scaled height: an 800 by 50
    // bar on a 1600-wide stage becomes 100 high and sits at h - 100.
    bar.set_scale(w / bar.width());
    bar.set_position(0, h - bar.height());
  });
  enable_buttons_function(bar_child("btn_home_var"), true);
  enable_buttons_function(bar_child("btn_next_var"), false);
  load_sr_manager_function();
}

void speech_practice_frame::load_sr_manager_function() {
  if (sr_manager_var) return;
  sr_manager_var = SRManager::create();
  // The listener is added before Init, so a report sent during Init is not missed.
  manager_listener_ = sr_manager_var->add_listener(
      ManagerEvent::STATUS, [this](const ManagerEvent& e) { sr_manager_status_function(e); });
  auto* app = main::instance;
  auto* holder = app ? app->container_var.get() : nullptr;
  platform::RecordRef book = holder ? holder->held_bk_var : nullptr;
  platform::RecordRef user = app ? app->user_data_obj_var : nullptr;
  sr_manager_var->Init(
      whole_at(book, statics::BOOKS_LEVEL_STATICS), whole_at(book, statics::BOOKS_UNIT_STATICS),
      variant_ == Variant::words ? 1 : 0, whole_at(user, statics::LOCAL_STUDID_STATIC), 1,
      text_of(user, statics::LOCAL_USERTYPE_STATIC), whole_at(book, statics::BOOKS_VERSION_STATICS),
      statics::app_php, 0, text_of(user, statics::LOCAL_USERID_STATIC),
      whole_at(book, statics::BOOKS_ID_STATICS), text_of(user, statics::LOCAL_STUDTEACH_STATIC));
}

// ---- The manager's reports ----------------------------------------------------------------

void speech_practice_frame::sr_manager_status_function(const ManagerEvent& e) {
  const std::string& type = e.METype();
  // Partial and time-out reports matter only while Home is pending. Otherwise they fall through
  // every branch below, and the screen's own timer does the giving up.
  bool answer_like = type == ManagerEvent::TYPE_ON_RESULT || type == ManagerEvent::TYPE_NOT_RECOGNIZED ||
                     type == ManagerEvent::TYPE_ON_PARTIAL_RESULT || type == ManagerEvent::TYPE_TIME_OUT;
  // If the manager still refuses to shut down, home_pending_ stays set and the next answer-like
  // report tries again.
  if (home_pending_ && answer_like) {
    // Home waited for this listening to end; the answer is not judged.
    if (shut_down_manager()) leave_function();
    return;
  }
  if (type == ManagerEvent::TYPE_ERROR) {
    // Until the unit is loaded, a code without a panel of its own would
    // leave the child behind the overlay: the speech data panel shows
    // instead. A failed upload (102) the run survives.
    if (!loaded_ && !say_class::error_panel_of(e.MECode()) &&
        e.MECode() != ManagerEvent::CODE_DISCONNECTED_FOR_UPLOAD) {
      platform::trace("practice: manager error " + std::to_string(e.MECode()) + " before loading");
      if (main::instance) main::instance->update_error_function(statics::ERROR_TYPE_QUIZ_DOWNLOAD, "");
      return;
    }
    say_class::error_type_function(e);
  } else if (type == ManagerEvent::TYPE_INITIALIZED) {
    auto media = init_items_function();
    // The count is kept because complete_function finds the media again by number: item 0 is mp3_0
    // and pic_0.
    item_count_ = media.size();
    loader_var = platform::media::LoadQueue::create();
    std::string pic_folder = image_dir_var + "/game_assets/pic";
    for (size_t i = 0; i < media.size(); ++i) {
      auto add_voice = [&] {
        loader_var->add("mp3_" + std::to_string(i), main::url_converting_function(media[i].voice_path),
                        platform::media::Kind::sound);
      };
      auto add_picture = [&] {
        // A name from the unit's texts must not lead out of the pack's folder.
        auto path = book_pack::file_in(pic_folder, media[i].picture_name + ".png");
        // A picture without an accepted path is not queued. The item keeps its number and is
        // simply shown without a picture.
        if (path)
          loader_var->add("pic_" + std::to_string(i), platform::media::file_url(*path),
                          platform::media::Kind::picture);
      };
      if (variant_ == Variant::words) {
        add_voice();
        add_picture();
      } else {
        add_picture();
        add_voice();
      }
    }
    // When the manager has reported a download of its own, the queue fills only the rest of the
    // bar: with a threshold of 0.4, a queue progress of 0.5 shows 0.4 + 0.5 * 0.6 = 0.7.
    loader_var->on_progress = [this](double p) {
      if (main::instance)
        main::instance->animate_loading_function(
            two_parts_download_var ? downloading_thrashold_var + p * (1 - downloading_thrashold_var) : p);
    };
    loader_var->on_item_error = [](const std::string& name, const platform::Error& error) {
      platform::trace("practice: " + name + " did not load: " + error.text);
    };
    loader_var->on_complete = [this] { complete_function(); };
    loader_var->start();
  } else if (type == ManagerEvent::TYPE_ON_PROGRESS) {
    // The manager's download takes the first part of the bar: a fraction of 0.5 with a threshold
    // of 0.4 shows 0.2. Text that is not a number leaves the bar where it is.
    two_parts_download_var = true;
    double fraction = platform::to_number(e.MEMessage());
    if (main::instance && !platform::is_nan(fraction))
      main::instance->animate_loading_function(fraction * downloading_thrashold_var);
  } else if (type == ManagerEvent::TYPE_ON_RESULT) {
    answer_function(e.MEMessage());
  } else if (type == ManagerEvent::TYPE_NOT_RECOGNIZED) {
    // Nothing recognised is handled as an empty answer, so it goes through the same checks and can
    // use up a try.
    answer_function("");
  } else if (type == ManagerEvent::TYPE_ON_DESTROY) {
    // Moving the pointer out leaves sr_manager_var null. From then on shut_down_manager returns
    // true, and Home leaves without waiting.
    if (sr_manager_var) {
      sr_manager_var->remove_listener(manager_listener_);
      manager_listener_ = 0;
      // Released after its own report has been delivered.
      platform::Runtime::current().defer_release(std::move(sr_manager_var));
    }
  }
}

// ---- Loading complete: the stage ----------------------------------------------------------

void speech_practice_frame::complete_function() {
  // teardown resets the loader, so a completion that comes after it does nothing.
  if (!loader_var) return;
  loader_var->on_progress = nullptr;
  // The order matters: the pictures are added to the stage, so it must exist first, and each
  // item's media is handed over before stage_built_function, which can then rely on the whole set.
  build_stage_function();
  std::vector<std::shared_ptr<platform::Bitmap>> pictures;
  for (size_t i = 0; i < item_count_; ++i) {
    std::string voice_name = "mp3_" + std::to_string(i), picture_name = "pic_" + std::to_string(i);
    auto voice = loader_var->content(voice_name);
    auto picture = loader_var->content(picture_name);
    std::shared_ptr<platform::Bitmap> bitmap;
    if (picture && picture->picture) bitmap = std::make_shared<platform::Bitmap>(picture->picture, true);
    // A failed picture is stored as null instead of being skipped, so an index in the list still
    // matches its item.
    pictures.push_back(bitmap);
    take_media_function(i, voice ? voice->sound : nullptr, bitmap);
    loader_var->remove(voice_name);
    loader_var->remove(picture_name);
  }
  place_pictures_function(pictures);
  loaded_ = true;
  stage_built_function();
  if (main::instance) main::instance->stop_loading_function();
  // A stored score said right: the card at once.
  if (show_list_var) {
    init_score_list_function();
    open_card_function(statics::SPEECH_NAVI_PLAY, true);
  }
}

void speech_practice_frame::build_stage_function() {
  double w = main::stage_fullScreenWidth, h = main::stage_fullScreenHeight, g = statics::app_gap;
  double bar_height = bar_var ? bar_var->height() : 0;
  attach<platform::Clip>(reward_var, "zov_ui.reward_link", "reward_var", [&](platform::Clip& reward) {
    reward.goto_and_stop(1);
    // The reward is scaled to w / 4.4, for example 250 wide on a 1100-wide stage. Its height is
    // read after that, so its lower edge rests on the bar.
    reward.set_scale(w / 4.4 / reward.width());
    reward.set_position(2 * g, h - reward.height() - bar_height);
  });
  attach<platform::Clip>(say_stage_var, "zov_ui.say_stage_link", "say_stage_var",
                         [&](platform::Clip& stage) { stage.goto_and_stop(1); });
  if (!say_stage_var) return;
  init_score_list_function();
  // The stage fills the height above the bar. With h = 1000, a bar of 100 and a stage 600 high,
  // the scale is 1.5 and the stage, now 900 high, lands at y = 0.
  say_stage_var->set_scale((h - bar_height) / say_stage_var->height());
  say_stage_var->set_position(w / 2 - say_stage_var->width() / 2, h - bar_height - say_stage_var->height());
  enable_buttons_function(stage_child("btn_blue_speaker_var"), true);
  enable_buttons_function(bar_child("btn_next_var"), false);
  if (auto result = result_var()) result->set_text("");
}

void speech_practice_frame::place_pictures_function(
    std::vector<std::shared_ptr<platform::Bitmap>>& pictures) {
  // Kept so that show_item_frame can hide all pictures before it shows one.
  pictures_ = pictures;
  auto box = stage_child("picture_container_var");
  if (!say_stage_var) return;
  platform::Rect area = box ? box->bounds() : platform::Rect{0, 0, 0, 0};
  for (auto& picture : pictures) {
    if (!picture) continue;
    // Directly above the box in the stage's stacking order.
    int at = box ? say_stage_var->child_index(box.get()) + 1 : say_stage_var->num_children();
    say_stage_var->add_child_at(picture, at);
    // Each picture takes 90 % of the box and is centred in it: a box at x = 100, 200 wide, gives a
    // picture 180 wide at 100 + 100 - 90 = 110.
    picture->set_width(area.width * 0.9);
    picture->set_height(area.height * 0.9);
    picture->set_position(area.x + area.width / 2 - picture->width() / 2,
                          area.y + area.height / 2 - picture->height() / 2);
    // Hidden until show_item_frame picks it.
    picture->set_visible(false);
  }
}

// ---- Showing an item ----------------------------------------------------------------------

void speech_practice_frame::show_item_frame(const std::shared_ptr<platform::DisplayObject>& picture,
                                            std::string_view text, int score) {
  // Each showing gets a new number, even of the same item, and a press copies it to try_serial_.
  // If the press was made at 3 and Next has since raised this to 4, a late answer is known to
  // belong to the earlier sentence.
  ++shown_serial_;
  current_num_of_tries_var = 0;
  if (auto result = result_var()) result->set_text("");
  current_score_var = score;
  for (auto& p : pictures_)
    if (p) p->set_visible(false);
  if (picture) picture->set_visible(true);
  // The box goes to its variant's frame before the text field is looked up, so the text lands in
  // the field that this frame holds.
  if (auto box = std::dynamic_pointer_cast<platform::Clip>(stage_child("question_container_var")))
    box->goto_and_stop(variant_ == Variant::words ? 1 : 2);
  if (auto field = question_field_var()) field->set_text(text);
  if (reward_var) reward_var->set_visible(false);
  set_record_enabled(true);
  enable_buttons_function(stage_child("btn_compare_var"), false);
  enable_buttons_function(bar_child("btn_next_var"), false);
}

void speech_practice_frame::set_glow(bool shown) {
  if (auto glow = stage_child("glowing_var")) glow->set_visible(shown);
}

void speech_practice_frame::glow_after_failed_try() {
  // The count already includes the try just judged, because count_and_judge raises it before
  // judge_function runs. The glow therefore starts with the second try on an item.
  set_glow(current_num_of_tries_var >= 2);
}

void speech_practice_frame::stop_and_complete_all() {
  // With a holder the work is left to it; the engine is driven directly only when there is none.
  auto* holder = main::instance ? main::instance->container_var.get() : nullptr;
  if (holder) {
    holder->reset_current_num_of_pop_times_function();
    return;
  }
  // Completing comes before stopping, so delayed calls that still wait run now instead of being
  // lost. Tweens on the light engine are not touched.
  platform::TweenEngine::main().complete_all();
  platform::TweenEngine::main().stop_all();
}

// ---- The record button ----------------------------------------------------------------------

void speech_practice_frame::set_record_enabled(bool on) {
  auto button = btn_record_var();
  if (!button) return;
  // The pending enable call and the old press listener go first, whichever way the button is
  // switched. Repeated calls therefore never leave two listeners that would start two tries on one
  // press.
  if (enable_call_) enable_call_->stop();
  enable_call_.reset();
  if (press_listener_) unlisten(press_listener_);
  press_listener_ = 0;
  record_enabled_ = on;
  if (!on) {
    // The last frame is the button's disabled look. The release listeners go too, so letting go of
    // a button disabled during a hold does not start the timer.
    button->goto_and_stop(button->total_frames());
    remove_release_handlers();
    if (variant_ == Variant::words) main::allow_click_function(false, "words_speech_class");
    return;
  }
  button->goto_and_stop(1);
  auto attach_press = [this, button] {
    main::allow_click_function(true, "speech_practice_frame");
    press_listener_ =
        listen(*button, platform::event::mouse_down, [this](platform::Event&) { record_click_function(); });
  };
  if (variant_ == Variant::sentences) return attach_press();
  // The call may fire after the screen is gone, so the bare this is used only once the weak
  // pointer has proved the screen alive. The second check covers a button switched off or already
  // armed in the meantime.
  std::weak_ptr<platform::DisplayObject> self = shared_from_this();
  enable_call_ =
      platform::TweenEngine::main().delayed_call(WORD_RECORD_ENABLE_DELAY_S, [self, this, attach_press] {
        if (!self.lock()) return;
        enable_call_.reset();
        if (record_enabled_ && !press_listener_) attach_press();
      });
}

void speech_practice_frame::record_click_function() {
  if (!record_enabled_) return;
  press_function();
}

void speech_practice_frame::press_function() {
  auto button = btn_record_var();
  if (!button) return;
  // An answer left from the last try is cleared, or the give-up could judge it as the answer to
  // this one.
  current_answer_gotten_var.reset();
  try_serial_ = shown_serial_;
  if (reward_var) reward_var->set_visible(false);
  // The hold animation runs from frame 2. answer_function reads the button's current frame to tell
  // whether the child is still holding it.
  button->goto_and_play(2);
  // The delayed call holds the manager weakly: it neither keeps it alive after the screen lets go
  // nor calls one that is gone.
  std::weak_ptr<SRManager> manager = sr_manager_var;
  listen_call_ = platform::TweenEngine::main().delayed_call(LISTEN_DELAY_S, [manager] {
    if (auto m = manager.lock()) m->Listen();
  });
  // Old release listeners are removed first, so two presses without a release between them still
  // end in one release. Letting go beside the button ends the hold as well.
  remove_release_handlers();
  release_over_ =
      listen(*button, platform::event::mouse_up, [this](platform::Event&) { release_function(); });
  release_outside_ =
      listen(*button, platform::event::release_outside, [this](platform::Event&) { release_function(); });
}

void speech_practice_frame::remove_release_handlers() {
  if (release_over_) unlisten(release_over_);
  if (release_outside_) unlisten(release_outside_);
  release_over_ = release_outside_ = 0;
}

void speech_practice_frame::release_function() {
  main::allow_click_function(false, "speech_practice_frame");
  remove_release_handlers();
  // A listening still waiting for its 0.3 s starts now, before the stop;
  // every other tween and delayed call is completed and stopped too.
  if (variant_ == Variant::words) stop_and_complete_all();
  if (sr_manager_var) sr_manager_var->StopListen();
  start_timer_function();
}

// ---- The answer timer -----------------------------------------------------------------------

void speech_practice_frame::start_timer_function() {
  if (auto button = btn_record_var()) button->goto_and_stop("recognising");
  // Each release starts a fresh timer. The previous one is stopped so that its ticks cannot end
  // the new wait early.
  if (timer_var) timer_var->stop();
  TimerPlan plan = timer_plan_for(statics::CURRENT_OS_STATIC);
  timer_var = platform::Timer::create(TIMER_TICK_MS, plan.ticks);
  timer_var->on_tick = [this](int count) { set_stop_timer_function(count); };
  armed_ = true;
  timer_var->start();
}

void speech_practice_frame::set_stop_timer_function(int count) {
  // A tick that arrives after the wait was ended must not judge a second time.
  if (!armed_) return;
  TimerPlan plan = timer_plan_for(statics::CURRENT_OS_STATIC);
  // With a give-up tick of 1, the first tick already fails this test and gives up. On iOS the
  // earlier ticks repeat the stop request while the answer is awaited.
  if (count < plan.give_up_at) {
    if (plan.stop_listen_each_tick && sr_manager_var) sr_manager_var->StopListen();
    return;
  }
  give_up_function();
}

void speech_practice_frame::give_up_function() {
  // The wait is ended before judging, so an answer arriving later finds armed_ false and is
  // treated as late. The answer judged here is one that came during the hold, if there was one,
  // else NO_ANSWER.
  manual_stop_timer_function();
  count_and_judge(current_answer_gotten_var ? *current_answer_gotten_var : NO_ANSWER);
}

void speech_practice_frame::manual_stop_timer_function() {
  armed_ = false;
  if (!timer_var) return;
  timer_var->stop();
  timer_var->on_tick = nullptr;
  timer_var->on_complete = nullptr;
}

void speech_practice_frame::answer_function(const std::string& text) {
  auto button = btn_record_var();
  // The frame is read before judging, since judge_function may move the button to another frame.
  int frame = button ? button->current_frame() : 0;
  bool held = frame >= HELD_FIRST_FRAME && frame <= HELD_LAST_FRAME;
  current_answer_gotten_var = text;
  // Remembered here because the next call clears armed_, and the choice below depends on whether
  // the timer was still waiting.
  bool was_armed = armed_;
  manual_stop_timer_function();
  if (variant_ == Variant::words) {
    // Judged only while the timer waits for it; an answer during the hold
    // waits for the give-up after the release, a later one is never judged.
    if (was_armed) count_and_judge(text);
  } else if (was_armed || held) {
    // A sentence is judged at once even during the hold, whereas a word answered during the hold
    // is only stored until the give-up.
    count_and_judge(text);
  } else if (try_serial_ == shown_serial_ && current_num_of_tries_var < max_num_of_tries_var) {
    // After the give-up: one more try on the same sentence.
    count_and_judge(text);
  } else {
    // Its sentence is gone, or has no try left: judging it would store
    // this answer as another sentence's score.
    platform::trace("practice: a late answer dropped: " + text);
  }
  if (held) set_glow(true);
}

void speech_practice_frame::count_and_judge(const std::string& answer) {
  // Counted before judging, so judge_function sees 1 on the first try and can compare the count
  // with the limit directly.
  ++current_num_of_tries_var;
  judge_function(answer);
}

void speech_practice_frame::show_result_function(const std::string& answer) {
  if (auto result = result_var()) result->set_text(answer.empty() ? EMPTY_ANSWER_SHOWN : answer);
}

void speech_practice_frame::set_reward_function(int frame) {
  if (!reward_var) return;
  reward_var->goto_and_stop(frame);
  reward_var->set_visible(true);
}

// ---- Buttons ------------------------------------------------------------------------------

void speech_practice_frame::enable_buttons_function(const std::shared_ptr<platform::DisplayObject>& button,
                                                    bool on) {
  if (!button) return;
  // A button has at most one click listener: the old one is removed before a new one is added, so
  // enabling twice does not run a click twice. Switching off hides the button as well.
  auto it = button_listeners_.find(button.get());
  if (it != button_listeners_.end()) {
    unlisten(it->second);
    button_listeners_.erase(it);
  }
  button->set_visible(on);
  if (!on) return;
  main::allow_click_function(true, "speech_practice_frame");
  // The handler keeps only the name, and on_click_function chooses the action by it. A new button
  // therefore needs a branch there.
  std::string name = button->name();
  button_listeners_[button.get()] =
      listen(*button, platform::event::click, [this, name](platform::Event&) { on_click_function(name); });
}

void speech_practice_frame::on_click_function(const std::string& button_name) {
  // Whichever button was tapped, the model voice stops first, and so does the child's playback
  // where the stage has a compare button. Two sounds therefore do not overlap.
  stop_voice();
  if (stage_child("btn_compare_var") && sr_manager_var) sr_manager_var->StopPlayBackSound();
  if (button_name == "btn_home_var") return home_function();
  if (button_name == "btn_next_var") {
    stop_and_complete_all();
    return next_function();
  }
  if (button_name == "btn_blue_speaker_var") {
    set_glow(false);
    // The channel is kept in main so that stop_voice can end this sound at the next tap. An item
    // whose voice did not load plays nothing.
    if (auto voice = current_voice()) main::sound_channel_var = voice->play();
    return;
  }
  if (button_name == "btn_compare_var") {
    if (sr_manager_var) sr_manager_var->PlayPlayBackSound();
    return;
  }
  if (score_list_var && score_list_var->btn_list_var && button_name == score_list_var->btn_list_var->name())
    return open_card_function(statics::SPEECH_NAVI_CLOSE, true);
}

// ---- The report card ------------------------------------------------------------------------

void speech_practice_frame::init_score_list_function() {
  if (!say_stage_var) return;
  // The card is made once; later calls only renew the click listener of a closed list.
  if (!score_list_var) {
    score_list_var = std::make_shared<score_list_class>();
    score_list_var->set_name("score_list_var");
    say_stage_var->add_child(score_list_var);
    // Measured open, so the open list lies in the middle of the stage.
    auto area = say_stage_var->local_bounds();
    // Local bounds are used because the card is a child of the stage and is placed in the stage's
    // own units: 600 wide with a 200-wide list gives x = 200. The measuring precedes
    // init_basic_function, so a size change there does not shift the centre.
    double w = area ? area->width : 0, h = area ? area->height : 0;
    score_list_var->set_position(w / 2 - score_list_var->width() / 2, h / 2 - score_list_var->height() / 2);
    score_list_var->init_basic_function();
  }
  auto button = score_list_var->btn_list_var;
  if (!button || score_list_var->is_open()) return;
  if (card_listener_) unlisten(card_listener_);
  std::string name = button->name();
  card_listener_ =
      listen(*button, platform::event::click, [this, name](platform::Event&) { on_click_function(name); });
}

void speech_practice_frame::open_card_function(const std::string& mode, bool from_button_or_load) {
  // The list button stops listening while the card is open. init_score_list_function attaches it
  // again once the list is closed.
  if (card_listener_) unlisten(card_listener_);
  card_listener_ = 0;
  call_score_list_function(mode, from_button_or_load);
}

void speech_practice_frame::drop_report_card_function(const std::string& mode) {
  init_score_list_function();
  if (!score_list_var) return;
  // A drop still running is finished first, so that y is read at the card's resting place. Read in
  // mid-fall, it would become the new target and the card would stay too high.
  if (drop_tween_) drop_tween_->complete();
  double p = score_list_var->y();
  // Two heights of the stage as it stands on the screen (its height in its parent).
  score_list_var->set_y(-2 * say_stage_var->height());
  open_card_function(mode, false);
  // The word screen's drop is on the light engine, out of reach of the stop-all of Next.
  auto& engine = variant_ == Variant::words ? platform::TweenEngine::light() : platform::TweenEngine::main();
  drop_tween_ = engine.to(score_list_var, DROP_S, {{"y", p}});
}

// ---- Home and leaving -----------------------------------------------------------------------

void speech_practice_frame::home_function() {
  main::allow_click_function(false, "speech_practice_frame");
  if (variant_ == Variant::sentences && main::instance) main::instance->show_loading_function();
  // True also covers a manager that is absent or already shut down. Past this line sr_manager_var
  // is therefore not null, and it is used below without a check.
  if (shut_down_manager()) return leave_function();
  // A listening still waits for its answer: it is stopped now, and the
  // screen leaves once the answer has come.
  home_pending_ = true;
  sr_manager_var->StopListen();
}

void speech_practice_frame::leave_function() {
  // Home and a late answer can both lead here; the holder is told to clear the screen only once.
  if (leaving_) return;
  leaving_ = true;
  // The holder lets go of this screen below, while a tap or a manager's
  // report of it is still being handled: it dies once that has returned.
  platform::Runtime::current().defer_release(shared_from_this());
  home_pending_ = false;
  if (variant_ == Variant::sentences) set_mouse_children(false);
  stop_and_complete_all();
  if (auto* holder = activity_parent_of(*this)) holder->clear_intereactivity_function();
}

// True means nothing is left to wait for; false means the manager refused because a listening is
// still open. Success is remembered, so ShutDown is not called again after it.
bool speech_practice_frame::shut_down_manager() {
  if (!sr_manager_var || manager_shut_) return true;
  manager_shut_ = sr_manager_var->ShutDown();
  return manager_shut_;
}

void speech_practice_frame::release_manager() {
  if (!sr_manager_var) return;
  // Must come before the move below: shut_down_manager looks at sr_manager_var and would report
  // true for a null pointer, so an open listening would go unnoticed.
  bool shut = shut_down_manager();
  std::shared_ptr<SRManager> manager = std::move(sr_manager_var);
  if (manager_listener_) manager->remove_listener(manager_listener_);
  manager_listener_ = 0;
  if (!shut) {
    // A listening still waits: the manager stays until the answer comes,
    // then shuts down, so no recogniser outlives its screen for long.
    manager->StopListen();
    // The listener has to remove itself, but its id is known only after add_listener returns, so
    // the id lives in a shared cell that is filled in afterwards.
    auto id = std::make_shared<platform::SourceListenerId>(0);
    *id = manager->add_listener(ManagerEvent::STATUS, [id, manager](const ManagerEvent& e) {
      const std::string& t = e.METype();
      if (t != ManagerEvent::TYPE_ON_RESULT && t != ManagerEvent::TYPE_NOT_RECOGNIZED &&
          t != ManagerEvent::TYPE_ON_PARTIAL_RESULT && t != ManagerEvent::TYPE_TIME_OUT)
        return;
      // If the manager refuses again, the listener stays and tries at the next answer.
      if (!manager->ShutDown()) return;
      manager->remove_listener(*id);
      // Released later because the manager is still delivering this very report.
      platform::Runtime::current().defer_release(manager);
    });
    return;
  }
  platform::Runtime::current().defer_release(std::move(manager));
}

// ---- Teardown -----------------------------------------------------------------------------

void speech_practice_frame::teardown() {
  // Stopped, not completed: the card is about to be removed, so it need not reach its place.
  if (drop_tween_) drop_tween_->stop();
  drop_tween_.reset();
  card_listener_ = 0;
  if (score_list_var && score_list_var->parent_ptr())
    score_list_var->parent_ptr()->remove_child(score_list_var);
  score_list_var.reset();
  for (auto& [button, id] : button_listeners_) unlisten(id);
  button_listeners_.clear();
  drop(bar_var);
  // This needs the button, so it runs before the stage is dropped. It also cancels a word's
  // pending enable call.
  set_record_enabled(false);
  // Stopping without completing means a press made just before leaving does not start a listening.
  if (listen_call_) listen_call_->stop();
  listen_call_.reset();
  drop(say_stage_var);
  drop(reward_var);
  drop(blue_shade_var);
  if (loader_var) loader_var->dispose();
  loader_var.reset();
  pictures_.clear();
  manual_stop_timer_function();
  timer_var.reset();
  graphics().clear();
  // Clicks are allowed again only here, after Home, a release or the disabling of a word's record
  // button above may have blocked them. Otherwise the next screen could inherit the block.
  main::allow_click_function(true, "speech_practice_frame");
  // Home shut the manager down already; a screen removed otherwise (an
  // error panel's OK) takes its recogniser and microphone with it.
  release_manager();
  built_ = false;
  loaded_ = false;
}

}  // namespace lendora
