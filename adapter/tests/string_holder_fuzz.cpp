// The owned text and the copy into a caller's buffer. The holder follows a
// model through any sequence of resizes, writes and comparisons: a size of
// 0 or less holds none, a first size holds the empty text, a smaller size
// cuts the text, and none compares as the empty text, byte by byte
// unsigned. A copy into a buffer of any length writes the text's first
// length - 1 characters and a terminator, nothing past them, and nothing at
// all without a buffer or with a length below 1.
#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "fuzz_target.h"
#include "instrument_name_text.h"
#include "string_holder.h"

namespace {

using pontavo::StringHolder;
using qvfuzz::Bytes;

constexpr int32_t kMostRoom = 300;

// The sign of a comparison of two texts by their bytes taken as unsigned.
int32_t Sign(const std::string& a, const std::string& b) {
  const int result = std::memcmp(a.data(), b.data(), std::min(a.size(), b.size()));
  if (result != 0) return result < 0 ? -1 : 1;
  return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

// A text up to its first 0 byte.
std::string Text(const Bytes& bytes, size_t from, size_t count) {
  std::string text;
  for (size_t i = from; i < from + count && i < bytes.size() && bytes[i] != 0; ++i) text.push_back(char(bytes[i]));
  return text;
}

void CheckHolder(qvfuzz::FuzzInput& in, const Bytes& words) {
  StringHolder holder;
  std::optional<std::string> model;  // none: no text held
  int32_t room = 0;
  for (int step = 0; step < 64 && in.left() > 0; ++step) {
    const uint8_t op = in.Take<uint8_t>();
    const int32_t n = int32_t(in.Take<uint16_t>() % (kMostRoom + 8)) - 4;
    const std::string word = Text(words, size_t(op) * 7 % (words.size() + 1), size_t(n < 0 ? 0 : n));
    switch (op % 3) {
      case 0:
        QV_FUZZ_CHECK(holder.Resize(n));
        if (n <= 0) {
          model.reset();
          room = 0;
        } else {
          if (!model) model = std::string();
          if (int32_t(model->size()) > n) model->resize(size_t(n));
          room = n;
        }
        break;
      case 1:  // write a text that fits the room
        if (!model) break;
        std::memcpy(holder.data(), word.c_str(), std::min(word.size(), size_t(room)));
        holder.data()[std::min(word.size(), size_t(room))] = 0;
        model = word.substr(0, size_t(room));
        break;
      default: {
        const char* other = n < 0 ? nullptr : word.c_str();
        QV_FUZZ_CHECK(holder.Compare(other) == Sign(model.value_or(""), other ? word : ""));
        break;
      }
    }
    QV_FUZZ_CHECK((holder.text() == nullptr) == !model.has_value());
    if (model) QV_FUZZ_CHECK(holder.text() == *model);
  }
}

void CheckCopy(const Bytes& words, int32_t length, bool withBuffer) {
  const std::string text = Text(words, 0, words.size());
  constexpr size_t kGuard = 8;
  std::vector<char> buffer(size_t(std::max(length, 0)) + kGuard, '#');
  pontavo::CopyTruncated(text.c_str(), withBuffer ? buffer.data() : nullptr, length);
  const size_t copied = !withBuffer || length < 1 ? 0 : std::min(text.size() + 1, size_t(length));
  if (copied > 0) {
    QV_FUZZ_CHECK(std::memcmp(buffer.data(), text.data(), copied - 1) == 0);
    QV_FUZZ_CHECK(buffer[copied - 1] == 0);
  }
  for (size_t i = copied; i < buffer.size(); ++i) QV_FUZZ_CHECK(buffer[i] == '#');
}

Bytes Seed(std::initializer_list<uint8_t> steps, int16_t length, const std::string& words) {
  qvfuzz::SeedWriter seed;
  seed.Put(length).Put(uint8_t(1)).Put(uint16_t(words.size()));
  seed.Write(words.data(), words.size());
  for (uint8_t b : steps) seed.Put(b);
  return seed.bytes();
}

}  // namespace

std::vector<Bytes> qvfuzz::Seeds() {
  // Steps are (op, room as two bytes): op % 3 is resize, write, compare; the room less 4.
  return {Seed({0, 9, 0, 1, 9, 0, 0, 7, 0, 2, 9, 0, 0, 0, 0, 2, 0, 0}, 4, "hello\x80world"),
          Seed({2, 2, 0, 0, 4, 1, 1, 4, 1, 0, 3, 0, 2, 12, 0}, 1, "\xFF\x01\x80"),
          Seed({0, 50, 0, 1, 50, 0, 2, 20, 0, 0, 1, 0}, 0, "CC 127"), Seed({}, -3, "0..127")};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qvfuzz::FuzzInput in(data, size);
  const int32_t length = in.Take<int16_t>() % 64;
  const bool withBuffer = in.Take<uint8_t>() & 1;
  Bytes words(in.Take<uint16_t>() % 512);
  in.Read(words.data(), words.size());
  CheckCopy(words, length, withBuffer);
  CheckHolder(in, words);
  return 0;
}
