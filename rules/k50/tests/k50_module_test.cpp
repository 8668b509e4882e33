// K50.DLL as the filter calls it, on a list in movable global memory. The
// generator is seeded from the clock, so the amounts give strength 100
// whatever it draws: slot 200 and variable amount 50, randomness 0.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "event_record_printing.h"
#include "fill_curve.h"
#include "fake_rule_seam.h"
#include "k50_rule.h"
#include "per_note_params_builder.h"
#include "rule_module_harness.h"

namespace qv {
namespace {

using qvtest::GlobalEventList;

TEST(K50Module, LaysTheBoundExpressionAndSplits) {
  qvtest::LoadedRuleModule module{K50_MODULE_PATH};
  ASSERT_NE(module.convert, nullptr);
  PerNoteSettings settings = qvtest::OpenPerNoteSettings();
  settings.tests.repeatPeriod = 4;  // 30 ticks
  qvtest::FillCurve(settings.curves.expression, 120);
  qvtest::FillCurve(settings.curves.pan, 0);
  settings.envelopeStep = 20;
  K50Params params{};
  params.perNote = qvtest::BlockOfSettings(settings);
  WriteWord(params.variableTarget, FeatureExpression);
  FeatureAmounts master = qvtest::AmountsOf(50, 0);
  master.pairs[FeatureExpression] = {0, 0};
  const FeatureAmounts slot = qvtest::AmountsOf(200, 0);
  GlobalEventList list({MakeNote(0, 60, 100, 60, 1)}, 60);
  ASSERT_EQ(module.convert(nullptr, &params, &list.handle, &list.capacity, &list.used, &master, &slot, 0x0204, 0, 120,
                           11),
            1);
  const std::vector<EventRecord> expected = {MakeController(0, 1, 11, 120), MakeNote(0, 60, 100, 30, 1),
                                             MakeNote(30, 60, 100, 30, 1), MakeController(60, 1, 11, 100),
                                             MakeMeta(60, MetaEnd, 0)};
  EXPECT_EQ(list.Records(), expected);
  EXPECT_EQ(list.LockCount(), 0u);
}

}  // namespace
}  // namespace qv
