/*
 * Reads and appends whole files with stdio, and classifies paths and lists folders with POSIX
 * calls. The functions share no state, and failure comes back in the result instead of being
 * thrown or logged.
 */
#include "engine/core/file_io.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace eng {

std::optional<std::string> readFile(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return std::nullopt;
  std::string text;
  char chunk[16384];
  // A count of zero ends the loop both at the end of the file and on an error, so ferror has to
  // tell them apart afterwards.
  for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, file)) > 0;) text.append(chunk, n);
  const bool ok = !std::ferror(file);
  std::fclose(file);
  if (!ok) return std::nullopt;
  return text;
}

bool appendFile(const std::string& path, std::string_view text) {
  std::FILE* file = std::fopen(path.c_str(), "ab");
  if (!file) return false;
  const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  // fclose stands first so that it runs even after a short write. It also flushes, so its failure
  // can mean that text was lost.
  return std::fclose(file) == 0 && written;
}

PathStatus pathStatus(const std::string& path) {
  struct stat s {};
  if (::stat(path.c_str(), &s) != 0) {
    const bool missing = errno == ENOENT || errno == ENOTDIR;
    return {missing ? PathKind::Missing : PathKind::Unreadable, errno};
  }
  if (S_ISREG(s.st_mode)) return {PathKind::File};
  if (S_ISDIR(s.st_mode)) return {PathKind::Folder};
  if (S_ISFIFO(s.st_mode)) return {PathKind::Fifo};
  if (S_ISSOCK(s.st_mode)) return {PathKind::Socket};
  if (S_ISCHR(s.st_mode) || S_ISBLK(s.st_mode)) return {PathKind::Device};
  return {PathKind::Other};
}

std::optional<std::vector<std::string>> filesIn(const std::string& folder, std::string_view suffix,
                                                std::string& error) {
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) {
    error = std::strerror(errno);
    return std::nullopt;
  }
  const std::string prefix = folder.empty() || folder.back() == '/' ? folder : folder + '/';
  std::vector<std::string> paths;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name = entry->d_name;
    // The length test comes first and keeps the subtraction from wrapping. For "a.json" and
    // ".json" the tail starts at 6 - 5 = 1.
    if (name.size() > suffix.size() && name.substr(name.size() - suffix.size()) == suffix) {
      paths.push_back(prefix + std::string(name));
    }
  }
  ::closedir(dir);
  // readdir promises no order, so sorting makes the result repeatable.
  std::sort(paths.begin(), paths.end());
  return paths;
}

}  // namespace eng
