// The cleaner's Find and Delete walks over a registry in memory drawn from
// the input: keys in both hives with names of up to 255 characters, some
// naming one of two class identifiers, values of any length and type (odd
// lengths and data past the 520 bytes read included), and keys that refuse
// to open, to give their values or to be deleted. Find's lines are the
// registry's matching values, in walk order, each with its key's path, its
// text and the identifier the path names, as a walk of the drawn keys says;
// Delete lists only keys it removed, each naming a found identifier, and
// removes only keys at or below the paths it lists, leaving a key that
// names one only where a refusal kept the walk from it. No key stays open.
#include <algorithm>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "fuzz_target.h"
#include "memory_registry.h"
#include "registry_trawl.h"

namespace {

using keytrawl::Hive;
using qvfuzz::Bytes;

const std::u16string kFirstId = u"58E4BA27-5FA7-44D5-9445-1994848D128A";
const std::u16string kSecondId = u"fbc543a8-f010-4b79-bc65-ae2e1d46c176";
const std::u16string kDeleted = u"Deleted - ";
constexpr size_t kValueRoom = 520;
constexpr size_t kMostKeys = 40;

struct Value {
  std::u16string name;
  std::vector<uint8_t> data;
};

struct Key {
  Key(Hive hive, const std::u16string& path) : hive(hive), path(path) {}
  Hive hive;
  std::u16string path;
  bool refuseOpen = false, refuseRead = false, refuseDelete = false;
  std::vector<Value> values;
  std::vector<size_t> children;  // in creation order, as the registry enumerates them
};

struct Lines : keytrawl::LineSink {
  void AddLine(const std::u16string& line) override { all.push_back(line); }
  std::vector<std::u16string> all;
};

// What a walk of the drawn keys expects, written apart from the cleaner's own.
std::u16string TextOf(const std::vector<uint8_t>& data) {
  std::u16string text;
  for (size_t i = 0; i + 1 < data.size(); i += 2) {
    const char16_t c = char16_t(data[i] | data[i + 1] << 8);
    if (c == 0) break;
    text += c;
  }
  return text;
}

std::u16string IdOf(const std::u16string& path) {
  const size_t open = path.find(u'{');
  const std::u16string rest = open == std::u16string::npos ? path : path.substr(open + 1);
  const size_t close = rest.find(u'}');
  return close == std::u16string::npos ? u"" : rest.substr(0, close);
}

bool IsId(const std::u16string& text) {
  if (text.size() != 36) return false;
  for (size_t i = 0; i < 36; ++i) {
    const char16_t c = text[i];
    const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    const bool hex = (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
    if (dash ? c != u'-' : !hex) return false;
  }
  return true;
}

class Scene {
 public:
  explicit Scene(qvfuzz::FuzzInput& in) : in_(in) {
    keys_.push_back({Hive::ClassesRoot, u"CLSID"});
    keys_.push_back({Hive::LocalMachine, u"SOFTWARE"});
    keys_.push_back({Hive::LocalMachine, u"SYSTEM"});  // outside every walk
    for (size_t i = 0; i < keys_.size(); ++i) registry_.AddKey(keys_[i].hive, keys_[i].path);
    const size_t count = in_.Take<uint8_t>() % kMostKeys;
    for (size_t i = 0; i < count && in_.left() > 0; ++i) DrawKey();
    for (Key& key : keys_) {
      const uint8_t refusals = in_.Take<uint8_t>();
      key.refuseOpen = (refusals & 7) == 1, key.refuseRead = (refusals & 7) == 2,
      key.refuseDelete = (refusals & 7) == 3;
      if (key.refuseOpen) registry_.RefuseOpen(key.hive, key.path);
      if (key.refuseRead) registry_.RefuseValueRead(key.hive, key.path);
      if (key.refuseDelete) registry_.RefuseDelete(key.hive, key.path);
    }
  }

  void Run() {
    const uint8_t plan = in_.Take<uint8_t>();
    static const std::u16string kTexts[] = {u"QVM20", u"QVM20", u"Q", u"\u00e9", u"", u"}"};
    const std::u16string& search = kTexts[plan % 6];
    Lines lines;
    keytrawl::RegistryTrawl trawl(registry_, lines);
    std::vector<std::u16string> expected, found;
    for (int find = 0; find < 1 + ((plan >> 3) & 1); ++find) {
      trawl.Find(search);
      ExpectFind(search, expected, found);
    }
    QV_FUZZ_CHECK(lines.all == expected);
    QV_FUZZ_CHECK(trawl.foundGuids() == found);
    QV_FUZZ_CHECK(registry_.openKeys() == 0);

    std::map<Hive, std::vector<std::u16string>> before;
    for (Hive hive : {Hive::ClassesRoot, Hive::LocalMachine}) before[hive] = registry_.Paths(hive);
    lines.all.clear();
    trawl.Delete();
    QV_FUZZ_CHECK(registry_.openKeys() == 0);
    CheckDelete(lines.all, found, before, trawl);
  }

 private:
  // A name of one to 255 characters without a backslash, often naming an identifier.
  std::u16string DrawName() {
    const uint8_t kind = in_.Take<uint8_t>();
    const std::u16string& id = kind & 8 ? kSecondId : kFirstId;
    switch (kind % 6) {
      case 0:
        return u"{" + id + u"}";
      case 1:
        return u"x{" + id + u"}y";
      case 2:
        return id;
      case 3:
        return u"InprocServer32";
      default: {
        static const char16_t kAlphabet[] = u"{}-0123456789ABCDEFabcdef xz\u00e9\u4e2d.";
        const size_t length = 1 + in_.Take<uint8_t>() % 255;
        std::u16string name;
        for (size_t i = 0; i < length; ++i) name += kAlphabet[in_.Take<uint8_t>() % (std::size(kAlphabet) - 1)];
        return name;
      }
    }
  }

  std::vector<uint8_t> DrawData() {
    const uint8_t kind = in_.Take<uint8_t>();
    std::vector<uint8_t> data;
    auto put = [&data](const std::u16string& text) {
      for (char16_t c : text) data.insert(data.end(), {uint8_t(c & 0xFF), uint8_t(c >> 8)});
    };
    switch (kind % 4) {
      case 0: {  // a text holding the plug-in's name, with or without its 0, perhaps one byte more
        put(std::u16string(in_.Take<uint8_t>() % 40, u'p') + u"QVM20x64.dll");
        if (kind & 4) put(std::u16string(1, u'\0'));
        if (kind & 8) data.push_back(0x51);
        break;
      }
      case 1:  // 260 characters fit the room; 261 do not
        put(std::u16string(kind & 4 ? 261 : 260, u'Q'));
        break;
      default: {
        data.resize(in_.Take<uint16_t>() % (kValueRoom + 24));
        in_.Read(data.data(), data.size());
      }
    }
    return data;
  }

  void DrawKey() {
    const uint8_t where = in_.Take<uint8_t>();
    const Hive hive = where & 1 ? Hive::LocalMachine : Hive::ClassesRoot;
    std::vector<size_t> parents;
    for (size_t i = 0; i < keys_.size(); ++i)
      if (keys_[i].hive == hive && keys_[i].path != u"SYSTEM") parents.push_back(i);
    const size_t parent = parents[(where >> 1) % parents.size()];
    const std::u16string path = keys_[parent].path + u"\\" + DrawName();
    for (size_t child : keys_[parent].children)
      if (keys_[child].path == path) return;
    Key key{hive, path};
    const size_t values = in_.Take<uint8_t>() % 4;
    for (size_t v = 0; v < values; ++v)
      key.values.push_back({u"v" + std::u16string(1, char16_t(u'0' + v)), DrawData()});
    registry_.AddKey(hive, path);
    for (const Value& value : key.values) registry_.SetValue(hive, path, value.name, value.data);
    keys_[parent].children.push_back(keys_.size());
    keys_.push_back(key);
  }

  void ExpectFind(const std::u16string& search, std::vector<std::u16string>& lines,
                  std::vector<std::u16string>& found) {
    if (!search.empty() && !keys_[0].refuseOpen)
      for (size_t child : keys_[0].children) ExpectFindIn(child, search, lines, found);
    lines.insert(lines.end(), {u" ", std::u16string(50, u'^') + u" ANALIZE", u" "});
  }

  void ExpectFindIn(size_t index, const std::u16string& search, std::vector<std::u16string>& lines,
                    std::vector<std::u16string>& found) {
    const Key& key = keys_[index];
    if (key.refuseOpen) return;
    for (const Value& value : key.values) {
      const bool readable = !key.refuseRead && value.data.size() <= kValueRoom;
      const std::u16string text = readable ? TextOf(value.data) : u"";
      if (text.find(search) == std::u16string::npos) continue;
      lines.insert(lines.end(), {std::u16string(54, u'_'), key.path, text, IdOf(key.path)});
      if (IsId(IdOf(key.path))) found.push_back(IdOf(key.path));
    }
    for (size_t child : key.children) ExpectFindIn(child, search, lines, found);
  }

  static bool NamesOne(const std::u16string& path, const std::vector<std::u16string>& found) {
    for (const std::u16string& id : found)
      if (path.find(id, 1) != std::u16string::npos) return true;
    return false;
  }
  static bool AtOrBelow(const std::u16string& path, const std::u16string& top) {
    return path == top || path.compare(0, top.size() + 1, top + u"\\") == 0;
  }

  void CheckDelete(const std::vector<std::u16string>& lines, const std::vector<std::u16string>& found,
                   const std::map<Hive, std::vector<std::u16string>>& before, const keytrawl::RegistryTrawl& trawl) {
    std::map<Hive, std::vector<std::u16string>> listed;
    for (const std::u16string& line : lines) {
      QV_FUZZ_CHECK(line.compare(0, kDeleted.size(), kDeleted) == 0);
      const std::u16string path = line.substr(kDeleted.size());
      const Hive hive = AtOrBelow(path, u"CLSID") ? Hive::ClassesRoot : Hive::LocalMachine;
      QV_FUZZ_CHECK(hive == Hive::ClassesRoot || AtOrBelow(path, u"SOFTWARE"));
      QV_FUZZ_CHECK(path != u"CLSID" && path != u"SOFTWARE");
      QV_FUZZ_CHECK(NamesOne(path, found) && trawl.IsFoundGuidInPath(path));
      QV_FUZZ_CHECK(!registry_.HasKey(hive, path));
      listed[hive].push_back(path);
    }
    for (Hive hive : {Hive::ClassesRoot, Hive::LocalMachine}) {
      for (const std::u16string& path : before.at(hive)) {
        const bool gone = !registry_.HasKey(hive, path);
        const bool covered = std::any_of(listed[hive].begin(), listed[hive].end(),
                                         [&](const std::u16string& d) { return AtOrBelow(path, d); });
        QV_FUZZ_CHECK(gone == covered);
      }
    }
    // A key left that names a found identifier was kept from the walk by a
    // refusal: of its top to open, of a key on the way to open (or, when that
    // key names one too, to be deleted), or of its own deletion.
    for (size_t k = 3; k < keys_.size(); ++k) {
      const Key& key = keys_[k];
      if (!registry_.HasKey(key.hive, key.path) || !NamesOne(key.path, found)) continue;
      bool refused = key.refuseDelete;
      for (size_t a = 0; a < keys_.size(); ++a) {
        const Key& above = keys_[a];
        if (a == k || above.hive != key.hive || !AtOrBelow(key.path, above.path)) continue;
        refused = refused || (a < 3                         ? above.refuseOpen
                              : NamesOne(above.path, found) ? above.refuseDelete
                                                            : above.refuseOpen);
      }
      QV_FUZZ_CHECK(refused);
    }
  }

  qvfuzz::FuzzInput& in_;
  keytrawl::MemoryRegistry registry_;
  std::vector<Key> keys_;
};

// A scene in the order Scene reads it.
class SceneWriter {
 public:
  // `name` holds the length and characters of a drawn name (kinds 4 and 5).
  SceneWriter& Key(uint8_t where, uint8_t nameKind, std::initializer_list<std::initializer_list<uint8_t>> values = {},
                   std::initializer_list<uint8_t> name = {}) {
    keys_.Put(where).Put(nameKind);
    for (uint8_t b : name) keys_.Put(b);
    keys_.Put(uint8_t(values.size()));
    for (const auto& value : values)
      for (uint8_t b : value) keys_.Put(b);
    ++count_;
    return *this;
  }
  Bytes Done(std::initializer_list<uint8_t> refusals, uint8_t plan) const {
    qvfuzz::SeedWriter seed;
    seed.Put(count_);
    seed.Write(keys_.bytes().data(), keys_.bytes().size());
    for (uint8_t r : refusals) seed.Put(r);
    seed.Put(plan);
    return seed.bytes();
  }

 private:
  qvfuzz::SeedWriter keys_;
  uint8_t count_ = 0;
};

}  // namespace

std::vector<Bytes> qvfuzz::Seeds() {
  // `where`: bit 0 the hive (0 classes root, 1 local machine), the rest picks
  // the parent among the hive's keys so far, CLSID or SOFTWARE first. A name
  // kind % 6: 0 "{id}", 1 "x{id}y", 2 the bare id, 3 "InprocServer32", else
  // drawn; bit 3 the second id. A value {0, n}: a text of n characters and
  // "QVM20x64.dll" (kind 4: with its 0); {1}: 260 characters, {5}: 261;
  // {2, length, bytes...}: raw data. Refusals by key, the three tops first:
  // 1 to open, 2 the values, 3 the deletion. The plan picks the search text
  // (0 "QVM20", 2 "Q", 4 "") and with bit 3 a second Find.
  const Bytes plugin = SceneWriter()
                           .Key(0, 0)                      // CLSID\{first}
                           .Key(1 << 1, 3, {{0, 3}})       // CLSID\{first}\InprocServer32
                           .Key(1, 0)                      // SOFTWARE\{first}
                           .Key(1, 13)                     // SOFTWARE\x{second}y
                           .Key(0, 24)                     // CLSID\{second}
                           .Key(3 << 1, 3, {{4, 0}, {1}})  // CLSID\{second}\InprocServer32
                           .Done({}, 0);
  const Bytes refusing = SceneWriter()
                             .Key(0, 0)
                             .Key(1 << 1, 3, {{0, 3}})
                             .Key(1, 0)
                             .Key(0, 24, {{0, 0}})
                             .Done({0, 0, 0, 0, 0, 3, 2}, 8);  // SOFTWARE\{first} stays, CLSID\{second} unread
  const Bytes odd = SceneWriter()
                        .Key(0, 4, {{2, 5, 0, 'Q', 0, 'V', 0, 'M'}, {5}}, {250, 'a', 'b', 'c'})  // a long name
                        .Key(1, 5, {}, {2, '{', '}'})
                        .Key(0, 1, {{0, 1}})
                        .Done({0, 0, 0, 1}, 0);  // the long-named key cannot be opened
  return {plugin, refusing, odd, SceneWriter().Done({}, 4)};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qvfuzz::FuzzInput in(data, size);
  Scene scene(in);
  scene.Run();
  return 0;
}
