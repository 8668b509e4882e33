#pragma once
// The options dialog: which controller is expression, the phrase-marker
// controller and the thinning of four kinds of controller data. It edits
// the module options only once every field is valid.
#include <windows.h>

#include <cstdint>

#include "dialog.h"
#include "error_code.h"
#include "module_options_store.h"

namespace qv {

class COptions : public fw::Dialog {
 public:
  // Template 130 of module, the plug-in's own (found by handle, whatever
  // the file is called).
  explicit COptions(HINSTANCE module);

  uint8_t expressionChoice = 11;
  uint32_t markerMode = 0;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  void OnHelp();

  // Row 1 to 4: expression, wheel, modulation, pan; its edit and up-down
  // follow its check box.
  void EnableRow(int row);
  // Shows why the field is refused, with the field ready for a new entry.
  void Refuse(int editId, ErrorCode errorCode);
};

// The page's "Options..." button: the dialog owned by owner; OK writes the
// options to the registry.
void OnOptions(HWND owner, HINSTANCE module, SettingsKeyOpener openSettings = OpenSettingsKey);

}  // namespace qv
