// Fuzz targets: one .cpp per target in this folder, named for what it
// feeds, with seeds in corpus/<name>/ (every reproducer found goes there).
//
//   #include "fuzz/target.h"
//   LENDORA_FUZZ_TARGET(xml_round_trip) {
//     ... feed data/size to the code under test ...
//     fuzz::check(property, "what went wrong");
//     return 0;
//   }
//
// `./dev fuzz SECONDS` builds each file with clang as a libFuzzer program
// (the macro then defines LLVMFuzzerTestOneInput) under the address and
// undefined-behaviour sanitizers. Every other build links all targets into
// the platform tests, which feed them every corpus file, so a fixed crash
// stays fixed. A target may use anything of platform/ and app/.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

namespace fuzz {

using Function = int (*)(const uint8_t* data, size_t size);

struct Target {
  std::string name;
  Function run;
};

// The targets linked into this program.
inline std::vector<Target>& targets() {
  static std::vector<Target> all;
  return all;
}

inline bool add_target(const char* name, Function run) {
  targets().push_back({name, run});
  return true;
}

// A broken property of one input.
struct Failure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A property every input must keep. The fuzzer stops on the input (and
// saves it); the corpus tests report it with the file's name.
inline void check(bool ok, const std::string& what) {
  if (ok) return;
#ifdef LENDORA_FUZZER
  std::fprintf(stderr, "fuzz check failed: %s\n", what.c_str());
  std::abort();
#else
  throw Failure(what);
#endif
}

}  // namespace fuzz

#ifdef LENDORA_FUZZER
#define LENDORA_FUZZ_ENTRY(name, fn)                                        \
  extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { \
    return fn(data, size);                                                  \
  }
#else
#define LENDORA_FUZZ_ENTRY(name, fn) \
  [[maybe_unused]] static const bool fuzz_added_##name = ::fuzz::add_target(#name, fn);
#endif

#define LENDORA_FUZZ_TARGET(name)                                  \
  static int fuzz_target_##name(const uint8_t* data, size_t size); \
  LENDORA_FUZZ_ENTRY(name, fuzz_target_##name)                     \
  static int fuzz_target_##name(const uint8_t* data, size_t size)
