#include "squeeze_deleted.h"

namespace qv {

void SqueezeDeleted(EventRecord* list, int32_t& used) {
  const int32_t count = used > 0 ? used / 8 : 0;
  int32_t write = 0;
  for (int32_t read = 0; read < count; ++read) {
    const EventRecord record = list[read];
    if (record.isDeleted()) {
      used -= 8;
      continue;
    }
    list[write++] = record;
  }
}

}  // namespace qv
