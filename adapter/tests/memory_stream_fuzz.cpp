// The state stream's size and position arithmetic under any sequence of
// writes, reads, seeks and size changes, with lengths and offsets from
// small to past the 31-bit limit, over a small allocator that refuses big
// blocks and, on request, any block. After every step the capacity is 0
// with no block or a multiple of 4096 at least the size, the data written
// reads back as a shadow copy says (bytes never written are 0), a request
// past the limit changes nothing, and a block that cannot grow leaves the
// stream empty; every block is freed in the end.
#include <cstdlib>
#include <cstring>
#include <vector>

#include "fuzz_target.h"
#include "memory_stream_core.h"

namespace {

using pontavo::MemoryStreamCore;
using qvfuzz::Bytes;

constexpr int32_t kBudget = 3 * MemoryStreamCore::kCapacityStep;
constexpr int64_t kLimit = 0x7FFFFFFF;

// Blocks of the C heap up to kBudget bytes. Exact blocks never grow in
// place, so that any step past a block's end is seen; roomy ones are
// kBudget bytes whatever was asked, and grow in place within them.
class SmallAllocator : public pontavo::StreamBlockAllocator {
 public:
  SmallAllocator(bool roomy, uint32_t refusals) : roomy_(roomy), refusals_(refusals) {}
  uint8_t* Allocate(int32_t bytes) override {
    const bool refused = (refusals_ >> (asked_++ % 32)) & 1;
    if (refused || bytes > kBudget) return nullptr;
    ++live;
    return static_cast<uint8_t*>(std::malloc(size_t(roomy_ ? kBudget : bytes)));
  }
  bool ResizeInPlace(uint8_t*, int32_t bytes) override { return roomy_ && bytes <= kBudget; }
  void Free(uint8_t* block) override {
    std::free(block);
    --live;
  }
  int live = 0;

 private:
  bool roomy_;
  uint32_t refusals_;
  uint32_t asked_ = 0;
};

struct StreamCaseHead {
  uint8_t roomy;
  uint32_t refusals;  // bit k: the k-th block asked for (mod 32) is refused
};

struct StreamStep {
  uint8_t op;  // write, read, seek, set size, rewind, write without a source
  uint8_t scale;
  uint64_t amount;
};

// Small, near the 31-bit limit, past it, or anything.
uint64_t Scaled(uint8_t scale, uint64_t amount) {
  switch (scale % 4) {
    case 0:
      return amount % 600;
    case 1:
      return 0x7FFFF000u + amount % 0x2000;
    case 2:
      return amount % (uint64_t(kBudget) + 100);
    default:
      return amount;
  }
}

class Case {
 public:
  explicit Case(SmallAllocator& allocator) : stream_(allocator) {
    for (size_t i = 0; i < sizeof source_; ++i) source_[i] = uint8_t(i * 31 + 7);
  }

  void Step(const StreamStep& step) {
    const uint64_t amount = Scaled(step.scale, step.amount);
    switch (step.op % 6) {
      case 0:
        Write(uint32_t(amount));
        break;
      case 1:
        Read(uint32_t(amount));
        break;
      case 2:
        Seek(int64_t(step.amount), step.scale >> 2);
        break;
      case 3:
        SetSize(amount);
        break;
      case 4:
        stream_.Rewind();
        QV_FUZZ_CHECK(stream_.position() == 0);
        break;
      default: {
        const Shadow before = Now();
        uint32_t written = 77;
        QV_FUZZ_CHECK(stream_.Write(nullptr, uint32_t(amount), &written) && written == 0 && Now() == before);
        break;
      }
    }
    Check();
  }

  void Finish() {
    for (int32_t i = stream_.size(); i < stream_.capacity(); ++i) QV_FUZZ_CHECK(stream_.data()[i] == 0);
  }

 private:
  void Write(uint32_t length) {
    const int32_t position = stream_.position();
    const int64_t end = int64_t(position) + length;
    const Shadow before = Now();
    uint32_t written = 77;
    const bool done = stream_.Write(source_, length, &written);
    if (end > kLimit) {
      QV_FUZZ_CHECK(!done && written == 0 && Now() == before);
      return;
    }
    const int64_t newSize = end > before.size ? end : before.size;
    if (!done) {
      // Only a block that could not grow fails a write within the limit; the stream is then empty.
      QV_FUZZ_CHECK(newSize > before.capacity && written == 0 && Empty());
      shadow_.clear();
      return;
    }
    QV_FUZZ_CHECK(stream_.size() == newSize);
    shadow_.resize(size_t(newSize), 0);
    const bool copies = stream_.data() && position >= 0 && length != 0;
    QV_FUZZ_CHECK(written == (copies ? length : 0));
    QV_FUZZ_CHECK(stream_.position() == (copies ? position + int32_t(length) : position));
    if (copies) std::memcpy(shadow_.data() + position, source_, length);
  }

  void Read(uint32_t length) {
    const int32_t position = stream_.position(), size = stream_.size();
    std::vector<uint8_t> into(kBudget + 16, 0xEE);
    const int32_t n = stream_.Read(into.data(), length);
    if (!stream_.data() || position < 0) {
      QV_FUZZ_CHECK(n == 0 && stream_.position() == position);
      return;
    }
    const int64_t left = int64_t(size) - position;
    const int64_t expected = int64_t(length) <= left ? int64_t(length) : (left > 0 ? left : 0);
    QV_FUZZ_CHECK(n == expected);
    QV_FUZZ_CHECK(stream_.position() == (int64_t(length) > left && left <= 0 ? size : position + n));
    if (n > 0) QV_FUZZ_CHECK(std::memcmp(into.data(), shadow_.data() + position, size_t(n)) == 0);
    QV_FUZZ_CHECK(into[size_t(n)] == 0xEE);
  }

  void Seek(int64_t offset, int origin) {
    const int32_t low = int32_t(uint32_t(uint64_t(offset)));
    const int32_t position = stream_.position(), size = stream_.size();
    int32_t expected = position;
    if (origin == 0) expected = low;
    if (origin == 1) expected = int32_t(uint32_t(position) + uint32_t(low));
    if (origin == 2) expected = int64_t(size) + low > size ? size : int32_t(int64_t(size) + low);
    const Shadow before = Now();
    QV_FUZZ_CHECK(stream_.Seek(offset, origin) == expected && stream_.position() == expected);
    QV_FUZZ_CHECK(stream_.size() == before.size && stream_.capacity() == before.capacity);
  }

  void SetSize(uint64_t size) {
    const Shadow before = Now();
    const bool done = stream_.SetSize(size);
    if (size > uint64_t(kLimit)) {
      QV_FUZZ_CHECK(!done && Now() == before);
      return;
    }
    QV_FUZZ_CHECK(done);
    if (size == 0 || Empty()) {
      // Emptied on request, or because the block could not grow.
      QV_FUZZ_CHECK(Empty() && (size == 0 || int64_t(size) > before.capacity));
      shadow_.clear();
      return;
    }
    QV_FUZZ_CHECK(stream_.capacity() >= int64_t(size) && stream_.capacity() >= before.capacity);
    QV_FUZZ_CHECK(stream_.size() == before.size && stream_.position() == before.position);
  }

  struct Shadow {
    int32_t size, capacity, position;
    const uint8_t* data;
    bool operator==(const Shadow& o) const {
      return size == o.size && capacity == o.capacity && position == o.position && data == o.data;
    }
  };
  Shadow Now() const { return {stream_.size(), stream_.capacity(), stream_.position(), stream_.data()}; }
  bool Empty() const {
    return !stream_.data() && stream_.capacity() == 0 && stream_.size() == 0 && stream_.position() == 0;
  }

  void Check() {
    QV_FUZZ_CHECK((stream_.capacity() == 0) == (stream_.data() == nullptr));
    QV_FUZZ_CHECK(stream_.capacity() % MemoryStreamCore::kCapacityStep == 0 && stream_.capacity() <= kBudget);
    QV_FUZZ_CHECK(stream_.size() >= 0 && stream_.size() <= stream_.capacity());
    QV_FUZZ_CHECK(size_t(stream_.size()) == shadow_.size());
    if (!shadow_.empty()) QV_FUZZ_CHECK(std::memcmp(stream_.data(), shadow_.data(), shadow_.size()) == 0);
  }

  MemoryStreamCore stream_;
  std::vector<uint8_t> shadow_;
  uint8_t source_[kBudget];
};

Bytes Steps(StreamCaseHead head, std::initializer_list<StreamStep> steps) {
  qvfuzz::SeedWriter seed;
  seed.Put(head);
  for (const StreamStep& s : steps) seed.Put(s);
  return seed.bytes();
}

}  // namespace

std::vector<Bytes> qvfuzz::Seeds() {
  // op: 0 write, 1 read, 2 seek (origin scale >> 2), 3 set size, 4 rewind, 5 write without a source;
  // scale % 4: small, near the limit, within the budget, any.
  return {
      // 636 bytes, then 4000 more: capacity 4096, then 8192; read back across the end.
      Steps({0, 0}, {{0, 2, 636}, {0, 2, 4000}, {2, 0, 600}, {1, 0, 100}, {1, 0, 100}, {3, 0, 100}, {3, 0, 0}}),
      Steps({1, 0}, {{0, 0, 500}, {2, 8, uint64_t(-36)}, {0, 0, 50}, {2, 4, 10}, {4, 0, 0}, {1, 2, 9000}, {5, 0, 9}}),
      // At the limit: a position near 2^31 and a write past it; a size past it.
      Steps({0, 0}, {{2, 1, 0x7FFFFFF0}, {0, 0, 20}, {0, 0, 15}, {3, 3, 0x80000000u}, {3, 1, 0}}),
      // A negative position writes nothing but may raise the size.
      Steps({1, 0}, {{2, 3, 0xFFFFFF00u}, {0, 0, 300}, {1, 0, 5}, {4, 0, 0}, {0, 0, 5}}),
      // Every second block refused: the stream empties.
      Steps({0, 0xAAAAAAAA}, {{0, 0, 10}, {0, 2, 5000}, {3, 2, 9000}, {0, 0, 10}}),
  };
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qvfuzz::FuzzInput in(data, size);
  const auto head = in.Take<StreamCaseHead>();
  SmallAllocator allocator(head.roomy & 1, head.refusals);
  {
    Case c(allocator);
    for (int i = 0; i < 200 && in.left() > 0; ++i) c.Step(in.Take<StreamStep>());
    c.Finish();
    QV_FUZZ_CHECK(allocator.live <= 1);
  }
  QV_FUZZ_CHECK(allocator.live == 0);
  return 0;
}
