#pragma once
// Lets a window see its own and its children's messages before they are
// dispatched, when the message loop is not ours (a host's frame): a
// per-thread WH_GETMESSAGE hook, installed by the first window of the
// thread that asks and removed with the last. A message is offered to the
// nearest asking ancestor's PreTranslateMessage, then to IsDialogMessage
// for that window; a consumed message reaches the loop as WM_NULL.
#include <windows.h>

namespace fw {

class Window;

void StartPreTranslate(Window* window);
void StopPreTranslate(Window* window);

}  // namespace fw
