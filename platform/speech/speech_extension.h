// The speech-recognition extension "com.quillbeck.pocketsphinxlib", context
// type "PSRecognizer": seven operations called by name with text arguments,
// and status events (a code word and a level text) delivered on the loop.
//
// What callers may rely on:
//  - "PSRecInit" (Dir, acoustic-model folder, dictionary, file names joined
//    by "&" relative to Dir, raw-recording folder): each .gram or .lm file
//    becomes a search named by its file name without the extension; then
//    "INITIALIZED", or "ERROR" with a code;
//  - "PSRecSwitch" (name): the next listening uses that search;
//  - every "PSRecListen" is answered by exactly one result-type event
//    ("ON_RESULT" with the words, "NOT_RECOGNIZED" or "TIME_OUT"), also when
//    the microphone fails ("ERROR" 10601 first) and when the listening is
//    never stopped (TIME_OUT after listen_timeout_ms); "LISTENING_STOPPED"
//    follows the result; a listen while one runs is part of that one;
//  - "PSRecStopListen" while not listening, or again, does nothing;
//  - "PSRecShutdown": an open listening ends with "TIME_OUT", decodes under
//    way finish and report, then "ON_DESTROY"; nothing comes after it;
//  - each recording is kept in the raw-recording folder as <n>.raw, signed
//    16-bit little-endian mono at 22050 Hz, a higher n for a later one.
// Recognition runs on a worker thread; its events are posted to the loop.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/speech/audio_source.h"
#include "platform/speech/recognizer.h"

namespace platform {

namespace speech {
inline constexpr std::string_view kExtensionId = "com.quillbeck.pocketsphinxlib";
inline constexpr std::string_view kContextType = "PSRecognizer";

inline constexpr std::string_view kInit = "PSRecInit";
inline constexpr std::string_view kSwitch = "PSRecSwitch";
inline constexpr std::string_view kListen = "PSRecListen";
inline constexpr std::string_view kStopListen = "PSRecStopListen";
inline constexpr std::string_view kShutdown = "PSRecShutdown";
inline constexpr std::string_view kPlayBack = "PSRecPlayBack";
inline constexpr std::string_view kStopPlayBack = "PSRecStopPlayBack";

inline constexpr std::string_view INITIALIZED = "INITIALIZED";
inline constexpr std::string_view ON_RESULT = "ON_RESULT";
inline constexpr std::string_view ON_PARTIAL_RESULT = "ON_PARTIAL_RESULT";
inline constexpr std::string_view NOT_RECOGNIZED = "NOT_RECOGNIZED";
inline constexpr std::string_view LISTENING_STARTED = "LISTENING_STARTED";
inline constexpr std::string_view LISTENING_STOPPED = "LISTENING_STOPPED";
inline constexpr std::string_view TIME_OUT = "TIME_OUT";
inline constexpr std::string_view ERROR = "ERROR";
inline constexpr std::string_view ON_DESTROY = "ON_DESTROY";

// The level of an event with a code: the number and the data joined by this.
inline constexpr std::string_view kLevelSeparator = "|&|";

// Error codes of "ERROR" levels.
inline constexpr int kMicrophoneError = 10601;
inline constexpr int kModelError = 10701;       // model folder or dictionary missing or unloadable
inline constexpr int kSearchFileError = 10702;  // a grammar or language model missing or unloadable
inline constexpr int kUnknownSearch = 10703;    // "PSRecSwitch" to a name that is no search
inline constexpr int kNotInitialized = 10704;   // "PSRecListen" before "INITIALIZED"
inline constexpr int kBadArguments = 10705;     // an operation called with the wrong arguments
inline constexpr int kRecordingError = 10706;   // a recording could not be kept in the raw folder

std::string level_with_code(int code, std::string_view data);
}  // namespace speech

struct SpeechSettings {
  RecognizerSettings recognizer;
  // A listening never stopped ends with "TIME_OUT" after this long.
  double listen_timeout_ms = 20000;
};

// Loading and decoding jobs of every speech extension whose reports have
// not yet reached the loop; a headless run lets virtual time wait for them,
// as for a request to the service.
long speech_jobs_in_flight();

class SpeechExtension {
 public:
  using StatusHandler = std::function<void(const std::string& code, const std::string& level)>;

  // Opens a context; audio from `source`, or the default speech source.
  explicit SpeechExtension(std::shared_ptr<AudioSource> source = nullptr, SpeechSettings settings = {});
  // Stops any capture, waits for the worker and drops every pending event.
  ~SpeechExtension();
  SpeechExtension(const SpeechExtension&) = delete;
  SpeechExtension& operator=(const SpeechExtension&) = delete;

  void set_status_handler(StatusHandler handler);

  // Calls an operation by its name; false (and nothing done) for a name that
  // is no operation. Wrong argument counts are reported as "ERROR".
  bool call(std::string_view operation, const std::vector<std::string>& args = {});

  void init(const std::string& dir, const std::string& model_dir, const std::string& dict,
            const std::string& file_names, const std::string& raw_dir);
  void switch_search(const std::string& name);
  void listen();
  void stop_listen();
  void shutdown();
  void play_back();
  void stop_play_back();

  bool listening() const;

 private:
  struct Core;
  std::shared_ptr<Core> core_;
};

}  // namespace platform
