#pragma once
// The module's application object: one per module, built with the module's
// globals, started from the module's entry point when the module is loaded.
#include <windows.h>

#include <string>

namespace fw {

class Application {
 public:
  Application();
  virtual ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // The module's one application, or none before it is built.
  static Application* Current();

  // Called once from the module's entry point when the module is loaded.
  bool Start(HINSTANCE module);

  // A derived application's start-up runs the framework's own first.
  virtual bool InitInstance();

  HINSTANCE moduleInstance() const { return module_; }
  // Full path of the module file; empty when it cannot be had in MAX_PATH characters.
  const std::string& modulePath() const { return modulePath_; }
  // The module file's name without its extension: the caption of its message boxes.
  const std::string& appName() const { return appName_; }

  const std::string& helpFilePath() const { return helpFilePath_; }
  void setHelpFilePath(const std::string& path) { helpFilePath_ = path; }

 private:
  HINSTANCE module_ = nullptr;
  std::string modulePath_;
  std::string appName_;
  std::string helpFilePath_;
};

}  // namespace fw
