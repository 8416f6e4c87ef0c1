// lendora-content: builds the sample content from a description file.
#include <cstdio>
#include <fstream>
#include <string>

#include "tools/content/builder.h"

// Exits with 2 when a needed option is absent, 1 when loading or building fails, and 0 once the
// content is built.
int main(int argc, char** argv) {
  std::string description, out, stamp;
  lendora::tools::BuildOptions opt;
  // Options come in pairs, so the loop stops before a last option that has no value; an unknown
  // name is passed over together with its value.
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string a = argv[i];
    if (a == "--description")
      description = argv[i + 1];
    else if (a == "--out")
      opt.out_dir = argv[i + 1];
    else if (a == "--install")
      opt.install_dir = argv[i + 1];
    else if (a == "--cmudict")
      opt.cmudict = argv[i + 1];
    else if (a == "--stamp")
      stamp = argv[i + 1];
  }
  if (description.empty() || opt.out_dir.empty()) {
    std::fprintf(stderr,
                 "usage: lendora-content --description FILE --out DIR [--install DIR] [--cmudict FILE] "
                 "[--stamp FILE]\n");
    return 2;
  }
  std::string error;
  auto cat = lendora::tools::load_catalogue(description, &error);
  bool ok = cat && lendora::tools::build_content(*cat, opt, &error);
  // Stands ahead of the check of `ok`, so the caches are released after a failure too.
  lendora::tools::release_drawing_caches();
  if (!ok) {
    std::fprintf(stderr, "lendora-content: %s\n", error.c_str());
    return 1;
  }
  // The stamp is written only after a successful build.
  if (!stamp.empty()) std::ofstream(stamp) << "built\n";
  return 0;
}
