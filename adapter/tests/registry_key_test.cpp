/*
 * Exercises the registry wrapper on a key that is deleted before and after each test: numbers kept
 * as text, texts that do or do not fit, and the listing of subkeys. Values are written through the
 * wrapper, or raw where a type or a missing terminator matters. Outputs start with known contents
 * so that a failed read shows what it leaves behind.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "registry_key.h"

namespace pontavo {
namespace {

// The test's own key in the current user's registry, removed before and after.
const char kKey[] = "Software\\Tessaro tests\\RegistryKey";

class RegistryKeyTest : public ::testing::Test {
 protected:
  void SetUp() override { RegDeleteTreeA(HKEY_CURRENT_USER, kKey); }
  void TearDown() override { RegDeleteTreeA(HKEY_CURRENT_USER, kKey); }

  // Stores the bytes exactly as given, which allows other types and texts without a terminator.
  // The key is created if it is missing.
  void SetRaw(const char* name, DWORD type, const void* bytes, DWORD size) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, kKey, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueExA(key, name, 0, type, static_cast<const BYTE*>(bytes), size), ERROR_SUCCESS);
    RegCloseKey(key);
  }

  RegistryKey registry{HKEY_CURRENT_USER};
};

TEST_F(RegistryKeyTest, ReadIntTakesTheLeadingNumberOfATextOnly) {
  const DWORD word = 42;
  SetRaw("word", REG_DWORD, &word, sizeof word);
  const struct {
    const char* text;
    bool reads;
    int32_t value;
  } rows[] = {{"42abc", true, 42}, {"abc", false, 0}, {" -7", true, -7}, {"", false, 0}};
  for (const auto& row : rows) {
    ASSERT_TRUE(registry.WriteString(kKey, "text", row.text));
    // This value must survive a failed read: "abc" leaves 1234 in place, while "42abc" replaces it
    // with 42.
    int32_t value = 1234;
    EXPECT_EQ(registry.ReadInt(kKey, "text", &value), row.reads) << row.text;
    EXPECT_EQ(value, row.reads ? row.value : 1234) << row.text;
  }
  int32_t value = 1234;
  // The stored number is a DWORD, not text, so it is refused although it holds 42.
  EXPECT_FALSE(registry.ReadInt(kKey, "word", &value));
  EXPECT_FALSE(registry.ReadInt(kKey, "absent", &value));
  EXPECT_FALSE(registry.ReadInt("Software\\Tessaro tests\\no such key", "text", &value));
  EXPECT_EQ(value, 1234);
}

TEST_F(RegistryKeyTest, WriteIntCreatesTheKeyAndReadsBack) {
  // The key does not exist yet, because the setup removed it. The number is stored as text, which
  // the read into a character buffer confirms.
  ASSERT_TRUE(registry.WriteInt(kKey, "{00000109-0000-0000-C000-000000000046}", -1));
  int32_t value = 0;
  ASSERT_TRUE(registry.ReadInt(kKey, "{00000109-0000-0000-C000-000000000046}", &value));
  EXPECT_EQ(value, -1);
  char text[8];
  ASSERT_TRUE(registry.ReadString(kKey, "{00000109-0000-0000-C000-000000000046}", text, sizeof text));
  EXPECT_STREQ(text, "-1");
}

TEST_F(RegistryKeyTest, AnUnterminatedTextFillingTheBufferIsNeverReadPast) {
  // The text begins with "5x9", so a parser working on a cut-off copy would report 5. ReadInt must
  // fail instead.
  std::string hundred(100, '9');
  hundred[0] = '5';
  hundred[1] = 'x';
  SetRaw("long", REG_SZ, hundred.data(), 100);  // no terminator
  char buffer[100];
  std::memset(buffer, 'z', sizeof buffer);
  // Here the platform refuses a buffer with no room for the terminator it
  // adds; either way the text left behind is terminated.
  EXPECT_FALSE(registry.ReadString(kKey, "long", buffer, sizeof buffer));
  EXPECT_STREQ(buffer, "");
  int32_t value = 0;
  EXPECT_FALSE(registry.ReadInt(kKey, "long", &value));
  // One byte more than the text gives room for the terminator: 100 characters fit in 101 bytes.
  char wider[101];
  std::memset(wider, 'z', sizeof wider);
  ASSERT_TRUE(registry.ReadString(kKey, "long", wider, sizeof wider));
  EXPECT_EQ(std::string(wider), hundred);
  char small[4] = "abc";
  EXPECT_FALSE(registry.ReadString(kKey, "long", small, sizeof small));  // does not fit
  EXPECT_STREQ(small, "");
  // With no room at all nothing can be terminated, so the call just fails.
  EXPECT_FALSE(registry.ReadString(kKey, "long", small, 0));
}

TEST_F(RegistryKeyTest, SubKeysCountAndEnumerateWithinTheirRoom) {
  EXPECT_EQ(registry.CountSubKeys(kKey), 0);  // missing
  // A buffer of 40 holds 39 characters and the terminator. The longer name needs 41, which the
  // wider buffer below provides.
  const std::string fits(39, 'a'), tooLong(40, 'b');
  for (const std::string& name : {fits, tooLong}) ASSERT_TRUE(registry.WriteString((std::string(kKey) + "\\" + name).c_str(), nullptr, "x"));
  EXPECT_EQ(registry.CountSubKeys(kKey), 2);
  char name[40];
  ASSERT_TRUE(registry.EnumSubKey(kKey, 0, name, sizeof name));
  EXPECT_EQ(std::string(name), fits);
  EXPECT_FALSE(registry.EnumSubKey(kKey, 1, name, sizeof name));
  // Index 2 is past the end and gives the same false as a name that does not fit, so a caller
  // cannot tell the two apart by the result.
  EXPECT_FALSE(registry.EnumSubKey(kKey, 2, name, sizeof name));
  char wider[41];
  ASSERT_TRUE(registry.EnumSubKey(kKey, 1, wider, sizeof wider));
  EXPECT_EQ(std::string(wider), tooLong);
  char text[4];
  ASSERT_TRUE(registry.ReadString((std::string(kKey) + "\\" + fits).c_str(), nullptr, text, sizeof text));
  EXPECT_STREQ(text, "x");  // the default value
}

}  // namespace
}  // namespace pontavo
