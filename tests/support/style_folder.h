#pragma once
// Style files where the plug-in looks for them: STYLES\<category>\<name>.cnv
// in its module folder.
#include <cstdint>
#include <string>
#include <vector>

namespace qvtest {

// moduleFolder ends with "\"; the folders are made when missing. Returns the
// file's path.
std::string PutStyleFile(const std::string& moduleFolder, const std::string& category, const std::string& name,
                         const std::vector<uint8_t>& bytes);

}  // namespace qvtest
