/*
 * Converts the module options between their struct and the numbers kept in the registry, without
 * touching the registry itself. StoredNumberFromData turns raw bytes into a number or none,
 * OptionsFromStore fills the gaps from kDefaults and limits the two controllers, and
 * OptionsToStore lists what is to be written back. The tables are indexed by StoredOption or by
 * thinning kind, so their order must follow those enums.
 */
#include "stored_options.h"

namespace qv {
namespace {

// A new option needs its entry at the same position here, in kDefaults and in StoredOption.
constexpr const char* kNames[kStoredOptionCount] = {"BITmp", "ITmp",   "BIVol", "IVol", "BIPch", "IPch", "BIModW",
                                                    "IModW", "BIPan", "IPan",  "VolB", "PhrT",  "Ctrl"};
constexpr uint32_t kDefaults[kStoredOptionCount] = {1, 2, 1, 2, 1, 2, 1, 5, 1, 5, 11, 0, 50};
constexpr uint8_t kDefaultMarkerController = 50;

// The switch and step values of each thinning kind, by ThinningKind.
constexpr StoredOption kSwitches[5] = {StoredTempoSwitch, StoredExpressionSwitch, StoredWheelSwitch,
                                       StoredModulationSwitch, StoredPanSwitch};
constexpr StoredOption kSteps[5] = {StoredTempoStep, StoredExpressionStep, StoredWheelStep, StoredModulationStep,
                                    StoredPanStep};

}  // namespace

const char* StoredOptionName(StoredOption option) {
  return option >= 0 && option < kStoredOptionCount ? kNames[option] : nullptr;
}

StoredNumber StoredNumberFromData(const uint8_t* data, size_t size) {
  if (!data || size > 4) return std::nullopt;
  uint32_t number = 0;
  // Low byte first: the bytes 2C 01 give 0x012C = 300. Data of size 0 gives the number 0, not
  // none.
  for (size_t i = 0; i < size; ++i) number |= uint32_t(data[i]) << (8 * i);
  return number;
}

ModuleOptions OptionsFromStore(const std::array<StoredNumber, kStoredOptionCount>& values) {
  // Only an absent number takes the default; a stored 0 is kept.
  auto number = [&values](StoredOption option) { return values[option].value_or(kDefaults[option]); };
  ModuleOptions options;
  for (int kind = 0; kind < 5; ++kind) {
    options.ThinningSettings[kind].enabled = number(kSwitches[kind]);
    options.ThinningSettings[kind].step = int32_t(number(kSteps[kind]));
  }
  // A number of 128 or more is no controller a record can carry: every rule
  // would write non-MIDI controllers with it.
  const uint8_t expression = uint8_t(number(StoredExpressionController) & 0xFF);
  // Only the low byte is judged: 263 becomes controller 7, while 200 falls back to 11.
  options.ExpressionController = expression < 0x80 ? expression : uint8_t(kDefaults[StoredExpressionController]);
  options.PhraseMarkerMode = 0;  // read and ignored
  const int32_t marker = int32_t(number(StoredMarkerController));
  // Here the whole number is judged: 300 falls back to 50, although its low byte, 44, would be in
  // range. Numbers from 0x80000000 up turn negative in the cast and are caught by the lower bound.
  options.MarkerController = marker < 0 || marker > 127 ? kDefaultMarkerController : uint8_t(marker);
  return options;
}

std::array<StoredWrite, 12> OptionsToStore(const ModuleOptions& o) {
  const ThinningPair* t = o.ThinningSettings;
  return {{{StoredExpressionController, o.ExpressionController},
           {StoredPhraseMarkerMode, o.PhraseMarkerMode},
           {StoredMarkerController, o.MarkerController},
           {StoredTempoStep, uint32_t(t[ThinTempo].step)},
           {StoredExpressionSwitch, t[ThinExpression].enabled},
           {StoredExpressionStep, uint32_t(t[ThinExpression].step)},
           {StoredWheelSwitch, t[ThinWheel].enabled},
           {StoredWheelStep, uint32_t(t[ThinWheel].step)},
           {StoredModulationSwitch, t[ThinModulation].enabled},
           {StoredModulationStep, uint32_t(t[ThinModulation].step)},
           {StoredPanSwitch, t[ThinPan].enabled},
           {StoredPanStep, uint32_t(t[ThinPan].step)}}};
}

}  // namespace qv
