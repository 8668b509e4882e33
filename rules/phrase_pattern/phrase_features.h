#pragma once
// The features of the phrase-pattern rule, the gate over them and the
// strengths drawn for every phrase.
#include <cstdint>

#include "feature_amounts.h"
#include "phrase_pattern_params.h"
#include "rule_seam.h"

namespace qv {

struct PhraseFeatures {
  bool tempo = false;
  bool durations = false;
  bool velocity = false;
  bool expression = false;
  bool wheel = false;
  bool modulation = false;
  bool pan = false;  // FeatureVariable
  bool legato = false;

  bool Any() const { return tempo || durations || velocity || expression || wheel || modulation || pan || legato; }
};

// Each feature acts when both tables have its pair on and its curve is not
// neutral; legato when the durations pair is on and one of the first N - 1
// legato switches is set.
PhraseFeatures TestPhraseFeatures(const PhrasePatternParams& params, const FeatureAmounts& master,
                                  const FeatureAmounts& slot);

struct PhraseStrengths {
  int16_t tempo = 0;
  int16_t velocity = 0;
  int16_t expression = 0;
  int16_t durations = 0;
  int16_t wheel = 0;
  int16_t modulation = 0;
  int16_t pan = 0;
};

// One draw per acting feature, in the order tempo, velocity, expression,
// durations, wheel, modulation; pan takes the variable strength, no draw.
PhraseStrengths ChooseStrengths(const PhraseFeatures& features, const FeatureAmounts& master,
                                const FeatureAmounts& slot, RuleSeam& seam);

}  // namespace qv
