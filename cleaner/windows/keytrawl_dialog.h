#pragma once
// The cleaner's one dialog: a search text, Find, Clear, Delete and the list
// of what they did.
#include <windows.h>

#include "dialog.h"
#include "registry_trawl.h"
#include "windows_registry.h"

class CKeytrawlDlg : public fw::Dialog, private keytrawl::LineSink {
 public:
  CKeytrawlDlg();

 protected:
  BOOL OnInitDialog() override;

 private:
  void OnBnClickedFind();
  void OnBnClickedClear();
  void OnBnClickedDelete();
  LRESULT OnPaint(WPARAM wParam, LPARAM lParam);
  LRESULT OnQueryDragIcon(WPARAM wParam, LPARAM lParam);
  void AddLine(const std::u16string& line) override;

  HWND m_listResults = nullptr;
  keytrawl::WindowsRegistry registry_;
  // Holds the found identifiers: they outlive every Clear.
  keytrawl::RegistryTrawl trawl_;
  HICON m_hIcon;
};
