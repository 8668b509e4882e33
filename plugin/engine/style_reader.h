#pragma once
// The style reader as the filter calls it after a Load with no page window open.
namespace qv {

class CMFCMidiFilter;

enum class StyleReadOutcome {
  NoStyle,  // no style was read; nothing changed
  Read,
  Failed,  // recorded in LastErrorCode and shown
};

// Reads the style named by the filter's state into its rule slots, notInStyle
// and styleInitialValues. There is no window to show it in: bypass and dirty
// stay as they are.
StyleReadOutcome ReadStyleWithoutPage(CMFCMidiFilter& filter);

}  // namespace qv
