#pragma once
// The service's state in one SQLite file: schools and classes, accounts with
// salted password hashes, loans, game scores, speech scores and sign-up
// applications. Every statement is prepared with bound values; no text from
// a request ever becomes part of SQL. All members are safe to call from the
// server's worker threads.

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace lendora::tools {

struct Seed;
struct Catalogue;

struct Account {
  int id = 0;
  std::string login;
  std::string name;
  std::string type;
  std::string occupation;
  int level = 0;
  int class_id = 0;
  int school_id = 0;
};

struct Loan {
  int book = 0;
  int readall = 0;
  int returned = 0;
};

struct GameScore {
  int game = 0;
  int score = 0;
  std::string datetime;
};

struct SpeechScore {
  int item = 0;
  int score = 0;
  std::optional<int> percent;
};

struct School {
  int id = 0;
  std::string code;
  std::string name;
  std::string logo;
};

struct SchoolClass {
  int id = 0;
  std::string name;
};

enum class Application { accepted, email_exists, bad_class };

class Store {
 public:
  // Opens (creating when missing) the database file; ":memory:" works too.
  static std::unique_ptr<Store> open(const std::string& path, std::string* error);
  ~Store();
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  bool seeded();
  // Fills a new database from the seed in one transaction; references to
  // books, games, speech items and classes are checked against the catalogue.
  bool seed(const Seed& seed, const Catalogue& catalogue, std::string* error);

  std::string setting(std::string_view key, std::string_view fallback = "");
  // Changes a setting of the running service ("latest_version", "force_update", "max_books").
  bool set_setting(std::string_view key, std::string_view value);

  std::optional<Account> account_by_login(std::string_view login);
  std::optional<Account> account_by_id(int id);
  bool check_password(int account_id, std::string_view password);

  std::vector<Loan> loans(int account_id);
  // False when the account holds no loan of that book.
  bool set_read_all(int account_id, int book_id);

  std::vector<GameScore> game_scores(int account_id);
  // With only_if_newer a stored score with a later date-time stands.
  void save_game_score(int account_id, const GameScore& score, bool only_if_newer);

  std::vector<SpeechScore> speech_scores(int account_id);
  void save_speech_scores(int account_id, const std::vector<SpeechScore>& scores);

  std::optional<School> school_by_code(std::string_view code);
  std::optional<School> school_by_id(int id);
  std::vector<SchoolClass> classes(int school_id);
  Application apply(int school_id, int class_id, std::string_view name, std::string_view email);

 private:
  explicit Store(sqlite3* db) : db_(db) {}
  bool exec(const char* sql, std::string* error);
  std::optional<School> school(const char* key, std::string_view code, int id);

  std::mutex mutex_;
  sqlite3* db_;
};

}  // namespace lendora::tools
