#pragma once
// Places a window centred over its owner, keeping its size and its place in
// the z-order; a window without an owner stays where the system put it.
#include <windows.h>

namespace fw {

void CenterOnOwner(HWND window);

}  // namespace fw
