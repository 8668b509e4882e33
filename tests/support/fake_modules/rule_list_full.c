/* A rule module that meets a full list on its first append: it frees the
   block it has locked, clears the handle and fails, as every 64-bit rule
   does then. */
#include <windows.h>

int WINAPI QV12Convert(HWND parentWindow, const void* params, HGLOBAL* events, int* capacity, int* used,
                       const void* masterAmounts, const void* slotAmounts, unsigned short meter,
                       unsigned short reserved, unsigned short ticksPerQuarter, unsigned char expressionController) {
  if (*events && GlobalLock(*events)) GlobalFree(*events);
  *events = NULL;
  return 0;
}
