#pragma once
// The rule seam over the filter's movable global-memory list and the C
// runtime's clock-seeded generator.
#include <windows.h>

#include "rule_seam.h"

namespace qv {

class WindowsRuleSeam final : public RuleSeam {
 public:
  explicit WindowsRuleSeam(HGLOBAL* events) : events_(events) {}
  ~WindowsRuleSeam();
  WindowsRuleSeam(const WindowsRuleSeam&) = delete;
  WindowsRuleSeam& operator=(const WindowsRuleSeam&) = delete;

  uint8_t* LockList() override;
  void UnlockList() override;
  void FreeList() override;
  uint8_t* GrowList(size_t bytes, int32_t& capacity) override;
  void SeedRandom() override;
  int Random() override;
  void* AllocateWork(size_t bytes) override;
  void FreeWork(void* buffer) override;

  // After an exception or a fault cut the rule short: unlocks the list when
  // this call still holds it locked and frees every work buffer left.
  void ReleaseAfterAbort();

 private:
  struct WorkBuffer;
  void FreeAllWork();

  HGLOBAL* events_;
  bool locked_ = false;
  WorkBuffer* work_ = nullptr;  // the buffers handed out and not yet freed
};

}  // namespace qv
