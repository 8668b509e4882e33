#pragma once
// Taking a saved state that arrives through a stream: all or nothing.
#include "filter_state.h"
#include "filter_state_blocks.h"
#include "loaded_state_check.h"

namespace qv {

enum class StateLoad {
  Incomplete,      // a block failed or came short: nothing taken
  UnsavedKept,     // the filter has unsaved changes, which win
  BadStyleName,    // a style name would lead outside the style folder
  Taken,           // the state is the filter's now
};

// Reads the whole state through readBlock (see ReadFilterStateBlocks) even
// when unsaved changes win, so that whatever follows it in the stream is
// read in step, then checks it before any of it replaces `state`.
template <typename ReadBlock>
StateLoad LoadFilterState(FilterState& state, bool unsavedChanges, ReadBlock readBlock) {
  FilterState loaded;
  if (!ReadFilterStateBlocks(loaded, readBlock)) return StateLoad::Incomplete;
  if (unsavedChanges) return StateLoad::UnsavedKept;
  if (!AcceptLoadedStyleNames(loaded)) return StateLoad::BadStyleName;
  state = loaded;
  return StateLoad::Taken;
}

}  // namespace qv
