#pragma once
// Shows the text of an ErrorCode (1 to 19) in a message box with the stop icon.
#include <windows.h>

#include <cstdint>

namespace qv {

// The text of LastErrorCode.
void ShowErrorMessage();
// The text of the given code, whatever another thread has recorded meanwhile.
void ShowErrorMessage(int32_t code);
// The same, owned by owner.
void ShowErrorMessage(int32_t code, HWND owner);

}  // namespace qv
