#include "html_help.h"

namespace fw {
namespace {

constexpr UINT kDisplayTopic = 0;  // HH_DISPLAY_TOPIC
using HtmlHelpFunction = HWND(WINAPI*)(HWND, LPCSTR, UINT, DWORD_PTR);

}  // namespace

bool ShowHtmlHelp(HWND owner, const std::string& helpFile) {
  // Kept loaded once used: its viewer window lives on after this call.
  static HMODULE viewer = LoadLibraryA("hhctrl.ocx");
  if (!viewer) return false;
  auto show = reinterpret_cast<HtmlHelpFunction>(reinterpret_cast<void*>(GetProcAddress(viewer, "HtmlHelpA")));
  return show && show(owner, helpFile.c_str(), kDisplayTopic, 0) != nullptr;
}

}  // namespace fw
