#pragma once
// The name objects a filter gets from the host context: a bank set of one
// bank and its list of 128 names. Each lives on its own plain count.
#include "mfx_interfaces.h"

namespace pontavo {

class InstrumentNameBank : public mfx::IMfxNameBankSet {
 public:
  explicit InstrumentNameBank(int32_t kind) : kind_(kind) {}
  virtual ~InstrumentNameBank() = default;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
  ULONG STDMETHODCALLTYPE AddRef() override { return ULONG(++refCount_); }
  ULONG STDMETHODCALLTYPE Release() override;
  HRESULT STDMETHODCALLTYPE GetCount(int32_t* count) override;
  HRESULT STDMETHODCALLTYPE GetNameList(int32_t index, mfx::IMfxNameList** out) override;

 private:
  int32_t refCount_ = 1;
  int32_t kind_;
};

class InstrumentNameList : public mfx::IMfxNameList {
 public:
  explicit InstrumentNameList(int32_t kind) : kind_(kind) {}
  virtual ~InstrumentNameList() = default;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
  ULONG STDMETHODCALLTYPE AddRef() override { return ULONG(++refCount_); }
  ULONG STDMETHODCALLTYPE Release() override;
  HRESULT STDMETHODCALLTYPE GetTitle(char* buffer, int32_t length) override;
  HRESULT STDMETHODCALLTYPE GetCount(int32_t* count) override;
  HRESULT STDMETHODCALLTYPE GetName(int32_t index, char* buffer, int32_t length) override;

 private:
  int32_t refCount_ = 1;
  int32_t kind_;
};

}  // namespace pontavo
