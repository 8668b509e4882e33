/* A rule module that records each call's arguments and the list it was given
   in a file beside itself, and reports success. The filter loads and unloads
   it around every call, so it keeps nothing in memory. Reports failure when
   it cannot record, so that a test never mistakes a lost call for none. */
#include <windows.h>
#include <string.h>

#include "rule_call_record.h"

int WINAPI QV12Convert(HWND parentWindow, const void* params, HGLOBAL* events, int* capacity, int* used,
                       const void* masterAmounts, const void* slotAmounts, unsigned short meter,
                       unsigned short reserved, unsigned short ticksPerQuarter, unsigned char expressionController);

/* The log's path and the module's own file name, from its own handle. */
static int OwnPaths(char* logPath, char* moduleName) {
  HMODULE self = NULL;
  char path[MAX_PATH];
  if (!GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                          (LPCSTR)(void*)QV12Convert, &self))
    return 0;
  DWORD length = GetModuleFileNameA(self, path, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return 0;
  char* name = strrchr(path, '\\');
  name = name ? name + 1 : path;
  size_t nameLength = strlen(name);
  if (nameLength > RULE_CALL_MODULE_NAME - 1) nameLength = RULE_CALL_MODULE_NAME - 1;
  memset(moduleName, 0, RULE_CALL_MODULE_NAME);
  memcpy(moduleName, name, nameLength);
  size_t folder = (size_t)(name - path);
  if (folder + sizeof RULE_CALL_LOG_NAME > MAX_PATH) return 0;
  memcpy(logPath, path, folder);
  memcpy(logPath + folder, RULE_CALL_LOG_NAME, sizeof RULE_CALL_LOG_NAME);
  return 1;
}

static int AppendToFile(const char* path, const void* bytes, DWORD size) {
  HANDLE file = CreateFileA(path, GENERIC_WRITE, 0, NULL, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
  if (file == INVALID_HANDLE_VALUE) return 0;
  DWORD written = 0;
  int ok = SetFilePointer(file, 0, NULL, FILE_END) != INVALID_SET_FILE_POINTER &&
           WriteFile(file, bytes, size, &written, NULL) && written == size;
  CloseHandle(file);
  return ok;
}

int WINAPI QV12Convert(HWND parentWindow, const void* params, HGLOBAL* events, int* capacity, int* used,
                       const void* masterAmounts, const void* slotAmounts, unsigned short meter,
                       unsigned short reserved, unsigned short ticksPerQuarter, unsigned char expressionController) {
  char logPath[MAX_PATH];
  RuleCallHead head;
  memset(&head, 0, sizeof head);
  if (!OwnPaths(logPath, head.module)) return 0;
  head.parentWindow = (uint64_t)(UINT_PTR)parentWindow;
  head.hasParams = params != NULL;
  if (params) memcpy(head.paramsHead, params, RULE_CALL_PARAMS_HEAD);
  head.eventsHandle = events ? (uint64_t)(UINT_PTR)*events : 0;
  head.capacity = capacity ? *capacity : 0;
  head.used = used ? *used : 0;
  if (masterAmounts) memcpy(head.masterAmounts, masterAmounts, sizeof head.masterAmounts);
  if (slotAmounts) memcpy(head.slotAmounts, slotAmounts, sizeof head.slotAmounts);
  head.meter = meter;
  head.reserved = reserved;
  head.ticksPerQuarter = ticksPerQuarter;
  head.expressionController = expressionController;

  /* The list's records, never beyond the block. */
  const unsigned char* list = NULL;
  if (events && *events && head.used > 0) {
    list = (const unsigned char*)GlobalLock(*events);
    SIZE_T block = list ? GlobalSize(*events) : 0;
    SIZE_T bytes = (SIZE_T)head.used < block ? (SIZE_T)head.used : block;
    head.recordCount = (uint32_t)(bytes / 8);
  }
  head.size = (uint32_t)(sizeof head + head.recordCount * 8);
  unsigned char* entry = (unsigned char*)HeapAlloc(GetProcessHeap(), 0, head.size);
  int ok = entry != NULL;
  if (ok) {
    memcpy(entry, &head, sizeof head);
    if (head.recordCount) memcpy(entry + sizeof head, list, head.recordCount * 8);
    ok = AppendToFile(logPath, entry, head.size);
    HeapFree(GetProcessHeap(), 0, entry);
  }
  if (list) GlobalUnlock(*events);
  return ok;
}
