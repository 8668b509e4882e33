/*
 * Searches the values below CLSID for a text, and deletes keys by the identifiers found there.
 * Both walks start in WalkTop, which hands the keys directly below the top to a visiting method
 * that recurses from there. A hit is written to the sink as four lines, and its identifier is
 * added to foundGuids_ when it has the full form. That list is what Find passes on to Delete, so
 * without an earlier hit Delete removes nothing.
 */
#include "registry_trawl.h"

#include "class_id_text.h"
#include "value_text.h"

namespace keytrawl {
namespace {

const std::u16string kSeparator(54, u'_');
const std::u16string kBlankLine = u" ";
const std::u16string kAnalyseLine = std::u16string(50, u'^') + u" ANALIZE";
const std::u16string kDeletedPrefix = u"Deleted - ";

}  // namespace

std::vector<std::u16string> RegistryTrawl::SubKeyNames(RegistrySeam::Key key) {
  std::vector<std::u16string> names;
  // The key's sub-key count is not asked for: the first index without a name ends the list.
  for (std::uint32_t index = 0;; ++index) {
    std::optional<std::u16string> name = registry_.SubKeyName(key, index);
    if (!name) break;
    names.push_back(std::move(*name));
  }
  return names;
}

void RegistryTrawl::WalkTop(Hive hive, const std::u16string& top,
                            void (RegistryTrawl::*visit)(const std::u16string&, Hive)) {
  const std::optional<RegistrySeam::Key> key = registry_.Open(hive, top);
  if (!key) return;
  for (const std::u16string& name : SubKeyNames(*key)) (this->*visit)(top + u"\\" + name, hive);
  registry_.Close(*key);
}

void RegistryTrawl::Find(const std::u16string& searchText) {
  // Every text holds the empty text: searching for it would remember every
  // class and hand them all to Delete.
  if (!searchText.empty()) {
    searchText_ = searchText;
    WalkTop(Hive::ClassesRoot, u"CLSID", &RegistryTrawl::FindFrom);
  }
  lines_.AddLine(kBlankLine);
  lines_.AddLine(kAnalyseLine);
  lines_.AddLine(kBlankLine);
}

// Each level keeps its key open until the keys below it are done, so as many are open as the path
// is deep.
void RegistryTrawl::FindInKey(const std::u16string& path) {
  const std::optional<RegistrySeam::Key> key = registry_.Open(Hive::ClassesRoot, path);
  if (!key) return;
  ScanKeyValues(path, *key);
  for (const std::u16string& name : SubKeyNames(*key)) FindInKey(path + u"\\" + name);
  registry_.Close(*key);
}

void RegistryTrawl::ScanKeyValues(const std::u16string& path, RegistrySeam::Key key) {
  const std::uint32_t count = registry_.ValueCount(key).value_or(0);
  for (std::uint32_t index = 0; index < count; ++index) {
    const std::optional<std::u16string> name = registry_.ValueName(key, index);
    if (!name) continue;
    const std::optional<RegistrySeam::Key> reopened = registry_.Open(Hive::ClassesRoot, path);
    if (!reopened) return;
    const std::optional<std::vector<std::uint8_t>> data = registry_.ValueData(*reopened, *name, kValueDataRoom);
    // Data that is missing or larger than the room counts as empty text. It cannot match, because
    // Find never starts a walk with an empty search text.
    const std::u16string text = data ? ValueDataAsText(*data) : std::u16string();
    if (text.find(searchText_) != std::u16string::npos) {
      const std::u16string classId = ClassIdTextFromPath(path);
      lines_.AddLine(kSeparator);
      lines_.AddLine(path);
      lines_.AddLine(text);
      lines_.AddLine(classId);
      // One entry for each matching value, so a class may be remembered more than once. An
      // identifier without the full form is listed but not remembered.
      if (IsClassIdForm(classId)) foundGuids_.push_back(classId);
    }
    registry_.Close(*reopened);
  }
}

bool RegistryTrawl::IsFoundGuidInPath(const std::u16string& path) const {
  for (const std::u16string& guid : foundGuids_) {
    if (!guid.empty() && path.find(guid, 1) != std::u16string::npos) return true;
  }
  return false;
}

void RegistryTrawl::Delete() {
  // The machine's keys go first. A class key removed there no longer appears in the second walk
  // and is not listed twice.
  WalkTop(Hive::LocalMachine, u"SOFTWARE", &RegistryTrawl::DeleteInKey);
  WalkTop(Hive::ClassesRoot, u"CLSID", &RegistryTrawl::DeleteInKey);
}

void RegistryTrawl::DeleteInKey(const std::u16string& path, Hive hive) {
  if (IsFoundGuidInPath(path)) {
    if (registry_.DeleteTree(hive, path)) lines_.AddLine(kDeletedPrefix + path);
    // The tree went as a whole, so nothing below is visited or listed. A key that could not be
    // deleted is not entered either.
    return;
  }
  const std::optional<RegistrySeam::Key> key = registry_.Open(hive, path);
  if (!key) return;
  for (const std::u16string& name : SubKeyNames(*key)) DeleteInKey(path + u"\\" + name, hive);
  registry_.Close(*key);
}

}  // namespace keytrawl
