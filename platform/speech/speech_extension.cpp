/*
 * Splits speech recognition between the loop thread, which owns the listening state, the audio
 * source and playback, and one worker thread, which owns the recogniser. Operations change loop
 * state directly and queue jobs for loading, switching, decoding and closing. The worker runs
 * these one at a time in queue order, so the recogniser and current search need no lock. Events
 * from either thread are posted to the loop, where the handler is called. The destructor joins the
 * worker before letting go of the shared core, which is why jobs may hold plain pointers to it.
 */
#include "platform/speech/speech_extension.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

#include "platform/core/runtime.h"
#include "platform/core/trace.h"
#include "platform/sound/sound.h"
#include "platform/sound/sound_channel.h"

namespace platform {

namespace {
// Shared by all extensions and changed from more than one thread, hence atomic.
std::atomic<long> jobs_in_flight{0};
// Counts one job for as long as the token lives, so a job dropped from the queue without running
// is uncounted too.
struct JobToken {
  JobToken() { ++jobs_in_flight; }
  ~JobToken() { --jobs_in_flight; }
  JobToken(const JobToken&) = delete;
  JobToken& operator=(const JobToken&) = delete;
};
}  // namespace

long speech_jobs_in_flight() {
  return jobs_in_flight.load();
}

namespace fs = std::filesystem;

// For example, code 10704 and data "not ready" give "10704|&|not ready".
std::string speech::level_with_code(int code, std::string_view data) {
  std::string s = std::to_string(code);
  s += kLevelSeparator;
  s += data;
  return s;
}

namespace {

// Empty pieces are skipped: "a.gram&&b.lm" gives two names, and an empty string gives none.
std::vector<std::string> split_names(const std::string& joined) {
  std::vector<std::string> out;
  size_t start = 0;
  while (start <= joined.size()) {
    size_t end = joined.find('&', start);
    if (end == std::string::npos) end = joined.size();
    if (end > start) out.push_back(joined.substr(start, end - start));
    start = end + 1;
  }
  return out;
}

// The next free recording number: one above the highest <n>.raw there.
long next_raw_number(const fs::path& dir) {
  // With 3.raw, 12.raw and x.raw present the answer is 13. A folder that cannot be read gives 1.
  long highest = 0;
  std::error_code ec;
  for (auto it = fs::directory_iterator(dir, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
    const fs::path& p = it->path();
    if (p.extension() != ".raw") continue;
    std::string stem = p.stem().string();
    // Only all-digit stems count, and the 15-digit limit keeps std::stol within a 64-bit long.
    if (stem.empty() || stem.find_first_not_of("0123456789") != std::string::npos || stem.size() > 15)
      continue;
    highest = std::max(highest, std::stol(stem));
  }
  return highest + 1;
}

}  // namespace

struct SpeechExtension::Core : std::enable_shared_from_this<Core> {
  Core(Runtime& runtime, std::shared_ptr<AudioSource> src, SpeechSettings s)
      : rt(runtime), source(std::move(src)), settings(s) {}

  Runtime& rt;
  std::shared_ptr<AudioSource> source;
  SpeechSettings settings;
  StatusHandler handler;

  // Loop thread only.
  bool initialized = false;
  bool listening = false;
  bool shut = false;
  bool destroyed = false;  // "ON_DESTROY" delivered: nothing more
  TaskId timeout = 0;
  std::shared_ptr<const std::vector<int16_t>> last_recording;
  std::shared_ptr<SoundChannel> playback;

  // The worker and what only it touches.
  std::mutex mutex;
  std::condition_variable cv;
  std::deque<std::function<void()>> jobs;
  bool quit = false;
  std::thread worker;
  std::unique_ptr<Recognizer> recognizer;
  std::string search;
  fs::path raw_dir;
  long next_raw = 1;

  // Events reach the handler on the loop, in the order they were emitted,
  // whichever thread emitted them.
  void emit(std::string_view code, std::string level = {}) {
    // A weak pointer, so that a posted event does not keep the core alive after its extension has
    // gone.
    std::weak_ptr<Core> weak = weak_from_this();
    rt.post_from_any_thread([weak, code = std::string(code), level = std::move(level)] {
      auto c = weak.lock();
      if (!c || c->destroyed) return;
      // Set at delivery and before the handler runs, so a handler may start listening as soon as
      // it sees INITIALIZED.
      if (code == speech::INITIALIZED) c->initialized = true;
      if (code == speech::ON_DESTROY) c->destroyed = true;
      // Calls a copy, so a handler may replace itself with set_status_handler while it is running.
      auto h = c->handler;
      if (h) h(code, level);
    });
  }
  void emit_error(int code, std::string_view message) {
    emit(speech::ERROR, speech::level_with_code(code, message));
  }

  void enqueue(std::function<void()> job) {
    // Counted until what the job reported has reached the loop (the token's
    // last holder is the call posted after it), or until it is dropped.
    auto token = std::make_shared<JobToken>();
    {
      std::lock_guard lock(mutex);
      jobs.push_back([this, job = std::move(job), token] {
        job();
        // This empty call is posted behind the job's own events, so the count cannot drop before
        // they have reached the loop.
        rt.post_from_any_thread([token] {});
      });
    }
    cv.notify_one();
  }

  void run_worker() {
    for (;;) {
      std::function<void()> job;
      {
        std::unique_lock lock(mutex);
        cv.wait(lock, [&] { return quit || !jobs.empty(); });
        // Quitting comes before any jobs still queued; they are not run.
        if (quit) return;
        // The job is taken out under the lock but run without it, so the loop can go on queueing
        // during a long decode.
        job = std::move(jobs.front());
        jobs.pop_front();
      }
      job();
    }
  }

  // Worker: loads the model and every search, or reports why not.
  void load(const std::string& dir, const std::string& model_dir, const std::string& dict,
            const std::string& file_names, const std::string& raw) {
    // The old recogniser goes first. After a failed load there is none, and later jobs must cope
    // with a null pointer.
    recognizer.reset();
    auto names = split_names(file_names);
    bool grammars = false;
    // One .gram file among the names is enough to need the phone loop.
    for (auto& n : names) grammars = grammars || fs::path(n).extension() == ".gram";
    auto rec = std::make_unique<Recognizer>(settings.recognizer);
    if (auto opened = rec->open(model_dir, dict, grammars); !opened)
      return emit_error(speech::kModelError, opened.error().text);
    std::string first;
    for (auto& n : names) {
      fs::path p = fs::path(n).is_absolute() ? fs::path(n) : fs::path(dir) / n;
      std::string name = fs::path(n).stem().string();
      std::string ext = fs::path(n).extension().string();
      Result<void> added = ext == ".gram" ? rec->add_grammar_file(name, p.string())
                           : ext == ".lm" ? rec->add_language_model_file(name, p.string())
                                          : make_error("not a grammar or language model: " + p.string());
      if (!added) return emit_error(speech::kSearchFileError, added.error().text);
      // The first file listed supplies the search used until a switch.
      if (first.empty()) first = name;
    }
    if (names.empty()) return emit_error(speech::kSearchFileError, "no grammar or language model given");
    raw_dir = raw;
    if (!raw_dir.empty()) {
      std::error_code ec;
      fs::create_directories(raw_dir, ec);
      next_raw = next_raw_number(raw_dir);
    }
    // Published only after every search has loaded, so a half-filled recogniser is never used.
    recognizer = std::move(rec);
    search = first;
    emit(speech::INITIALIZED);
  }

  // Worker: keeps the recording as the next numbered .raw file.
  void keep_recording(const std::vector<int16_t>& samples) {
    if (raw_dir.empty()) return;
    // The number is used up even if the write fails, so a later recording never reuses it.
    fs::path p = raw_dir / (std::to_string(next_raw++) + ".raw");
    std::vector<char> bytes(samples.size() * 2);
    for (size_t i = 0; i < samples.size(); ++i) {
      // Splitting by value fixes the byte order whatever the host: -2 is 0xFFFE and is written as
      // FE FF.
      auto u = static_cast<uint16_t>(samples[i]);
      bytes[2 * i] = static_cast<char>(u & 0xFF);
      bytes[2 * i + 1] = static_cast<char>(u >> 8);
    }
    std::ofstream out(p, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) emit_error(speech::kRecordingError, "cannot keep the recording " + p.string());
  }

  // Loop: ends the listening; decoded, or reported as a time-out.
  void end_listening(bool decode) {
    listening = false;
    if (timeout) rt.cancel(timeout);
    timeout = 0;
    // The samples are shared, not copied, between playback on the loop and the job on the worker.
    // They are const, so neither needs a lock.
    auto samples = std::make_shared<const std::vector<int16_t>>(source->stop());
    last_recording = samples;
    enqueue([this, samples, decode] {
      // Recordings that timed out are kept as well.
      keep_recording(*samples);
      if (!decode) {
        emit(speech::TIME_OUT);
      } else if (!recognizer) {
        emit(speech::NOT_RECOGNIZED);
      } else {
        Recognition r = recognizer->decode(search, *samples);
        if (r.recognised)
          emit(speech::ON_RESULT, r.text);
        else
          emit(speech::NOT_RECOGNIZED);
      }
      emit(speech::LISTENING_STOPPED);
    });
  }
};

SpeechExtension::SpeechExtension(std::shared_ptr<AudioSource> source, SpeechSettings settings)
    : core_(std::make_shared<Core>(Runtime::current(),
                                   source ? std::move(source) : default_speech_audio_source(), settings)) {
  Core* c = core_.get();
  // Started only when the core is complete, since the worker uses its mutex and queue at once.
  core_->worker = std::thread([c] { c->run_worker(); });
}

SpeechExtension::~SpeechExtension() {
  auto& c = *core_;
  if (c.timeout) c.rt.cancel(c.timeout);
  if (c.listening) c.source->stop();
  if (c.playback) c.playback->stop();
  {
    std::lock_guard lock(c.mutex);
    // Set under the mutex so that the worker cannot miss it between testing its condition and
    // going to sleep. Clearing the queue also releases the tokens of jobs that will not run.
    c.quit = true;
    c.jobs.clear();
  }
  c.cv.notify_one();
  // A job already running is finished first, so destruction can take as long as a decode or a
  // model load.
  if (c.worker.joinable()) c.worker.join();
  // Events already posted find the core gone, or marked, and are dropped.
  c.destroyed = true;
  c.handler = nullptr;
}

void SpeechExtension::set_status_handler(StatusHandler handler) {
  core_->handler = std::move(handler);
}

bool SpeechExtension::listening() const {
  return core_->listening;
}

bool SpeechExtension::call(std::string_view op, const std::vector<std::string>& args) {
  auto need = [&](size_t n) {
    // Only init and switch check their argument count; the other operations ignore whatever they
    // are given.
    if (args.size() == n) return true;
    core_->emit_error(speech::kBadArguments, std::string(op) + " takes " + std::to_string(n) +
                                                 " arguments, not " + std::to_string(args.size()));
    return false;
  };
  if (op == speech::kInit) {
    if (need(5)) init(args[0], args[1], args[2], args[3], args[4]);
  } else if (op == speech::kSwitch) {
    if (need(1)) switch_search(args[0]);
  } else if (op == speech::kListen) {
    listen();
  } else if (op == speech::kStopListen) {
    stop_listen();
  } else if (op == speech::kShutdown) {
    shutdown();
  } else if (op == speech::kPlayBack) {
    play_back();
  } else if (op == speech::kStopPlayBack) {
    stop_play_back();
  } else {
    return false;
  }
  // True means that the name was known, even if the arguments were refused.
  return true;
}

void SpeechExtension::init(const std::string& dir, const std::string& model_dir, const std::string& dict,
                           const std::string& file_names, const std::string& raw_dir) {
  Core* c = core_.get();
  if (c->shut) return;
  // Listening is refused from here until the new INITIALIZED has been delivered.
  c->initialized = false;
  c->enqueue(
      [c, dir, model_dir, dict, file_names, raw_dir] { c->load(dir, model_dir, dict, file_names, raw_dir); });
}

void SpeechExtension::switch_search(const std::string& name) {
  Core* c = core_.get();
  if (c->shut) return;
  // Queued, so it keeps its place among the decodes: a recording stopped before the switch uses
  // the old search, one stopped after it uses the new. An unknown name leaves the current search
  // in place.
  c->enqueue([c, name] {
    if (!c->recognizer) return c->emit_error(speech::kNotInitialized, "the recogniser is not ready");
    if (!c->recognizer->has_search(name))
      return c->emit_error(speech::kUnknownSearch, "no search named " + name);
    c->search = name;
  });
}

void SpeechExtension::listen() {
  Core* c = core_.get();
  if (c->shut || c->listening) return;
  // A listening that cannot start still gets its one result-type event, so
  // whoever waits for it is never stuck.
  if (!c->initialized) {
    c->emit_error(speech::kNotInitialized, "the recogniser is not ready");
    // No capture began, so neither LISTENING_STARTED nor LISTENING_STOPPED accompanies this
    // TIME_OUT.
    c->emit(speech::TIME_OUT);
    return;
  }
  if (auto started = c->source->start(); !started) {
    c->emit_error(speech::kMicrophoneError, "Failed to access microphone: " + started.error().text);
    c->emit(speech::TIME_OUT);
    return;
  }
  c->listening = true;
  std::weak_ptr<Core> weak = core_;
  c->timeout = c->rt.call_after(c->settings.listen_timeout_ms, [weak] {
    if (auto k = weak.lock(); k && k->listening) {
      // This timer is the one now firing, so its id is cleared to keep end_listening from
      // cancelling it.
      k->timeout = 0;
      k->end_listening(false);
    }
  });
  c->emit(speech::LISTENING_STARTED);
}

void SpeechExtension::stop_listen() {
  if (core_->listening) core_->end_listening(true);
}

void SpeechExtension::shutdown() {
  Core* c = core_.get();
  if (c->shut) return;
  c->shut = true;
  // Its job is queued ahead of the closing one below, so TIME_OUT and LISTENING_STOPPED come
  // before ON_DESTROY.
  if (c->listening) c->end_listening(false);
  if (c->playback) c->playback->stop();
  c->playback.reset();
  c->enqueue([c] {
    c->recognizer.reset();
    c->emit(speech::ON_DESTROY);
  });
}

void SpeechExtension::play_back() {
  Core* c = core_.get();
  // Plays the recording of the last listening that ended, timed out or not; with none, or an empty
  // one, nothing happens.
  if (c->shut || !c->last_recording || c->last_recording->empty()) return;
  // Stops the earlier playback first, so two never overlap.
  if (c->playback) c->playback->stop();
  c->playback = Sound::from_samples(*c->last_recording, kRecordingRate)->play();
}

void SpeechExtension::stop_play_back() {
  if (core_->playback) core_->playback->stop();
  core_->playback.reset();
}

}  // namespace platform
