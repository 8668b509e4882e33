#pragma once
// The module's live filters, kept by each filter's constructor and
// destructor, so that a page binds only to a filter of this module that
// still exists.
namespace qv {

class CMFCMidiFilter;

void AddLiveFilter(CMFCMidiFilter* filter);
void RemoveLiveFilter(CMFCMidiFilter* filter);
// The live filter whose IUnknown identity is identity, or none.
CMFCMidiFilter* FindLiveFilter(const void* identity);

}  // namespace qv
