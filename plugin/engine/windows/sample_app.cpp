/*
 * Start-up order matters: ModuleDirectory must be set before the help file path is built from it.
 */
#include "sample_app.h"

#include "module_paths.h"

namespace qv {

bool CMFCSampleApp::InitInstance() {
  if (!fw::Application::InitInstance()) return false;
  const std::string folder = ModuleFolderOf(modulePath());
  SetModuleDirectory(folder);
  setHelpFilePath(HelpFilePathIn(ModuleDirectory));
  return true;
}

}  // namespace qv
