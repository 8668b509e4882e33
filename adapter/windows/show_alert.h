#pragma once
// Tells the user something through the host's alert when the host has one,
// else in a message box captioned with the adapter library's file name.
#include <objbase.h>

namespace pontavo {

void ShowAlert(const char* text, IUnknown* hostContext);

}  // namespace pontavo
