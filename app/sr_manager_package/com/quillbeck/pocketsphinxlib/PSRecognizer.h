// The application's thin wrapper over the speech extension
// "com.quillbeck.pocketsphinxlib": it opens a context of the extension,
// forwards seven operations to it and hands every status event on, a copy
// with the same code word and level.
//
// Each wrapper calls its own context. Only one context is open at a time:
// a new wrapper closes the context of the one before, whose events then
// reach nobody; a wrapper closes its own context after "ON_DESTROY" and when
// it is dropped.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace platform {
class SpeechExtension;
}

namespace lendora {

class PSRecognizer : public std::enable_shared_from_this<PSRecognizer> {
 public:
  static inline const std::string EXTENSION_PACKAGE_NAME = "com.quillbeck.pocketsphinxlib";
  static inline const std::string CLASS_NAME = "PSRecognizer";
  static inline const std::string EXTENSION_INIT_FUNC_NAME = "PSRecInit";
  static inline const std::string EXTENSION_SWITCH_FUNC_NAME = "PSRecSwitch";
  static inline const std::string EXTENSION_LISTEN_FUNC_NAME = "PSRecListen";
  static inline const std::string EXTENSION_STOPLISTEN_FUNC_NAME = "PSRecStopListen";
  static inline const std::string EXTENSION_SHUTDOWN_FUNC_NAME = "PSRecShutdown";
  static inline const std::string EXTENSION_PLAYBACK_FUNC_NAME = "PSRecPlayBack";
  static inline const std::string EXTENSION_STOP_PLAYBACK_FUNC_NAME = "PSRecStopPlayBack";

  static inline const std::string INITIALIZED = "INITIALIZED";
  static inline const std::string ON_RESULT = "ON_RESULT";
  static inline const std::string ON_PARTIAL_RESULT = "ON_PARTIAL_RESULT";
  static inline const std::string NOT_RECOGNIZED = "NOT_RECOGNIZED";
  static inline const std::string LISTENING_STARTED = "LISTENING_STARTED";
  static inline const std::string LISTENING_STOPPED = "LISTENING_STOPPED";
  static inline const std::string TIME_OUT = "TIME_OUT";
  static inline const std::string ERROR = "ERROR";
  static inline const std::string ON_DESTROY = "ON_DESTROY";

  // A status event of the extension: its code word and its level text.
  using StatusListener = std::function<void(const std::string& code, const std::string& level)>;
  using ListenerId = uint64_t;

  // Opens a context (closing the one open before).
  static std::shared_ptr<PSRecognizer> create();
  ~PSRecognizer();
  PSRecognizer(const PSRecognizer&) = delete;
  PSRecognizer& operator=(const PSRecognizer&) = delete;

  ListenerId addStatusListener(StatusListener listener);
  void removeStatusListener(ListenerId id);

  void init(const std::string& Dir, const std::string& AcousticModelFolderDir, const std::string& dictFileDir,
            const std::string& FileNames, const std::string& rawFileDir);
  void Switch(const std::string& name);
  void listen();
  void stopListen();
  void shutdown();
  void playPlayBackSound();
  void stopPlayBackSound();

  // Whether this wrapper's context is still open.
  bool is_open() const;

 private:
  struct Context;
  PSRecognizer() = default;
  void open();
  void call(const std::string& operation, const std::vector<std::string>& args = {});
  void dispatch(const std::string& code, const std::string& level);

  std::shared_ptr<Context> context_;
  std::map<ListenerId, StatusListener> listeners_;
  ListenerId next_listener_ = 1;
};

}  // namespace lendora
