/*
 * Checks the text helpers on tables of cases, then runs RegistryTrawl against a registry in memory
 * and compares the lines it reports and the keys that remain. Find looks through values below
 * CLSID in the classes hive and remembers the identifiers of matching paths; Delete then removes
 * keys in both hives whose paths contain a remembered identifier. Most deletion tests therefore
 * call Find first and clear the collected lines, so that only Delete's own output is compared.
 */
#include "registry_trawl.h"

#include <gtest/gtest.h>

#include "class_id_text.h"
#include "memory_registry.h"
#include "value_text.h"

namespace keytrawl {
namespace {

const std::u16string kFilter = u"58E4BA27-5FA7-44D5-9445-1994848D128A";
const std::u16string kPage = u"FBC543A8-F010-4B79-BC65-AE2E1D46C176";
const std::u16string kOther = u"0C0FFEE0-1111-2222-3333-444455556666";
const std::u16string kModule = u"C:\\Program Files\\Tessaro\\QVM20x64.dll";
const std::u16string kSeparator(54, u'_');
const std::u16string kAnalyse = std::u16string(50, u'^') + u" ANALIZE";

std::u16string Braced(const std::u16string& id) { return u"{" + id + u"}"; }

struct Lines : LineSink {
  void AddLine(const std::u16string& line) override { all.push_back(line); }
  std::vector<std::u16string> all;
};

// Each Find closes with these three lines, even when nothing matched; Delete does not add them.
std::vector<std::u16string> WithEnd(std::vector<std::u16string> lines) {
  lines.insert(lines.end(), {u" ", kAnalyse, u" "});
  return lines;
}

// The text ends at the first closing brace and starts after the opening one, or at the path's
// start if there is none, as in the second case. Without a closing brace it is empty.
TEST(ClassIdText, IsWhatStandsBetweenTheFirstBraces) {
  const struct {
    std::u16string path, text;
  } cases[] = {
      {u"CLSID\\{A}\\InprocServer32", u"A"},
      {u"CLSID\\x}y", u"CLSID\\x"},
      {u"CLSID\\{abc", u""},
      {u"CLSID\\{}", u""},
      {u"CLSID\\plain", u""},
      {u"CLSID\\{a}b}", u"a"},
  };
  for (const auto& c : cases) EXPECT_EQ(ClassIdTextFromPath(c.path), c.text);
}

TEST(ClassIdText, OnlyTheEightFourFourFourTwelveFormIsAClassId) {
  EXPECT_TRUE(IsClassIdForm(kFilter));
  EXPECT_TRUE(IsClassIdForm(u"fbc543a8-f010-4b79-bc65-ae2e1d46c176"));
  // The near misses are 35 and 37 characters long, have a plus sign in place of the first dash, or
  // end in G, which is no hexadecimal digit.
  const std::u16string notIds[] = {u"0", u"", kFilter.substr(1), kFilter + u"0",
                                   u"58E4BA27+5FA7-44D5-9445-1994848D128A", u"58E4BA27-5FA7-44D5-9445-1994848D128G"};
  for (const std::u16string& text : notIds)
    EXPECT_FALSE(IsClassIdForm(text));
}

TEST(ValueText, DataIsReadAsWholeUtf16Characters) {
  const struct {
    std::vector<std::uint8_t> data;
    std::u16string text;
  } cases[] = {
      {{0x51, 0x00, 0x56, 0x00}, u"QV"},  // the REG_DWORD 0x00560051
      {{0x51, 0x00, 0x56, 0x00, 0x58}, u"QV"},
      {{0x51, 0x00, 0x00, 0x00, 0x56, 0x00}, u"Q"},
      {{}, u""},
      {std::vector<std::uint8_t>(kValueDataRoom, 0x41), std::u16string(260, u'\x4141')},
  };
  for (const auto& c : cases) EXPECT_EQ(ValueDataAsText(c.data), c.text);
}

// The plug-in's registration as its server writes it, in both hives.
void AddPlugin(MemoryRegistry& registry) {
  for (const std::u16string& id : {kFilter, kPage}) {
    // The dot in QVM2.0 keeps this text from matching a search for QVM20. Only the module path
    // below matches, so each identifier is found once in the classes hive.
    registry.SetText(Hive::ClassesRoot, u"CLSID\\" + Braced(id), u"", u"Tessaro 2.0 (QVM2.0 x64)");
    registry.SetText(Hive::ClassesRoot, u"CLSID\\" + Braced(id) + u"\\InprocServer32", u"", kModule);
    registry.SetText(Hive::LocalMachine, u"SOFTWARE\\Classes\\CLSID\\" + Braced(id), u"", u"Tessaro 2.0 (QVM2.0 x64)");
    registry.SetText(Hive::LocalMachine, u"SOFTWARE\\Classes\\CLSID\\" + Braced(id) + u"\\InprocServer32", u"",
                     kModule);
  }
  // This key has no values, so only the identifier in its path can lead Delete to it. The kOther
  // keys that follow match nothing and must survive.
  registry.AddKey(Hive::LocalMachine, u"SOFTWARE\\Cakewalk Music Software\\MIDI Filters\\" + Braced(kFilter));
  registry.SetText(Hive::ClassesRoot, u"CLSID\\" + Braced(kOther) + u"\\InprocServer32", u"", u"C:\\other.dll");
  registry.SetText(Hive::LocalMachine, u"SOFTWARE\\Classes\\CLSID\\" + Braced(kOther), u"", u"Other");
}

// The trawl is built from references to the two members above it, so they must stay declared
// before it.
struct Trawl : ::testing::Test {
  MemoryRegistry registry;
  Lines lines;
  RegistryTrawl trawl{registry, lines};
};

TEST_F(Trawl, FindListsEachMatchingValueWithItsPathAndIdentifier) {
  AddPlugin(registry);
  // A matching value on CLSID itself must not be listed: the search covers the keys below it.
  registry.SetText(Hive::ClassesRoot, u"CLSID", u"Note", u"QVM20 only in CLSID itself");
  trawl.Find(u"QVM20");
  EXPECT_EQ(lines.all, WithEnd({kSeparator, u"CLSID\\" + Braced(kFilter) + u"\\InprocServer32", kModule, kFilter,
                                kSeparator, u"CLSID\\" + Braced(kPage) + u"\\InprocServer32", kModule, kPage}));
  EXPECT_EQ(trawl.foundGuids(), (std::vector<std::u16string>{kFilter, kPage}));
  // Zero shows that each key opened during the walk was closed again.
  EXPECT_EQ(registry.openKeys(), 0u);
}

// The search text may stand anywhere in a value, and identifiers are not made unique: two matching
// values times two finds give four entries.
TEST_F(Trawl, MatchesRepeatTheirIdentifierAcrossValuesAndFinds) {
  const std::u16string key = u"CLSID\\" + Braced(kFilter);
  registry.SetText(Hive::ClassesRoot, key, u"a", u"xQVM20");
  registry.SetText(Hive::ClassesRoot, key, u"b", u"QVM20y");
  trawl.Find(u"QVM20");
  trawl.Find(u"QVM20");
  EXPECT_EQ(trawl.foundGuids(), std::vector<std::u16string>(4, kFilter));
}

TEST_F(Trawl, ValueDataOfAnyTypeIsComparedAsText) {
  const std::u16string key = u"CLSID\\" + Braced(kFilter);
  // These four bytes read as QV, the one match here. The 520 zero bytes read as empty text, and
  // the three bytes under odd leave only Q.
  registry.SetValue(Hive::ClassesRoot, key, u"dword", {0x51, 0x00, 0x56, 0x00});
  registry.SetValue(Hive::ClassesRoot, key, u"full", std::vector<std::uint8_t>(kValueDataRoom, 0));
  registry.SetText(Hive::ClassesRoot, key, u"long", std::u16string(260, u'Q'));  // 522 bytes: too long to read
  registry.SetValue(Hive::ClassesRoot, key + u"\\x", u"odd", {0x51, 0x00, 0x56});
  trawl.Find(u"QV");
  EXPECT_EQ(lines.all, WithEnd({kSeparator, key, u"QV", kFilter}));
}

TEST_F(Trawl, ValuesOfAKeyThatCannotBeReadOrReopenedAreNotFound) {
  const std::u16string readable = u"CLSID\\" + Braced(kPage);
  const std::u16string refused = u"CLSID\\" + Braced(kFilter);
  registry.SetText(Hive::ClassesRoot, readable, u"", u"QVM20");
  registry.SetText(Hive::ClassesRoot, refused, u"", u"QVM20");
  registry.SetText(Hive::ClassesRoot, refused + u"\\below", u"", u"QVM20");
  // The refused key can still be opened and its subkeys listed, so the walk reaches the key below,
  // whose own open then fails. Either value, if read, would add kFilter to the result.
  registry.RefuseValueRead(Hive::ClassesRoot, refused);
  registry.RefuseOpen(Hive::ClassesRoot, refused + u"\\below");
  trawl.Find(u"QVM20");
  EXPECT_EQ(trawl.foundGuids(), std::vector<std::u16string>{kPage});
}

TEST_F(Trawl, AnIdentifierNotInClassIdFormIsListedButNotRemembered) {
  registry.SetText(Hive::ClassesRoot, u"CLSID\\{0}\\x", u"", u"QVM20");
  // The path contains a 0, so this key would be deleted if the short identifier 0 had been
  // remembered.
  registry.AddKey(Hive::LocalMachine, u"SOFTWARE\\Vendor\\a0b");
  trawl.Find(u"QVM20");
  EXPECT_EQ(lines.all, WithEnd({kSeparator, u"CLSID\\{0}\\x", u"QVM20", u"0"}));
  EXPECT_TRUE(trawl.foundGuids().empty());
  const auto before = registry.Paths(Hive::LocalMachine);
  trawl.Delete();
  EXPECT_EQ(registry.Paths(Hive::LocalMachine), before);
}

// An empty text is contained in every string, so without special treatment this search would match
// every value and mark all their identifiers for deletion.
TEST_F(Trawl, AnEmptySearchTextFindsAndRemembersNothing) {
  AddPlugin(registry);
  trawl.Find(u"");
  EXPECT_EQ(lines.all, WithEnd({}));
  EXPECT_TRUE(trawl.foundGuids().empty());
}

// An identifier at position 0 does not count, while one at position 1 does. The last path fails
// for another reason: kPage was never found.
TEST_F(Trawl, AFoundIdentifierCountsFromThePathsSecondCharacterOn) {
  registry.SetText(Hive::ClassesRoot, u"CLSID\\" + Braced(kFilter), u"", u"QVM20");
  trawl.Find(u"QVM20");
  EXPECT_FALSE(trawl.IsFoundGuidInPath(kFilter + u"\\x"));
  EXPECT_TRUE(trawl.IsFoundGuidInPath(u"x" + kFilter));
  EXPECT_TRUE(trawl.IsFoundGuidInPath(u"SOFTWARE\\" + Braced(kFilter)));
  EXPECT_FALSE(trawl.IsFoundGuidInPath(u"SOFTWARE\\" + Braced(kPage)));
}

TEST_F(Trawl, DeleteRemovesEveryKeyWhosePathNamesAFoundIdentifier) {
  AddPlugin(registry);
  // The match is on part of a name, so the trailing a does not protect this key. The key deep goes
  // with it and gets no line of its own.
  registry.AddKey(Hive::LocalMachine, u"SOFTWARE\\Vendor\\Twins\\" + Braced(kFilter) + u"a\\deep");
  // Deleting the sibling before it moves this key into the freed index; a walk that simply stepped
  // on would miss it. The same holds for kPage after kFilter under CLSID.
  registry.AddKey(Hive::LocalMachine, u"SOFTWARE\\Vendor\\Twins\\b" + Braced(kFilter));
  registry.AddKey(Hive::LocalMachine, u"SOFTWARE\\Vendor\\Twins\\c");
  trawl.Find(u"QVM20");
  lines.all.clear();
  trawl.Delete();
  const std::u16string classes = u"SOFTWARE\\Classes\\CLSID\\";
  // The machine hive is cleaned before the classes hive, and within each the lines follow creation
  // order.
  EXPECT_EQ(lines.all, (std::vector<std::u16string>{
                           u"Deleted - " + classes + Braced(kFilter),
                           u"Deleted - " + classes + Braced(kPage),
                           u"Deleted - SOFTWARE\\Cakewalk Music Software\\MIDI Filters\\" + Braced(kFilter),
                           u"Deleted - SOFTWARE\\Vendor\\Twins\\" + Braced(kFilter) + u"a",
                           u"Deleted - SOFTWARE\\Vendor\\Twins\\b" + Braced(kFilter),
                           u"Deleted - CLSID\\" + Braced(kFilter),
                           u"Deleted - CLSID\\" + Braced(kPage),
                       }));
  EXPECT_EQ(registry.Paths(Hive::LocalMachine),
            (std::vector<std::u16string>{u"SOFTWARE", u"SOFTWARE\\Cakewalk Music Software",
                                         u"SOFTWARE\\Cakewalk Music Software\\MIDI Filters", u"SOFTWARE\\Classes",
                                         u"SOFTWARE\\Classes\\CLSID", classes + Braced(kOther), u"SOFTWARE\\Vendor",
                                         u"SOFTWARE\\Vendor\\Twins", u"SOFTWARE\\Vendor\\Twins\\c"}));
  EXPECT_EQ(registry.Paths(Hive::ClassesRoot),
            (std::vector<std::u16string>{u"CLSID", u"CLSID\\" + Braced(kOther),
                                         u"CLSID\\" + Braced(kOther) + u"\\InprocServer32"}));
  EXPECT_EQ(registry.openKeys(), 0u);
}

TEST_F(Trawl, DeleteSkipsWhatItCannotOpenAndListsOnlyRealDeletions) {
  const std::u16string locked = u"SOFTWARE\\Locked";
  const std::u16string stuck = u"SOFTWARE\\Stuck\\" + Braced(kFilter);
  const std::u16string longName(255, u'n');
  registry.SetText(Hive::ClassesRoot, u"CLSID\\" + Braced(kFilter), u"", u"QVM20");
  registry.AddKey(Hive::LocalMachine, locked + u"\\" + Braced(kFilter));
  registry.AddKey(Hive::LocalMachine, stuck);
  // The whole path has 9 + 100 + 1 + 255 + 1 + 38 = 404 characters, so a path buffer of 260 would
  // not hold it.
  registry.AddKey(Hive::LocalMachine, u"SOFTWARE\\" + std::u16string(100, u'm') + u"\\" + longName + u"\\" +
                                          Braced(kFilter));
  // With this key closed to the walk, the matching key below is never reached and stays. The stuck
  // key is reached, but its failed deletion must not produce a line.
  registry.RefuseOpen(Hive::LocalMachine, locked);
  registry.RefuseDelete(Hive::LocalMachine, stuck);
  trawl.Find(u"QVM20");
  lines.all.clear();
  trawl.Delete();
  EXPECT_EQ(lines.all, (std::vector<std::u16string>{
                           u"Deleted - SOFTWARE\\" + std::u16string(100, u'm') + u"\\" + longName + u"\\" +
                               Braced(kFilter),
                           u"Deleted - CLSID\\" + Braced(kFilter)}));
  EXPECT_TRUE(registry.HasKey(Hive::LocalMachine, locked + u"\\" + Braced(kFilter)));
  EXPECT_TRUE(registry.HasKey(Hive::LocalMachine, stuck));
}

// Nothing is remembered yet, so both hives must come out unchanged and no line may appear.
TEST_F(Trawl, DeleteBeforeAnyFindDeletesNothing) {
  AddPlugin(registry);
  const auto machine = registry.Paths(Hive::LocalMachine);
  const auto classes = registry.Paths(Hive::ClassesRoot);
  trawl.Delete();
  EXPECT_TRUE(lines.all.empty());
  EXPECT_EQ(registry.Paths(Hive::LocalMachine), machine);
  EXPECT_EQ(registry.Paths(Hive::ClassesRoot), classes);
}

}  // namespace
}  // namespace keytrawl
