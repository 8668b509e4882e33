/*
 * Shows the current failure's text; ErrorNone has none, so no box appears.
 */
#include "error_message.h"

#include "error_code.h"
#include "message_box.h"
#include "module_values.h"

namespace qv {

void ShowErrorMessage() {
  if (const char* text = ErrorCodeText(LastErrorCode)) fw::ShowStopMessage(text);
}

}  // namespace qv
