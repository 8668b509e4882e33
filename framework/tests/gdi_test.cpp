/*
 * Checks the GDI wrappers by asking GDI itself which object is selected and whether a handle is
 * still alive.
 */
#include <gtest/gtest.h>

#include "device_context.h"
#include "gdi_object.h"

namespace fw {
namespace {

TEST(Gdi, AGuardPutsThePreviousObjectBackAndOwnersDeleteTheirs) {
  ClientDC screen(nullptr);
  MemoryDC memory(screen.get());
  ASSERT_NE(memory.get(), nullptr);
  Bitmap bitmap(CreateCompatibleBitmap(screen.get(), 4, 4));
  ASSERT_TRUE(bitmap);
  // A new memory DC already holds a default bitmap, which the guard must put back.
  const HGDIOBJ before = GetCurrentObject(memory.get(), OBJ_BITMAP);
  {
    SelectGuard select(memory.get(), bitmap.get());
    EXPECT_EQ(GetCurrentObject(memory.get(), OBJ_BITMAP), bitmap.get());
  }
  EXPECT_EQ(GetCurrentObject(memory.get(), OBJ_BITMAP), before);

  HPEN handle = CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
  {
    Pen pen(handle);
    Pen moved = std::move(pen);
    EXPECT_FALSE(pen);
    EXPECT_EQ(moved.get(), handle);
    EXPECT_EQ(GetObjectType(handle), DWORD(OBJ_PEN));
  }
  // GetObjectType gives 0 for a handle that is no longer valid, so the moved-to owner has deleted
  // the pen.
  EXPECT_EQ(GetObjectType(handle), 0u);
}

}  // namespace
}  // namespace fw
