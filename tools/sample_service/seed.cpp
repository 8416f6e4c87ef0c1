/*
 * Reads seed.json from the seed folder into plain structs, with no check of how ids relate to each
 * other. The whole file loads or none of it does: a missing required key or a value of the wrong
 * type throws, and the catch turns that into nullopt with a message.
 */
#include "tools/sample_service/seed.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "build_paths.h"

namespace lendora::tools {

std::string default_seed_dir() {
  return std::string(build_paths::source) + "/tools/sample_service/seed";
}

std::optional<Seed> load_seed(const std::string& dir, std::string* error) {
  std::string scratch;
  // With a null error the messages go to scratch, so the code below can write to *error without
  // testing it.
  if (!error) error = &scratch;
  std::ifstream in(dir + "/seed.json", std::ios::binary);
  if (!in) {
    *error = "cannot read " + dir + "/seed.json";
    return std::nullopt;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  auto j = nlohmann::json::parse(ss.str(), nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    *error = "seed.json is not a JSON object";
    return std::nullopt;
  }
  try {
    Seed s;
    // A relative path is taken from the seed folder and its ".." folded: "a/seed" with "../x.json"
    // gives "a/x.json". An absolute path replaces the folder.
    s.content_path =
        (std::filesystem::path(dir) / j.at("content").get<std::string>()).lexically_normal().string();
    if (j.contains("settings")) {
      const auto& js = j.at("settings");
      // A missing key keeps the default from SeedSettings; one of the wrong type still rejects the
      // file.
      s.settings.latest_version = js.value("latest_version", s.settings.latest_version);
      s.settings.force_update = js.value("force_update", s.settings.force_update);
      s.settings.max_books = js.value("max_books", s.settings.max_books);
      s.settings.password_iterations = js.value("password_iterations", s.settings.password_iterations);
    }
    // "schools" and "accounts" must be present, though either may be an empty array.
    for (const auto& jsch : j.at("schools")) {
      SeedSchool sc{jsch.at("id").get<int>(),
                    jsch.at("code").get<std::string>(),
                    jsch.at("name").get<std::string>(),
                    jsch.value("logo", std::string()),
                    {}};
      for (const auto& jc : jsch.at("classes"))
        sc.classes.push_back({jc.at("id").get<int>(), jc.at("name").get<std::string>()});
      s.schools.push_back(std::move(sc));
    }
    for (const auto& ja : j.at("accounts")) {
      SeedAccount a;
      a.id = ja.at("id").get<int>();
      a.login = ja.at("login").get<std::string>();
      a.password = ja.at("password").get<std::string>();
      a.name = ja.at("name").get<std::string>();
      a.type = ja.value("type", a.type);
      a.occupation = ja.value("occupation", a.occupation);
      a.level = ja.value("level", a.level);
      a.class_id = ja.value("class", 0);
      // A missing list counts as an empty one, so an account without loans or scores needs no keys
      // for them.
      for (const auto& jl : ja.value("loans", nlohmann::json::array()))
        a.loans.push_back({jl.at("book").get<int>(), jl.value("readall", 0), jl.value("returned", 0)});
      for (const auto& jg : ja.value("game_scores", nlohmann::json::array()))
        a.game_scores.push_back(
            {jg.at("game").get<int>(), jg.at("score").get<int>(), jg.value("datetime", std::string())});
      for (const auto& jsp : ja.value("speech_scores", nlohmann::json::array())) {
        SeedSpeechScore sp{jsp.at("item").get<int>(), jsp.at("score").get<int>(), std::nullopt};
        // An absent percent stays nullopt, which is distinct from a percent of 0.
        if (jsp.contains("percent")) sp.percent = jsp.at("percent").get<int>();
        a.speech_scores.push_back(sp);
      }
      s.accounts.push_back(std::move(a));
    }
    return s;
  } catch (const nlohmann::json::exception& e) {
    *error = std::string("bad seed.json: ") + e.what();
    return std::nullopt;
  }
}

}  // namespace lendora::tools
