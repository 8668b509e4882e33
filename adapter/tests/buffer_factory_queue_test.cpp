/*
 * Exercises the shared buffer factory and the two queues through their COM-style calls, checking
 * result codes, block bytes, reference counts and which queue's end frees a buffer. All tests use
 * the one factory instance, so each gives back the buffers and references it took, or a later test
 * would see them. The replaced global allocation operators at the end let one test make a queue's
 * storage fail on demand.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <new>

#include "mfx_event_builders.h"
#include "packed_event_queue.h"
#include "short_message_queue.h"
#include "sysex_buffer_factory.h"

namespace pontavo {

// Set around one call, every allocation of this program fails.
bool g_failAllocations = false;

namespace {

SysexBufferFactory& Factory() { return SysexBufferFactory::Instance(); }

// Makes a buffer holding the text without its terminator. The length comes from strlen, so the
// bytes must not contain a zero: the text would be cut there.
mfx::MfxBufferHandle NewBuffer(const char* bytes) {
  mfx::MfxBufferHandle handle = 0;
  EXPECT_EQ(Factory().Create(int32_t(std::strlen(bytes)), &handle), S_OK);
  void* data = nullptr;
  int32_t size = 0;
  EXPECT_EQ(Factory().GetPointer(handle, &data, &size), S_OK);
  std::memcpy(data, bytes, size_t(size));
  return handle;
}

TEST(SysexBufferFactory, ABlockIsMagicSizeAndData) {
  const mfx::MfxBufferHandle handle = NewBuffer("\xF0\x7E\xF7");
  // A handle is the block's address, so the header can be read straight from memory, without the
  // factory.
  const auto* block = reinterpret_cast<const uint8_t*>(uintptr_t(handle));
  // The magic 0x4278664D lies in memory lowest byte first, 4D 66 78 42, followed by the data size
  // 3 as a little-endian 32-bit number.
  const uint8_t header[8] = {0x4D, 0x66, 0x78, 0x42, 3, 0, 0, 0};
  EXPECT_EQ(std::memcmp(block, header, 8), 0);
  EXPECT_EQ(std::memcmp(block + 8, "\xF0\x7E\xF7", 3), 0);
  EXPECT_EQ(Factory().FreeBuffer(handle), S_OK);
}

TEST(SysexBufferFactory, AHandleInTwoQueuesIsFreedOnce) {
  const mfx::MfxBufferHandle handle = NewBuffer("\xF0\x01\xF7");
  auto* first = new PackedEventQueue;
  auto* second = new PackedEventQueue;
  const mfx::MfxEvent sysex = qvtest::SysexEvent(0, handle);
  ASSERT_EQ(first->Add(&sysex), S_OK);
  ASSERT_EQ(second->Add(&sysex), S_OK);
  EXPECT_EQ(first->Release(), 0u);  // frees the buffer
  void* data = nullptr;
  int32_t size = 0;
  EXPECT_EQ(Factory().GetPointer(handle, &data, &size), E_INVALIDARG);
  EXPECT_EQ(second->Release(), 0u);  // refused by the factory, nothing read or freed again
  EXPECT_EQ(Factory().FreeBuffer(handle), E_INVALIDARG);
  // Walks the whole process heap, so damage from a second free would show here even if the calls
  // above returned the expected codes.
  EXPECT_TRUE(HeapValidate(GetProcessHeap(), 0, nullptr));
}

TEST(SysexBufferFactory, TheQueueThatHeldTheBufferFirstFreesItWhicheverGoesFirst) {
  const mfx::MfxBufferHandle handle = NewBuffer("\xF0\x03\xF7");
  auto* owner = new PackedEventQueue;
  auto* echo = new PackedEventQueue;
  const mfx::MfxEvent sysex = qvtest::SysexEvent(0, handle);
  ASSERT_EQ(owner->Add(&sysex), S_OK);
  ASSERT_EQ(echo->Add(&sysex), S_OK);
  // The reverse order of the test above: the later holder goes first, and the buffer must stay
  // readable until the first holder is released.
  EXPECT_EQ(echo->Release(), 0u);  // it only held a copy of the handle
  void* data = nullptr;
  int32_t size = 0;
  ASSERT_EQ(Factory().GetPointer(handle, &data, &size), S_OK);
  EXPECT_EQ(std::memcmp(data, "\xF0\x03\xF7", 3), 0);
  EXPECT_EQ(owner->Release(), 0u);
  EXPECT_EQ(Factory().GetPointer(handle, &data, &size), E_INVALIDARG);
  EXPECT_TRUE(HeapValidate(GetProcessHeap(), 0, nullptr));
}

TEST(PackedEventQueue, AMadeEventThatCannotBeStoredHasItsBufferFreed) {
  const mfx::MfxBufferHandle lost = NewBuffer("\xF0\x04\xF7");
  const mfx::MfxBufferHandle kept = NewBuffer("\xF0\x05\xF7");
  void* data = nullptr;
  int32_t size = 0;
  {
    // The queue lives on the stack in its own block, so that its destructor runs before the last
    // check looks at the kept buffer.
    PackedEventQueue queue;
    // The flag is raised for this single call and the result is checked only after it is lowered,
    // because the test framework's own allocations go through the same operators.
    g_failAllocations = true;
    const HRESULT refused = queue.AddOrFree(qvtest::SysexEvent(0, lost));
    g_failAllocations = false;
    EXPECT_EQ(refused, E_OUTOFMEMORY);
    EXPECT_EQ(Factory().GetPointer(lost, &data, &size), E_INVALIDARG);
    // A refused event must leave the queue usable: the next one is stored, and the count is 1
    // rather than 2.
    EXPECT_EQ(queue.AddOrFree(qvtest::SysexEvent(0, kept)), S_OK);
    EXPECT_EQ(Factory().GetPointer(kept, &data, &size), S_OK);
    int32_t count = -1;
    EXPECT_EQ(queue.GetCount(&count), S_OK);
    EXPECT_EQ(count, 1);
  }
  EXPECT_EQ(Factory().GetPointer(kept, &data, &size), E_INVALIDARG);  // freed with its queue
}

TEST(SysexBufferFactory, ResizeCopiesTheFrontAndKeepsTheOld) {
  const mfx::MfxBufferHandle old = NewBuffer("abcdef");
  const struct {
    int32_t size;
    const char* front;
  } rows[] = {{3, "abc"}, {8, "abcdef"}, {0, ""}};
  for (const auto& row : rows) {
    mfx::MfxBufferHandle grown = 0;
    ASSERT_EQ(Factory().Resize(old, row.size, &grown), S_OK);
    void* data = nullptr;
    int32_t size = -1;
    ASSERT_EQ(Factory().GetPointer(grown, &data, &size), S_OK);
    EXPECT_EQ(size, row.size);
    EXPECT_EQ(std::memcmp(data, row.front, std::strlen(row.front)), 0);
    EXPECT_EQ(Factory().FreeBuffer(grown), S_OK);
  }
  // Three resizes later the old buffer must still hold its data, as each resize made a separate
  // buffer and the caller still has to free the old one.
  void* data = nullptr;
  int32_t size = 0;
  ASSERT_EQ(Factory().GetPointer(old, &data, &size), S_OK);
  EXPECT_EQ(std::memcmp(data, "abcdef", 6), 0);
  EXPECT_EQ(Factory().FreeBuffer(old), S_OK);
  mfx::MfxBufferHandle out = 5;
  EXPECT_EQ(Factory().Resize(old, 4, &out), E_INVALIDARG);  // freed
}

TEST(SysexBufferFactory, NegativeSizesAreRefusedWithoutTouchingTheHeap) {
  const mfx::MfxBufferHandle old = NewBuffer("xy");
  // With the 8-byte header added, -1 would give a block of 7 bytes, -8 one of 0 and -9 a negative
  // size; INT32_MIN is the far end of the range.
  for (int32_t size : {-1, -8, -9, INT32_MIN}) {
    // Starts at a nonzero value, so the check for 0 proves that the failing call cleared it.
    mfx::MfxBufferHandle out = 7;
    EXPECT_EQ(Factory().Create(size, &out), E_OUTOFMEMORY) << size;
    EXPECT_EQ(out, 0u);
    out = 7;
    EXPECT_EQ(Factory().Resize(old, size, &out), E_OUTOFMEMORY) << size;
    EXPECT_EQ(out, 0u);
  }
  EXPECT_TRUE(HeapValidate(GetProcessHeap(), 0, nullptr));
  EXPECT_EQ(Factory().FreeBuffer(old), S_OK);
}

TEST(SysexBufferFactory, MissingOutsAndForeignHandles) {
  EXPECT_EQ(Factory().Create(4, nullptr), E_POINTER);
  const mfx::MfxBufferHandle handle = NewBuffer("q");
  void* data = nullptr;
  int32_t size = 0;
  EXPECT_EQ(Factory().GetPointer(handle, nullptr, &size), E_POINTER);
  EXPECT_EQ(Factory().GetPointer(handle, &data, nullptr), E_POINTER);
  // A block that merely looks like one of ours is not live.
  alignas(4) uint8_t lookalike[9] = {0x4D, 0x66, 0x78, 0x42, 1, 0, 0, 0, 'z'};
  EXPECT_EQ(Factory().GetPointer(mfx::MfxBufferHandle(uintptr_t(lookalike)), &data, &size), E_INVALIDARG);
  EXPECT_EQ(Factory().GetPointer(0, &data, &size), E_INVALIDARG);
  EXPECT_EQ(Factory().FreeBuffer(handle), S_OK);
}

TEST(SysexBufferFactory, IsNeverFreedAndCountsAtomically) {
  IUnknown* unknown = nullptr;
  ASSERT_EQ(Factory().QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&unknown)), S_OK);
  // Read after the query, so the count includes the reference just handed out in `unknown`.
  const LONG start = Factory().refCount();
  // Begins as a non-null pointer, to show that a refused query sets it to null.
  void* other = &unknown;
  EXPECT_EQ(Factory().QueryInterface(mfx::IID_IMfxEventQueue, &other), E_NOINTERFACE);
  EXPECT_EQ(other, nullptr);
  EXPECT_EQ(Factory().QueryInterface(mfx::IID_IMfxBufferFactory, nullptr), E_POINTER);
  // Released past zero, it stays and keeps making buffers.
  for (LONG i = start; i > -2; --i) Factory().Release();
  EXPECT_EQ(Factory().refCount(), -2);
  const mfx::MfxBufferHandle handle = NewBuffer("still");
  EXPECT_EQ(Factory().FreeBuffer(handle), S_OK);
  // Stops one short of the starting count, which gives back the reference held by `unknown`. From
  // -2 with a start of 1 it adds two and ends at 0; the factory handed out below then brings the
  // count to `start` again.
  for (LONG i = -2; i < start - 1; ++i) Factory().AddRef();

  PackedEventQueue queue;
  mfx::IMfxBufferFactory* given = nullptr;
  ASSERT_EQ(queue.GetBufferFactory(&given), S_OK);
  EXPECT_EQ(given, static_cast<mfx::IMfxBufferFactory*>(&Factory()));
  EXPECT_EQ(Factory().refCount(), start);
  EXPECT_EQ(queue.GetBufferFactory(nullptr), E_POINTER);
  given->Release();
}

TEST(PackedEventQueue, CopiesInOrderAndRefusesIndicesOutside) {
  PackedEventQueue queue;
  const mfx::MfxEvent events[2] = {qvtest::NoteEvent(10, 1, 60, 90, 480), qvtest::WheelEvent(20, 2, -8192)};
  for (const mfx::MfxEvent& e : events) ASSERT_EQ(queue.Add(&e), S_OK);
  int32_t count = 0;
  ASSERT_EQ(queue.GetCount(&count), S_OK);
  EXPECT_EQ(count, 2);
  mfx::MfxEvent out;
  // A recognisable fill, so that a refused index writing even part of the event would differ from
  // the saved copy.
  std::memset(&out, 0xAB, sizeof out);
  const mfx::MfxEvent untouched = out;
  // One below the first index, exactly the count, and the largest value.
  for (int32_t index : {-1, 2, INT32_MAX}) EXPECT_EQ(queue.GetAt(index, &out), E_UNEXPECTED) << index;
  EXPECT_TRUE(qvtest::SameEvent(out, untouched));
  EXPECT_EQ(queue.GetAt(0, nullptr), E_UNEXPECTED);
  ASSERT_EQ(queue.GetAt(1, &out), S_OK);
  EXPECT_TRUE(qvtest::SameEvent(out, events[1]));
}

TEST(PackedEventQueue, AnswersBothQueueIdentifiersAndNothingElse) {
  auto* queue = new PackedEventQueue;
  void* out = nullptr;
  for (const IID& iid : {IID_IUnknown, mfx::IID_IMfxEventQueue, mfx::IID_IMfxEventQueue2}) {
    ASSERT_EQ(queue->QueryInterface(iid, &out), S_OK);
    // Every accepted identifier must yield the same pointer, as the second queue interface is
    // answered by the same object.
    EXPECT_EQ(out, static_cast<mfx::IMfxEventQueue*>(queue));
  }
  out = queue;
  EXPECT_EQ(queue->QueryInterface(mfx::IID_IMfxDataQueue, &out), E_NOINTERFACE);
  EXPECT_EQ(out, nullptr);
  // One reference from creation and three from the accepted queries make 4, so the first release
  // returns 3; the refused query must have added none.
  EXPECT_EQ(queue->Release(), 3u);
  EXPECT_EQ(queue->Release(), 2u);
  EXPECT_EQ(queue->Release(), 1u);
  EXPECT_EQ(queue->Release(), 0u);
}

TEST(ShortMessageQueue, CopiesItemsAndRefusesIndicesOutside) {
  auto* queue = new ShortMessageQueue;
  const mfx::MfxDataItem item{5, 0x00643C93};
  ASSERT_EQ(queue->Add(&item), S_OK);
  mfx::MfxDataItem out{-1, 0};
  EXPECT_EQ(queue->GetAt(-1, &out), E_UNEXPECTED);
  EXPECT_EQ(queue->GetAt(1, &out), E_UNEXPECTED);
  // The time set beforehand is still there, so the refused reads wrote nothing to it.
  EXPECT_EQ(out.time, -1);
  ASSERT_EQ(queue->GetAt(0, &out), S_OK);
  EXPECT_EQ(out.message, 0x00643C93u);
  void* answer = nullptr;
  EXPECT_EQ(queue->QueryInterface(mfx::IID_IMfxDataQueue, &answer), S_OK);
  answer = queue;
  EXPECT_EQ(queue->QueryInterface(mfx::IID_IMfxEventQueue, &answer), E_NOINTERFACE);
  EXPECT_EQ(answer, nullptr);
  // Gives back the reference of the accepted query; the next release drops the one from creation
  // and must return 0.
  queue->Release();
  EXPECT_EQ(queue->Release(), 0u);
}

}  // namespace
}  // namespace pontavo

// This program's allocations, which fail while pontavo::g_failAllocations is set.
void* operator new(std::size_t size) {
  // A request for 0 bytes becomes 1, because malloc(0) may return null, which would look like a
  // failure. The raised flag and an exhausted heap both end in the throw, as operator new may not
  // return null.
  if (!pontavo::g_failAllocations)
    if (void* block = std::malloc(size ? size : 1)) return block;
  throw std::bad_alloc();
}

// Memory from malloc has to go back through free, so both forms of delete are replaced along with
// new. Neither looks at the flag: freeing works while allocations fail.
void operator delete(void* block) noexcept { std::free(block); }

void operator delete(void* block, std::size_t) noexcept { std::free(block); }
