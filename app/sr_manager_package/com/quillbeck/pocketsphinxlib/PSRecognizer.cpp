#include "app/sr_manager_package/com/quillbeck/pocketsphinxlib/PSRecognizer.h"

#include <vector>

#include "platform/core/runtime.h"
#include "platform/core/trace.h"
#include "platform/speech/speech_extension.h"

namespace lendora {

// One open context of the extension. The class-wide slot knows the open one
// only weakly: the wrapper that opened it owns it.
struct PSRecognizer::Context {
  std::unique_ptr<platform::SpeechExtension> extension;

  // Closing waits for the extension's worker; an extension closed from
  // inside its own event is let go once that event has returned.
  void close() {
    if (!extension) return;
    std::shared_ptr<platform::SpeechExtension> closing(std::move(extension));
    closing->set_status_handler(nullptr);
    if (platform::Runtime::has_current()) platform::Runtime::current().defer_release(closing);
  }
};

namespace {
std::weak_ptr<void> open_context;
}  // namespace

std::shared_ptr<PSRecognizer> PSRecognizer::create() {
  std::shared_ptr<PSRecognizer> self(new PSRecognizer());
  self->open();
  return self;
}

void PSRecognizer::open() {
  if (auto older = std::static_pointer_cast<Context>(open_context.lock())) older->close();
  context_ = std::make_shared<Context>();
  context_->extension = std::make_unique<platform::SpeechExtension>();
  open_context = context_;
  std::weak_ptr<PSRecognizer> weak = weak_from_this();
  context_->extension->set_status_handler([weak](const std::string& code, const std::string& level) {
    if (auto self = weak.lock()) self->dispatch(code, level);
  });
}

PSRecognizer::~PSRecognizer() {
  if (context_) context_->close();
}

bool PSRecognizer::is_open() const {
  return context_ && context_->extension;
}

PSRecognizer::ListenerId PSRecognizer::addStatusListener(StatusListener listener) {
  ListenerId id = next_listener_++;
  listeners_[id] = std::move(listener);
  return id;
}

void PSRecognizer::removeStatusListener(ListenerId id) {
  listeners_.erase(id);
}

void PSRecognizer::dispatch(const std::string& code, const std::string& level) {
  auto keep = shared_from_this();
  // The context has said its last word: nothing of it is needed any more.
  if (code == ON_DESTROY) context_->close();
  // Listeners may come and go while they are told.
  std::vector<ListenerId> ids;
  for (const auto& [id, _] : listeners_) ids.push_back(id);
  for (ListenerId id : ids) {
    auto it = listeners_.find(id);
    if (it == listeners_.end()) continue;
    auto listener = it->second;
    listener(code, level);
  }
}

void PSRecognizer::call(const std::string& operation, const std::vector<std::string>& args) {
  if (!is_open()) {
    platform::trace("PSRecognizer: " + operation + " on a closed context");
    return;
  }
  context_->extension->call(operation, args);
}

void PSRecognizer::init(const std::string& Dir, const std::string& AcousticModelFolderDir,
                        const std::string& dictFileDir, const std::string& FileNames,
                        const std::string& rawFileDir) {
  call(EXTENSION_INIT_FUNC_NAME, {Dir, AcousticModelFolderDir, dictFileDir, FileNames, rawFileDir});
}
void PSRecognizer::Switch(const std::string& name) {
  call(EXTENSION_SWITCH_FUNC_NAME, {name});
}
void PSRecognizer::listen() {
  call(EXTENSION_LISTEN_FUNC_NAME);
}
void PSRecognizer::stopListen() {
  call(EXTENSION_STOPLISTEN_FUNC_NAME);
}
void PSRecognizer::shutdown() {
  call(EXTENSION_SHUTDOWN_FUNC_NAME);
}
void PSRecognizer::playPlayBackSound() {
  call(EXTENSION_PLAYBACK_FUNC_NAME);
}
void PSRecognizer::stopPlayBackSound() {
  call(EXTENSION_STOP_PLAYBACK_FUNC_NAME);
}

}  // namespace lendora
