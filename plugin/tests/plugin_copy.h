#pragma once
// A copy of the plug-in in a fresh folder of its own, loaded into the test:
// the module folder then holds exactly the rule modules a test puts there.
#include <string>

#include "plugin_module.h"
#include "scratch_folder.h"
#include "wine_paths.h"

namespace qv {

struct PluginCopy {
  // ruleModule: a file name such as "K0.DLL" under which the fake rule
  // module is copied beside the plug-in first; empty for none.
  explicit PluginCopy(const std::string& ruleModule = "", const std::string& subPath = "")
      : folder(subPath), module(Prepare(folder, ruleModule)) {}

  qvtest::ScratchFolder folder;
  qvtest::PluginModule module;

 private:
  static std::string Prepare(const qvtest::ScratchFolder& folder, const std::string& ruleModule) {
    if (!ruleModule.empty()) folder.CopyIn(QV_FAKE_RULE_DLL, ruleModule);
    return folder.CopyIn(QV_PLUGIN_DLL, "QVM20x64.dll");
  }
};

}  // namespace qv
