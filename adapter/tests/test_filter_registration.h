#pragma once
// The test filter registered by the prefix's 32-bit regsvr32, and the
// registry scene that makes pontavo.dll offer chosen filters.
#include <objbase.h>

#include <string>

namespace pontavo {

inline const char kFiltersKey[] = "Software\\Cakewalk Music Software\\MIDI Filters";
inline const char kVerifiedKey[] = "Software\\Kelmora\\Pontavo\\Verified";

// Once per process; true when regsvr32 succeeded.
bool RegisterTestFilterOnce(const std::string& windowsPath);
std::string ClassIdName(const CLSID& id);
// No filters key and no verification entries.
void ClearFilterScene();
// The filter's MIDI-filter key, and its verification value unless none.
bool OfferInScene(const CLSID& id, const char* verdict);

}  // namespace pontavo
