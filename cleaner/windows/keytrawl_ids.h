#pragma once
// Resource and control identifiers of the cleaner's dialog.
#define IDR_MAINFRAME 128
#define IDD_KEYTRAWL_DIALOG 102
#define IDC_RESULTS 1000
#define IDC_SEARCH_TEXT 1001
#define IDC_FIND 1002
#define IDC_CLEAR 1003
#define IDC_DELETE 1004
