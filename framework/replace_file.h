#pragma once
// Writes a file whole or not at all: the bytes go to a temporary file in the
// same folder, which then takes the old file's place. On any failure the
// old file stays as it was and no temporary file is left.
#include <windows.h>

#include <cstddef>

namespace fw {

bool ReplaceFile(const char* path, const void* bytes, size_t size);

}  // namespace fw
