/*
 * Builds the 16 bytes of an identifier from raw memory, from four numbers or from braced text, and
 * compares identifiers byte by byte. The four-number constructor and Parse share one layout: the
 * first three groups go in little-endian, the last eight bytes in text order. An identifier
 * therefore compares equal whichever way it was made.
 */
#include "class_id.h"

#include <cstring>

namespace pontavo {
namespace {

void PutLittle(uint8_t* at, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) at[i] = uint8_t(value >> (8 * i));
}

void PutBig(uint8_t* at, uint32_t value) {
  for (int i = 0; i < 4; ++i) at[i] = uint8_t(value >> (8 * (3 - i)));
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reads up to `count` characters as one hexadecimal number, stopping at the
// first character that is not a digit.
uint32_t ReadHex(const char* text, int count) {
  uint32_t value = 0;
  for (int i = 0; i < count; ++i) {
    const int digit = HexDigit(text[i]);
    if (digit < 0) break;
    value = value * 16 + uint32_t(digit);
  }
  return value;
}

}  // namespace

ClassId::ClassId() { std::memset(bytes_, 0, sizeof bytes_); }

ClassId::ClassId(const void* bytes16) { std::memcpy(bytes_, bytes16, sizeof bytes_); }

ClassId::ClassId(uint32_t w1, uint32_t w2, uint32_t w3, uint32_t w4) {
  PutLittle(bytes_, w1, 4);
  // The second number holds both 16-bit groups, each swapped on its own: 0x12345678 is stored as
  // 34 12 78 56.
  PutLittle(bytes_ + 4, w2 >> 16, 2);
  PutLittle(bytes_ + 6, w2 & 0xFFFF, 2);
  PutBig(bytes_ + 8, w3);
  PutBig(bytes_ + 12, w4);
}

bool ClassId::Parse(const char* text) {
  // Only the length protects the fixed offsets below: the groups start at 1, 10, 15, 20 and 25,
  // and the last ends at 36, just before the closing brace.
  if (!text || std::strlen(text) != 38) return false;
  PutLittle(bytes_, ReadHex(text + 1, 8), 4);
  PutLittle(bytes_ + 4, ReadHex(text + 10, 4), 2);
  PutLittle(bytes_ + 6, ReadHex(text + 15, 4), 2);
  bytes_[8] = uint8_t(ReadHex(text + 20, 2));
  bytes_[9] = uint8_t(ReadHex(text + 22, 2));
  for (int i = 0; i < 6; ++i) bytes_[10 + i] = uint8_t(ReadHex(text + 25 + 2 * i, 2));
  return true;
}

bool ClassId::operator==(const ClassId& other) const { return Is(other.bytes_); }

bool ClassId::Is(const void* bytes16) const { return std::memcmp(bytes_, bytes16, sizeof bytes_) == 0; }

}  // namespace pontavo
