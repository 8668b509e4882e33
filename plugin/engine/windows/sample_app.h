#pragma once
// The plug-in's application object: at start-up it records the plug-in's
// folder, from which every file of the plug-in is named, and its help file.
#include "application.h"

namespace qv {

class CMFCSampleApp : public fw::Application {
 public:
  bool InitInstance() override;
};

}  // namespace qv
