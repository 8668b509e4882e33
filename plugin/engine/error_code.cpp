/*
 * Looks up message texts in a table indexed by the code less one, so the table's order must follow
 * the ErrorCode values.
 */
#include "error_code.h"

namespace qv {

const char* ErrorCodeText(int32_t code) {
  static const char* const texts[] = {
      "No memory",
      "Rules Kxxx.DLL not found",
      "Illegal source data",
      "Can't create main dialog",
      "Can't create file",
      "Bad file format",
      "Can't open file",
      "Integer 2..64",
      "Clipboard error",
      "SMPTE time format not supported",
      "Unrecognized data in SMF",
      "Illegal result data",
      "Can't load rule file",
      "Bad rule file format",
      "Integer 0..200",
      "Integer 0..30",
      "Integer 0..127",
      "Integer 10..250",
      "Internal MFX error",
  };
  // Code 19 reads the last entry, texts[18]; a text added to the table also needs this upper bound
  // raised.
  return code >= 1 && code <= 19 ? texts[code - 1] : nullptr;
}

}  // namespace qv
