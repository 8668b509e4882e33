#pragma once
// The controls of the dialog "K30", shared by its resource script and code.
#define IDC_MASK_FRAME 1008    // hidden: marks the drawing area
#define IDC_MASK_KEY 1017      // the key under the mouse
#define IDC_MASK_PERCENT 1018  // the share under the mouse
#define IDC_MASK_SAVE 1020
