// Whole files through stdio, folders through POSIX. The web build links
// neither iostreams nor std::filesystem: their locale and path machinery
// would be a large share of the page's download.
//
//     if (auto text = eng::readFile(path)) parse(*text);
//     for (const std::string& f : *eng::filesIn("levels", ".json", error)) ...
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// The file's bytes, or nullopt when it cannot be opened or read (a folder, say).
std::optional<std::string> readFile(const std::string& path);
// Appends `text` to the file, creating it; false when any of it was not written.
bool appendFile(const std::string& path, std::string_view text);

// What a path names, symbolic links followed; `error` is the errno of a
// failed look (ENOENT and ENOTDIR come out as Missing, with their errno).
enum class PathKind { Missing, File, Folder, Fifo, Socket, Device, Other, Unreadable };
struct PathStatus {
  PathKind kind = PathKind::Missing;
  int error = 0;
};
PathStatus pathStatus(const std::string& path);

// The paths (folder/name) of the entries in `folder` whose names end in
// `suffix` after at least one other character, of any kind, sorted; nullopt
// with the reason when the folder cannot be listed.
std::optional<std::vector<std::string>> filesIn(const std::string& folder, std::string_view suffix,
                                                std::string& error);

}  // namespace eng
