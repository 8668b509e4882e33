#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "pending_event_list.h"

namespace pontavo {
namespace {

// Events by handle with their times; it counts what the list asks.
class FakeHost : public PendingEventHost {
 public:
  HostEvent Event(int32_t time) {
    times_[next_] = time;
    return next_++;
  }
  int32_t TimeOf(HostEvent event) override {
    ++timesAsked;
    return times_.at(event);
  }
  void Release(HostEvent event) override { released.push_back(event); }

  int64_t timesAsked = 0;
  std::vector<HostEvent> released;

 private:
  std::map<HostEvent, int32_t> times_;
  HostEvent next_ = 1;
};

std::vector<HostEvent> Pending(PendingEventList& list) {
  std::vector<HostEvent> events;
  for (ValueListIterator it(list); !it.AtEnd();) events.push_back(*it.Next());
  return events;
}

TEST(PendingEventList, KeepsTimeOrderAndEqualTimesInArrivalOrder) {
  FakeHost host;
  PendingEventList list;
  list.Bind(&host);
  const HostEvent at30 = host.Event(30), at10 = host.Event(10), first20 = host.Event(20), second20 = host.Event(20);
  for (HostEvent e : {at30, at10, first20, second20}) ASSERT_TRUE(list.Insert(e));
  EXPECT_EQ(Pending(list), (std::vector<HostEvent>{at10, first20, second20, at30}));
  EXPECT_EQ(list.TakeBefore(20), at10);
  EXPECT_EQ(list.TakeBefore(20), 0u);  // those at exactly 20 wait
  EXPECT_EQ(list.TakeBefore(31), first20);
  EXPECT_EQ(list.TakeBefore(31), second20);
  EXPECT_EQ(list.TakeBefore(31), at30);
  EXPECT_EQ(list.TakeBefore(31), 0u);
  EXPECT_TRUE(list.IsEmpty());
}

// A host copy that failed is the none handle: queued, it would end the next
// drain at once and hold back everything behind it.
TEST(PendingEventList, TheNoneHandleAndAnUnboundListTakeNothing) {
  FakeHost host;
  PendingEventList list;
  const HostEvent at5 = host.Event(5);
  EXPECT_FALSE(list.Insert(at5));
  EXPECT_EQ(list.TakeBefore(10), 0u);
  list.Bind(&host);
  EXPECT_FALSE(list.Insert(0));
  ASSERT_TRUE(list.Insert(at5));
  EXPECT_EQ(list.TakeBefore(10), at5);
  EXPECT_EQ(host.timesAsked, 2);  // one for the insert, one for the take: none for the refused handle
}

TEST(PendingEventList, ReleasesEveryCopyStillPendingOnceWithoutAskingTimes) {
  FakeHost host;
  std::vector<HostEvent> events;
  {
    PendingEventList list;
    list.Bind(&host);
    for (int32_t time : {7, 3, 9}) {
      events.push_back(host.Event(time));
      ASSERT_TRUE(list.Insert(events.back()));
    }
    host.timesAsked = 0;
  }
  EXPECT_EQ(host.released, (std::vector<HostEvent>{events[1], events[0], events[2]}));
  EXPECT_EQ(host.timesAsked, 0);
}

// A take passes over the events at exactly `to` asking each time once, and
// an insert out of order asks only the times it compares.
TEST(PendingEventList, EachOperationAsksTheHostOncePerPendingEventAtMost) {
  constexpr int32_t kEvents = 10000;
  FakeHost host;
  std::vector<HostEvent> released;
  {
    PendingEventList list;
    list.Bind(&host);
    for (int32_t i = 0; i < kEvents; ++i) ASSERT_TRUE(list.Insert(host.Event(1000)));
    host.timesAsked = 0;
    EXPECT_EQ(list.TakeBefore(1000), 0u);  // every one at exactly `to`
    EXPECT_EQ(host.timesAsked, kEvents);
    host.timesAsked = 0;
    const HostEvent early = host.Event(999);
    ASSERT_TRUE(list.Insert(early));  // to the front, past the last one's time
    EXPECT_EQ(host.timesAsked, 3);    // its own, the last one's, the first one's
    EXPECT_EQ(list.TakeBefore(1001), early);
  }
  EXPECT_EQ(host.released.size(), size_t(kEvents));
}

}  // namespace
}  // namespace pontavo
