/*
 * Runs an HTTP server on loopback that answers form posts from a catalogue and a seeded store, and
 * plain downloads from a content folder. start() builds the parts in order and returns once the
 * listening thread serves. An endpoint request passes from api(), which reads the body, through
 * serve(), which logs it and applies any fault rule, to a handler that returns the reply text.
 * Requests run on pool threads, so the log and the stop flag each have their own mutex. stop()
 * wakes delayed replies before it joins the thread.
 */
#include "tools/sample_service/service.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include <httplib.h>
#include <pugixml.hpp>

#include "build_paths.h"
#include "tools/sample_service/rules.h"
#include "tools/sample_service/seed.h"

namespace lendora::tools {
namespace {

// Handlers report outcomes as the reply body under HTTP 200, not as an HTTP status.
constexpr const char* kInvalidUser = "INVALIDUSER";
constexpr const char* kInvalidData = "INVALIDDATA";
constexpr const char* kOk = "OK";

// A missing field reads as an empty string here, so handlers that must tell the two apart ask
// has_all() first.
std::string field(const httplib::Request& req, const char* name) {
  return req.get_param_value(name);
}

bool has_all(const httplib::Request& req, std::initializer_list<const char*> names) {
  for (const char* n : names)
    if (!req.has_param(n)) return false;
  return true;
}

// The fields every request carries; tt must be a time in milliseconds.
bool common_ok(const httplib::Request& req) {
  if (!has_all(req, {"versionnumber", "tt"})) return false;
  std::string tt = field(req, "tt");
  // A present-day time in milliseconds has 13 digits, more than the 9 that parse_whole() takes, so
  // the digits are tested here without converting them.
  return !tt.empty() && tt.size() <= 16 && tt.find_first_not_of("0123456789") == std::string::npos;
}

std::string xml_text(const pugi::xml_document& doc) {
  std::ostringstream out;
  // The declaration stays: the speech client takes a reply as data only when "xml" occurs in it.
  doc.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
  return out.str();
}

// pugixml escapes markup characters on saving, so text is passed raw. An empty text still leaves
// its element in the reply.
void add_text(pugi::xml_node parent, const char* name, const std::string& text) {
  parent.append_child(name).append_child(pugi::node_pcdata).set_value(text.c_str());
}

// The last form is how an IPv6 socket shows an IPv4 loopback peer.
bool is_loopback(const std::string& addr) {
  return addr == "127.0.0.1" || addr == "::1" || addr == "::ffff:127.0.0.1";
}

// Closes the socket a request came in on, so that the client gets no byte of
// reply (the library offers no handle on it; the port pair finds it).
bool drop_connection(const httplib::Request& req) {
  // Descriptors 0 to 2 are the standard streams, so the search starts after them.
  for (int fd = 3; fd < 65536; ++fd) {
    sockaddr_storage local{}, peer{};
    socklen_t ll = sizeof local, pl = sizeof peer;
    if (getsockname(fd, reinterpret_cast<sockaddr*>(&local), &ll) != 0) {
      // Low numbers may have gaps with sockets above them, so an unused one is skipped; past 4096
      // the first unused number ends the search.
      if (errno == EBADF && fd > 4096) break;
      continue;
    }
    // A listening socket has no peer and drops out here.
    if (getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &pl) != 0) continue;
    auto port_of = [](const sockaddr_storage& a) -> int {
      if (a.ss_family == AF_INET) return ntohs(reinterpret_cast<const sockaddr_in&>(a).sin_port);
      if (a.ss_family == AF_INET6) return ntohs(reinterpret_cast<const sockaddr_in6&>(a).sin6_port);
      return -1;
    };
    // The local port is common to every connection of the service; the remote port tells them
    // apart. A client in the same process holds the pair the other way round and does not match.
    // The socket is shut down but not closed, because the library still owns the descriptor and
    // will close it.
    if (port_of(local) == req.local_port && port_of(peer) == req.remote_port) {
      ::shutdown(fd, SHUT_RDWR);
      return true;
    }
  }
  return false;
}

// Workers for the connections: one more whenever every worker is busy, up
// to a cap, each kept for later connections once its own has closed. A
// fixed pool lets a handful of idle connections (each held until its
// keep-alive time-out) keep every other request waiting.
class GrowingPool final : public httplib::TaskQueue {
 public:
  // With a cap of 0 no worker would ever start and jobs would stay queued, hence at least one.
  explicit GrowingPool(size_t max_workers) : max_(std::max<size_t>(max_workers, 1)) {}

  void enqueue(std::function<void()> job) override {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
    // The new job is already counted. With two idle workers, a second queued job starts no thread
    // (2 > 2 is false) but a third does. A worker that was woken and has not yet taken the lock
    // still counts as idle, and its job still counts as queued, so the two balance.
    if (jobs_.size() > idle_ && workers_.size() < max_) workers_.emplace_back([this] { work(); });
    cv_.notify_one();
  }

  void shutdown() override {
    {
      // Setting the flag under the mutex keeps a worker from testing it, missing the change and
      // then sleeping through the notification.
      std::lock_guard lock(mutex_);
      shutdown_ = true;
    }
    cv_.notify_all();
    // The lock is released by now: a worker needs it to wake, see the flag and return, so joining
    // while holding it would hang.
    for (auto& w : workers_) w.join();
  }

 private:
  void work() {
    for (;;) {
      std::function<void()> job;
      {
        std::unique_lock lock(mutex_);
        ++idle_;
        cv_.wait(lock, [this] { return shutdown_ || !jobs_.empty(); });
        --idle_;
        // The test is on the queue, not the flag, so jobs queued before the shutdown still run.
        if (jobs_.empty()) return;  // shut down, nothing left to do
        job = std::move(jobs_.front());
        jobs_.pop_front();
      }
      // The job runs without the lock. It may last as long as a connection stays open, and others
      // must be able to queue and take jobs meanwhile.
      job();
    }
  }

  const size_t max_;
  std::mutex mutex_;
  std::condition_variable cv_;
  std::deque<std::function<void()>> jobs_;
  std::vector<std::thread> workers_;  // touched under mutex_ until shutdown
  size_t idle_ = 0;
  bool shutdown_ = false;
};

// Why 127.0.0.1:port cannot be bound, in words ("Address already in use");
// "" when it can.
std::string bind_problem(int port) {
  // Repeats the bind on a socket of its own to obtain an errno, since the library's bind call
  // returns only success or failure. Port 0 is not passed in.
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) return std::strerror(errno);
  int yes = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = htons(static_cast<uint16_t>(port));
  std::string why;
  // The reason is taken before close(), which may overwrite errno.
  if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) why = std::strerror(errno);
  ::close(fd);
  return why;
}

}  // namespace

// Returns null with *error set when a step fails. The half-built service is then destroyed through
// stop(), which copes with a server or thread that does not exist yet.
std::unique_ptr<SampleService> SampleService::start(ServiceOptions options, std::string* error) {
  std::string scratch;
  if (!error) error = &scratch;
  std::unique_ptr<SampleService> svc(new SampleService());
  if (options.seed_dir.empty()) options.seed_dir = default_seed_dir();
  if (options.content_dir.empty()) options.content_dir = build_paths::sample_content;
  if (!std::filesystem::is_directory(options.content_dir)) {
    *error = "the content folder " + options.content_dir + " is missing";
    return nullptr;
  }
  auto seed = load_seed(options.seed_dir, error);
  if (!seed) return nullptr;
  // A catalogue named in the options wins over the one the seed points to. The seed is read even
  // when the database already has its data, because this path may come from it.
  auto cat = load_catalogue(options.catalogue.empty() ? seed->content_path : options.catalogue, error);
  if (!cat) return nullptr;
  svc->catalogue_ = std::move(*cat);
  svc->store_ = Store::open(options.database, error);
  if (!svc->store_) return nullptr;
  // Only a database that was not seeded before is filled, so a restart on an existing one keeps
  // its accounts and scores.
  if (!svc->store_->seeded() && !svc->store_->seed(*seed, svc->catalogue_, error)) return nullptr;
  for (auto& f : options.faults) svc->faults_.add(f);
  // From here on the settings are read from options_, as the parameter has been moved from.
  svc->options_ = std::move(options);

  svc->server_ = std::make_unique<httplib::Server>();
  const size_t workers = svc->options_.max_workers;
  // The library calls this when it starts to listen and deletes the pool itself afterwards.
  svc->server_->new_task_queue = [workers] { return new GrowingPool(workers); };
  const auto read_timeout = std::chrono::milliseconds(std::max(svc->options_.read_timeout_ms, 1));
  svc->server_->set_read_timeout(read_timeout);
  svc->server_->set_write_timeout(read_timeout);
  // The keep-alive limit is in whole seconds, so the milliseconds are rounded up: 1500 gives (1500
  // + 999) / 1000 = 2, and anything up to 1000 gives 1.
  svc->server_->set_keep_alive_timeout(std::max<time_t>(1, (svc->options_.read_timeout_ms + 999) / 1000));
  // A body past the limit is skipped unread and answered in api().
  svc->server_->set_payload_max_length(svc->options_.max_body_bytes);
  svc->routes();
  // Loopback only: nothing this service offers is meant for another machine.
  // The library's own socket options add SO_REUSEPORT, with which a second
  // service on a taken port would bind too and share its connections.
  auto listen_fd = std::make_shared<std::atomic<int>>(-1);
  // This replaces the library's default options and runs on the listening socket before the bind.
  // It also keeps the descriptor, which the server does not hand out, for the second listen()
  // below. The shared pointer is captured by value because the callback stays in the server after
  // this function returns.
  svc->server_->set_socket_options([listen_fd](int fd) {
    int yes = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    *listen_fd = fd;
  });
  if (svc->options_.port == 0) {
    // The library picks a free port and returns it; base_url() needs the real number.
    svc->port_ = svc->server_->bind_to_any_port("127.0.0.1");
  } else if (svc->server_->bind_to_port("127.0.0.1", svc->options_.port)) {
    svc->port_ = svc->options_.port;
  }
  if (svc->port_ <= 0) {
    *error = "cannot listen on 127.0.0.1 port " + std::to_string(svc->options_.port);
    if (svc->options_.port != 0)
      *error += ": " + bind_problem(svc->options_.port) +
                " (another program holds the port? choose another, or 0 for a free one)";
    return nullptr;
  }
  // The library listens with a backlog of 5: a burst of connections would
  // wait for SYN retries. Listening again only changes the backlog.
  if (*listen_fd >= 0) ::listen(*listen_fd, 256);
  // The thread keeps a plain pointer. The object does not move when the unique_ptr is returned,
  // and its destructor joins the thread before the members go away.
  svc->thread_ = std::thread([s = svc.get()] {
    s->server_->listen_after_bind();
    s->listen_ended_ = true;
  });
  // Waits until the server accepts connections, so a caller can send its first request at once.
  // The second condition ends the loop when listening failed immediately; is_running() alone would
  // then never become true.
  while (!svc->server_->is_running() && !svc->listen_ended_)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  if (!svc->server_->is_running()) {
    *error = "cannot listen on 127.0.0.1 port " + std::to_string(svc->port_);
    return nullptr;
  }
  return svc;
}

SampleService::~SampleService() {
  stop();
}

// The order matters: a worker may be sleeping in wait() for a delay fault, and the server cannot
// finish until its workers do. Raising the flag first wakes them. The destructor calls this again
// after an explicit stop, when the thread is no longer joinable and the join is skipped.
void SampleService::stop() {
  {
    std::lock_guard lock(stop_mutex_);
    stopping_ = true;
  }
  stop_cv_.notify_all();
  if (server_) server_->stop();
  if (thread_.joinable()) thread_.join();
}

std::string SampleService::base_url() const {
  return "http://127.0.0.1:" + std::to_string(port_) + "/";
}
std::string SampleService::api_url() const {
  // base_url() already ends in a slash, so the leading one of kApiPath is dropped.
  return base_url() + std::string(kApiPath).substr(1);
}

std::vector<ReceivedRequest> SampleService::requests() {
  // The caller gets a copy made under the lock and can read it while further requests are being
  // logged.
  std::lock_guard lock(log_mutex_);
  return log_;
}

void SampleService::clear_requests() {
  std::lock_guard lock(log_mutex_);
  log_.clear();
}

// Sleeps for a delay fault. True means that the full time passed, false that the service is
// stopping and the reply should be abandoned. With the predicate, a stop that came before the call
// returns at once.
bool SampleService::wait(int ms) {
  std::unique_lock lock(stop_mutex_);
  return !stop_cv_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return stopping_; });
}

// The common path of endpoints, downloads and the start page. `answer` fills in the normal reply,
// and is called at most once, on this thread, before serve() returns.
void SampleService::serve(const httplib::Request& req, httplib::Response& res,
                          const std::function<void()>& answer) {
  {
    // Logging comes before the fault, so requests that are delayed, dropped or answered with an
    // error appear too. The block frees the log before any delay, which would otherwise hold up
    // all other requests.
    ReceivedRequest r{req.method, req.path, {}};
    for (const auto& [k, v] : req.params) r.fields.emplace(k, k == "password" ? std::string() : v);
    std::lock_guard lock(log_mutex_);
    log_.push_back(std::move(r));
  }
  // Asked once per request, because a rule with a count loses one use each time it is taken.
  auto fault = faults_.take(req.path, kApiPath);
  if (fault && fault->delay_ms > 0 && !wait(fault->delay_ms)) return;
  using A = FaultRule::Action;
  // Once the socket is shut down, whatever the library still writes for this request reaches
  // nobody, so the reply is left unset.
  if (fault && fault->action == A::drop) {
    if (!drop_connection(req)) {
      // Fallback: start a chunked body and abort it, still a broken transfer.
      res.set_chunked_content_provider("text/plain", [](size_t, httplib::DataSink&) { return false; });
    }
    return;
  }
  // The status and text actions return without calling answer(), so the handler does not run and
  // the store stays unchanged. Truncation further down does run it: the request takes effect and
  // only its reply is damaged.
  if (fault && fault->action == A::status) {
    res.status = fault->status;
    res.set_content("<html><body>Error " + std::to_string(fault->status) + "</body></html>", "text/html");
    return;
  }
  if (fault && fault->action == A::text) {
    res.set_content(fault->text, "text/plain");
    return;
  }
  answer();
  if (fault && fault->action == A::truncate) {
    // The library asks for the body after this function has returned, so the provider shares
    // ownership of the text instead of referring to a local.
    auto body = std::make_shared<std::string>(std::move(res.body));
    size_t keep = std::min(fault->truncate_bytes, body->size());
    std::string type = res.get_header_value("Content-Type");
    // The declared length is that of the full body. With truncate=10 and a body of 500 bytes the
    // headers announce 500, the first call writes 10, and the next one, at offset 10, returns
    // false, which breaks off the transfer. When N is at least the body's length, everything is
    // sent and the reply ends normally.
    res.body.clear();
    res.set_content_provider(body->size(), type.empty() ? "application/octet-stream" : type,
                             [body, keep](size_t offset, size_t, httplib::DataSink& sink) {
                               if (offset >= keep) return false;
                               sink.write(body->data() + offset, keep - offset);
                               return true;
                             });
  }
}

// The body is read here rather than by the library, which refuses a form
// past 8 KB with an empty 413: a switch of user carries megabytes of scores.
// A body past max_body_bytes is "INVALIDDATA", as any other bad request.
void SampleService::api(const char* endpoint, Handler handler) {
  server_->Post(
      std::string(kApiPath) + endpoint, [this, handler](const httplib::Request& req, httplib::Response& res,
                                                        const httplib::ContentReader& read) {
        std::string body;
        bool over = false;
        const size_t limit = options_.max_body_bytes;
        // The body never grows past the limit, so the subtraction cannot wrap. With a limit of 100
        // and 90 bytes held, a piece of 20 exceeds the 10 left and sets `over`; one of exactly 10
        // is still accepted.
        bool whole = read([&](const char* data, size_t n) {
          // Past the limit the rest is read and dropped, so that the answer
          // reaches a client that is still sending.
          if (over || n > limit - body.size()) {
            over = true;
            // Swapping with an empty string gives the memory back, which clear() need not do.
            std::string().swap(body);
          } else {
            body.append(data, n);
          }
          return true;
        });
        // A 413 with a failed read is the library's own refusal of an oversized body, treated here
        // like one found while counting. This path does not go through serve(), so it writes its
        // own log entry, without fields, and uses up no fault rule.
        if (over || (!whole && res.status == 413)) {
          {
            std::lock_guard lock(log_mutex_);
            log_.push_back({req.method, req.path, {}});
          }
          // Replaces the 413 the library may have set, so that the client sees the usual refusal
          // word.
          res.status = 200;
          res.set_content(kInvalidData, "text/plain; charset=utf-8");
          return;
        }
        if (!whole) return;  // a body cut short: the connection is gone
        // The request is const, and with a content reader the library does not parse the form. The
        // copy gets the fields, so the log and the handlers see them as ordinary parameters.
        httplib::Request form = req;
        // Only the start is compared, since a charset may follow the type. A body of another type
        // adds no fields, and the handlers' has_all() tests then find them missing.
        if (req.get_header_value("Content-Type").starts_with("application/x-www-form-urlencoded"))
          httplib::detail::parse_query_text(body, form.params);
        // Moved only after parsing, which still reads the text.
        form.body = std::move(body);
        serve(form, res, [&] { res.set_content((this->*handler)(form), "text/plain; charset=utf-8"); });
      });
}

void SampleService::serve_file(const httplib::Request& req, httplib::Response& res,
                               const std::string& relative) {
  // The file is opened inside the callback, so a fault that replaces the reply never touches the
  // disk. It is read whole into the reply body, because truncation works on that body.
  serve(req, res, [&] {
    std::ifstream in(std::filesystem::path(options_.content_dir) / relative, std::ios::binary);
    if (!in) {
      res.status = 404;
      res.set_content("not found", "text/plain");
      return;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    std::string type = relative.ends_with(".png") ? "image/png" : "application/zip";
    res.set_content(ss.str(), type);
  });
}

void SampleService::routes() {
  server_->Get("/", [this](const httplib::Request& req, httplib::Response& res) {
    serve(req, res,
          [&] { res.set_content("<html><body><h1>Lendora sample service</h1></body></html>", "text/html"); });
  });
  // Names are one plain segment each, so a request cannot climb out of the content folder.
  server_->Get(R"(/(packs|logos)/([A-Za-z0-9_][A-Za-z0-9_.\-]*))",
               [this](const httplib::Request& req, httplib::Response& res) {
                 serve_file(req, res, std::string(req.matches[1]) + "/" + std::string(req.matches[2]));
               });
  server_->Get(R"(/speech/([0-9]+_[0-9]+)/([A-Za-z0-9_][A-Za-z0-9_.\-]*))",
               [this](const httplib::Request& req, httplib::Response& res) {
                 serve_file(req, res,
                            "speech/" + std::string(req.matches[1]) + "/" + std::string(req.matches[2]));
               });
  // Does not go through serve(): these requests are not logged, and no fault rule can block the
  // call that clears the rules.
  server_->Post("/admin/faults", [this](const httplib::Request& req, httplib::Response& res) {
    if (!is_loopback(req.remote_addr)) {
      res.status = 403;
      return;
    }
    std::string error;
    // Clearing comes first, so one request can replace the whole set of rules.
    if (req.has_param("clear")) faults_.clear();
    // Each rule takes effect as it is parsed. When the third of three is bad, the first two stay
    // in force and the reply is 400 with the parser's message.
    for (size_t i = 0; i < req.get_param_value_count("rule"); ++i) {
      auto rule = parse_fault(req.get_param_value("rule", i), &error);
      if (!rule) {
        res.status = 400;
        res.set_content(error, "text/plain");
        return;
      }
      faults_.add(std::move(*rule));
    }
    res.set_content(kOk, "text/plain");
  });

  // The handlers must be in place before the server listens, which is why start() calls routes()
  // ahead of the bind.
  api("bookLogin.php", &SampleService::login);
  api("bookPlayAgain.php", &SampleService::play_again);
  api("bookSwitchUserVer2.php", &SampleService::switch_user);
  api("setReadAll.php", &SampleService::read_all);
  api("bookSubmitSchoolCodeVer2.php", &SampleService::school_code);
  api("bookSignUpAsToviEngVer2.php", &SampleService::sign_up);
  api("saveMobileGameScore.php", &SampleService::game_score);
  api("getSpeechWords.php", &SampleService::speech_words);
  api("getSpeechSentences.php", &SampleService::speech_sentences);
  api("setSpeechWordScore.php", &SampleService::speech_word_score);
  api("setSpeechSentenceScore.php", &SampleService::speech_sentence_score);
}

// Builds the full account document that login(), play_again() and switch_user() all return: the
// user, the settings, the catalogue with what may be borrowed, the loans and the game scores.
std::string SampleService::account_reply(const Account& a) {
  pugi::xml_document doc;
  auto root = doc.append_child("lendora");
  auto school = store_->school_by_id(a.school_id);
  auto loans = store_->loans(a.id);
  int held = 0;
  // Counts the loans still out: three loans of which one is returned give 2.
  for (const auto& l : loans) held += l.returned ? 0 : 1;
  add_text(root, "studentID", std::to_string(a.id));
  add_text(root, "studentName", a.name);
  add_text(root, "userType", a.type);
  add_text(root, "studentTeacher", a.occupation);
  add_text(root, "studentlevelSequence", std::to_string(a.level));
  add_text(root, "Korea", "0");
  add_text(root, "popScore", "0");
  // An account without a school, or a school without a logo, gets an empty element rather than
  // none.
  add_text(root, "schoolLogo", school && !school->logo.empty() ? base_url() + "logos/" + school->logo : "");
  add_text(root, "howMany", std::to_string(held));
  add_text(root, "maxBooks", store_->setting("max_books", "5"));
  auto latest = root.append_child("latestVersion");
  // pugixml copies the string, so a temporary's c_str() is enough here and below.
  latest.append_attribute("version") = store_->setting("latest_version", "1.0.0").c_str();
  latest.append_attribute("forceUpdate") = store_->setting("force_update", "0").c_str();
  latest.append_child(pugi::node_pcdata).set_value((base_url() + "update").c_str());
  auto menu = root.append_child("menu");
  menu.append_attribute("version") = "1";
  menu.append_attribute("fileName") = ("menu_" + catalogue_.category + ".zip").c_str();
  menu.append_child(pugi::node_pcdata).set_value((base_url() + "menu/").c_str());
  add_text(root, "mediaServerAddr", base_url() + "media/");
  add_text(root, "bookZipFilePath", base_url() + "packs/");

  // One tab per level of the catalogue; books above the child's level cannot be borrowed.
  auto books = root.append_child("books");
  // The set yields each level once and in ascending order: books of levels 2, 1, 2 give the tabs 1
  // and 2.
  std::set<int> levels;
  for (const auto& b : catalogue_.books) levels.insert(b.level);
  for (int level : levels) {
    auto tab = books.append_child("bookCatTab");
    tab.append_attribute("id") = level;
    tab.append_attribute("tabLevel") = catalogue_.category.c_str();
    add_text(tab, "tabTitle", "Level " + std::to_string(level));
    auto sub = tab.append_child("subBooks");
    for (const auto& b : catalogue_.books) {
      if (b.level != level) continue;
      auto book = sub.append_child("book");
      book.append_attribute("id") = b.id;
      book.append_attribute("version") = b.version;
      // For an account at level 2, books of levels 1 and 2 get "1" and a book of level 3 gets "0".
      book.append_attribute("canBorrow") = b.level <= a.level ? "1" : "0";
      book.append_attribute("menuframe") = b.menuframe;
      book.append_attribute("level") = b.level;
      book.append_attribute("unit") = b.unit;
      book.append_child(pugi::node_pcdata).set_value(b.title.c_str());
    }
  }
  auto history = root.append_child("borrowHistory");
  for (const auto& l : loans) {
    const Book* b = catalogue_.find_book(l.book);
    // The pack name is built from the catalogue entry, so a loan of a book not listed there is
    // left out of the history.
    if (!b) continue;
    auto r = history.append_child("record");
    r.append_attribute("bookid") = l.book;
    r.append_attribute("readall") = l.readall;
    r.append_attribute("returned") = l.returned;
    r.append_attribute("filename") = pack_file_name(catalogue_, *b).c_str();
  }
  auto scores = root.append_child("gameScores");
  for (const auto& g : store_->game_scores(a.id)) {
    auto game = find_game(catalogue_, g.game);
    // The digits of a game number above the last two are its book: 1203 / 100 = 12. Level and unit
    // come from that book.
    const Book* b = catalogue_.find_book(g.game / 100);
    if (!game || !b) continue;
    auto gs = scores.append_child("gs");
    gs.append_attribute("id") = g.game;
    gs.append_attribute("sc") = g.score;
    gs.append_attribute("lv") = b->level;
    gs.append_attribute("u") = b->unit;
    gs.append_attribute("dt") = g.datetime.c_str();
    gs.append_child(pugi::node_pcdata).set_value(game->name.c_str());
  }
  return xml_text(doc);
}

// The user fields of a logged-in request: the login name and the account id must name one account.
std::optional<Account> SampleService::logged_in(const httplib::Request& req, std::string* status) {
  if (!has_all(req, {"userID", "uid", "userType", "teacherOrStudent"}) || !common_ok(req)) {
    *status = kInvalidData;
    return std::nullopt;
  }
  // A malformed number is INVALIDDATA, while a well-formed one that names no matching account is
  // INVALIDUSER.
  auto uid = parse_whole(field(req, "uid"));
  if (!uid) {
    *status = kInvalidData;
    return std::nullopt;
  }
  auto a = store_->account_by_id(*uid);
  if (!a || a->login != field(req, "userID")) {
    *status = kInvalidUser;
    return std::nullopt;
  }
  return a;
}

std::string SampleService::login(const httplib::Request& req) {
  if (!has_all(req, {"login", "password", "toviOrIndv", "appLevel", "prefix"}) || !common_ok(req))
    return kInvalidData;
  auto a = store_->account_by_login(field(req, "login"));
  // An unknown login and a wrong password get the same word. The account must be tested first, as
  // the password check needs its id.
  if (!a || !store_->check_password(a->id, field(req, "password"))) return kInvalidUser;
  return account_reply(*a);
}

std::string SampleService::play_again(const httplib::Request& req) {
  if (!has_all(req, {"login", "toviOrIndv", "appLevel", "prefix"}) || !common_ok(req)) return kInvalidData;
  auto a = store_->account_by_login(field(req, "login"));
  if (!a) return kInvalidUser;
  return account_reply(*a);
}

std::string SampleService::switch_user(const httplib::Request& req) {
  if (!has_all(req, {"data", "appLevel"}) || !common_ok(req)) return kInvalidData;
  auto data = parse_switch_data(field(req, "data"));
  if (!data) return kInvalidData;
  // The new user is verified before anything is written, so a failed switch stores none of the
  // scores it carried.
  auto a = store_->account_by_login(data->new_login);
  if (!a || !store_->check_password(a->id, data->new_password)) return kInvalidUser;
  // Returns ahead of the score handling, so scores sent with a switch to the same account are not
  // stored.
  if (a->id == data->previous_id) return "ALREADYIN";
  // The previous user's scores travel with the request; keep those that name known items.
  auto prev = store_->account_by_id(data->previous_id);
  // When the previous account is unknown or its type differs, the scores are passed over and the
  // switch still succeeds.
  if (prev && prev->type == data->previous_type) {
    std::vector<SpeechScore> speech;
    for (const auto& s : data->speech_scores) {
      // Looks the item up in every book. Words take scores from 0 to 4, sentences any from 0 up.
      // An entry that fails is left out on its own, unlike in speech_score(), where it refuses the
      // whole list.
      for (const auto& b : catalogue_.books) {
        for (const auto& w : b.words)
          if (w.id == s.item && s.score >= 0 && s.score <= 4) speech.push_back(s);
        for (const auto& st : b.sentences)
          if (st.id == s.item && s.score >= 0) speech.push_back(s);
      }
    }
    store_->save_speech_scores(prev->id, speech);
    std::vector<GameScore> games;
    // Taken by value, because the date-time may be replaced before the record is kept.
    for (auto g : data->game_scores) {
      if (!find_game(catalogue_, g.game) || g.score < 0 || g.score > 100) continue;
      // parse_switch_data() leaves the date-time empty when the record had none; that and a
      // malformed one become the present time.
      if (!is_datetime(g.datetime)) g.datetime = now_datetime();
      games.push_back(std::move(g));
    }
    store_->save_game_scores(prev->id, games, true);
  }
  return account_reply(*a);
}

std::string SampleService::read_all(const httplib::Request& req) {
  std::string status;
  auto a = logged_in(req, &status);
  if (!a) return status;
  if (!req.has_param("bookID")) return kInvalidData;
  auto book = parse_whole(field(req, "bookID"));
  if (!book) return kInvalidData;
  // The catalogue is asked first, so the store never sees an unknown book. A book the store cannot
  // mark as read for this account gets the same word.
  if (!catalogue_.find_book(*book) || !store_->set_read_all(a->id, *book)) return "INVALIDBOOK";
  return kOk;
}

std::string SampleService::school_code(const httplib::Request& req) {
  if (!has_all(req, {"schoolcode", "appLevel"}) || !common_ok(req)) return kInvalidData;
  auto school = store_->school_by_code(field(req, "schoolcode"));
  if (!school) return kInvalidData;
  auto classes = store_->classes(school->id);
  // A known school with no classes has its own word, which sets it apart from the INVALIDDATA of
  // an unknown code.
  if (classes.empty()) return "SCHOOL_HAS_NO_CLASS";
  pugi::xml_document doc;
  auto root = doc.append_child("lendora");
  add_text(root, "schoolID", std::to_string(school->id));
  auto list = root.append_child("classes");
  for (const auto& c : classes) {
    auto ci = list.append_child("classInfo");
    ci.append_attribute("id") = c.id;
    ci.append_child(pugi::node_pcdata).set_value(c.name.c_str());
  }
  return xml_text(doc);
}

std::string SampleService::sign_up(const httplib::Request& req) {
  if (!has_all(req, {"schoolcode", "schoolID", "classID", "name", "email", "appLevel"}) || !common_ok(req))
    return kInvalidData;
  auto school = store_->school_by_code(field(req, "schoolcode"));
  auto school_id = parse_whole(field(req, "schoolID"));
  auto class_id = parse_whole(field(req, "classID"));
  std::string name = field(req, "name");
  // The code and the id arrive separately and must name the same school. The client can get the id
  // from the reply of school_code().
  if (!school || !school_id || !class_id || *school_id != school->id || name.empty()) return kInvalidData;
  std::string email = field(req, "email");
  if (!is_email(email)) return "EMAILERROR";
  switch (store_->apply(school->id, *class_id, name, email)) {
    case Application::accepted:
      return kOk;
    case Application::email_exists:
      return "EMAIL_EXISTS";
    // Leaves the switch for the INVALIDDATA at the end, as a class that does not fit is bad input
    // like the rest.
    case Application::bad_class:
      break;
  }
  return kInvalidData;
}

std::string SampleService::game_score(const httplib::Request& req) {
  std::string status;
  auto a = logged_in(req, &status);
  if (!a) return status;
  if (!has_all(req, {"appLevel", "gameID", "percent", "datetime"})) return kInvalidData;
  auto game = parse_whole(field(req, "gameID"));
  auto percent = parse_whole(field(req, "percent"));
  std::string dt = field(req, "datetime");
  // parse_whole() takes no sign, so only the upper bound of the percent needs a test. `game` is
  // tested before it is dereferenced.
  if (!game || !find_game(catalogue_, *game) || !percent || *percent > 100 || !is_datetime(dt))
    return kInvalidData;
  store_->save_game_scores(a->id, {GameScore{*game, *percent, dt}}, true);
  return kOk;
}

std::string SampleService::speech_words(const httplib::Request& req) {
  // The word and sentence endpoints differ only in the list they use and a few element names, so
  // each pair shares one function and picks its half with the flag.
  return speech_list(req, true);
}
std::string SampleService::speech_sentences(const httplib::Request& req) {
  return speech_list(req, false);
}
std::string SampleService::speech_word_score(const httplib::Request& req) {
  return speech_score(req, true);
}
std::string SampleService::speech_sentence_score(const httplib::Request& req) {
  return speech_score(req, false);
}

std::string SampleService::speech_list(const httplib::Request& req, bool words) {
  std::string status;
  if (!has_all(req, {"userID", "uid", "userType", "teacherOrStudent", "bookID", "activityid"}))
    return kInvalidData;
  // The speech requests carry no version or time fields.
  auto uid = parse_whole(field(req, "uid"));
  auto book_id = parse_whole(field(req, "bookID"));
  // The activity id must be a number but plays no further part in the reply.
  if (!uid || !book_id || !parse_whole(field(req, "activityid"))) return kInvalidData;
  auto a = store_->account_by_id(*uid);
  if (!a || a->login != field(req, "userID")) return kInvalidUser;
  const Book* b = catalogue_.find_book(*book_id);
  if (!b) return kInvalidData;
  std::map<int, SpeechScore> scores;
  // Indexed by item for the lookup below; if the store returned an item twice, the later entry
  // would win.
  for (const auto& s : store_->speech_scores(a->id)) scores[s.item] = s;

  pugi::xml_document doc;
  auto root = doc.append_child("lendora");
  std::string folder = base_url() + speech_folder(*b);
  // Words get a bare file prefix and the full address of one zip file, while sentences get a
  // single address prefix that includes the folder.
  if (words) {
    add_text(root, "gramFile", word_prefix(catalogue_, *b));
    add_text(root, "zipfile", folder + word_zip_name(catalogue_, *b));
  } else {
    add_text(root, "extFile", folder + sentence_prefix(catalogue_, *b));
  }
  add_text(root, "version", std::to_string(b->speech_version));
  auto list = root.append_child(words ? "words" : "sentences");
  for (const auto& item : words ? b->words : b->sentences) {
    auto node = list.append_child("node");
    node.append_attribute(words ? "word_id" : "sentence_id") = item.id;
    auto it = scores.find(item.id);
    // An item without a stored score is listed with 0, so the list covers the whole book.
    node.append_attribute("score") = it == scores.end() ? 0 : it->second.score;
    node.append_child(pugi::node_pcdata).set_value(item.text.c_str());
  }
  return xml_text(doc);
}

std::string SampleService::speech_score(const httplib::Request& req, bool words) {
  if (!has_all(req,
               {"userID", "uid", "userType", "teacherOrStudent", "activityid", "wordID", "score", "percent"}))
    return kInvalidData;
  auto uid = parse_whole(field(req, "uid"));
  if (!uid || !parse_whole(field(req, "activityid"))) return kInvalidData;
  auto a = store_->account_by_id(*uid);
  if (!a || a->login != field(req, "userID")) return kInvalidUser;
  // Three parallel comma-separated lists. The ids come in the field "wordID" for sentences too.
  std::string ids_text = field(req, "wordID"), scores_text = field(req, "score"),
              pct_text = field(req, "percent");
  // Needed because split() turns empty text into one empty piece, which would fail below as a bad
  // id.
  if (ids_text.empty() && scores_text.empty() && pct_text.empty()) return kOk;  // an empty list
  auto ids = split(ids_text, ','), values = split(scores_text, ','), percents = split(pct_text, ',');
  // Entry i of each list belongs together: "11,12" with "3,4" needs a percent field of two pieces,
  // and "," is enough for two empty ones.
  if (ids.size() != values.size() || ids.size() != percents.size()) return kInvalidData;
  // The request names no book, so an id from any book of the catalogue is accepted.
  std::set<int> known;
  for (const auto& b : catalogue_.books)
    for (const auto& item : words ? b.words : b.sentences) known.insert(item.id);
  // All or nothing: one bad entry stores none of the list.
  std::vector<SpeechScore> out;
  for (size_t i = 0; i < ids.size(); ++i) {
    auto id = parse_whole(ids[i]);
    auto score = parse_whole(values[i]);
    if (!id || !known.count(*id) || !score || (words && *score > 4)) return kInvalidData;
    SpeechScore s{*id, *score, std::nullopt};
    // For words the percent is ignored, whatever it holds. For sentences an empty piece leaves it
    // unset: ids "21,22" with percents "80," store 80 for item 21 and none for 22.
    if (!words && !percents[i].empty()) {
      auto p = parse_whole(percents[i]);
      if (!p || *p > 100) return kInvalidData;
      s.percent = p;
    }
    out.push_back(s);
  }
  // Reached only when every entry has passed, which is what keeps a refused list from being stored
  // in part.
  store_->save_speech_scores(a->id, out);
  return kOk;
}

}  // namespace lendora::tools
