#pragma once
// Finds a variable inside a loaded module by its linker symbol, through the
// symbol table the linker leaves in the module file: how a test watches a
// module-wide value of a real binary that exports nothing but its entry
// points. Offsets taken from the file are bounds-checked.
#include <windows.h>

#include <string>

namespace qvtest {

// The variable's address in the loaded module, or nullptr when the file has
// no symbol table or no such symbol. symbolName is the mangled name, e.g.
// "_ZN2qv13LastErrorCodeE".
void* FindModuleVariable(HMODULE module, const std::string& symbolName);

template <typename T>
T* FindModuleVariableAs(HMODULE module, const std::string& symbolName) {
  return static_cast<T*>(FindModuleVariable(module, symbolName));
}

}  // namespace qvtest
