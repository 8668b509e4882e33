#pragma once
// The plug-in's key in the current user's registry, "Software\Orvanta\QVM20x64".
#include <windows.h>

namespace qv {

// Opens it with read and write access, creating what is missing; the caller
// closes it. None when any step fails.
HKEY OpenSettingsKey();

}  // namespace qv
