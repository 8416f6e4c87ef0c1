// The spoken feedback of the games and of speaking practice: question
// prompts, praise, wrong-answer, try-again and answer voices and the ping,
// each on the one shared voice channel, chained on the end of each sound.
//
// A voice never leaves its caller waiting: a sound that is missing counts as
// a voice of no length (traced), and a voice stopped before its end (another
// voice took the channel) ends its chain, whose continuation then runs when
// the voice would have ended. The no-chance chain locks input and only its
// continuation releases it, so that continuation must come whatever happens
// to the sounds.
#include <algorithm>

#include "app/main.h"
#include "app/misc_package/statics.h"
#include "platform/assets/registry.h"
#include "platform/core/trace.h"
#include "platform/sound/sound.h"
#include "platform/sound/sound_channel.h"
#include "platform/tween/tween_engine.h"

namespace lendora {

namespace {

constexpr std::string_view kVoiceLibrary = "common_ui";
constexpr double kPraiseWordDelay = 1.5;
constexpr double kPraiseContinuationDelay = 3.0;

using ChannelRef = std::shared_ptr<platform::SoundChannel>;

void ensure_sound_banks() {
  if (!main::sound_banks_ready) main::init_sound_banks_function();
}

void stop_shared_channel() {
  if (main::sound_channel_var) main::sound_channel_var->stop();
}

// Plays a bank's sound on the shared channel; null (traced) when the bank
// has no sound there.
ChannelRef play_on_shared_channel(const platform::Array& bank, size_t at, std::string_view what) {
  std::shared_ptr<platform::Sound> sound = at < bank.size() ? bank[at].object<platform::Sound>() : nullptr;
  if (!sound) {
    platform::trace("feedback voice missing: " + std::string(what) + " " + std::to_string(at));
    return nullptr;
  }
  main::sound_channel_var = sound->play();
  return main::sound_channel_var;
}

// Shuffled, first played: the bank stays in its new order for the next play.
ChannelRef play_shuffled(platform::Array& bank, std::string_view what) {
  ensure_sound_banks();
  stop_shared_channel();
  bank = main::randomize_array(bank);
  return play_on_shared_channel(bank, 0, what);
}

double remaining_seconds(const platform::SoundChannel& channel) {
  return std::max(0.0, channel.sound()->length_ms() - channel.position()) / 1000;
}

// One wait for the end of a voice.
struct VoiceWait {
  bool over = false;
  std::weak_ptr<platform::SoundChannel> channel;
  std::function<void(bool cut_short)> next;

  void finish(bool cut_short) {
    if (over) return;
    over = true;
    auto run = std::move(next);
    if (run) run(cut_short);
  }
};

// The watch for a voice stopped before its end, due when it would have
// ended. Completing every delayed call at once may run it early: while the
// voice still plays, it waits again for the rest.
void watch_voice(const std::shared_ptr<VoiceWait>& wait, double seconds) {
  platform::TweenEngine::main().delayed_call(seconds, [wait] {
    if (wait->over) return;
    auto channel = wait->channel.lock();
    if (channel && channel->playing()) return watch_voice(wait, remaining_seconds(*channel));
    platform::trace("feedback voice stopped before its end; its chain ends here");
    wait->finish(true);
  });
}

// Runs `next` once the voice on `channel` is over: at its end (cut_short
// false), or, when it was stopped first, at the moment it would have ended
// (cut_short true). A missing voice (null channel) is over at once. The
// watch is a delayed call of the main engine, so stopping every delayed call
// (a screen's teardown) ends the wait of a stopped voice with it.
void after_voice(const ChannelRef& channel, std::function<void(bool cut_short)> next) {
  auto wait = std::make_shared<VoiceWait>();
  wait->next = std::move(next);
  if (!channel) {
    platform::TweenEngine::main().delayed_call(0, [wait] { wait->finish(false); });
    return;
  }
  wait->channel = channel;
  channel->on_complete = [wait] { wait->finish(false); };
  watch_voice(wait, remaining_seconds(*channel));
}

// Each voice of a kind, as its operation plays it.
ChannelRef play_wrong() {
  return play_shuffled(statics::misc_wrong_sound_var, "wrong-answer voice");
}
ChannelRef play_try_again() {
  return play_shuffled(statics::misc_try_again_sound_var, "try-again voice");
}
ChannelRef play_answer() {
  return play_shuffled(statics::misc_the_ans_is_sound_var, "answer voice");
}
ChannelRef play_ping() {
  ensure_sound_banks();
  return play_on_shared_channel(statics::misc_correct_sound_var, 0, "answer ping");
}

}  // namespace

// ---- Sound banks ------------------------------------------------------------------------

void main::init_sound_banks_function() {
  init_sound_banks_function(platform::assets::Registry::shared());
}

void main::init_sound_banks_function(const platform::assets::Registry& registry) {
  if (!registry.has_library(kVoiceLibrary)) {
    platform::trace("feedback voices silent: the " + std::string(kVoiceLibrary) + " library is not loaded");
    return;
  }
  std::string missing;
  statics::init_sound_banks([&](std::string_view name) -> platform::Value {
    std::string qualified = std::string(kVoiceLibrary) + "." + std::string(name);
    auto path = registry.sound_path(qualified);
    if (!path) {
      missing += " " + std::string(name);
      return nullptr;
    }
    auto loaded = platform::Sound::load_file(*path);
    if (!loaded) {
      missing += " " + std::string(name) + " (" + loaded.error().text + ")";
      return nullptr;
    }
    return loaded.value();
  });
  if (!missing.empty()) platform::trace("feedback voices missing:" + missing);
  sound_banks_ready = true;
}

// ---- Voices -----------------------------------------------------------------------------

void main::question_vo_function(double delay, int index, std::function<void()> callback) {
  std::function<void(bool)> ended;
  if (callback) ended = [callback = std::move(callback)](bool) { callback(); };
  question_vo_ended_function(delay, index, std::move(ended));
}

void main::question_vo_ended_function(double delay, int index, std::function<void(bool cut_short)> callback) {
  platform::TweenEngine::main().delayed_call(delay, [index, callback = std::move(callback)] {
    ensure_sound_banks();
    stop_shared_channel();
    auto at = index < 0 ? statics::question_vo_array_var.size() : static_cast<size_t>(index);
    auto channel = play_on_shared_channel(statics::question_vo_array_var, at, "question prompt");
    if (callback) after_voice(channel, callback);
  });
}

void main::correct_vo_preschool_function(VoiceContinuation continuation, platform::Array arguments,
                                         std::shared_ptr<platform::Sound> word_sound) {
  play_shuffled(statics::rewards_vo_array, "praise");
  auto& engine = platform::TweenEngine::main();
  // The word is not held back by the praise: the two may overlap, and the
  // word's playback becomes the shared channel.
  if (word_sound)
    engine.delayed_call(kPraiseWordDelay, [word_sound] { sound_channel_var = word_sound->play(); });
  if (continuation)
    engine.delayed_call(kPraiseContinuationDelay,
                        [continuation = std::move(continuation), arguments = std::move(arguments)] {
                          continuation(arguments);
                        });
}

void main::correct_vo_primary_function(VoiceContinuation continuation, platform::Array arguments, bool, bool,
                                       std::shared_ptr<platform::Sound> word_sound) {
  correct_vo_preschool_function(std::move(continuation), std::move(arguments), std::move(word_sound));
}

void main::play_voice_function(std::shared_ptr<platform::Sound> sound, std::function<void()> ended) {
  stop_shared_channel();
  ChannelRef channel;
  if (sound) channel = sound_channel_var = sound->play();
  after_voice(channel, [ended = std::move(ended)](bool) {
    if (ended) ended();
  });
}

void main::wrong_play_general_vo_function() {
  play_wrong();
}

void main::try_again_function() {
  play_try_again();
}

void main::answer_is_function() {
  play_answer();
}

void main::pling_answer_function() {
  play_ping();
}

void main::wrong_try_again_vo_function(std::function<void()> continuation) {
  auto done = [continuation = std::move(continuation)] {
    if (continuation) continuation();
  };
  after_voice(play_wrong(), [done](bool cut_short) {
    if (cut_short) return done();
    after_voice(play_try_again(), [done](bool) { done(); });
  });
}

void main::wrong_no_chance_vo_function(std::function<void()> continuation, bool ping) {
  allow_click_function(false, "wrong_no_chance_vo_function");
  auto done = [continuation = std::move(continuation)] {
    if (continuation) continuation();
  };
  after_voice(play_wrong(), [done, ping](bool cut_short) {
    if (cut_short) return done();
    after_voice(play_answer(), [done, ping](bool cut_short) {
      // The ping's end is not awaited.
      if (ping && !cut_short) play_ping();
      done();
    });
  });
}

}  // namespace lendora
