/*
 * Checks the fake host that other filter tests can build on: its event queue and its context. The
 * queue is exercised both through raw table slots and through ordinary calls, including bad
 * indexes and failures set for a chosen call. The context is asked for its interfaces through
 * QueryInterface, with its reference count followed down to zero.
 */
#include <gtest/gtest.h>
#include <cstring>

#include "mfx_test_host.h"

namespace qvtest {
namespace {

// Calls slot n of an interface's table directly, as a filter built by any
// other compiler would: proves the slot order, not just the C++ names.
template <typename Fn, typename Itf>
Fn Slot(Itf* itf, int n) {
  // A COM object begins with a pointer to its table, so one dereference gives the table and n
  // selects the entry. Fn must include STDMETHODCALLTYPE and the object as first argument, because
  // nothing checks the cast.
  return reinterpret_cast<Fn>((*reinterpret_cast<void***>(itf))[n]);
}

TEST(MfxHostKit, QueueSlotsFollowTheContract) {
  TestEventQueue queue;
  queue.events.push_back(NoteEvent(10, 1, 60, 90, 480));
  mfx::IMfxEventQueue* itf = &queue;
  int32_t count = -1;
  EXPECT_EQ((Slot<HRESULT(STDMETHODCALLTYPE*)(mfx::IMfxEventQueue*, int32_t*)>(itf, 4)(itf, &count)), S_OK);
  EXPECT_EQ(count, 1);
  mfx::MfxEvent e{};
  EXPECT_EQ((Slot<HRESULT(STDMETHODCALLTYPE*)(mfx::IMfxEventQueue*, int32_t, mfx::MfxEvent*)>(itf, 5)(itf, 0, &e)),
            S_OK);
  EXPECT_TRUE(SameEvent(e, queue.events[0]));
  EXPECT_EQ((Slot<HRESULT(STDMETHODCALLTYPE*)(mfx::IMfxEventQueue*, const mfx::MfxEvent*)>(itf, 3)(itf, &e)), S_OK);
  EXPECT_EQ(queue.events.size(), 2u);
}

TEST(MfxHostKit, GetAtOutsideTheQueueWritesNothing) {
  TestEventQueue queue;
  queue.events.push_back(NoteEvent(10, 1, 60, 90, 480));
  mfx::MfxEvent e;
  // The fill pattern makes any write visible, even one of zeros, when the event is compared with
  // its copy at the end.
  std::memset(&e, 0xAB, sizeof e);
  const mfx::MfxEvent untouched = e;
  EXPECT_EQ(queue.GetAt(-1, &e), E_UNEXPECTED);
  EXPECT_EQ(queue.GetAt(1, &e), E_UNEXPECTED);
  EXPECT_EQ(queue.GetAt(0, nullptr), E_UNEXPECTED);
  EXPECT_TRUE(SameEvent(e, untouched));
}

TEST(MfxHostKit, QueuesFailAtTheChosenCall) {
  TestEventQueue queue;
  queue.events.push_back(NoteEvent(0, 0, 60, 90, 1));
  // Calls are counted from 1, so 2 lets the first GetCount succeed and fails the second. GetAt
  // below fails on call 1 and works again on call 2.
  queue.failGetCountAt = 2;
  queue.failGetAtCall = 1;
  int32_t count = 0;
  mfx::MfxEvent e;
  EXPECT_EQ(queue.GetCount(&count), S_OK);
  EXPECT_EQ(queue.GetCount(&count), E_FAIL);
  EXPECT_EQ(queue.GetAt(0, &e), E_FAIL);
  EXPECT_EQ(queue.GetAt(0, &e), S_OK);
  queue.failAddCall = 1;
  EXPECT_EQ(queue.Add(&e), E_OUTOFMEMORY);
  EXPECT_EQ(queue.events.size(), 1u);
}

TEST(MfxHostKit, ContextAnswersTimeAndMeterAndCountsReferences) {
  TestHostContext context;
  context.ticksPerQuarter = 960;
  context.beatsPerBar = 3;
  context.beatCode = 3;
  // The cast goes through one named interface, because a class with several COM bases has an
  // IUnknown in each of them.
  IUnknown* unknown = static_cast<mfx::IMfxTimeConverter*>(&context);
  mfx::IMfxTimeConverter* time = nullptr;
  mfx::IMfxMeterMap* meter = nullptr;
  ASSERT_EQ(unknown->QueryInterface(mfx::IID_IMfxTimeConverter, reinterpret_cast<void**>(&time)), S_OK);
  ASSERT_EQ(unknown->QueryInterface(mfx::IID_IMfxMeterMap, reinterpret_cast<void**>(&meter)), S_OK);
  // One reference from construction plus one for each successful QueryInterface makes 3.
  EXPECT_EQ(context.refCount(), 3u);
  EXPECT_EQ(time->GetTicksPerQuarterNote(), 960);
  int32_t beats = 0, code = 0;
  EXPECT_EQ(meter->GetMeterCount(), 1);
  EXPECT_EQ(meter->GetMeterAt(0, nullptr, &beats, &code), S_OK);
  EXPECT_EQ(beats, 3);
  EXPECT_EQ(code, 3);
  EXPECT_EQ(meter->GetMeterAt(0, nullptr, nullptr, nullptr), S_OK);  // every out-parameter optional
  // Starting from a non-null pointer proves that the failed query itself writes null.
  void* other = &beats;
  EXPECT_EQ(unknown->QueryInterface(mfx::IID_IMfxEventQueue, &other), E_NOINTERFACE);
  EXPECT_EQ(other, nullptr);
  time->Release();
  meter->Release();
  // This gives back the initial reference. The context is a local variable and is read again
  // below, so reaching zero must not delete it.
  unknown->Release();
  EXPECT_EQ(context.refCount(), 0u);
}

TEST(MfxHostKit, AFailingMeterCallWritesNothing) {
  TestHostContext context;
  context.meterCallFails = true;
  int32_t beats = 99, code = 99;
  EXPECT_EQ(context.GetMeterAt(0, nullptr, &beats, &code), E_FAIL);
  EXPECT_EQ(beats, 99);
  EXPECT_EQ(code, 99);
}

TEST(MfxHostKit, AContextCanWithholdEitherInterface) {
  TestHostContext context;
  context.offerMeterMap = false;
  void* out = nullptr;
  EXPECT_EQ(static_cast<mfx::IMfxTimeConverter*>(&context)->QueryInterface(mfx::IID_IMfxMeterMap, &out), E_NOINTERFACE);
  // A refused query must not leave a reference behind, so the count stays at its initial 1.
  EXPECT_EQ(context.refCount(), 1u);
}

}  // namespace
}  // namespace qvtest
