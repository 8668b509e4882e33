/*
 * Checks both directions between stored numbers and module options, and the reading of raw stored
 * data as a number. A Store holds one optional number per option, so the tests work in memory; an
 * entry left unset stands for a value that was never stored.
 */
#include "stored_options.h"

#include <gtest/gtest.h>

#include <string>

namespace qv {
namespace {

using Store = std::array<StoredNumber, kStoredOptionCount>;

TEST(StoredOptions, NothingStoredGivesTheTableDefaults) {
  const ModuleOptions o = OptionsFromStore(Store{});
  EXPECT_EQ(o.ExpressionController, 11);
  EXPECT_EQ(o.MarkerController, 50);
  EXPECT_EQ(o.PhraseMarkerMode, 0u);
  const int32_t steps[5] = {2, 2, 2, 5, 5};  // tempo, expression, wheel, modulation, pan
  for (int kind = 0; kind < 5; ++kind) {
    EXPECT_EQ(o.ThinningSettings[kind].enabled, 1u) << kind;
    EXPECT_EQ(o.ThinningSettings[kind].step, steps[kind]) << kind;
  }
}

TEST(StoredOptions, LoadRules) {
  struct Case {
    StoredOption option;
    uint32_t stored;
    int expressionController, markerController;
  };
  // Only the low byte counts: 300 is 0x12C and gives 0x2C = 44, 0x17F gives 127. A low byte above
  // 127 gives 11 for both controllers, so a bad marker controller ends at 11 although an unset one
  // gives 50.
  for (const Case& c : {Case{StoredExpressionController, 300, 44, 50}, Case{StoredExpressionController, 7, 7, 50},
                        Case{StoredExpressionController, 128, 11, 50}, Case{StoredExpressionController, 0x1FF, 11, 50},
                        Case{StoredExpressionController, 0x17F, 127, 50},
                        Case{StoredMarkerController, 128, 11, 50}, Case{StoredMarkerController, 0xFFFFFFFF, 11, 50},
                        Case{StoredMarkerController, 127, 11, 127}, Case{StoredMarkerController, 0, 11, 0}}) {
    Store store;
    store[c.option] = c.stored;
    const ModuleOptions o = OptionsFromStore(store);
    EXPECT_EQ(o.ExpressionController, c.expressionController) << c.stored;
    EXPECT_EQ(o.MarkerController, c.markerController) << c.stored;
  }
  Store store;
  store[StoredPhraseMarkerMode] = 3;
  store[StoredPanSwitch] = 0;
  store[StoredPanStep] = 999;  // as stored, no range check
  // Switches are kept as stored too, so 7 stays 7 and is not turned into 1.
  store[StoredTempoSwitch] = 7;
  const ModuleOptions o = OptionsFromStore(store);
  EXPECT_EQ(o.PhraseMarkerMode, 0u);
  EXPECT_EQ(o.ThinningSettings[ThinPan].enabled, 0u);
  EXPECT_EQ(o.ThinningSettings[ThinPan].step, 999);
  EXPECT_EQ(o.ThinningSettings[ThinTempo].enabled, 7u);
}

TEST(StoredOptions, DataUpToFourBytesIsTheNumberLongerDataIsNone) {
  const uint8_t two[] = {7, 0};
  const uint8_t four[] = {0x2C, 0x01, 0, 0};
  const uint8_t eight[] = {1, 2, 3, 4, 5, 6, 7, 8};
  EXPECT_EQ(StoredNumberFromData(two, 2), StoredNumber(7));
  EXPECT_EQ(StoredNumberFromData(four, 4), StoredNumber(300));
  // The bytes are little-endian, 0x2C + 0x01 * 256 = 300; with a size of 1 only the first counts,
  // which leaves 44. No data at all is no number, not 0.
  EXPECT_EQ(StoredNumberFromData(four, 1), StoredNumber(0x2C));
  EXPECT_EQ(StoredNumberFromData(eight, 8), std::nullopt);
  EXPECT_EQ(StoredNumberFromData(nullptr, 0), std::nullopt);
}

TEST(StoredOptions, OkWritesTwelveValuesInOrderWithTheTempoStepAsLoaded) {
  Store store;
  // A value other than the default 2, so that the fourth number written shows the loaded step and
  // not the table's.
  store[StoredTempoStep] = 9;
  ModuleOptions o = OptionsFromStore(store);
  o.ExpressionController = 74;
  o.MarkerController = 127;
  o.ThinningSettings[ThinWheel] = {0, 64};
  const auto writes = OptionsToStore(o);
  const char* names[12] = {"VolB", "PhrT", "Ctrl", "ITmp", "BIVol", "IVol", "BIPch", "IPch", "BIModW", "IModW",
                           "BIPan", "IPan"};
  // From the fifth value on, switch and step alternate, so the wheel's {0, 64} lands at positions
  // seven and eight. The tempo has only its step here: its switch is not among the twelve.
  const uint32_t numbers[12] = {74, 0, 127, 9, 1, 2, 0, 64, 1, 5, 1, 5};
  for (int i = 0; i < 12; ++i) {
    EXPECT_EQ(std::string(StoredOptionName(writes[i].option)), names[i]) << i;
    EXPECT_EQ(writes[i].number, numbers[i]) << names[i];
  }
}

}  // namespace
}  // namespace qv
