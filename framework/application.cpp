/*
 * Keeps a file-wide pointer to the application object built last. Start stores the module's
 * handle, path and name before it calls InitInstance, so an override can already read them.
 */
#include "application.h"

namespace fw {
namespace {

Application* current = nullptr;

std::string ModuleFileName(HINSTANCE module) {
  char path[MAX_PATH];
  const DWORD length = GetModuleFileNameA(module, path, MAX_PATH);
  // A full buffer means the path was cut: no path is better than a wrong one.
  if (length == 0 || length >= MAX_PATH) return std::string();
  return std::string(path, length);
}

std::string NameWithoutExtension(const std::string& path) {
  const size_t separator = path.find_last_of("\\/:");
  const std::string name = separator == std::string::npos ? path : path.substr(separator + 1);
  // Only the last dot cuts: "tool.v2.dll" gives "tool.v2". Without a dot find_last_of gives npos
  // and substr keeps the whole name.
  return name.substr(0, name.find_last_of('.'));
}

}  // namespace

Application::Application() { current = this; }

Application::~Application() {
  if (current == this) current = nullptr;
}

Application* Application::Current() { return current; }

bool Application::Start(HINSTANCE module) {
  module_ = module;
  modulePath_ = ModuleFileName(module);
  appName_ = NameWithoutExtension(modulePath_);
  return InitInstance();
}

bool Application::InitInstance() { return true; }

}  // namespace fw
