/*
 * Runs the deliverable check on DLLs whose paths are set at build time, and compares its findings
 * with exact texts. An empty list means the module passes. Damaged images go to the parser
 * directly as byte vectors.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "pe_image.h"

namespace qvtest {
namespace {

std::vector<std::string> Findings(const char* path, const std::vector<std::string>& exports) {
  PeImage image;
  std::string error;
  // EXPECT rather than ASSERT, because ASSERT returns without a value and this function must
  // return one.
  EXPECT_TRUE(ReadPeFile(path, image, error)) << error;
  return CheckDeliverable(image, QV_TREE_MACHINE, exports);
}

bool Has(const std::vector<std::string>& findings, const std::string& text) {
  return std::find(findings.begin(), findings.end(), text) != findings.end();
}

TEST(DeliverableCheck, PassesAStaticModuleWithItsOnePlainExport) {
  EXPECT_TRUE(Findings(QV_GOOD_DLL, {"QV12Convert"}).empty());
}

TEST(DeliverableCheck, RefusesTheWrongMachineAndMissingOrExtraExports) {
  PeImage image;
  std::string error;
  ASSERT_TRUE(ReadPeFile(QV_GOOD_DLL, image, error)) << error;
  // Picks whichever machine this tree is not built for, so the test works in both builds.
  const std::string other = std::string(QV_TREE_MACHINE) == "x64" ? "x86" : "x64";
  EXPECT_TRUE(Has(CheckDeliverable(image, other, {"QV12Convert"}), "machine type is not " + other));
  // One wrong expectation yields two findings: the real export is unexpected and the expected one
  // is missing.
  const auto findings = CheckDeliverable(image, QV_TREE_MACHINE, {"DllCanUnloadNow"});
  EXPECT_TRUE(Has(findings, "unexpected export QV12Convert"));
  EXPECT_TRUE(Has(findings, "missing export DllCanUnloadNow"));
}

TEST(DeliverableCheck, RefusesAMinGWRuntimeImport) {
  EXPECT_TRUE(Has(Findings(QV_RUNTIME_IMPORT_DLL, {"RunOnThread"}), "imports non-system DLL libwinpthread-1.dll"));
}

#ifdef QV_DECORATED_DLL
TEST(DeliverableCheck, RefusesADecoratedExport) {
  const auto findings = Findings(QV_DECORATED_DLL, {"Decorated"});
  // The suffix is the stdcall decoration for 4 bytes of arguments; names must match in full.
  EXPECT_TRUE(Has(findings, "unexpected export Decorated@4"));
  EXPECT_TRUE(Has(findings, "missing export Decorated"));
}
#endif

TEST(DeliverableCheck, ADamagedFileIsAnErrorNotACrash) {
  PeImage image;
  std::string error;
  std::vector<uint8_t> bytes = {'M', 'Z'};
  // Two bytes end long before the header pointer at 0x3C.
  EXPECT_FALSE(ParsePeImage(bytes, image, error));
  bytes.assign(0x200, 0);
  bytes[0] = 'M';
  // The signature is in place this time, but the bytes after it are all zero.
  bytes[1] = 'Z';
  bytes[0x3C] = 0xF0;  // header pointer near the end of the file
  bytes[0xF0] = 'P';
  bytes[0xF1] = 'E';
  EXPECT_FALSE(ParsePeImage(bytes, image, error));
}

TEST(DeliverableCheck, SystemDllsAreKnownByNameInAnyCase) {
  EXPECT_TRUE(IsSystemDll("KERNEL32.dll"));
  EXPECT_TRUE(IsSystemDll("msvcrt.dll"));
  EXPECT_FALSE(IsSystemDll("libstdc++-6.dll"));
  EXPECT_FALSE(IsSystemDll("libgcc_s_seh-1.dll"));
}

}  // namespace
}  // namespace qvtest
