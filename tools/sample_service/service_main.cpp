// lendora-sample-service: runs the sample lending service until SIGINT or SIGTERM.
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>

#include "tools/sample_service/service.h"

namespace {

void usage() {
  std::fprintf(stderr,
               "usage: lendora-sample-service [--port N] [--db FILE] [--seed DIR] [--catalogue FILE]\n"
               "                              [--content DIR] [--fault RULE]...\n"
               "  --port N        listen on 127.0.0.1:N (default: a free port)\n"
               "  --db FILE       keep the state in FILE (default: in memory, lost at exit)\n"
               "  --seed DIR      the seed folder holding seed.json\n"
               "  --catalogue F   the content description (default: the one the seed names)\n"
               "  --content DIR   the built content: packs/, speech/, logos/\n"
               "  --fault RULE    inject a fault, e.g. bookLogin.php:delay=500 or /packs/*:truncate=100\n"
               "Prints the base address on its first line of output.\n");
}

}  // namespace

int main(int argc, char** argv) {
  lendora::tools::ServiceOptions opt;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Steps i onto the value, so the loop's own ++i lands on the next option: for "--port 8080
    // --db x", i goes from 1 to 2 here and the next turn reads argv[3]. Null when the option is
    // the last argument.
    auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    const char* v = nullptr;
    if (a == "--help" || a == "-h") {
      usage();
      return 0;
    }
    // Names are checked before a value is taken, so a mistyped last option is reported as unknown
    // and not as lacking a value. It also means the final else below can only be --fault.
    if (a != "--port" && a != "--db" && a != "--seed" && a != "--catalogue" && a != "--content" &&
        a != "--fault") {
      std::fprintf(stderr, "lendora-sample-service: unknown option %s\n", a.c_str());
      usage();
      return 2;
    }
    if (!(v = value())) {
      std::fprintf(stderr, "lendora-sample-service: %s needs a value\n", a.c_str());
      return 2;
    }
    if (a == "--port") {
      char* end = nullptr;
      long p = std::strtol(v, &end, 10);
      // Trailing text leaves end on a character, as in "80x". The range is tested while p is still
      // a long, before the cast to int could cut it.
      if (*end || p < 0 || p > 65535) {
        std::fprintf(stderr, "lendora-sample-service: bad port %s\n", v);
        return 2;
      }
      opt.port = static_cast<int>(p);
    } else if (a == "--db") {
      opt.database = v;
    } else if (a == "--seed") {
      opt.seed_dir = v;
    } else if (a == "--catalogue") {
      opt.catalogue = v;
    } else if (a == "--content") {
      opt.content_dir = v;
    } else {
      std::string error;
      auto rule = lendora::tools::parse_fault(v, &error);
      if (!rule) {
        std::fprintf(stderr, "lendora-sample-service: bad fault rule %s: %s\n", v, error.c_str());
        return 2;
      }
      // Repeated --fault options add up in order; for the other options the last one given wins.
      opt.faults.push_back(*rule);
    }
  }

  // Block the stop signals before any thread starts so that only sigwait sees them.
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
  // Without this, writing to a connection the client has closed could end the whole process.
  std::signal(SIGPIPE, SIG_IGN);

  std::string error;
  auto svc = lendora::tools::SampleService::start(opt, &error);
  if (!svc) {
    std::fprintf(stderr, "lendora-sample-service: %s\n", error.c_str());
    return 1;
  }
  std::printf("%s\n", svc->base_url().c_str());
  std::printf("api: %s\n", svc->api_url().c_str());
  // Output to a pipe is held in a buffer, and main blocks next, so a program waiting for the
  // address would otherwise see nothing.
  std::fflush(stdout);
  int sig = 0;
  // A signal that came after the block above stays pending and is picked up here, so a stop
  // request during start-up is not lost.
  sigwait(&set, &sig);
  svc->stop();
  return 0;
}
