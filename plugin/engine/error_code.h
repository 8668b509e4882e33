#pragma once
// The plug-in's failures: one number naming one fixed message text.
#include <cstdint>

namespace qv {

enum ErrorCode : int32_t {
  ErrorNone = 0,
  ErrorNoMemory = 1,
  ErrorRulesNotFound = 2,
  ErrorIllegalSourceData = 3,
  ErrorCantCreateMainDialog = 4,
  ErrorCantCreateFile = 5,
  ErrorBadFileFormat = 6,
  ErrorCantOpenFile = 7,
  ErrorInteger2To64 = 8,
  ErrorClipboard = 9,
  ErrorSmpteNotSupported = 10,
  ErrorUnrecognizedSmfData = 11,
  ErrorIllegalResultData = 12,
  ErrorCantLoadRuleFile = 13,
  ErrorBadRuleFileFormat = 14,
  ErrorInteger0To200 = 15,
  ErrorInteger0To30 = 16,
  ErrorInteger0To127 = 17,
  ErrorInteger10To250 = 18,
  ErrorInternalMfx = 19,
};

// The message text of codes 1 to 19; nullptr for any other value.
const char* ErrorCodeText(int32_t code);

}  // namespace qv
