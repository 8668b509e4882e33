#pragma once
// The page's row controls by their row: a regulation row by its feature
// (Start Time to Variable), an initial row by its value.
#include "editor_resources.h"
#include "feature_amounts.h"

namespace qv {

enum InitialRow { InitialVelocity, InitialExpression, InitialWheel, InitialModulation, InitialPan };

constexpr int DepthButton(FeatureId feature) { return IDC_DEPTH_START + feature - FeatureStartTime; }
// Variable has none.
constexpr int RandomButton(FeatureId feature) { return IDC_RANDOM_START + feature - FeatureStartTime; }
constexpr int MuteToggle(FeatureId feature) { return IDC_MUTE_START + feature - FeatureStartTime; }
constexpr int KeepToggle(InitialRow row) { return IDC_KEEP_START + row; }
constexpr int InitialButton(InitialRow row) { return IDC_INITIAL_START + row; }

}  // namespace qv
