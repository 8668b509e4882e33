// The filter's saved state: the host's stream and the state file.
#include <cstring>

#include "class_ids.h"
#include "filter_state_blocks.h"
#include "loaded_state.h"
#include "midi_filter.h"
#include "module_paths.h"
#include "replace_file.h"
#include "style_reader.h"

namespace qv {

HRESULT CMFCMidiFilter::GetClassID(CLSID* classId) {
  if (!classId) return E_POINTER;
  *classId = CLSID_MidiFilter;
  return S_OK;
}

HRESULT CMFCMidiFilter::IsDirty() { return dirty ? S_OK : S_FALSE; }

// All or nothing: the state is read whole and checked before any of it is
// taken.
HRESULT CMFCMidiFilter::Load(IStream* stream) {
  if (!stream) return E_POINTER;
  const auto readBlock = [stream](void* bytes, uint32_t size) {
    ULONG read = 0;
    return stream->Read(bytes, size, &read) == S_OK && read == size;
  };
  switch (LoadFilterState(state, IsDirty() == S_OK, readBlock)) {
    case StateLoad::Incomplete:
    case StateLoad::BadStyleName:
      return E_FAIL;
    case StateLoad::UnsavedKept:
      return S_OK;
    case StateLoad::Taken:
      break;
  }
  if (HWND page = OpenPageWindow())
    SendMessageA(page, UM_REFRESH_PAGE, 0, 0);
  else
    LoadStyle(*this, nullptr, StyleRead::AfterLoad);
  // After the refresh: the page marks the filter as it shows the loaded
  // style, and a filter left marked would ignore the host's next Load.
  dirty = 0;
  stateLoaded = 1;
  bypass = 0;
  return S_OK;
}

HRESULT CMFCMidiFilter::Save(IStream* stream, BOOL) {
  if (!stream) return E_POINTER;
  HRESULT failure = S_OK;
  const bool saved = WriteFilterStateBlocks(state, [stream, &failure](const void* bytes, uint32_t size) {
    ULONG written = 0;
    failure = stream->Write(bytes, size, &written);
    return SUCCEEDED(failure);
  });
  if (!saved) return failure == STG_E_MEDIUMFULL ? STG_E_MEDIUMFULL : STG_E_CANTSAVE;
  // Cleared whatever the caller asked: the host has the state now.
  dirty = 0;
  return S_OK;
}

HRESULT CMFCMidiFilter::GetSizeMax(ULARGE_INTEGER* size) {
  if (!size) return E_POINTER;
  size->QuadPart = sizeof(FilterState);
  return S_OK;
}

// Whole or not at all: a failed write leaves the previous file as it was.
void WriteStateFile(const CMFCMidiFilter& filter) {
  char path[kModulePathSize];
  if (!BuildModuleFilePath("qvm20.sta", path)) return;
  uint8_t bytes[sizeof(FilterState)];
  uint32_t filled = 0;
  const bool whole = WriteFilterStateBlocks(filter.state, [&bytes, &filled](const void* block, uint32_t size) {
    if (size > sizeof(bytes) - filled) return false;
    std::memcpy(bytes + filled, block, size);
    filled += size;
    return true;
  });
  if (whole) fw::ReplaceFile(path, bytes, filled);
}

}  // namespace qv
