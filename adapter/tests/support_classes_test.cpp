/*
 * Fixed cases pin down three small building blocks: class identifiers held as 16 bytes, a linked
 * list of 32-bit values with its iterator, and a holder of owned text. Each test builds its own
 * objects, so the order of the tests does not matter; the two byte arrays they share are constant.
 * List tests change a list by index, by value or through an iterator, then compare its whole
 * contents from front to back. Lookups that miss are checked by address, against the element that
 * an invalid index gives.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "class_id.h"
#include "string_holder.h"
#include "value_list.h"

namespace pontavo {
namespace {

// The platform's binary layout of IPersistStream's identifier.
const uint8_t kPersistStreamBytes[16] = {0x09, 0x01, 0, 0, 0, 0, 0, 0, 0xC0, 0, 0, 0, 0, 0, 0, 0x46};
// And of the MFX event filter's {8D7FDE01-1B1B-11D2-A8E0-0000A0090DAF}.
const uint8_t kEventFilterBytes[16] = {0x01, 0xDE, 0x7F, 0x8D, 0x1B, 0x1B, 0xD2, 0x11,
                                       0xA8, 0xE0, 0x00, 0x00, 0xA0, 0x09, 0x0D, 0xAF};

// One text for Parse. On rows that must be refused, bytes is null and the test compares with the
// identifier's starting value instead.
struct ParseCase {
  const char* text;
  bool parses;
  const uint8_t* bytes;  // expected when it parses
};

// The accepted length is 38 characters, braces included; the rows of 36, 39 and 37 characters are
// refused.
TEST(ClassIdParse, ReadsOnlyTheBracedLength) {
  const ParseCase cases[] = {
      {"{00000109-0000-0000-C000-000000000046}", true, kPersistStreamBytes},
      {"{8d7fde01-1b1b-11d2-a8e0-0000a0090daf}", true, kEventFilterBytes},
      // Braces and dashes are not checked.
      {"(00000109_0000_0000_C000_000000000046)", true, kPersistStreamBytes},
      {"00000109-0000-0000-C000-000000000046", false, nullptr},
      {"{00000109-0000-0000-C000-0000000000461}", false, nullptr},
      {"{00000109-0000-0000-C000-00000000004}", false, nullptr},
      {"", false, nullptr},
      {nullptr, false, nullptr},
  };
  for (const ParseCase& c : cases) {
    // The identifier starts out non-zero so that a refused text can be seen to leave the old value
    // untouched.
    ClassId id(kEventFilterBytes);
    EXPECT_EQ(id.Parse(c.text), c.parses) << (c.text ? c.text : "(none)");
    EXPECT_TRUE(id.Is(c.parses ? c.bytes : kEventFilterBytes)) << (c.text ? c.text : "(none)");
  }
}

TEST(ClassIdParse, AGroupReadsItsDigitsUpToTheFirstOtherCharacter) {
  ClassId id;
  ASSERT_TRUE(id.Parse("{12GGGGGG-XYZ0-0000-C000-0000000000ZZ}"));
  // The first group stops at G with 0x12 read, and its low byte is stored first, so 12 leads the
  // array. XYZ0 starts with no digit and gives 0, even though a digit follows.
  const uint8_t expected[16] = {0x12, 0, 0, 0, 0, 0, 0, 0, 0xC0, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_TRUE(id.Is(expected));
}

TEST(ClassIdConstruction, FourWordsAreTheDigitsInTextOrder) {
  EXPECT_TRUE(ClassId(0x00000109, 0x00000000, 0xC0000000, 0x00000046).Is(kPersistStreamBytes));
  // The second word splits into 1B1B and 11D2, each stored low byte first, so 11D2 becomes D2 11.
  // The third and fourth words keep their bytes in text order.
  EXPECT_TRUE(ClassId(0x8D7FDE01, 0x1B1B11D2, 0xA8E00000, 0xA0090DAF).Is(kEventFilterBytes));
  EXPECT_EQ(ClassId(0x8D7FDE01, 0x1B1B11D2, 0xA8E00000, 0xA0090DAF), ClassId(kEventFilterBytes));
  EXPECT_NE(ClassId(), ClassId(kEventFilterBytes));
  const uint8_t zero[16] = {};
  EXPECT_TRUE(ClassId().Is(zero));
}

// Copies the list from first to last by index, so that one comparison checks both order and count.
std::vector<uint32_t> Values(ValueList& list) {
  std::vector<uint32_t> values;
  for (int32_t i = 0; i < list.Count(); ++i) values.push_back(*list.At(i));
  return values;
}

TEST(ValueList, RemoveAtOfTheOnlyElementLeavesTheListEmpty) {
  ValueList list;
  ASSERT_TRUE(list.Append(5));
  // Valid indexes end at Count() - 1. Both refusals must leave the 5 in place for the removal at
  // 0.
  EXPECT_FALSE(list.RemoveAt(1));  // the count
  EXPECT_FALSE(list.RemoveAt(-1));
  EXPECT_TRUE(list.RemoveAt(0));
  EXPECT_TRUE(list.IsEmpty());
  EXPECT_EQ(list.Count(), 0);
  // Head and tail are both gone: the next element is first and last.
  ASSERT_TRUE(list.Append(6));
  ASSERT_TRUE(list.Prepend(4));
  EXPECT_EQ(Values(list), (std::vector<uint32_t>{4, 6}));
}

TEST(ValueList, RemovingTheLastMakesTheOneBeforeItTheTail) {
  ValueList list;
  for (uint32_t v : {1u, 2u, 3u}) ASSERT_TRUE(list.Append(v));
  EXPECT_TRUE(list.RemoveAt(2));
  // This works only if the tail moved back to 2: the list becomes 1, 2, 9. Removing index 1 then
  // has to join 1 directly to 9.
  ASSERT_TRUE(list.Append(9));
  EXPECT_TRUE(list.RemoveAt(1));
  EXPECT_EQ(Values(list), (std::vector<uint32_t>{1, 9}));
}

TEST(ValueList, EqualValuesAreFoundCountedAndRemovedFirstFirst) {
  ValueList list;
  for (uint32_t v : {7u, 8u, 7u}) ASSERT_TRUE(list.Append(v));
  EXPECT_EQ(list.CountOf(7), 2);
  EXPECT_EQ(list.CountOf(1), 0);
  EXPECT_TRUE(list.Contains(8));
  EXPECT_FALSE(list.Contains(1));
  // These compare element addresses, not values: Find gives the first 7 itself, and a miss gives
  // the same address as an index out of range.
  EXPECT_EQ(list.Find(7), list.At(0));
  EXPECT_EQ(list.Find(1), list.At(-1));  // the fallback
  EXPECT_EQ(list.At(3), list.At(-1));
  EXPECT_TRUE(list.Remove(7));
  EXPECT_FALSE(list.Remove(1));
  EXPECT_EQ(Values(list), (std::vector<uint32_t>{8, 7}));
}

TEST(ValueList, InsertBeforeGoesDirectlyBeforeTheFirstEqualElement) {
  ValueList list;
  EXPECT_FALSE(list.InsertBefore(1, 2));  // empty
  for (uint32_t v : {1u, 3u, 3u}) ASSERT_TRUE(list.Append(v));
  EXPECT_FALSE(list.InsertBefore(9, 2));
  // The value sought comes first, the new one second: 1, 3, 3 becomes 1, 2, 3, 3. The next insert
  // goes before the first element and so replaces the head.
  EXPECT_TRUE(list.InsertBefore(3, 2));
  EXPECT_TRUE(list.InsertBefore(1, 0));
  EXPECT_EQ(Values(list), (std::vector<uint32_t>{0, 1, 2, 3, 3}));
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
  // The caller owns the list that NewEmpty returns.
  std::unique_ptr<ValueList> fresh(list.NewEmpty());
  ASSERT_TRUE(fresh);
  EXPECT_TRUE(fresh->IsEmpty());
}

TEST(ValueListIterator, WalksBothWaysAndStaysAtTheEnd) {
  ValueList list;
  for (uint32_t v : {10u, 20u}) ASSERT_TRUE(list.Append(v));
  std::unique_ptr<ValueListIterator> it(list.NewIterator());
  ASSERT_TRUE(it);
  EXPECT_EQ(*it->Next(), 10u);
  EXPECT_EQ(*it->Next(), 20u);
  EXPECT_TRUE(it->AtEnd());
  // Past the end, Next, Current and Prev all give the fallback element. Prev does not step back
  // onto 20; ToLast is needed for that.
  EXPECT_EQ(it->Next(), list.At(-1));
  EXPECT_EQ(it->Current(), list.At(-1));
  EXPECT_EQ(it->Prev(), list.At(-1));
  it->ToLast();
  EXPECT_EQ(*it->Current(), 20u);
  // Prev gives the element it stands on and then steps back, as Next does forwards, so 20 comes
  // first. Stepping back from 10 also counts as the end.
  EXPECT_EQ(*it->Prev(), 20u);
  EXPECT_EQ(*it->Prev(), 10u);  // none before the first
  EXPECT_TRUE(it->AtEnd());
  it->ToFirst();
  EXPECT_EQ(*it->Current(), 10u);
  it->Next();
  // After ToFirst and one Next the iterator stands on 20, which is the element removed.
  EXPECT_TRUE(list.RemoveCurrent(*it));
  EXPECT_EQ(Values(list), (std::vector<uint32_t>{10}));
}

// RemoveCurrent removes the first element equal to the iterator's value:
// when that is the iterator's own node, the iterator moves on first.
TEST(ValueListIterator, RemovingItsOwnNodeMovesItToTheNext) {
  // In the first row one Next leads to 2; removing it moves the iterator to 3. In the last row the
  // iterator stands on the second 2 while the first is removed, so the walk still gives 2.
  const struct {
    std::vector<uint32_t> values;
    int steps;  // Next calls before the removal
    std::vector<uint32_t> left;
    std::vector<uint32_t> walkedOn;  // what the iterator gives after it
  } rows[] = {
      {{1, 2, 3}, 1, {1, 3}, {3}},
      {{1, 2, 3}, 2, {1, 2}, {}},
      {{5}, 0, {}, {}},
      {{2, 1, 2}, 2, {1, 2}, {2}},  // an earlier equal one goes; the iterator's node stays
  };
  for (const auto& row : rows) {
    ValueList list;
    for (uint32_t v : row.values) ASSERT_TRUE(list.Append(v));
    ValueListIterator it(list);
    for (int i = 0; i < row.steps; ++i) it.Next();
    EXPECT_TRUE(list.RemoveCurrent(it));
    EXPECT_EQ(Values(list), row.left);
    std::vector<uint32_t> walked;
    while (!it.AtEnd()) walked.push_back(*it.Next());
    EXPECT_EQ(walked, row.walkedOn);
    EXPECT_FALSE(list.RemoveCurrent(it));  // at the end
  }
}

TEST(StringHolder, ComparesBytesAsUnsignedAndNoneAsEmpty) {
  StringHolder high;
  ASSERT_TRUE(high.Resize(2));
  // Byte 0x80 is 128 unsigned and sorts after "a" (97); as a signed char it would be -128 and sort
  // before it.
  std::strcpy(high.data(), "\x80");
  StringHolder none;
  const struct {
    const StringHolder* holder;
    const char* other;
    int32_t result;
  } cases[] = {
      {&high, "a", 1},           {&high, "\x80", 0}, {&high, "\xFF", -1}, {&high, nullptr, 1},
      {&none, nullptr, 0},       {&none, "", 0},     {&none, "a", -1},    {&high, "\x80\x01", -1},
  };
  for (const auto& c : cases) EXPECT_EQ(c.holder->Compare(c.other), c.result) << (c.other ? c.other : "(none)");
}

TEST(StringHolder, ResizeCutsKeepsOrFrees) {
  StringHolder text;
  // The size leaves out the terminator: 5 has room for "hello" and its 0 byte.
  ASSERT_TRUE(text.Resize(5));
  EXPECT_STREQ(text.text(), "");
  std::strcpy(text.data(), "hello");
  ASSERT_TRUE(text.Resize(3));
  EXPECT_STREQ(text.text(), "hel");
  // Growing keeps the cut text; "lo" does not come back.
  ASSERT_TRUE(text.Resize(10));
  EXPECT_STREQ(text.text(), "hel");
  ASSERT_TRUE(text.Resize(0));
  // Size 0 leaves no text at all, unlike the empty text after the first Resize.
  EXPECT_EQ(text.text(), nullptr);
}

}  // namespace
}  // namespace pontavo
