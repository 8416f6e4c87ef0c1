#pragma once
// The seed folder: accounts, schools, loans and scores that a new service
// database starts with. Clear-text passwords live only here; the database
// gets their salted hashes.

#include <optional>
#include <string>
#include <vector>

namespace lendora::tools {

struct SeedClass {
  int id = 0;
  std::string name;
};

struct SeedSchool {
  int id = 0;
  std::string code;
  std::string name;
  std::string logo;  // file name under logos/, empty for none
  std::vector<SeedClass> classes;
};

struct SeedLoan {
  int book = 0;
  int readall = 0;
  int returned = 0;
};

struct SeedGameScore {
  int game = 0;
  int score = 0;
  std::string datetime;
};

struct SeedSpeechScore {
  int item = 0;
  int score = 0;
  std::optional<int> percent;
};

struct SeedAccount {
  int id = 0;
  std::string login;
  std::string password;
  std::string name;
  std::string type = "k";
  std::string occupation = "s";
  int level = 1;
  int class_id = 0;
  std::vector<SeedLoan> loans;
  std::vector<SeedGameScore> game_scores;
  std::vector<SeedSpeechScore> speech_scores;
};

struct SeedSettings {
  std::string latest_version = "1.0.0";
  std::string force_update = "0";
  int max_books = 5;
  int password_iterations = 20000;
};

struct Seed {
  std::string content_path;  // the content description, resolved against the seed folder
  SeedSettings settings;
  std::vector<SeedSchool> schools;
  std::vector<SeedAccount> accounts;
};

// Reads <dir>/seed.json.
std::optional<Seed> load_seed(const std::string& dir, std::string* error);

// The seed folder that ships with the sources.
std::string default_seed_dir();

}  // namespace lendora::tools
