#pragma once
// The cleaner's application: it runs its dialog and ends with it.
#include "application.h"

class CKeytrawlApp : public fw::Application {
 public:
  bool InitInstance() override;
};

extern CKeytrawlApp theApp;
