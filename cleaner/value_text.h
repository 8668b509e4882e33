#pragma once
// A value's data as the cleaner compares it: UTF-16 text, whatever its type.
#include <cstdint>
#include <string>
#include <vector>

namespace keytrawl {

// Room for a value's data: 260 UTF-16 characters. Longer data counts as "".
constexpr std::size_t kValueDataRoom = 520;

// The data's whole characters up to the first 0 character, or all of them.
std::u16string ValueDataAsText(const std::vector<std::uint8_t>& data);

}  // namespace keytrawl
