#pragma once
// A singly linked list of 32-bit values (host event handles) and its
// iterator. The list owns its nodes, not what the values name. Positions
// outside the list answer a pointer to `fallback`, whose content means
// nothing. Allocation failures are results: nothing here throws.
#include <cstdint>

namespace pontavo {

class ValueListIterator;

class ValueList {
 public:
  using Value = uint32_t;

  ValueList() = default;
  virtual ~ValueList();
  ValueList(const ValueList&) = delete;
  ValueList& operator=(const ValueList&) = delete;

  // A new empty plain list, or none.
  virtual ValueList* NewEmpty() const;
  int32_t Count() const { return count_; }
  bool IsEmpty() const { return count_ == 0; }
  bool Append(Value value);
  bool Prepend(Value value);
  // Puts `value` directly before the first element equal to `existing`.
  bool InsertBefore(Value existing, Value value);
  // Removes the first element equal to the iterator's current value; when
  // that is the iterator's own node, the iterator moves on to the next first.
  bool RemoveCurrent(ValueListIterator& at);
  bool Remove(Value value);
  bool RemoveAt(int32_t index);
  void Clear();
  Value* At(int32_t index);
  // The last element, or `fallback` when the list is empty.
  Value* Last() { return tail_ ? &tail_->value : &fallback_; }
  Value* Find(Value value);
  bool Contains(Value value) const;
  int32_t CountOf(Value value) const;
  // A new iterator at the front, deleted by the caller; none when it cannot be made.
  ValueListIterator* NewIterator();

 private:
  friend class ValueListIterator;
  struct Node {
    Node* next;
    Value value;
  };
  static Node* NewNode(Value value, Node* next);
  // The first node holding `value` and the node before it (none: the head).
  Node* FirstEqual(Value value, Node** before);
  // Unlinks and frees `node`, which follows `before` (none: the head).
  void Unlink(Node* before, Node* node);

  Value fallback_ = 0;
  int32_t count_ = 0;
  Node* head_ = nullptr;
  Node* tail_ = nullptr;
};

class ValueListIterator {
 public:
  explicit ValueListIterator(ValueList& list) : list_(list), current_(list.head_) {}

  bool AtEnd() const { return current_ == nullptr; }
  ValueList::Value* Next();
  ValueList::Value* Prev();
  ValueList::Value* Current();
  void ToFirst() { current_ = list_.head_; }
  void ToLast() { current_ = list_.tail_; }

 private:
  friend class ValueList;
  ValueList& list_;
  ValueList::Node* current_;
};

}  // namespace pontavo
