#pragma once
// The six blocks in which a FilterState travels, in order: every writer and
// reader of saved states goes through them.
#include <cstddef>
#include <cstdint>

#include "filter_state.h"

namespace qv {

struct FilterStateBlock {
  size_t offset;
  uint32_t size;
};

inline constexpr FilterStateBlock kFilterStateBlocks[] = {
    {offsetof(FilterState, styleCategory), sizeof(FilterState::styleCategory)},
    {offsetof(FilterState, styleName), sizeof(FilterState::styleName)},
    {offsetof(FilterState, amounts), sizeof(FilterState::amounts)},
    {offsetof(FilterState, initialValues), sizeof(FilterState::initialValues)},
    {offsetof(FilterState, muteFlags), sizeof(FilterState::muteFlags)},
    {offsetof(FilterState, regulatorAxes), sizeof(FilterState::regulatorAxes)},
};

// writeBlock(const void* bytes, uint32_t size) -> bool; the first false ends the write.
template <typename WriteBlock>
bool WriteFilterStateBlocks(const FilterState& state, WriteBlock writeBlock) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(&state);
  for (const FilterStateBlock& block : kFilterStateBlocks)
    if (!writeBlock(bytes + block.offset, block.size)) return false;
  return true;
}

// readBlock(void* bytes, uint32_t size) -> bool, true only when all size bytes
// arrived; the first false ends the read.
template <typename ReadBlock>
bool ReadFilterStateBlocks(FilterState& state, ReadBlock readBlock) {
  auto* bytes = reinterpret_cast<uint8_t*>(&state);
  for (const FilterStateBlock& block : kFilterStateBlocks)
    if (!readBlock(bytes + block.offset, block.size)) return false;
  return true;
}

}  // namespace qv
