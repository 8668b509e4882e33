#pragma once
// The test filter registered by the prefix's 32-bit regsvr32, and the
// registry scene that makes pontavo.dll offer chosen filters.
#include <objbase.h>

#include <string>

namespace pontavo {

inline const char kFiltersKey[] = "Software\\Cakewalk Music Software\\MIDI Filters";
inline const char kVerifiedKey[] = "Software\\Kelmora\\Pontavo\\Verified";

// Runs a regsvr32 of the prefix silently on a DLL; true when it succeeded.
bool RunRegsvr32(const std::string& regsvr32, const std::string& windowsPath);
// Once per process, by the 32-bit regsvr32.
bool RegisterTestFilterOnce(const std::string& windowsPath);
std::string ClassIdName(const CLSID& id);
// No filters key and no verification entries.
void ClearFilterScene();
// The filter's MIDI-filter key, and its verification value unless none.
bool OfferInScene(const CLSID& id, const char* verdict);

}  // namespace pontavo
