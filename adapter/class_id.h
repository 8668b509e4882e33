#pragma once
// A 16-byte class or interface identifier in the platform's binary layout:
// a 32-bit group and two 16-bit groups, little-endian, then 8 bytes in text
// order. Pure: identifiers are compared and passed, never turned into text.
#include <cstdint>

namespace pontavo {

class ClassId {
 public:
  ClassId();
  explicit ClassId(const void* bytes16);
  // The 32 hexadecimal digits of the identifier read as four numbers in text order.
  ClassId(uint32_t w1, uint32_t w2, uint32_t w3, uint32_t w4);
  virtual ~ClassId() = default;
  ClassId(const ClassId&) = default;
  ClassId& operator=(const ClassId&) = default;

  // The braced 38-character form. The braces and dashes are not checked, and
  // a group without hexadecimal digits reads as far as its digits go (none
  // gives 0): the scan only needs the names it enumerates to round-trip.
  bool Parse(const char* text);

  const uint8_t* bytes() const { return bytes_; }
  bool operator==(const ClassId& other) const;
  bool operator!=(const ClassId& other) const { return !(*this == other); }
  bool Is(const void* bytes16) const;

 private:
  alignas(4) uint8_t bytes_[16];
};

}  // namespace pontavo
