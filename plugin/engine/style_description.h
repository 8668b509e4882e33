#pragma once
// A style's description field: the text shown to the user, followed by an
// optional tail that places page rows on the regulator axes and names the
// seventh row.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace qv {

inline constexpr char kDefaultVariableLabel[] = "Variable";

struct StyleDescription {
  std::string text;
  // Page row 0..6 for regulator 0 X, 0 Y, 1 X, 1 Y; empty = leave that axis as it is.
  std::array<std::optional<uint32_t>, 4> regulatorAxes;
  std::string variableLabel = kDefaultVariableLabel;
};

// field: the description's bytes, up to its NUL or the field's end.
StyleDescription ParseStyleDescription(const uint8_t* field, size_t size);

}  // namespace qv
