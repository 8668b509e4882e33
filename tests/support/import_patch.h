#pragma once
// Points one imported function of a loaded module at a replacement while the
// patch lives, by rewriting the module's import address table entry: how a
// test makes a system call inside a real binary fail without any seam in
// the binary itself.
#include <windows.h>

namespace qvtest {

class ImportPatch {
 public:
  // importedDll is matched without regard to case ("KERNEL32.dll").
  ImportPatch(HMODULE module, const char* importedDll, const char* function, const void* replacement);
  ~ImportPatch();
  ImportPatch(const ImportPatch&) = delete;
  ImportPatch& operator=(const ImportPatch&) = delete;

  // False when the module does not import the function by name.
  bool applied() const { return slot_ != nullptr; }

 private:
  void** slot_ = nullptr;
  void* original_ = nullptr;
};

}  // namespace qvtest
