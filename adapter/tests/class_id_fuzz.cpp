// Class-identifier texts as the filter scan parses its sub-key names. A
// text parses exactly when it is 38 characters long, and a failed parse
// leaves the identifier as it was; each group reads its hexadecimal digits
// up to its first other character; and any identifier written in the
// braced form, in either letter case, parses back to its 16 bytes and
// equals the one made from its four words.
#include <cstdio>
#include <cstring>
#include <string>

#include "class_id.h"
#include "fuzz_target.h"

namespace {

using pontavo::ClassId;
using qvfuzz::Bytes;

// Digits of text[from, from + count) up to the first other character.
uint32_t Digits(const std::string& text, size_t from, size_t count) {
  // The callers ask for at most eight digits, so the value fits in 32 bits. A group that starts
  // with another character gives 0, and "12GGGGGG" stops at the first G and gives 0x12.
  uint32_t value = 0;
  for (size_t i = from; i < from + count; ++i) {
    const char c = text[i];
    const int digit = c >= '0' && c <= '9'   ? c - '0'
                      : c >= 'a' && c <= 'f' ? c - 'a' + 10
                      : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                             : -1;
    if (digit < 0) break;
    value = value * 16 + uint32_t(digit);
  }
  return value;
}

// Parses one arbitrary text into an identifier that already holds a value, then compares the
// result with bytes worked out here through Digits.
void CheckText(const std::string& text) {
  // No byte here is zero, so a failed parse that cleared even one of them would be noticed.
  const uint8_t before[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
  ClassId id(before);
  const bool parsed = id.Parse(text.c_str());
  // The text may hold a null character, and Parse sees only what comes before it, so the length is
  // taken with strlen and not with size(). The last seed is 43 bytes long but has 38 before its
  // null, so it must parse.
  QV_FUZZ_CHECK(parsed == (std::strlen(text.c_str()) == 38));
  if (!parsed) {
    QV_FUZZ_CHECK(id.Is(before));
    return;
  }
  // The groups start at 1, 10, 15, 20 and 25. What stands between and around them is not looked
  // at, so "(12GGGGGG-XYZ0-..." parses too, with 0x12 as first and 0 as second. A successful parse
  // means 38 characters, so no index used here runs past the text.
  const uint32_t first = Digits(text, 1, 8), second = Digits(text, 10, 4), third = Digits(text, 15, 4);
  // The first three groups are stored low byte first and the rest in text order: "58E4BA27"
  // becomes 27 BA E4 58, while "9445" becomes 94 45.
  uint8_t expected[16] = {uint8_t(first),
                          uint8_t(first >> 8),
                          uint8_t(first >> 16),
                          uint8_t(first >> 24),
                          uint8_t(second),
                          uint8_t(second >> 8),
                          uint8_t(third),
                          uint8_t(third >> 8),
                          uint8_t(Digits(text, 20, 2)),
                          uint8_t(Digits(text, 22, 2))};
  for (size_t i = 0; i < 6; ++i) expected[10 + i] = uint8_t(Digits(text, 25 + 2 * i, 2));
  QV_FUZZ_CHECK(id.Is(expected));
}

// Prints the 16 bytes as text and parses them back, then builds the same identifier a third way,
// from four words.
void CheckRoundTrip(const uint8_t* bytes, bool lower) {
  const ClassId id(bytes);
  // Room for the 38 characters and the terminating null.
  char text[40];
  const uint32_t w1 =
      uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
  const uint32_t second = uint32_t(bytes[4]) | uint32_t(bytes[5]) << 8, third = uint32_t(bytes[6]) | uint32_t(bytes[7])
                                                                                                         << 8;
  std::snprintf(text, sizeof text,
                lower ? "{%08x-%04x-%04x-%02x%02x-%02x%02x%02x%02x%02x%02x}"
                      : "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                unsigned(w1), unsigned(second), unsigned(third), bytes[8], bytes[9], bytes[10], bytes[11], bytes[12],
                bytes[13], bytes[14], bytes[15]);
  ClassId parsed;
  QV_FUZZ_CHECK(parsed.Parse(text) && parsed == id);
  // Unlike w1, the last two words take their first byte as the highest, because those bytes stand
  // in text order.
  const uint32_t w3 = uint32_t(bytes[8]) << 24 | uint32_t(bytes[9]) << 16 | uint32_t(bytes[10]) << 8 | bytes[11];
  const uint32_t w4 = uint32_t(bytes[12]) << 24 | uint32_t(bytes[13]) << 16 | uint32_t(bytes[14]) << 8 | bytes[15];
  // The second word joins two 16-bit groups, the earlier one on top: bytes A7 5F D5 44 give 0x5FA7
  // and 0x44D5, and so 0x5FA744D5.
  QV_FUZZ_CHECK(ClassId(w1, second << 16 | third, w3, w4) == id);
}

// Writes the parts in the order in which LLVMFuzzerTestOneInput reads them: 16 bytes, one byte for
// the letter case, then the text up to the end. A change to one side needs the same change to the
// other.
Bytes Seed(const uint8_t (&bytes)[16], bool lower, const std::string& text) {
  qvfuzz::SeedWriter seed;
  seed.Write(bytes, 16);
  seed.Put(uint8_t(lower));
  seed.Write(text.data(), text.size());
  return seed.bytes();
}

}  // namespace

std::vector<Bytes> qvfuzz::Seeds() {
  const uint8_t persistStream[16] = {0x09, 0x01, 0, 0, 0, 0, 0, 0, 0xC0, 0, 0, 0, 0, 0, 0, 0x46};
  const uint8_t filter[16] = {0x27, 0xBA, 0xE4, 0x58, 0xA7, 0x5F, 0xD5, 0x44,
                              0x94, 0x45, 0x19, 0x94, 0x84, 0x8D, 0x12, 0x8A};
  return {Seed(persistStream, false, "{00000109-0000-0000-C000-000000000046}"),
          Seed(filter, true, "{58e4ba27-5fa7-44d5-9445-1994848d128a}"),
          Seed(filter, false, "(12GGGGGG-XYZ0-0000-C000-0000000000ZZ)"),
          Seed(persistStream, true, "00000109-0000-0000-C000-000000000046"),
          Seed(filter, false, std::string("{58E4BA27-5FA7-44D5-9445-1994848D128A}\0tail", 43))};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qvfuzz::FuzzInput in(data, size);
  uint8_t bytes[16];
  in.Read(bytes, sizeof bytes);
  const bool lower = in.Take<uint8_t>() & 1;
  CheckRoundTrip(bytes, lower);
  const Bytes rest = in.Rest();
  CheckText(std::string(rest.begin(), rest.end()));
  return 0;
}
