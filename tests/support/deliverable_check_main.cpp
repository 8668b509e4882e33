// deliverable_check <binary> <x64|x86> <comma-separated exports>
#include <cstdio>
#include <sstream>

#include "pe_image.h"

// Checks one binary against an expected architecture and export list. Exit code 2 means wrong
// usage, 1 an unreadable file or at least one finding, 0 no findings; only the ok line goes to
// stdout.
int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: deliverable_check <binary> <x64|x86> <export,export,...>\n");
    return 2;
  }
  qvtest::PeImage image;
  std::string error;
  if (!qvtest::ReadPeFile(argv[1], image, error)) {
    std::fprintf(stderr, "%s: %s\n", argv[1], error.c_str());
    return 1;
  }
  std::vector<std::string> expected;
  std::stringstream list(argv[3]);
  // Empty names are dropped, so "a,,b" expects just a and b.
  for (std::string name; std::getline(list, name, ',');)
    if (!name.empty()) expected.push_back(name);
  const auto findings = qvtest::CheckDeliverable(image, argv[2], expected);
  for (const std::string& f : findings) std::fprintf(stderr, "%s: %s\n", argv[1], f.c_str());
  if (findings.empty()) std::printf("%s: ok\n", argv[1]);
  return findings.empty() ? 0 : 1;
}
