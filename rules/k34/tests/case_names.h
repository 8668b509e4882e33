#pragma once
// Test names for tables of cases: a case's `what`, letters and digits only.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace qvtest {

struct CaseName {
  template <typename Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
    std::string name;
    for (const char* c = info.param.what; *c; ++c)
      if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
    return name;
  }
};

}  // namespace qvtest
