#include "style_reader.h"

namespace qv {

// Style files are not read by this build: a loaded state keeps the rule
// slots as they are.
StyleReadOutcome ReadStyleWithoutPage(CMFCMidiFilter&) { return StyleReadOutcome::NoStyle; }

}  // namespace qv
