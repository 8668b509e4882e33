#pragma once
// The class identifier a key path names, as the cleaner lists and remembers it.
#include <string>

namespace keytrawl {

// Everything after the path's first "{", up to the first "}" after it. A
// path without "{" keeps its beginning; one without "}" there gives "".
std::u16string ClassIdTextFromPath(const std::u16string& path);

// 8-4-4-4-12 hexadecimal digits: only such a text is a class identifier that
// Delete may look for. Anything shorter would match unrelated paths.
bool IsClassIdForm(const std::u16string& text);

}  // namespace keytrawl
