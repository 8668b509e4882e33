/* One call of the recording fake rule module, as it appends it to the file
   RULE_CALL_LOG_NAME beside itself: this head, then recordCount event
   records of 8 bytes each, copied from the list as it stood on entry.
   Packed and little-endian; the same from 32- and 64-bit builds. */
#pragma once
#include <stdint.h>

#define RULE_CALL_LOG_NAME "rule_calls.bin"
#define RULE_CALL_PARAMS_HEAD 64
#define RULE_CALL_MODULE_NAME 32

#pragma pack(push, 1)
typedef struct RuleCallHead {
  uint32_t size;                       /* bytes of this entry, head and records */
  char module[RULE_CALL_MODULE_NAME];  /* the module's own file name, NUL-padded */
  uint64_t parentWindow;
  uint8_t hasParams;
  uint8_t paramsHead[RULE_CALL_PARAMS_HEAD]; /* the first bytes of params */
  uint64_t eventsHandle;               /* *events on entry */
  int32_t capacity;                    /* *capacity */
  int32_t used;                        /* *used */
  uint8_t masterAmounts[36];
  uint8_t slotAmounts[36];
  uint16_t meter;
  uint16_t reserved;
  uint16_t ticksPerQuarter;
  uint8_t expressionController;
  uint32_t recordCount;
} RuleCallHead;
#pragma pack(pop)

#ifdef __cplusplus
static_assert(sizeof(RuleCallHead) == 208, "RuleCallHead is packed");
#else
_Static_assert(sizeof(RuleCallHead) == 208, "RuleCallHead is packed");
#endif
