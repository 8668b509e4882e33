/*
 * Keeps a singly linked chain whose head_, tail_ and count_ change together, so that appending and
 * counting need no walk. Removal by value goes through FirstEqual, which also finds the preceding
 * node that Unlink needs to close the gap. An iterator holds a bare node pointer, and of the
 * removals just RemoveCurrent moves the one it is given; any other iterator on a removed node must
 * be reset with ToFirst or ToLast before use.
 */
#include "value_list.h"

#include <new>

namespace pontavo {

ValueList::~ValueList() { Clear(); }

ValueList* ValueList::NewEmpty() const { return new (std::nothrow) ValueList; }

ValueList::Node* ValueList::NewNode(Value value, Node* next) {
  Node* node = new (std::nothrow) Node;
  if (node) *node = Node{next, value};
  return node;
}

bool ValueList::Append(Value value) {
  Node* node = NewNode(value, nullptr);
  if (!node) return false;
  if (tail_)
    tail_->next = node;
  else
    head_ = node;
  tail_ = node;
  ++count_;
  return true;
}

bool ValueList::Prepend(Value value) {
  Node* node = NewNode(value, head_);
  if (!node) return false;
  head_ = node;
  if (!tail_) tail_ = node;
  ++count_;
  return true;
}

bool ValueList::InsertBefore(Value existing, Value value) {
  Node* before = nullptr;
  Node* node = FirstEqual(existing, &before);
  if (!node) return false;
  // A match at the head needs head_ changed, which Prepend does; tail_ stays as it is, since the
  // new node has a successor.
  if (!before) return Prepend(value);
  Node* inserted = NewNode(value, node);
  if (!inserted) return false;
  before->next = inserted;
  ++count_;
  return true;
}

bool ValueList::RemoveCurrent(ValueListIterator& at) {
  if (!at.current_) return false;
  Node* before = nullptr;
  Node* node = FirstEqual(at.current_->value, &before);
  if (!node) return false;  // an iterator of another list
  // Moved before Unlink deletes the node; if an earlier equal node was found instead, the iterator
  // stays where it is.
  if (node == at.current_) at.current_ = node->next;
  Unlink(before, node);
  return true;
}

bool ValueList::Remove(Value value) {
  Node* before = nullptr;
  Node* node = FirstEqual(value, &before);
  if (!node) return false;
  Unlink(before, node);
  return true;
}

bool ValueList::RemoveAt(int32_t index) {
  if (index < 0 || index >= count_) return false;
  Node* before = nullptr;
  Node* node = head_;
  for (int32_t i = 0; i < index; ++i) {
    before = node;
    node = node->next;
  }
  Unlink(before, node);
  return true;
}

// On a miss *before is left at the last node, so callers must test the returned node first.
ValueList::Node* ValueList::FirstEqual(Value value, Node** before) {
  *before = nullptr;
  for (Node* node = head_; node; *before = node, node = node->next)
    if (node->value == value) return node;
  return nullptr;
}

void ValueList::Unlink(Node* before, Node* node) {
  if (before)
    before->next = node->next;
  else
    head_ = node->next;
  // Removing the sole node sets both ends to null, since before is null then.
  if (node == tail_) tail_ = before;
  delete node;
  --count_;
}

void ValueList::Clear() {
  for (Node* node = head_; node;) {
    Node* next = node->next;
    delete node;
    node = next;
  }
  head_ = tail_ = nullptr;
  count_ = 0;
}

// Answers a pointer into the node, good until that node is removed; writing through it changes the
// element.
ValueList::Value* ValueList::At(int32_t index) {
  if (index < 0 || index >= count_) return &fallback_;
  Node* node = head_;
  for (int32_t i = 0; i < index; ++i) node = node->next;
  return &node->value;
}

ValueList::Value* ValueList::Find(Value value) {
  Node* before = nullptr;
  Node* node = FirstEqual(value, &before);
  return node ? &node->value : &fallback_;
}

bool ValueList::Contains(Value value) const { return CountOf(value) > 0; }

int32_t ValueList::CountOf(Value value) const {
  int32_t equal = 0;
  for (const Node* node = head_; node; node = node->next) equal += node->value == value;
  return equal;
}

ValueListIterator* ValueList::NewIterator() { return new (std::nothrow) ValueListIterator(*this); }

ValueList::Value* ValueListIterator::Next() {
  if (!current_) return &list_.fallback_;
  ValueList::Value* value = &current_->value;
  current_ = current_->next;
  return value;
}

// Nodes have no back link, so the walk starts at the head: in 5, 6, 7 with the iterator on 7 it
// answers 7 and stops with before at 6. From the first node before stays null, which is the end
// state. The current node must still be in the list for the walk to meet it.
ValueList::Value* ValueListIterator::Prev() {
  if (!current_) return &list_.fallback_;
  ValueList::Value* value = &current_->value;
  ValueList::Node* before = nullptr;
  for (ValueList::Node* node = list_.head_; node != current_; node = node->next) before = node;
  current_ = before;
  return value;
}

ValueList::Value* ValueListIterator::Current() { return current_ ? &current_->value : &list_.fallback_; }

}  // namespace pontavo
