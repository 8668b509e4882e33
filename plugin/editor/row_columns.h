#pragma once
// What the page's four column buttons ("dpth", "rnd", "m", "initial") do to
// the rows, apart from showing it. Regulation row r (0..6) is feature r + 1.
#include <cstdint>

#include "feature_amounts.h"
#include "initial_values.h"

namespace qv {

inline constexpr int kRegulationRows = 7;
inline constexpr int kInitialRows = 5;  // velocity, expression, wheel, modulation, pan

struct RegulationRows {
  FeatureAmounts& amounts;
  const uint32_t (&muteFlags)[kFeatureCount];
  const uint32_t (&notInStyle)[kFeatureCount];
};

struct ColumnOutcome {
  bool changed;  // some value was written
  bool mark;     // the page is to be marked modified
};

// Every usable row's amount to 100, muted rows too; a mark only when a row
// that changed is not muted.
ColumnOutcome DepthColumn(RegulationRows rows);

// Every usable row of rows 0..5 to 0 when all of them hold 20 (or there is
// none), else to 20; a mark when one of them is not muted, changed or not.
ColumnOutcome RandomColumn(RegulationRows rows);

// The check state all usable mute toggles take: 0 when one of them is
// checked, else 1; -1 when no row is usable.
int MuteColumnCheck(const uint32_t (&checked)[kRegulationRows], const uint32_t (&notInStyle)[kFeatureCount]);

enum class InitialColumnStep { CheckAll, TakeStyleValues, UncheckAll };

// By the keep toggles' check states: none checked, check all; all checked,
// the style's values unless the style keeps all five too; some, uncheck all.
InitialColumnStep InitialColumn(const uint32_t (&checked)[kInitialRows], const InitialValues& style);

// The five keep switches in row order.
void KeepSwitches(const InitialValues& values, uint32_t (&keep)[kInitialRows]);

}  // namespace qv
