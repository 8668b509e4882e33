#pragma once
// Shows the text of LastErrorCode (1 to 19) in a message box with the stop icon.
namespace qv {

void ShowErrorMessage();

}  // namespace qv
