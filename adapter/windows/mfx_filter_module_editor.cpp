// The module's editor and state: its one template, the page view, and the
// filter's own stream content carried to and from the host.
#include <cstring>
#include <new>

#include "global_memory_stream.h"
#include "mfx_filter_module.h"
#include "property_page_view.h"

namespace pontavo {

void MfxFilterModule::BuildEditorTemplate() {
  if (!pageSpecifier_) return;
  int32_t width = 0, height = 0;
  if (!ProbePageSize(pageSpecifier_, &width, &height)) width = height = 0;
  FormatEditorTemplate(width, height, editorTemplate_);
}

int32_t MfxFilterModule::GetTemplate(const char* name, char* nameBuffer, char* textBuffer, int32_t* length) {
  if (!name || std::strcmp(name, "editor") != 0) return 1;
  if (nameBuffer) std::strcpy(nameBuffer, "editor");
  if (textBuffer) std::strcpy(textBuffer, editorTemplate_);
  if (length) *length = int32_t(std::strlen(editorTemplate_) + 1);
  return 0;
}

int32_t MfxFilterModule::CreateView(const char* name, const int32_t*, IHostView** out) {
  if (out) *out = nullptr;
  if (!name || std::strcmp(name, "propertyPages") != 0) return 1;
  PropertyPageView* view = new (std::nothrow) PropertyPageView(pageSpecifier_);
  if (!view) return 1;
  if (out)
    *out = view->view();
  else
    view->view()->Release();
  return 0;
}

int32_t MfxFilterModule::GetStateClassId(uint8_t* out16) {
  if (out16) std::memcpy(out16, record_->classId.bytes(), 16);
  return 0;
}

int32_t MfxFilterModule::LoadState(const uint8_t* bytes, int32_t size) {
  if (!persistStream_ || !bytes || size <= 0) return 1;
  GlobalMemoryStream* stream = new (std::nothrow) GlobalMemoryStream;
  if (!stream) return 1;
  ULONG written = 0;
  int32_t result = 1;
  if (stream->Write(bytes, ULONG(size), &written) == S_OK && written == ULONG(size)) {
    stream->Rewind();
    result = persistStream_->Load(stream) == S_OK ? 0 : 1;
  }
  delete stream;
  return result;
}

// The size of a scratch save that leaves the filter's dirty flag alone; 1
// when that save fails.
int32_t MfxFilterModule::MeasureState(int32_t* size) {
  GlobalMemoryStream* stream = new (std::nothrow) GlobalMemoryStream;
  if (!stream) return 1;
  const bool saved = persistStream_->Save(stream, FALSE) == S_OK;
  if (saved) *size = stream->size();
  delete stream;
  return saved ? 0 : 1;
}

int32_t MfxFilterModule::SaveState(uint8_t* buffer, int32_t* size) {
  if (!persistStream_) return 1;
  if (buffer) {
    GlobalMemoryStream* stream = new (std::nothrow) GlobalMemoryStream;
    if (!stream) return 1;
    int32_t result = 1;
    // The host's buffer holds what the size query reported, no more.
    if (persistStream_->Save(stream, TRUE) == S_OK && stream->size() > 0 && stream->size() <= reportedStateSize_) {
      std::memcpy(buffer, stream->data(), size_t(stream->size()));
      if (size) *size = stream->size();
      result = 0;
    }
    delete stream;
    return result;
  }
  if (!size) return 1;
  ULARGE_INTEGER most{};
  int32_t result = 0;
  if (persistStream_->GetSizeMax(&most) == S_OK) {
    *size = int32_t(most.LowPart);
    if (*size == 0) result = MeasureState(size);
  } else {
    *size = 0;
    result = MeasureState(size);
  }
  if (result == 0) reportedStateSize_ = *size;
  return result;
}

}  // namespace pontavo
