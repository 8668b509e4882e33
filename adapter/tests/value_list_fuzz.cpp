// The value list and one iterator under any sequence of inserts, removals
// and moves, against a plain vector of the same elements. After every step
// the list holds the vector's values in order, positions outside give the
// fallback, the lookups agree, and the iterator stands on the element the
// vector says (RemoveCurrent moves it off the node it removes; any other
// removal of its node sends it back to the front first, as a user must).
#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "fuzz_target.h"
#include "value_list.h"

namespace {

using pontavo::ValueList;
using pontavo::ValueListIterator;
using qvfuzz::Bytes;

// Caps the inserts so that the full walk in Check stays short; the index range of kRemoveAt is
// derived from it too.
constexpr size_t kMostElements = 64;

// Seeds store these values as bytes and the fuzzer takes a byte modulo kOpCount, so kOpCount stays
// last and reordering changes what saved inputs mean.
enum Op : uint8_t {
  kAppend,
  kPrepend,
  kInsertBefore,
  kRemoveCurrent,
  kRemove,
  kRemoveAt,
  kClear,
  kNext,
  kPrev,
  kToFirst,
  kToLast,
  kLookUp,
  kNewEmpty,
  kOpCount
};

// The id tells equal values apart, so the model can name the very node on which the iterator
// stands.
struct Element {
  int id;
  uint32_t value;
};

class Case {
 public:
  // Applies one operation to both list and model, compares the answers, then runs Check. An insert
  // at the cap returns early, as nothing has changed.
  void Step(Op op, uint32_t a, uint32_t b) {
    switch (op) {
      case kAppend:
        if (model_.size() >= kMostElements) return;
        QV_FUZZ_CHECK(list_.Append(a));
        model_.push_back({nextId_++, a});
        break;
      case kPrepend:
        if (model_.size() >= kMostElements) return;
        QV_FUZZ_CHECK(list_.Prepend(a));
        model_.insert(model_.begin(), Element{nextId_++, a});
        break;
      case kInsertBefore: {
        if (model_.size() >= kMostElements) return;
        const auto at = FirstEqual(a);
        QV_FUZZ_CHECK(list_.InsertBefore(a, b) == (at != model_.end()));
        if (at != model_.end()) model_.insert(at, Element{nextId_++, b});
        break;
      }
      case kRemoveCurrent: {
        const int index = IteratorIndex();
        QV_FUZZ_CHECK(list_.RemoveCurrent(it_) == (index >= 0));
        if (index < 0) break;
        // The list removes the first element equal to the current value, which may not be the
        // iterator's own. In 2, 1, 2 with the iterator on the last 2, the front 2 goes and the
        // iterator stays; a second call removes its own node and leaves it at the end.
        const auto removed = FirstEqual(model_[size_t(index)].value);
        // Worked out before the erase, which invalidates removed and shifts its successor into its
        // place.
        if (removed->id == iteratorId_) iteratorId_ = std::next(removed) == model_.end() ? -1 : std::next(removed)->id;
        model_.erase(removed);
        break;
      }
      case kRemove: {
        const auto at = FirstEqual(a);
        QV_FUZZ_CHECK(list_.Remove(a) == (at != model_.end()));
        if (at != model_.end()) Erase(at);
        break;
      }
      case kRemoveAt: {
        // Gives -2 to 65: b = 0 gives -2 and b = 67 gives 65, so both sides of even a full list of
        // 64 are tried.
        const int32_t index = int32_t(b % (kMostElements + 4)) - 2;
        const bool inside = index >= 0 && size_t(index) < model_.size();
        QV_FUZZ_CHECK(list_.RemoveAt(index) == inside);
        if (inside) Erase(model_.begin() + index);
        break;
      }
      case kClear:
        list_.Clear();
        model_.clear();
        // The iterator's node has been deleted, so it must be reset before Check reads through it;
        // on an empty list ToFirst means the end.
        it_.ToFirst();
        iteratorId_ = -1;
        break;
      case kNext:
      case kPrev: {
        const int index = IteratorIndex();
        ValueList::Value* given = op == kNext ? it_.Next() : it_.Prev();
        QV_FUZZ_CHECK(given == list_.At(index));  // the fallback at the end
        if (index < 0) break;
        // Stepping back from index 0 gives -1 and stepping on from the last gives the size; both
        // become id -1, the one end state, from which neither Next nor Prev returns.
        const int moved = op == kNext ? index + 1 : index - 1;
        iteratorId_ = moved >= 0 && size_t(moved) < model_.size() ? model_[size_t(moved)].id : -1;
        break;
      }
      case kToFirst:
        it_.ToFirst();
        iteratorId_ = model_.empty() ? -1 : model_.front().id;
        break;
      case kToLast:
        it_.ToLast();
        iteratorId_ = model_.empty() ? -1 : model_.back().id;
        break;
      case kLookUp: {
        const auto first = FirstEqual(a);
        const ValueList::Value* found = list_.Find(a);
        // Addresses are compared, not values, so Find must answer the first of several equal
        // nodes.
        QV_FUZZ_CHECK(first == model_.end() ? found == list_.At(-1)
                                            : found == list_.At(int32_t(first - model_.begin())));
        const int32_t equal =
            int32_t(std::count_if(model_.begin(), model_.end(), [a](const Element& e) { return e.value == a; }));
        QV_FUZZ_CHECK(list_.CountOf(a) == equal && list_.Contains(a) == (equal > 0));
        break;
      }
      case kNewEmpty: {
        std::unique_ptr<ValueList> fresh(list_.NewEmpty());
        QV_FUZZ_CHECK(fresh && fresh->IsEmpty() && fresh->Count() == 0);
        break;
      }
      default:
        break;
    }
    Check();
  }

 private:
  std::vector<Element>::iterator FirstEqual(uint32_t value) {
    return std::find_if(model_.begin(), model_.end(), [value](const Element& e) { return e.value == value; });
  }
  // Any removal but RemoveCurrent's of the iterator's node leaves it nowhere to stand.
  void Erase(std::vector<Element>::iterator at) {
    const bool itsNode = at->id == iteratorId_;
    model_.erase(at);
    if (!itsNode) return;
    // The callers have already removed the node from list_, so this picks up the new head.
    it_.ToFirst();
    iteratorId_ = model_.empty() ? -1 : model_.front().id;
  }
  // Ids start at 0, so an iteratorId_ of -1 matches no element and gives -1 here.
  int IteratorIndex() const {
    for (size_t i = 0; i < model_.size(); ++i)
      if (model_[i].id == iteratorId_) return int(i);
    return -1;
  }
  void Check() {
    QV_FUZZ_CHECK(list_.Count() == int32_t(model_.size()) && list_.IsEmpty() == model_.empty());
    ValueList::Value* fallback = list_.At(-1);
    QV_FUZZ_CHECK(list_.At(int32_t(model_.size())) == fallback && list_.At(INT32_MIN) == fallback);
    QV_FUZZ_CHECK(list_.Last() == (model_.empty() ? fallback : list_.At(int32_t(model_.size()) - 1)));
    // One walk: the values in order, and where the iterator stands.
    ValueListIterator walk(list_);
    const int index = IteratorIndex();
    QV_FUZZ_CHECK(it_.AtEnd() == (index < 0));
    QV_FUZZ_CHECK((index < 0) == (it_.Current() == fallback));
    for (size_t i = 0; i < model_.size(); ++i) {
      QV_FUZZ_CHECK(!walk.AtEnd());
      // walk has not yet stepped past element i, so equal addresses mean that both iterators stand
      // on the same node.
      if (int(i) == index) QV_FUZZ_CHECK(walk.Current() == it_.Current());
      QV_FUZZ_CHECK(*walk.Next() == model_[i].value);
    }
    QV_FUZZ_CHECK(walk.AtEnd());
  }

  ValueList list_;
  // Declared after list_, whose head its constructor reads; it starts at the end of the empty list
  // and stays there through inserts until it is moved.
  ValueListIterator it_{list_};
  std::vector<Element> model_;
  int iteratorId_ = -1;
  int nextId_ = 0;
};

}  // namespace

// Each step is three bytes: operation, a and b. The third seed builds 4, 5 (its 9 is reduced to 1,
// which is absent), removes the 5 under the iterator, then calls RemoveAt with b = 2 for index 0
// and b = 1 for the refused -1.
std::vector<Bytes> qvfuzz::Seeds() {
  auto steps = [](std::initializer_list<std::array<uint8_t, 3>> list) {
    Bytes bytes;
    for (const auto& s : list) bytes.insert(bytes.end(), s.begin(), s.end());
    return bytes;
  };
  return {
      steps({{kAppend, 1, 0},
             {kAppend, 2, 0},
             {kAppend, 3, 0},
             {kToFirst, 0, 0},
             {kNext, 0, 0},
             {kRemoveCurrent, 0, 0},
             {kNext, 0, 0},
             {kRemoveCurrent, 0, 0}}),
      steps({{kAppend, 2, 0},
             {kAppend, 1, 0},
             {kAppend, 2, 0},
             {kToLast, 0, 0},
             {kRemoveCurrent, 0, 0},
             {kRemoveCurrent, 0, 0},
             {kPrev, 0, 0}}),
      steps({{kPrepend, 5, 0},
             {kInsertBefore, 5, 4},
             {kInsertBefore, 9, 1},
             {kToLast, 0, 0},
             {kRemove, 5, 0},
             {kLookUp, 4, 0},
             {kRemoveAt, 2, 0},
             {kRemoveAt, 1, 0},
             {kNewEmpty, 0, 0}}),
      steps({{kAppend, 7, 0},
             {kToFirst, 0, 0},
             {kClear, 0, 0},
             {kNext, 0, 0},
             {kAppend, 7, 0},
             {kPrev, 0, 0},
             {kToFirst, 0, 0},
             {kRemoveCurrent, 0, 0}}),
  };
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qvfuzz::FuzzInput in(data, size);
  // A new Case for each input keeps runs independent, so a failing input can be replayed alone.
  Case c;
  while (in.left() > 0) {
    const auto op = Op(in.Take<uint8_t>() % kOpCount);
    // Few distinct values, so that equal elements are common.
    const uint32_t a = in.Take<uint8_t>() % 8, b = in.Take<uint8_t>();
    c.Step(op, a, b);
  }
  return 0;
}
