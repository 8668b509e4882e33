#pragma once
// What every fuzz target shares: the seeds it makes in code, the check that
// ends a run on a broken invariant, and a reader and writer of the target's
// input bytes. A target defines Seeds() and LLVMFuzzerTestOneInput; the
// build runs it once with -qv_write_seeds=<folder> to write its seed corpus.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace qvfuzz {

using Bytes = std::vector<uint8_t>;

// The target's seed inputs.
std::vector<Bytes> Seeds();

// Reports the broken invariant and aborts, so that libFuzzer keeps the input.
[[noreturn]] void Broken(const char* condition, const char* file, int line);

#define QV_FUZZ_CHECK(condition) ((condition) ? void(0) : ::qvfuzz::Broken(#condition, __FILE__, __LINE__))

// Reads the input from its start, little-endian; past its end every value is 0,
// so that any input, however short, is a whole case.
class FuzzInput {
 public:
  FuzzInput(const uint8_t* data, size_t size) : data_(data), left_(size) {}

  void Read(void* out, size_t count) {
    if (count == 0) return;
    const size_t taken = count < left_ ? count : left_;
    if (taken) std::memcpy(out, data_, taken);
    std::memset(static_cast<uint8_t*>(out) + taken, 0, count - taken);
    data_ += taken;
    left_ -= taken;
  }
  template <typename T>
  T Take() {
    T value;
    Read(&value, sizeof value);
    return value;
  }
  Bytes Rest() {
    Bytes rest(data_, data_ + left_);
    data_ += left_;
    left_ = 0;
    return rest;
  }
  size_t left() const { return left_; }

 private:
  const uint8_t* data_;
  size_t left_;
};

// Builds inputs in the order a FuzzInput reads them.
class SeedWriter {
 public:
  void Write(const void* bytes, size_t count) {
    const auto* p = static_cast<const uint8_t*>(bytes);
    bytes_.insert(bytes_.end(), p, p + count);
  }
  template <typename T>
  SeedWriter& Put(const T& value) {
    Write(&value, sizeof value);
    return *this;
  }
  const Bytes& bytes() const { return bytes_; }

 private:
  Bytes bytes_;
};

}  // namespace qvfuzz
