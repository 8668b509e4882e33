// Costs of single candidates on small lines, worked out rule by rule.
// Pitches are relative to the tonic; a line's entry k is note k, and the
// reference is the line's pitches as given unless a case gives its own.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "candidate_cost.h"
#include "case_names.h"
#include "counterpoint_fixture.h"
#include "counterpoint_tables.h"

namespace qv {
namespace {

using qvtest::FixtureLine;

constexpr int32_t P = kForbidden;
constexpr int32_t kNoLimit = std::numeric_limits<int32_t>::max();

struct CostCase {
  const char* what;
  std::vector<int32_t> pitches;
  std::vector<int32_t> lengths;  // empty: every note 8 long
  int32_t tonic;
  int voices;
  int species;
  int32_t i, x, limit;
  int32_t expected;
};

int32_t CostOf(const CostCase& c) {
  FixtureLine fixture = c.lengths.empty() ? FixtureLine(c.pitches, c.tonic, c.voices)
                                          : FixtureLine(c.pitches, c.lengths, c.tonic, c.voices);
  return CandidateCost(fixture.line, c.i, c.x, c.voices, c.voices, c.species, c.limit);
}

const std::vector<int32_t> kLengths4 = {4, 4, 4, 4, 4, 4, 4, 4, 8};

const CostCase kCases[] = {
    // x = p = 62 over 65 (a third), entering by a step: nothing applies.
    {"a repeated note a third from the reference", {60, 62, 65, 60, 60, 60, 60, 60}, {}, 0, 1, 1, 3, 62, kNoLimit, 0},
    // Rule 1: 205, then rule 3: pitch class 1 is outside mode 2.
    {"step +1 from pitch 0", {0, 0, 0, 0, 0}, {}, 0, 1, 1, 2, 1, P, 205 + P},
    // Rule 9 alone, up and down (pitch class 9, a third and a sixth over 65).
    {"a tritone up", {60, 63, 65, 60, 60, 60}, {}, 0, 1, 1, 3, 69, P, P},
    {"a tritone down", {60, 63, 65, 60, 60, 60}, {}, 0, 1, 1, 3, 57, P, P},
    // Rules 11 (+1), 15 (+4), 21 (x = p2, p = p3: +2), 29 (|p2 - p3| = 3: +3).
    {"a repeated two-note figure", {60, 63, 60, 67, 60, 60, 60, 60}, {}, 0, 1, 1, 4, 63, kNoLimit, 10},
    // The same with the real key 73: rule 1 adds 205; with a limit below
    // it, the check after rule 3 returns before the others.
    {"real key 73", {60, 63, 60, 67, 60, 60, 60, 60}, {}, 10, 1, 1, 4, 63, kNoLimit, 215},
    {"real key 73 under a limit", {60, 63, 60, 67, 60, 60, 60, 60}, {}, 10, 1, 1, 4, 63, 100, 205},
    // Rule 3 at the penultimate note: an in-scale pitch needs the
    // reference to sound the leading tone (11) or 10.
    {"penultimate without a leading tone", {60, 62, 65, 60}, {}, 0, 1, 1, 3, 62, P, P},
    {"penultimate over the leading tone", {60, 62, 59, 60}, {}, 0, 1, 1, 3, 62, kNoLimit, 0},
    // Rule 4: a second against the reference.
    {"a dissonance", {60, 62, 63, 60, 60, 60, 60, 60}, {}, 0, 1, 1, 3, 62, P, P},
    // Rule 7: unison after unison.
    {"parallel unisons", {60, 62, 62, 60, 60, 60, 60, 60}, {}, 0, 1, 1, 3, 62, P, P},
    // Rule 7: a fifth reached by similar motion (+200); then 11 (+1), 15
    // (+4), 16 (+1) and 23 (+2); under a limit of 150 the check after 7.
    {"a hidden fifth", {60, 62, 72, 60, 60, 60, 60, 60}, {}, 0, 1, 1, 3, 65, kNoLimit, 208},
    {"a hidden fifth under a limit", {60, 62, 72, 60, 60, 60, 60, 60}, {}, 0, 1, 1, 3, 65, 150, 200},
    // Rule 10: the last note off the reference's pitch class.
    {"ending on a third", {60, 62, 65}, {}, 0, 1, 1, 3, 62, P, P},
    // Rule 20: 43..62 spans 19, 40..62 spans 22.
    {"a line 19 wide", {43, 60, 62, 65, 60, 60, 60, 60}, {}, 0, 1, 1, 4, 62, kNoLimit, 0},
    {"a line 22 wide", {40, 60, 62, 65, 60, 60, 60, 60}, {}, 0, 1, 1, 4, 62, P, P},
    // Rule 21 (x = p2, p = p3: +2) and rule 25 (five entries equal x: +2).
    {"a pitch heard five times", {62, 62, 62, 62, 65, 60, 60, 60, 60, 60}, {}, 0, 1, 1, 5, 62, kNoLimit, 4},
    // Fourth species on the beat (onset 8), moving: +21, returned at the
    // check after the species rules.
    {"fourth species moving on the beat", {60, 62, 60, 60, 60, 60, 60, 60, 60}, kLengths4, 0, 1, 4, 3, 65, 1, 21},
    // Second species, penultimate leading tone (note 4 of 5, off the beat):
    // forbidden unless the previous note is a fifth over its reference.
    {"second species leading tone after a third", {40, 42, 45, 40, 40}, {4, 4, 4, 4, 8}, 0, 1, 2, 4, 47, P, P},
    // Third species at position 2 after a dissonant note (62 over 60).
    {"third species after a dissonance", {60, 60, 60, 60, 62, 60, 60, 60, 60, 60}, {2, 2, 2, 2, 2, 2, 2, 2, 2, 8}, 0,
     1, 3, 6, 63, P, P},
    // Fifth species: a note of length 1 on the beat, a second over the
    // reference (held, so the dissonance table does not forbid it first).
    {"fifth species short dissonance", {60, 62, 60, 60}, {8, 1, 7, 8}, 0, 1, 5, 2, 60, P, P},
    // Chord rules, second counter-voice over the reference and the first
    // (both 65): below the bass is forbidden, and each voice adds 1 for
    // motion that is not contrary.
    {"a second voice below the bass", {60, 62, 65, 60, 60, 60}, {}, 0, 2, 1, 3, 62, P, P + 2},
    // Above it, a major third by similar motion: +1 per voice, and +8 for
    // the leap of 7 while no lower voice moves by less than 3.
    {"a second voice a third above", {60, 62, 65, 60, 60, 60}, {}, 0, 2, 1, 3, 69, 1, 10},
};

class CandidateCostCase : public ::testing::TestWithParam<CostCase> {};

TEST_P(CandidateCostCase, CostsWhatItsRulesAdd) { EXPECT_EQ(CostOf(GetParam()), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(Rules, CandidateCostCase, ::testing::ValuesIn(kCases), qvtest::CaseName());

// The search of the melody 60 62 59 60 (tonic 0) against itself as it came
// in, note by note, with the notes before as the search has them when it
// scores that note: the cheapest candidates are taken, giving 60 58 62 60.
struct ReferenceCase {
  const char* what;
  std::vector<int32_t> line;
  int32_t i, x;
  int32_t expected;
};

const std::vector<int32_t> kMelody = {60, 62, 59, 60};

const ReferenceCase kReferenceCases[] = {
    // Note 2 over 62, after the unison of note 1: 58 a third below, by a
    // step against the reference's rising one.
    {"note 2 a third below", {60, 62, 59, 60}, 2, 58, 0},
    // Leaps away from the unison of note 1 (15: +4), large near the end
    // (30: +13); 65 also rises with the reference (11: +1), 55 is a fifth
    // (23: +2).
    {"note 2 a leap down to a sixth", {60, 62, 59, 60}, 2, 53, 17},
    {"note 2 a leap up to a third", {60, 62, 59, 60}, 2, 65, 18},
    {"note 2 a leap down to a fifth", {60, 62, 59, 60}, 2, 55, 19},
    // A unison reached by similar motion (7: +200) after the unison of
    // note 1 (7: +P), returned at the check after 7.
    {"note 2 a unison again", {60, 62, 59, 60}, 2, 62, P + 200},
    // Note 3, penultimate, over 59: the reference sounds the leading tone,
    // so an in-scale consonance may stand there. 62 a third above, by a
    // leap against the step before.
    {"note 3 a third above", {60, 58, 59, 60}, 3, 62, 0},
    // Falling with the falling reference (11: +1), a leap on in the
    // direction of the step before (16: +1); 63 a large leap near the end
    // (30: +13).
    {"note 3 a third below", {60, 58, 59, 60}, 3, 55, 2},
    {"note 3 a leap up to a third", {60, 58, 59, 60}, 3, 63, 13},
    // 11: +1, 16: a leap of 7 one way +3, 30: +13.
    {"note 3 a leap down to a sixth", {60, 58, 59, 60}, 3, 51, 17},
    // Rule 3: the leading tone over the leading tone.
    {"note 3 the reference's own leading tone", {60, 58, 59, 60}, 3, 59, P},
    // Note 4, the last, over 60, entry 4 as the candidate before left it:
    // the unison (23: +2, 24: +100) with 60 twice among entries 0 to 3 (25:
    // +1).
    {"note 4 the tonic", {60, 58, 62, 64}, 4, 60, 103},
    // Off the reference's pitch class (10: +P), rising with it (11: +1),
    // after a rising leap (16: +3), returned at the check after 20.
    {"note 4 a third above the tonic", {60, 58, 62, 64}, 4, 63, P + 4},
};

class AgainstTheMelody : public ::testing::TestWithParam<ReferenceCase> {};

TEST_P(AgainstTheMelody, CostsWhatItsRulesAdd) {
  const ReferenceCase& c = GetParam();
  FixtureLine fixture(c.line, std::vector<int32_t>(c.line.size(), 8), 0, 1, kMelody);
  EXPECT_EQ(CandidateCost(fixture.line, c.i, c.x, 1, 1, 1, P), c.expected);
}

INSTANTIATE_TEST_SUITE_P(HandWorkedMelody, AgainstTheMelody, ::testing::ValuesIn(kReferenceCases), qvtest::CaseName());

TEST(CandidateCost, ASecondSpeciesLeadingToneAfterAFifthIsAllowed) {
  FixtureLine fixture({40, 38, 45, 40, 40}, {4, 4, 4, 4, 8}, 0, 1);
  EXPECT_LT(CandidateCost(fixture.line, 4, 47, 1, 1, 2, P), P);
}

}  // namespace
}  // namespace qv
