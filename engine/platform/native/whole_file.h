// Output files of a native run (a report, a recording, a generated level)
// that a reader sees whole or not at all: written into a temporary file
// beside the old one, synced, then renamed over it, so a full disk, a kill or
// a second process never leaves half a file, nor loses the old one.
//
//     std::string why;
//     if (!eng::writeWholeFile(path, text, why)) print("cannot write " + path + ": " + why);
#pragma once

#include <string>
#include <string_view>

namespace eng {

// Writes `text` as the file at `path`. A path that names something other
// than a plain file (a FIFO, /dev/stdout, a symbolic link) is written
// straight through, as it cannot be replaced. False with the reason
// (strerror) in `error`; the old file is left as it was then.
bool writeWholeFile(const std::string& path, std::string_view text, std::string& error);

// Whether the file at `path` could be written, checked by opening it to
// append; leaves an existing file as it is and no new one behind. False
// with the reason in `error`.
bool canWriteFile(const std::string& path, std::string& error);

}  // namespace eng
