#pragma once
// A visible top-level window of the default class: the frame a child page sits in.
#include "window.h"

namespace fw {

struct TestHostWindow : Window {
  TestHostWindow() { Create(0, WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{40, 40, 440, 340}, nullptr, 0); }
};

}  // namespace fw
