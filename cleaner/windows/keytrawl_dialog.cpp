#include "keytrawl_dialog.h"

#include "unicode_controls.h"
#include "keytrawl_ids.h"

CKeytrawlDlg::CKeytrawlDlg()
    : fw::Dialog(fw::Window::ThisModule(), IDD_KEYTRAWL_DIALOG, Texts::Unicode),
      trawl_(registry_, *this),
      m_hIcon(LoadIconW(fw::Window::ThisModule(), MAKEINTRESOURCEW(IDR_MAINFRAME))) {
  OnCommand(IDC_FIND, BN_CLICKED, &CKeytrawlDlg::OnBnClickedFind);
  OnCommand(IDC_CLEAR, BN_CLICKED, &CKeytrawlDlg::OnBnClickedClear);
  OnCommand(IDC_DELETE, BN_CLICKED, &CKeytrawlDlg::OnBnClickedDelete);
  OnMessage(WM_PAINT, &CKeytrawlDlg::OnPaint);
  OnMessage(WM_QUERYDRAGICON, &CKeytrawlDlg::OnQueryDragIcon);
}

BOOL CKeytrawlDlg::OnInitDialog() {
  m_listResults = Item(IDC_RESULTS);
  SetDlgItemTextW(hwnd(), IDC_SEARCH_TEXT, L"QVM20");
  SendMessageW(hwnd(), WM_SETICON, ICON_BIG, LPARAM(m_hIcon));
  SendMessageW(hwnd(), WM_SETICON, ICON_SMALL, LPARAM(m_hIcon));
  return TRUE;
}

void CKeytrawlDlg::OnBnClickedFind() {
  const std::wstring text = fw::WindowTextWide(Item(IDC_SEARCH_TEXT));
  trawl_.Find(std::u16string(text.begin(), text.end()));
}

void CKeytrawlDlg::OnBnClickedClear() { fw::ListBoxReset(m_listResults); }

void CKeytrawlDlg::OnBnClickedDelete() { trawl_.Delete(); }

void CKeytrawlDlg::AddLine(const std::u16string& line) {
  fw::ListBoxAdd(m_listResults, std::wstring(line.begin(), line.end()));
}

LRESULT CKeytrawlDlg::OnPaint(WPARAM wParam, LPARAM lParam) {
  if (!IsIconic(hwnd())) return Default(WM_PAINT, wParam, lParam);
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(hwnd(), &paint);
  SendMessageW(hwnd(), WM_ICONERASEBKGND, WPARAM(dc), 0);
  RECT client;
  GetClientRect(hwnd(), &client);
  const int x = (client.right - GetSystemMetrics(SM_CXICON) + 1) / 2;
  const int y = (client.bottom - GetSystemMetrics(SM_CYICON) + 1) / 2;
  DrawIcon(dc, x, y, m_hIcon);
  EndPaint(hwnd(), &paint);
  return 0;
}

LRESULT CKeytrawlDlg::OnQueryDragIcon(WPARAM, LPARAM) { return LRESULT(m_hIcon); }
