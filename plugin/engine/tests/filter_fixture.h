#pragma once
// A filter made in the test's own process, so that a test can look at and
// set its fields; released when the test ends.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "filter_defaults.h"
#include "message_box_catcher.h"
#include "midi_filter.h"
#include "test_stream.h"

namespace qv {

class TestFilter {
 public:
  TestFilter() : filter_(new CMFCMidiFilter) {}
  ~TestFilter() { filter_->Release(); }
  TestFilter(const TestFilter&) = delete;
  TestFilter& operator=(const TestFilter&) = delete;

  CMFCMidiFilter* operator->() const { return filter_; }
  CMFCMidiFilter& operator*() const { return *filter_; }

  // What Save writes now.
  std::vector<uint8_t> Saved() const {
    qvtest::TestStream stream;
    filter_->Save(&stream, TRUE);
    return stream.bytes;
  }

 private:
  CMFCMidiFilter* filter_;
};

inline std::vector<uint8_t> StateBytes(const FilterState& state) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(&state);
  return std::vector<uint8_t>(bytes, bytes + sizeof state);
}

// A state unlike a fresh one in every block.
inline FilterState EditedState() {
  FilterState state = FreshFilterState();
  std::strcpy(state.styleCategory, "Jazz");
  std::strcpy(state.styleName, "Ballad");
  state.amounts.pairs[FeatureVelocity] = {150, 7};
  state.initialValues.keepVelocity = 0;
  state.initialValues.velocity = 90;
  state.muteFlags[FeatureWheel] = 0;
  state.regulatorAxes[0] = 3;
  return state;
}

// A Load of a state whose style the module folder does not hold: the state
// is taken, and the style reader says that it cannot open the style.
inline HRESULT LoadNamingAMissingStyle(CMFCMidiFilter& filter, IStream* stream) {
  qvtest::MessageBoxCatcher catcher;
  const HRESULT result = filter.Load(stream);
  EXPECT_EQ(catcher.boxes().size(), 1u);
  for (const qvtest::CaughtMessageBox& box : catcher.boxes()) EXPECT_EQ(box.text, "Can't open file");
  return result;
}

}  // namespace qv
