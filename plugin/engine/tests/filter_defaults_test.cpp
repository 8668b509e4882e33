/*
 * Pins down the byte layout of the filter's saved state. A fresh state is compared as raw memory
 * with a stored fixture, and the block functions are given lambdas in place of a stream, which
 * record sizes, count calls or refuse one.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "filter_defaults.h"
#include "filter_state_blocks.h"
#include "hex_fixture.h"

namespace qv {
namespace {

std::vector<uint8_t> Bytes(const FilterState& state) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(&state);
  return std::vector<uint8_t>(bytes, bytes + sizeof state);
}

TEST(FilterDefaults, AFreshStateIsTheHandWrittenOne) {
  const std::vector<uint8_t> expected = qvtest::ReadHexFixture(QV_FRESH_STATE_FIXTURE);
  ASSERT_EQ(expected.size(), 636u);
  EXPECT_EQ(Bytes(FreshFilterState()), expected);
}

TEST(FilterStateBlocks, SixBlocksInOrderCoverTheStateWithoutGaps) {
  FilterState state = FreshFilterState();
  std::vector<uint32_t> sizes;
  std::vector<uint8_t> written;
  EXPECT_TRUE(WriteFilterStateBlocks(state, [&](const void* bytes, uint32_t size) {
    sizes.push_back(size);
    written.insert(written.end(), static_cast<const uint8_t*>(bytes), static_cast<const uint8_t*>(bytes) + size);
    return true;
  }));
  // 260 + 260 + 36 + 32 + 32 + 16 = 636, the size of the whole state.
  EXPECT_EQ(sizes, (std::vector<uint32_t>{260, 260, 36, 32, 32, 16}));
  EXPECT_EQ(written, Bytes(state));
}

TEST(FilterStateBlocks, TheFirstRefusedBlockEndsTheWrite) {
  int calls = 0;
  EXPECT_FALSE(WriteFilterStateBlocks(FreshFilterState(), [&](const void*, uint32_t) { return ++calls < 3; }));
  EXPECT_EQ(calls, 3);
}

TEST(FilterStateBlocks, AReadFillsTheBlocksInOrderAndStopsAtTheFirstShortOne) {
  FilterState state;
  std::memset(&state, 0, sizeof state);
  int calls = 0;
  EXPECT_FALSE(ReadFilterStateBlocks(state, [&](void* bytes, uint32_t size) {
    // Refusing the fourth block leaves it and the later ones at the zeros set above.
    if (++calls == 4) return false;
    std::memset(bytes, calls, size);
    return true;
  }));
  EXPECT_EQ(state.styleCategory[259], 1);
  EXPECT_EQ(state.styleName[0], 2);
  // Each block is filled with the number of its call. The pairs are in the third, so a 16-bit
  // field reads 0x0303.
  EXPECT_EQ(state.amounts.pairs[8].random, 0x0303);
  EXPECT_EQ(state.initialValues.keepTempo, 0u);
  EXPECT_EQ(calls, 4);
}

}  // namespace
}  // namespace qv
