/*
 * Gives a fuzz target two ways to end its process early: an abort on a broken invariant, and an
 * exit once its seeds are on disk. The exit happens inside libFuzzer's initialize hook, so a
 * seed-writing run never starts fuzzing.
 */
#include "fuzz_target.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace qvfuzz {

void Broken(const char* condition, const char* file, int line) {
  std::fprintf(stderr, "broken invariant: %s (%s:%d)\n", condition, file, line);
  std::abort();
}

namespace {

constexpr char kWriteSeedsFlag[] = "-qv_write_seeds=";

// The folder must exist; the seeds are named by their index.
int WriteSeeds(const std::string& folder) {
  const std::vector<Bytes> seeds = Seeds();
  for (size_t i = 0; i < seeds.size(); ++i) {
    const std::string path = folder + "/seed-" + std::to_string(i);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(seeds[i].data()), std::streamsize(seeds[i].size()));
    // A failed open shows here too, since writing to an unopened stream sets its fail state.
    if (!file) {
      std::fprintf(stderr, "cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}

}  // namespace

}  // namespace qvfuzz

// libFuzzer calls this before it reads its own flags.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  for (int i = 1; i < *argc; ++i) {
    const char* arg = (*argv)[i];
    // sizeof counts the closing zero; one less compares a prefix and then skips it to reach the
    // folder.
    if (std::strncmp(arg, qvfuzz::kWriteSeedsFlag, sizeof qvfuzz::kWriteSeedsFlag - 1) == 0)
      std::exit(qvfuzz::WriteSeeds(arg + sizeof qvfuzz::kWriteSeedsFlag - 1));
  }
  return 0;
}
