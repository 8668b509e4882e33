#pragma once
// The controls of the dialog "K18", shared by its resource script and code.
#define IDC_ANALYZER_VALUE 1000     // the value of the bin under the mouse
#define IDC_ANALYZER_PERCENT 1001   // its share
#define IDC_ANALYZER_POSITION 1002  // the caption of the value
#define IDC_ANALYZER_NOTES 1005     // the first of the thirteen histograms
#define IDC_ANALYZER_PRIORITY 1017  // the last of them
#define IDC_ANALYZER_BY_ENROLLMENT 1018
#define IDC_ANALYZER_BY_TIME 1019
#define IDC_ANALYZER_FRAME 1023  // hidden: marks the drawing area
