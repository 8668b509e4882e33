/*
 * Two objects and a lock come and go; the module counts as in use until the last of them is gone.
 */
#include <gtest/gtest.h>

#include "module_objects.h"

namespace qv {
namespace {

TEST(ModuleObjects, ObjectsAndLocksEachKeepTheModuleInUse) {
  EXPECT_FALSE(ModuleInUse());
  AddModuleObject();
  AddModuleObject();
  RemoveModuleObject();
  EXPECT_TRUE(ModuleInUse());
  AddModuleLock();
  RemoveModuleObject();
  EXPECT_TRUE(ModuleInUse());
  RemoveModuleLock();
  EXPECT_FALSE(ModuleInUse());
}

}  // namespace
}  // namespace qv
