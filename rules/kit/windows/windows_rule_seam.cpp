#include "windows_rule_seam.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <ctime>

#include "event_buffer.h"

namespace qv {

// Each work buffer is preceded by its link in the seam's list, so that an
// aborted call can free what the rule code could not.
struct alignas(16) WindowsRuleSeam::WorkBuffer {
  WorkBuffer* next;
  WorkBuffer* previous;
};

WindowsRuleSeam::~WindowsRuleSeam() { FreeAllWork(); }

uint8_t* WindowsRuleSeam::LockList() {
  auto* base = static_cast<uint8_t*>(GlobalLock(*events_));
  locked_ = base != nullptr;
  return base;
}

void WindowsRuleSeam::UnlockList() {
  if (!locked_) return;
  GlobalUnlock(*events_);
  locked_ = false;
}

void WindowsRuleSeam::FreeList() {
  UnlockList();
  FreeEventBuffer(*events_);
}

// A locked block cannot be reallocated without moving it, which Windows
// allows only to an unlocked one: it is unlocked, moved and locked again.
uint8_t* WindowsRuleSeam::GrowList(size_t bytes, int32_t& capacity) {
  UnlockList();
  if (!GrowEventBuffer(*events_, bytes)) return nullptr;
  uint8_t* base = LockList();
  if (!base) {
    FreeEventBuffer(*events_);
    return nullptr;
  }
  capacity = int32_t(std::min<SIZE_T>(GlobalSize(*events_), INT32_MAX));
  return base;
}

void WindowsRuleSeam::SeedRandom() { std::srand(unsigned(std::time(nullptr))); }

int WindowsRuleSeam::Random() { return std::rand(); }

void* WindowsRuleSeam::AllocateWork(size_t bytes) {
  if (bytes > SIZE_MAX - sizeof(WorkBuffer)) return nullptr;
  auto* buffer = static_cast<WorkBuffer*>(std::malloc(sizeof(WorkBuffer) + bytes));
  if (!buffer) return nullptr;
  buffer->previous = nullptr;
  buffer->next = work_;
  if (work_) work_->previous = buffer;
  work_ = buffer;
  return buffer + 1;
}

void WindowsRuleSeam::FreeWork(void* memory) {
  if (!memory) return;
  WorkBuffer* buffer = static_cast<WorkBuffer*>(memory) - 1;
  if (buffer->previous)
    buffer->previous->next = buffer->next;
  else
    work_ = buffer->next;
  if (buffer->next) buffer->next->previous = buffer->previous;
  std::free(buffer);
}

void WindowsRuleSeam::ReleaseAfterAbort() {
  UnlockList();
  FreeAllWork();
}

void WindowsRuleSeam::FreeAllWork() {
  while (work_) FreeWork(work_ + 1);
}

}  // namespace qv
