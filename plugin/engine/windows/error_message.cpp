#include "error_message.h"

#include "error_code.h"
#include "message_box.h"
#include "module_values.h"

namespace qv {

void ShowErrorMessage() { ShowErrorMessage(LastErrorCode); }

void ShowErrorMessage(ErrorCode code) { ShowErrorMessage(code, GetActiveWindow()); }

void ShowErrorMessage(ErrorCode code, HWND owner) {
  if (const char* text = ErrorCodeText(code)) fw::ShowStopMessage(owner, text);
}

}  // namespace qv
