#pragma once
// The unscaled value of a kind in force before a zone: the last record of
// the kind from `from` on before `before`, else the fall-back; but a record
// of the kind appended earlier wins when its time is later than that of the
// record found (than 0 when none was found).
#include <cstddef>
#include <cstdint>

#include "appended_curve_records.h"
#include "curve_record_kind.h"
#include "rule_list.h"

namespace qv {

int32_t ValueBeforeZone(const RuleList& list, size_t from, int64_t before, const CurveRecordKind& kind,
                        int32_t fallBack, AppendedCurveRecords& appended);

// The first record from `from` on whose time is `at` or later (the end
// record at the latest).
size_t FirstRecordFrom(const RuleList& list, size_t from, int64_t at);

}  // namespace qv
