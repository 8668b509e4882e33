/* A rule module that fails every call, leaving the list alone. */
#include <windows.h>

int WINAPI QV12Convert(HWND parentWindow, const void* params, HGLOBAL* events, int* capacity, int* used,
                       const void* masterAmounts, const void* slotAmounts, unsigned short meter,
                       unsigned short reserved, unsigned short ticksPerQuarter, unsigned char expressionController) {
  return 0;
}
