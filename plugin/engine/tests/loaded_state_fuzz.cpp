// A saved state from a stream: any bytes, cut short anywhere or failing at
// any of its six reads, with or without unsaved changes. Only a whole state
// with plain style names is taken, and then byte for byte, its names ended
// within their fields and leading to a file inside the style folder;
// anything else leaves the filter's state as it was.
#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "filter_defaults.h"
#include "fuzz_target.h"
#include "loaded_state.h"
#include "style_path.h"

namespace {

using qvfuzz::Bytes;

struct StateCase {
  uint8_t unsavedChanges;  // & 1
  uint8_t failingRead;     // the read that fails, 0 to 5; any other value: none
};

// Within its field: up to its NUL, or the first 259 bytes.
std::string_view NameIn(const uint8_t* field) {
  const char* text = reinterpret_cast<const char*>(field);
  return std::string_view(text, strnlen(text, qv::kStyleNameSize - 1));
}

bool PlainName(std::string_view name) {
  return name.empty() ||
         (name.find_first_of("\\/:") == std::string_view::npos && name.find_first_not_of(". ") != std::string_view::npos);
}

void CheckStylePath(const qv::FilterState& state) {
  const std::string_view category = state.styleCategory, name = state.styleName;
  if (category.empty() || name.empty()) return;
  const std::string folder = "C:\\Host\\";
  const std::optional<std::string> path = qv::BuildStylePath(folder, category, name);
  QV_FUZZ_CHECK(path.has_value());
  QV_FUZZ_CHECK(*path == folder + "STYLES\\" + std::string(category) + "\\" + std::string(name) + ".cnv");
}

}  // namespace

std::vector<Bytes> qvfuzz::Seeds() {
  std::vector<Bytes> seeds;
  const auto add = [&](StateCase c, const qv::FilterState& state, size_t size = sizeof(qv::FilterState)) {
    SeedWriter seed;
    seed.Put(c).Write(&state, size);
    seeds.push_back(seed.bytes());
  };
  qv::FilterState plain = qv::FreshFilterState();
  std::strcpy(plain.styleCategory, "Jazz");
  std::strcpy(plain.styleName, "Ballad.Soft");
  add({0, 6}, plain);
  add({1, 6}, plain);
  add({0, 3}, plain);
  add({0, 6}, plain, 556);
  qv::FilterState outside = plain;
  std::strcpy(outside.styleName, "..\\..\\Windows\\win");
  add({0, 6}, outside);
  qv::FilterState unended = plain;
  std::memset(unended.styleCategory, '.', sizeof unended.styleCategory);
  std::memset(unended.styleName, 'n', sizeof unended.styleName);
  add({0, 6}, unended);
  add({0, 6}, qv::FreshFilterState());
  return seeds;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qvfuzz::FuzzInput in(data, size);
  const auto c = in.Take<StateCase>();
  const Bytes stream = in.Rest();

  qv::FilterState state = qv::FreshFilterState();
  std::strcpy(state.styleName, "Before");
  const qv::FilterState before = state;
  size_t at = 0;
  int reads = 0;
  const qv::StateLoad result =
      qv::LoadFilterState(state, c.unsavedChanges & 1, [&](void* bytes, uint32_t count) {
        if (reads++ == c.failingRead) return false;
        const size_t delivered = std::min<size_t>(count, stream.size() - at);
        if (delivered) std::memcpy(bytes, stream.data() + at, delivered);
        at += delivered;
        return delivered == count;
      });

  const bool whole = stream.size() >= sizeof(qv::FilterState) && c.failingRead >= 6;
  const bool plain = whole && PlainName(NameIn(&stream[0])) && PlainName(NameIn(&stream[qv::kStyleNameSize]));
  const qv::StateLoad expected = !whole              ? qv::StateLoad::Incomplete
                                 : c.unsavedChanges & 1 ? qv::StateLoad::UnsavedKept
                                 : !plain               ? qv::StateLoad::BadStyleName
                                                        : qv::StateLoad::Taken;
  QV_FUZZ_CHECK(result == expected);
  if (result != qv::StateLoad::Taken) {
    QV_FUZZ_CHECK(std::memcmp(&state, &before, sizeof state) == 0);
    return 0;
  }
  // Byte for byte, but for a name that filled its field: its last byte ends it.
  Bytes taken(sizeof state);
  std::memcpy(taken.data(), &state, sizeof state);
  Bytes sent(stream.begin(), stream.begin() + long(sizeof state));
  for (size_t end : {size_t(qv::kStyleNameSize - 1), size_t(2 * qv::kStyleNameSize - 1)})
    if (!std::memchr(&sent[end + 1 - qv::kStyleNameSize], 0, qv::kStyleNameSize)) sent[end] = 0;
  QV_FUZZ_CHECK(taken == sent);
  CheckStylePath(state);
  return 0;
}
