/* A rule module that reports success but hands back a broken list, broken
   in the way the first byte of its parameters names:
   0 nothing broken, 1 a used size that is no whole number of records,
   2 a used size beyond the capacity, 3 the end record overwritten by a note,
   4 the list freed and the handle cleared, 5 a capacity beyond the block. */
#include <windows.h>

int WINAPI QV12Convert(HWND parentWindow, const void* params, HGLOBAL* events, int* capacity, int* used,
                       const void* masterAmounts, const void* slotAmounts, unsigned short meter,
                       unsigned short reserved, unsigned short ticksPerQuarter, unsigned char expressionController) {
  unsigned char* base;
  switch (((const unsigned char*)params)[0]) {
    case 1:
      *used += 4;
      break;
    case 2:
      *used = *capacity + 8;
      break;
    case 3:
      base = (unsigned char*)GlobalLock(*events);
      if (!base) return 0;
      base[*used - 8 + 3] = 0x40;
      base[*used - 8 + 4] = 100;
      GlobalUnlock(*events);
      break;
    case 4:
      GlobalFree(*events);
      *events = NULL;
      break;
    case 5:
      *capacity *= 2;
      break;
  }
  return 1;
}
