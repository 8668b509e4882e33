#include "live_filters.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "midi_filter.h"

namespace qv {
namespace {

std::mutex lock;
std::vector<CMFCMidiFilter*> live;

}  // namespace

void AddLiveFilter(CMFCMidiFilter* filter) {
  std::lock_guard<std::mutex> hold(lock);
  live.push_back(filter);
}

void RemoveLiveFilter(CMFCMidiFilter* filter) {
  std::lock_guard<std::mutex> hold(lock);
  live.erase(std::remove(live.begin(), live.end(), filter), live.end());
}

CMFCMidiFilter* FindLiveFilter(const void* identity) {
  std::lock_guard<std::mutex> hold(lock);
  for (CMFCMidiFilter* filter : live)
    if (static_cast<IUnknown*>(static_cast<mfx::IMfxEventFilter*>(filter)) == identity) return filter;
  return nullptr;
}

}  // namespace qv
