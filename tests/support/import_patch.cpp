/*
 * Finds the pointer through which a module calls an imported function, swaps it for a replacement
 * and puts the old pointer back on destruction. The constructor searches once and both writes use
 * the slot it found, so the module must stay loaded while the patch lives.
 */
#include "import_patch.h"

#include <cstdint>
#include <cstring>

namespace qvtest {
namespace {

template <typename T>
T* AtRva(HMODULE module, DWORD rva) {
  return reinterpret_cast<T*>(reinterpret_cast<uint8_t*>(module) + rva);
}

void** FindImportSlot(HMODULE module, const char* importedDll, const char* function) {
  if (!module) return nullptr;
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(module);
  const auto* nt = AtRva<const IMAGE_NT_HEADERS>(module, DWORD(dos->e_lfanew));
  const IMAGE_DATA_DIRECTORY& imports = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  if (imports.VirtualAddress == 0) return nullptr;
  // A descriptor with a zero Name ends the table. The search goes on after a matching DLL that
  // lacks the function, as a DLL may have several descriptors.
  for (auto* entry = AtRva<const IMAGE_IMPORT_DESCRIPTOR>(module, imports.VirtualAddress); entry->Name; ++entry) {
    if (_stricmp(AtRva<const char>(module, entry->Name), importedDll) != 0) continue;
    // The names stand in the lookup table, the addresses in the table the
    // loader filled in, entry for entry.
    auto* names = AtRva<const IMAGE_THUNK_DATA>(
        module, entry->OriginalFirstThunk ? entry->OriginalFirstThunk : entry->FirstThunk);
    auto* slots = AtRva<IMAGE_THUNK_DATA>(module, entry->FirstThunk);
    for (; names->u1.AddressOfData; ++names, ++slots) {
      // An import by ordinal has no name to compare, but still takes a slot, so both pointers
      // advance.
      if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) continue;
      const auto* byName = AtRva<const IMAGE_IMPORT_BY_NAME>(module, DWORD(names->u1.AddressOfData));
      if (std::strcmp(reinterpret_cast<const char*>(byName->Name), function) == 0)
        return reinterpret_cast<void**>(&slots->u1.Function);
    }
  }
  return nullptr;
}

void WriteSlot(void** slot, void* value) {
  DWORD protection = 0;
  // The table may lie in read-only pages: open them for the write, then restore the former
  // protection.
  VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &protection);
  *slot = value;
  VirtualProtect(slot, sizeof *slot, protection, &protection);
}

}  // namespace

ImportPatch::ImportPatch(HMODULE module, const char* importedDll, const char* function, const void* replacement)
    : slot_(FindImportSlot(module, importedDll, function)) {
  if (!slot_) return;
  original_ = *slot_;
  WriteSlot(slot_, const_cast<void*>(replacement));
}

ImportPatch::~ImportPatch() {
  if (slot_) WriteSlot(slot_, original_);
}

}  // namespace qvtest
