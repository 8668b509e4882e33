#pragma once
// Deleting a registry key with everything below it.
#include <windows.h>

namespace fw {

// Deletes root\path and its whole subtree, each key through RegDeleteKeyExW
// where the system has it (with no view flag), else RegDeleteKeyW. Stops at
// the first sub-key it cannot delete and returns that failure.
LONG DeleteKeyTree(HKEY root, const wchar_t* path);

}  // namespace fw
