/*
 * Turns the two style names in the filter's state into rule slots, usage flags and start values,
 * and then into what a page shows. LoadStyle leads: it reads and parses the file and fills the
 * filter under the lock, then runs the page steps, reports an error, and last settles bypass and
 * the dirty marks. A header can be accepted although the read as a whole failed, so the page may
 * show a style's texts and still end up bypassed.
 */
#include "style_reader.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "error_message.h"
#include "midi_filter.h"
#include "module_values.h"
#include "style_file.h"
#include "style_page_steps.h"
#include "style_name_field.h"
#include "style_path.h"
#include "style_usage.h"

namespace qv {

namespace {

// Closes the file on every way out of the reader, also when the buffer's allocation throws.
// Copying is off because two owners would close one handle twice.
class FileHandle {
 public:
  explicit FileHandle(HANDLE handle) : handle_(handle) {}
  ~FileHandle() {
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
  }
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  HANDLE get() const { return handle_; }

 private:
  HANDLE handle_;
};

// The file's first kStyleFileReadLimit bytes at most; nothing when it cannot
// be opened. Others may go on reading it meanwhile.
std::optional<std::vector<uint8_t>> ReadStyleBytes(const std::string& path) {
  FileHandle file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
  if (file.get() == INVALID_HANDLE_VALUE) return std::nullopt;
  LARGE_INTEGER size{};
  // A size that cannot be told counts as 0, which gives an empty buffer for the parser and not an
  // open failure.
  if (!GetFileSizeEx(file.get(), &size)) size.QuadPart = 0;
  std::vector<uint8_t> bytes(size_t(std::min<LONGLONG>(size.QuadPart, LONGLONG(kStyleFileReadLimit))));
  size_t got = 0;
  // ReadFile may deliver less than asked, so the loop goes on from got; a failure or the end of
  // the file stops it, and the buffer is then cut to what arrived.
  while (got < bytes.size()) {
    DWORD read = 0;
    if (!ReadFile(file.get(), bytes.data() + got, DWORD(bytes.size() - got), &read, nullptr) || read == 0) break;
    got += read;
  }
  bytes.resize(got);
  return bytes;
}

// The file named by category and name in the module folder, parsed; a name
// that would lead outside the style folder names no file.
ParsedStyle ReadStyleFile(const std::string& category, const std::string& name) {
  ParsedStyle style;
  const std::optional<std::string> path =
      ModuleDirectory[0] ? BuildStylePath(ModuleDirectory, category, name) : std::nullopt;
  std::optional<std::vector<uint8_t>> bytes;
  if (path) bytes = ReadStyleBytes(*path);
  // An unset module folder, a refused name and a file that does not open all end here with the
  // same error.
  if (!bytes) {
    style.error = ErrorCantOpenFile;
    return style;
  }
  return ParseStyleFile(bytes->data(), bytes->size());
}

// ErrorNoMemory passes too: the header's values are taken and shown, while LoadStyle still reports
// the failure.
bool HeaderAccepted(const ParsedStyle& style) {
  return style.error == ErrorNone || style.error == ErrorNoMemory;
}

// Reads the style and fills the filter under stateLock: the slots always
// (emptied by a failed read), the usage flags and the style's start values
// once the header is accepted.
ParsedStyle ReadIntoFilter(CMFCMidiFilter& filter, const std::string& category, const std::string& name) {
  filter.LockState();
  ParsedStyle style;
  // Running out of memory is caught here so that the lock is released below and the slots are
  // still replaced.
  try {
    style = ReadStyleFile(category, name);
  } catch (const std::bad_alloc&) {
    style = ParsedStyle();
    style.error = ErrorNoMemory;
  }
  filter.ruleSlots = RuleSlotsAfterRead(style);
  if (HeaderAccepted(style)) {
    filter.styleInitialValues = style.header.initialValues;
    MarkFeaturesNotInStyle(style.header.usage, filter.notInStyle);
  }
  filter.UnlockState();
  return style;
}

// What the page shows of an accepted header, and what the filter's page-side
// values become with it.
void ShowStyleOnPage(CMFCMidiFilter& filter, StylePageSteps& page, const ParsedStyle& style, StyleRead why) {
  const bool applyToPage = why != StyleRead::AfterLoad;
  if (applyToPage) {
    // Bypass is read before it is cleared, as only a bypassed filter takes the style's defaults.
    // The reset comes before RefreshInitialRows, which shows the values it sets.
    if (filter.bypass) {
      filter.bypass = 0;
      page.ResetFromStyleDefaults(why == StyleRead::Refresh);
    }
    page.RefreshInitialRows();
  }
  const StyleHeader& header = style.header;
  page.ShowHeaderTexts(header);
  if (applyToPage) {
    for (int axis = 0; axis < int(header.description.regulatorAxes.size()); ++axis) {
      const std::optional<uint32_t>& row = header.description.regulatorAxes[size_t(axis)];
      // A style that names no row for an axis leaves the user's choice; a row already selected
      // needs no step.
      if (!row || *row == filter.state.regulatorAxes[axis]) continue;
      filter.state.regulatorAxes[axis] = *row;
      page.SelectAxisRow(axis, *row);
    }
  }
  page.ShowVariableLabel(header.description.variableLabel);
  page.ShowDescription(header.description.text);
  // Must come before the rows and the slider are shown, since they display the filter's amounts.
  SettleRowAmounts(filter.state.amounts, header.usage);
  for (int k = FeatureStartTime; k <= FeatureVariable; ++k) page.ShowRegulationRow(FeatureId(k), header.usage[k] != 0);
  page.RefreshVariableSlider();
  if (style.error == ErrorNone) page.BindRegulators();
}

// A failed read leaves the filter bypassed, even if ShowStyleOnPage had just cleared the flag, so
// the next accepted Pick or Refresh goes through the reset there. Only a successful read marks
// filter and page dirty.
void EndOnPage(CMFCMidiFilter& filter, StylePageSteps& page, bool read) {
  if (read) page.PlaceRegulatorKnobs();
  page.EnableFrameOk(read);
  if (!read) {
    filter.bypass = 1;
    return;
  }
  filter.bypass = 0;
  filter.dirty = 1;
  page.MarkPageDirty();
}

}  // namespace

StyleReadOutcome LoadStyle(CMFCMidiFilter& filter, StylePageSteps* page, StyleRead why) {
  const std::string category = StyleNameText(filter.state.styleCategory);
  const std::string name = StyleNameText(filter.state.styleName);
  if (category.empty() || name.empty()) return StyleReadOutcome::NoStyle;

  const ParsedStyle style = ReadIntoFilter(filter, category, name);
  if (page && HeaderAccepted(style)) ShowStyleOnPage(filter, *page, style, why);
  if (style.error != ErrorNone) {
    LastErrorCode = style.error;
    if (page)
      ShowErrorMessage(style.error, page->MessageOwner());
    else
      ShowErrorMessage(style.error);
  }
  // Comes after the message, so the OK button and bypass change only once the message call has
  // returned.
  if (page) EndOnPage(filter, *page, style.error == ErrorNone);
  return style.error == ErrorNone ? StyleReadOutcome::Read : StyleReadOutcome::Failed;
}

}  // namespace qv
