#pragma once
// The style reader: the style the filter names, read into its rule slots, its
// usage flags and the style's own start values, and shown on a page whose
// window is open.
namespace qv {

class CMFCMidiFilter;
class StylePageSteps;

enum class StyleReadOutcome {
  NoStyle,  // a style name is empty: nothing was read, nothing changed
  Read,
  Failed,  // recorded in LastErrorCode and shown; the rule slots are empty
};

// Why the style is read, which decides what the filter takes of it on the
// page's side when a page shows it.
enum class StyleRead {
  // The filter's data only; a page only shows the style.
  AfterLoad,
  // The user picked the style: a bypassed filter is un-bypassed and takes the
  // style's start values, amounts and mute switches, and the description
  // places the regulator axes.
  Pick,
  // The page shows the filter's style anew: as a pick, but a bypassed filter
  // keeps its amounts and mute switches.
  Refresh,
};

// page: the page whose window shows the style, or nullptr when there is no
// window (after a Load), which changes only the filter's data and leaves
// bypass and dirty alone.
// stateLock is held only while the file is read and the slots are filled;
// the page steps and the error message come after it is released.
StyleReadOutcome LoadStyle(CMFCMidiFilter& filter, StylePageSteps* page, StyleRead why);

}  // namespace qv
