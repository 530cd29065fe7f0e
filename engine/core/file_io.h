// Whole files through stdio. The web build links no iostreams: their locale
// machinery would be a large share of the page's download.
//
//     if (auto text = eng::readFile(path)) parse(*text);
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace eng {

// The file's bytes, or nullopt when it cannot be opened or read (a folder, say).
std::optional<std::string> readFile(const std::string& path);
// Appends `text` to the file, creating it; false when any of it was not written.
bool appendFile(const std::string& path, std::string_view text);

}  // namespace eng
