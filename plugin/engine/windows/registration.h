#pragma once
// The registry entries that make the plug-in a COM server and mark its filter
// as an MFX filter. Failures are returned, not swallowed.
#include <windows.h>

#include <string>

namespace qv {

// The braced upper-case text of a class identifier, as the system writes it.
std::string BracedClassId(REFCLSID classId);

// Creates or opens root\path, or root\path\subKey when one is given, and,
// given a text, sets the key's default value to it as REG_SZ.
LONG SetRegKeyValue(HKEY root, const std::string& path, const char* subKey, const char* text);

// Deletes root\path with every key below it. A missing key is no failure; a
// key below it that cannot be removed ends the deletion with its failure.
LONG DeleteRegKeyTree(HKEY root, const std::string& path);

// Both classes' keys with their descriptions and the module path, and the
// filter's key below the MIDI filters key. Stops at the first failure.
HRESULT RegisterServer(const std::string& modulePath);

// Removes the three key trees; tries each and returns the first failure.
HRESULT UnregisterServer();

}  // namespace qv
