/*
 * Keeps accounts, loans, scores, schools and sign-up applications in an SQLite database, over one
 * connection per store. A store is opened first, which creates missing tables, then seeded in a
 * single transaction; after that, lookups and updates work row by row. The methods that read or
 * change data hold mutex_ for their database work and run their SQL through a short-lived Stmt
 * declared after the lock, so the statement is finalized before the lock is released. exec takes
 * no lock itself, which lets callers use it while they hold mutex_.
 */
#include "tools/sample_service/store.h"

#include <set>

#include <sqlite3.h>

#include "tools/content/catalogue.h"
#include "tools/sample_service/password.h"
#include "tools/sample_service/seed.h"

namespace lendora::tools {
namespace {

// Runs at each open, so every statement must be harmless on a file that already has its tables; a
// column changed here does not reach such a file. SQLite keeps the foreign_keys switch per
// connection, so it has to be set again each time. The two-column primary keys are what the ON
// CONFLICT clauses of the score upserts match.
const char* const kSchema = R"(
PRAGMA foreign_keys = ON;
CREATE TABLE IF NOT EXISTS meta (key TEXT PRIMARY KEY, value TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS schools (id INTEGER PRIMARY KEY, code TEXT UNIQUE NOT NULL,
  name TEXT NOT NULL, logo TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS classes (id INTEGER PRIMARY KEY, school_id INTEGER NOT NULL REFERENCES schools(id),
  name TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS accounts (id INTEGER PRIMARY KEY, login TEXT UNIQUE NOT NULL, name TEXT NOT NULL,
  type TEXT NOT NULL, occupation TEXT NOT NULL, level INTEGER NOT NULL, class_id INTEGER REFERENCES classes(id),
  salt BLOB NOT NULL, hash BLOB NOT NULL, iterations INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS loans (account_id INTEGER NOT NULL REFERENCES accounts(id), book_id INTEGER NOT NULL,
  readall INTEGER NOT NULL, returned INTEGER NOT NULL, seq INTEGER NOT NULL,
  PRIMARY KEY (account_id, book_id));
CREATE TABLE IF NOT EXISTS game_scores (account_id INTEGER NOT NULL REFERENCES accounts(id),
  game_id INTEGER NOT NULL, score INTEGER NOT NULL, datetime TEXT NOT NULL, PRIMARY KEY (account_id, game_id));
CREATE TABLE IF NOT EXISTS speech_scores (account_id INTEGER NOT NULL REFERENCES accounts(id),
  item_id INTEGER NOT NULL, score INTEGER NOT NULL, percent INTEGER, PRIMARY KEY (account_id, item_id));
CREATE TABLE IF NOT EXISTS applications (id INTEGER PRIMARY KEY, school_id INTEGER NOT NULL,
  class_id INTEGER NOT NULL, name TEXT NOT NULL, email TEXT UNIQUE NOT NULL COLLATE NOCASE);
)";

// One prepared statement; values are bound, never spliced into the SQL.
class Stmt {
 public:
  // If the SQL cannot be prepared, s_ stays null, and row and run then return false.
  Stmt(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &s_, nullptr); }
  ~Stmt() { sqlite3_finalize(s_); }
  Stmt(const Stmt&) = delete;
  Stmt& operator=(const Stmt&) = delete;

  // Parameters count from 1, while the column readers below count from 0.
  Stmt& bind(int i, int v) {
    sqlite3_bind_int(s_, i, v);
    return *this;
  }
  Stmt& bind(int i, std::string_view v) {
    // SQLITE_TRANSIENT makes SQLite take its own copy, so the viewed text need not outlive this
    // call. The length is passed because a string_view may lack a closing zero.
    sqlite3_bind_text(s_, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
    return *this;
  }
  // Needs its own name because text and raw bytes both arrive as string_view; an overload could
  // not tell them apart.
  Stmt& bind_blob(int i, std::string_view v) {
    sqlite3_bind_blob(s_, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
    return *this;
  }
  // An empty optional is stored as NULL, which keeps "no value" apart from 0.
  Stmt& bind(int i, std::optional<int> v) {
    if (v)
      sqlite3_bind_int(s_, i, *v);
    else
      sqlite3_bind_null(s_, i);
    return *this;
  }
  // False at the end of the rows and also on an error, so a failed query looks like an empty
  // result to callers.
  bool row() { return s_ && sqlite3_step(s_) == SQLITE_ROW; }
  // For statements that return no rows. A broken constraint gives a code other than SQLITE_DONE,
  // hence false; seed and apply rely on that to notice duplicates.
  bool run() { return s_ && sqlite3_step(s_) == SQLITE_DONE; }
  int integer(int c) { return sqlite3_column_int(s_, c); }
  bool null(int c) { return sqlite3_column_type(s_, c) == SQLITE_NULL; }
  std::string text(int c) {
    // The text must be fetched before its byte count, since fetching may convert the value. The
    // pointer dies with the next step or finalize, so the bytes are copied; NULL becomes an empty
    // string.
    auto p = reinterpret_cast<const char*>(sqlite3_column_text(s_, c));
    return p ? std::string(p, static_cast<size_t>(sqlite3_column_bytes(s_, c))) : std::string();
  }
  std::string blob(int c) {
    auto p = static_cast<const char*>(sqlite3_column_blob(s_, c));
    return p ? std::string(p, static_cast<size_t>(sqlite3_column_bytes(s_, c))) : std::string();
  }

 private:
  sqlite3_stmt* s_ = nullptr;
};

// Ends before the WHERE, which each caller appends. The LEFT JOIN keeps accounts that have no
// class; their class and school ids both read as 0.
constexpr const char* kAccountColumns =
    "SELECT a.id, a.login, a.name, a.type, a.occupation, a.level, IFNULL(a.class_id, 0), IFNULL(c.school_id, "
    "0) "
    "FROM accounts a LEFT JOIN classes c ON c.id = a.class_id ";

// Matches by position: the order here must follow both the SELECT list above and the fields of
// Account. Call it only after row() returned true.
Account read_account(Stmt& s) {
  return Account{s.integer(0), s.text(1),    s.text(2),    s.text(3),
                 s.text(4),    s.integer(5), s.integer(6), s.integer(7)};
}

}  // namespace

std::unique_ptr<Store> Store::open(const std::string& path, std::string* error) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                      nullptr) != SQLITE_OK) {
    // SQLite usually hands back a handle even when opening fails; it carries the message and still
    // has to be closed. It is null only when no memory was left for it.
    if (error) *error = db ? sqlite3_errmsg(db) : "cannot open the database";
    sqlite3_close(db);
    return nullptr;
  }
  // Waits up to two seconds for another connection's lock on the file before a statement fails as
  // busy.
  sqlite3_busy_timeout(db, 2000);
  // From here the Store owns the handle, so a schema failure closes it through the destructor.
  std::unique_ptr<Store> store(new Store(db));
  if (!store->exec(kSchema, error)) return nullptr;
  return store;
}

Store::~Store() {
  // sqlite3_close refuses while statements are open; this works because each Stmt is local to a
  // method and gone by now.
  sqlite3_close(db_);
}

// Takes no lock: seed and save_speech_scores call it with mutex_ held, and open calls it before
// the store is handed out. The message belongs to SQLite and must go back through sqlite3_free.
bool Store::exec(const char* sql, std::string* error) {
  char* msg = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &msg) != SQLITE_OK) {
    if (error) *error = msg ? msg : "sqlite error";
    sqlite3_free(msg);
    return false;
  }
  return true;
}

// seed writes this mark last in its transaction, so finding it means the whole seed was committed.
bool Store::seeded() {
  std::lock_guard lock(mutex_);
  Stmt s(db_, "SELECT 1 FROM meta WHERE key = 'seeded'");
  return s.row();
}

std::string Store::setting(std::string_view key, std::string_view fallback) {
  std::lock_guard lock(mutex_);
  Stmt s(db_, "SELECT value FROM meta WHERE key = ?");
  s.bind(1, key);
  return s.row() ? s.text(0) : std::string(fallback);
}

bool Store::set_setting(std::string_view key, std::string_view value) {
  std::lock_guard lock(mutex_);
  return Stmt(db_, "INSERT OR REPLACE INTO meta (key, value) VALUES (?, ?)").bind(1, key).bind(2, value).run();
}

// All or nothing: each failure after BEGIN and before COMMIT goes through fail, which rolls back.
// Rows go in parents first (schools, classes, accounts, then loans and scores) because foreign
// keys are enforced. The inserts are plain, so an id already in the tables makes the seed fail
// instead of overwriting it.
bool Store::seed(const Seed& seed, const Catalogue& catalogue, std::string* error) {
  std::string scratch;
  // Lets the code below write through error without testing it for null.
  if (!error) error = &scratch;
  std::lock_guard lock(mutex_);
  // IMMEDIATE takes the write lock now, so a busy database is reported here and not halfway
  // through.
  if (!exec("BEGIN IMMEDIATE", error)) return false;
  auto fail = [&](std::string why) {
    *error = std::move(why);
    // Passes null so that a message from the rollback cannot replace the real reason.
    exec("ROLLBACK", nullptr);
    return false;
  };
  auto put_meta = [&](const char* k, const std::string& v) {
    return Stmt(db_, "INSERT OR REPLACE INTO meta (key, value) VALUES (?, ?)").bind(1, k).bind(2, v).run();
  };
  if (!put_meta("latest_version", seed.settings.latest_version) ||
      !put_meta("force_update", seed.settings.force_update) ||
      !put_meta("max_books", std::to_string(seed.settings.max_books)))
    return fail("cannot write settings");

  for (const auto& sc : seed.schools) {
    if (!Stmt(db_, "INSERT INTO schools (id, code, name, logo) VALUES (?, ?, ?, ?)")
             .bind(1, sc.id)
             .bind(2, sc.code)
             .bind(3, sc.name)
             .bind(4, sc.logo)
             .run())
      return fail("school " + std::to_string(sc.id) + " cannot be stored");
    for (const auto& c : sc.classes)
      if (!Stmt(db_, "INSERT INTO classes (id, school_id, name) VALUES (?, ?, ?)")
               .bind(1, c.id)
               .bind(2, sc.id)
               .bind(3, c.name)
               .run())
        return fail("class " + std::to_string(c.id) + " cannot be stored");
  }
  // Books, games and speech items have no tables, so foreign keys cannot check them; the catalogue
  // does that instead. Words and sentences go into one set because speech_scores has a single
  // item_id for both.
  std::set<int> items;
  for (const auto& b : catalogue.books) {
    for (const auto& w : b.words) items.insert(w.id);
    for (const auto& s : b.sentences) items.insert(s.id);
  }
  for (const auto& a : seed.accounts) {
    // Only the salt, the derived key and the iteration count are stored. Keeping the count per
    // account lets old hashes be checked after the setting changes.
    auto h = hash_password(a.password, seed.settings.password_iterations);
    if (!h) return fail("cannot hash a password");
    Stmt ins(
        db_,
        "INSERT INTO accounts (id, login, name, type, occupation, level, class_id, salt, hash, iterations) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    ins.bind(1, a.id).bind(2, a.login).bind(3, a.name).bind(4, a.type).bind(5, a.occupation).bind(6, a.level);
    // Class 0 means none and is stored as NULL, which a foreign key accepts without a matching
    // class.
    ins.bind(7, a.class_id ? std::optional<int>(a.class_id) : std::nullopt);
    ins.bind_blob(8, h->salt).bind_blob(9, h->key).bind(10, h->iterations);
    if (!ins.run()) return fail("account " + a.login + " cannot be stored (class missing or login twice?)");
    // Numbers each account's loans 0, 1, 2 in seed order; loans() sorts by it to return them in
    // that order.
    int seq = 0;
    for (const auto& l : a.loans) {
      if (!catalogue.find_book(l.book)) return fail("loan of unknown book " + std::to_string(l.book));
      if (!Stmt(db_, "INSERT INTO loans (account_id, book_id, readall, returned, seq) VALUES (?, ?, ?, ?, ?)")
               .bind(1, a.id)
               .bind(2, l.book)
               .bind(3, l.readall)
               .bind(4, l.returned)
               .bind(5, seq++)
               .run())
        return fail("loan of book " + std::to_string(l.book) + " cannot be stored");
    }
    for (const auto& g : a.game_scores) {
      if (!find_game(catalogue, g.game)) return fail("score of unknown game " + std::to_string(g.game));
      if (!Stmt(db_, "INSERT INTO game_scores (account_id, game_id, score, datetime) VALUES (?, ?, ?, ?)")
               .bind(1, a.id)
               .bind(2, g.game)
               .bind(3, g.score)
               .bind(4, g.datetime)
               .run())
        return fail("game score cannot be stored");
    }
    for (const auto& sp : a.speech_scores) {
      if (!items.count(sp.item)) return fail("score of unknown speech item " + std::to_string(sp.item));
      if (!Stmt(db_, "INSERT INTO speech_scores (account_id, item_id, score, percent) VALUES (?, ?, ?, ?)")
               .bind(1, a.id)
               .bind(2, sp.item)
               .bind(3, sp.score)
               .bind(4, sp.percent)
               .run())
        return fail("speech score cannot be stored");
    }
  }
  if (!put_meta("seeded", "1")) return fail("cannot mark the database seeded");
  return exec("COMMIT", error);
}

std::optional<Account> Store::account_by_login(std::string_view login) {
  std::lock_guard lock(mutex_);
  // The login column has SQLite's default comparison, so case matters. The joined string lasts
  // only for this line, which is enough because SQLite keeps its own copy of the SQL.
  Stmt s(db_, (std::string(kAccountColumns) + "WHERE a.login = ?").c_str());
  s.bind(1, login);
  if (!s.row()) return std::nullopt;
  return read_account(s);
}

std::optional<Account> Store::account_by_id(int id) {
  std::lock_guard lock(mutex_);
  Stmt s(db_, (std::string(kAccountColumns) + "WHERE a.id = ?").c_str());
  s.bind(1, id);
  if (!s.row()) return std::nullopt;
  return read_account(s);
}

bool Store::check_password(int account_id, std::string_view password) {
  PasswordHash h;
  {
    // The lock covers only the read; the hashing below runs after it is released, so it does not
    // hold up other requests.
    std::lock_guard lock(mutex_);
    Stmt s(db_, "SELECT salt, hash, iterations FROM accounts WHERE id = ?");
    s.bind(1, account_id);
    if (!s.row()) return false;
    h = PasswordHash{s.blob(0), s.blob(1), s.integer(2)};
  }
  // The qualified name is needed: inside the class, plain check_password would find this member
  // and hide the free function.
  return lendora::tools::check_password(password, h);
}

std::vector<Loan> Store::loans(int account_id) {
  std::lock_guard lock(mutex_);
  Stmt s(db_, "SELECT book_id, readall, returned FROM loans WHERE account_id = ? ORDER BY seq");
  s.bind(1, account_id);
  std::vector<Loan> out;
  while (s.row()) out.push_back({s.integer(0), s.integer(1), s.integer(2)});
  return out;
}

bool Store::set_read_all(int account_id, int book_id) {
  std::lock_guard lock(mutex_);
  Stmt s(db_, "UPDATE loans SET readall = 1 WHERE account_id = ? AND book_id = ?");
  s.bind(1, account_id).bind(2, book_id);
  // The count includes rows that already had readall = 1, so repeating the call still returns
  // true; false means there is no such loan. The count belongs to the connection's last change, so
  // it must be read under the same lock and only after a successful run.
  return s.run() && sqlite3_changes(db_) > 0;
}

std::vector<GameScore> Store::game_scores(int account_id) {
  std::lock_guard lock(mutex_);
  Stmt s(db_, "SELECT game_id, score, datetime FROM game_scores WHERE account_id = ? ORDER BY game_id");
  s.bind(1, account_id);
  std::vector<GameScore> out;
  while (s.row()) out.push_back({s.integer(0), s.integer(1), s.text(2)});
  return out;
}

// Inserts the first score for a game and overwrites it later, so there is one row per account and
// game. With only_if_newer an older date-time leaves the row alone and an equal one replaces it.
// The scores themselves are not compared: a later 40 replaces an earlier 90.
void Store::save_game_score(int account_id, const GameScore& g, bool only_if_newer) {
  std::lock_guard lock(mutex_);
  // Date-times have one fixed zero-padded form, so text order is time order.
  Stmt s(db_, only_if_newer
                  ? "INSERT INTO game_scores (account_id, game_id, score, datetime) VALUES (?, ?, ?, ?) "
                    "ON CONFLICT (account_id, game_id) DO UPDATE SET score = excluded.score, "
                    "datetime = excluded.datetime WHERE excluded.datetime >= game_scores.datetime"
                  : "INSERT INTO game_scores (account_id, game_id, score, datetime) VALUES (?, ?, ?, ?) "
                    "ON CONFLICT (account_id, game_id) DO UPDATE SET score = excluded.score, "
                    "datetime = excluded.datetime");
  s.bind(1, account_id).bind(2, g.game).bind(3, g.score).bind(4, g.datetime).run();
}

std::vector<SpeechScore> Store::speech_scores(int account_id) {
  std::lock_guard lock(mutex_);
  Stmt s(db_, "SELECT item_id, score, percent FROM speech_scores WHERE account_id = ? ORDER BY item_id");
  s.bind(1, account_id);
  std::vector<SpeechScore> out;
  while (s.row()) {
    SpeechScore sc{s.integer(0), s.integer(1), std::nullopt};
    // NULL must be tested first, because reading it as an integer gives 0 and would turn "no
    // percentage" into 0 percent.
    if (!s.null(2)) sc.percent = s.integer(2);
    out.push_back(sc);
  }
  return out;
}

void Store::save_speech_scores(int account_id, const std::vector<SpeechScore>& scores) {
  std::lock_guard lock(mutex_);
  // One transaction around the list means one commit, not one for each score.
  exec("BEGIN IMMEDIATE", nullptr);
  // With score 3 and percent 80 stored, a post of score 4 without a percentage leaves 4 and 80. If
  // an item appears twice in the list, the later entry's score stays.
  for (const auto& sc : scores) {
    // A post without a percentage keeps the one stored before.
    Stmt(db_,
         "INSERT INTO speech_scores (account_id, item_id, score, percent) VALUES (?, ?, ?, ?) "
         "ON CONFLICT (account_id, item_id) DO UPDATE SET score = excluded.score, "
         "percent = IFNULL(excluded.percent, speech_scores.percent)")
        .bind(1, account_id)
        .bind(2, sc.item)
        .bind(3, sc.score)
        .bind(4, sc.percent)
        .run();
  }
  exec("COMMIT", nullptr);
}

std::optional<School> Store::school_by_code(std::string_view code) {
  return school("code", code, 0);
}
std::optional<School> Store::school_by_id(int id) {
  return school("id", "", id);
}

// key only picks one of two fixed queries and never enters the SQL; the argument for the other
// query is ignored. Comparing through string_view compares the characters, not the pointers.
std::optional<School> Store::school(const char* key, std::string_view code, int id) {
  std::lock_guard lock(mutex_);
  bool by_code = std::string_view(key) == "code";
  Stmt s(db_, by_code ? "SELECT id, code, name, logo FROM schools WHERE code = ?"
                      : "SELECT id, code, name, logo FROM schools WHERE id = ?");
  if (by_code)
    s.bind(1, code);
  else
    s.bind(1, id);
  if (!s.row()) return std::nullopt;
  return School{s.integer(0), s.text(1), s.text(2), s.text(3)};
}

std::vector<SchoolClass> Store::classes(int school_id) {
  std::lock_guard lock(mutex_);
  // A school that is unknown or has no classes gives an empty list.
  Stmt s(db_, "SELECT id, name FROM classes WHERE school_id = ? ORDER BY id");
  s.bind(1, school_id);
  std::vector<SchoolClass> out;
  while (s.row()) out.push_back({s.integer(0), s.text(1)});
  return out;
}

// The class is checked first, so a wrong class is reported even when the email is also taken. A
// row is written only if both checks pass.
Application Store::apply(int school_id, int class_id, std::string_view name, std::string_view email) {
  std::lock_guard lock(mutex_);
  Stmt c(db_, "SELECT 1 FROM classes WHERE id = ? AND school_id = ?");
  c.bind(1, class_id).bind(2, school_id);
  if (!c.row()) return Application::bad_class;
  Stmt e(db_, "SELECT 1 FROM applications WHERE email = ?");
  e.bind(1, email);
  if (e.row()) return Application::email_exists;
  Stmt ins(db_, "INSERT INTO applications (school_id, class_id, name, email) VALUES (?, ?, ?, ?)");
  ins.bind(1, school_id).bind(2, class_id).bind(3, name).bind(4, email);
  // The mutex keeps this store's other threads out between check and insert, but another
  // connection to the same file could add the email in between. The UNIQUE rule then rejects the
  // insert and the reply is the same as for a known email.
  return ins.run() ? Application::accepted : Application::email_exists;
}

}  // namespace lendora::tools
