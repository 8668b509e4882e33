#include "keytrawl_app.h"

#include <commctrl.h>

#include "keytrawl_dialog.h"

CKeytrawlApp theApp;

bool CKeytrawlApp::InitInstance() {
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES};
  InitCommonControlsEx(&controls);
  fw::Application::InitInstance();
  CKeytrawlDlg dialog;
  dialog.DoModal(nullptr);
  // The program ends with its dialog.
  return false;
}
