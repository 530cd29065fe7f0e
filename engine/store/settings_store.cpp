#include "engine/store/settings_store.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/log.h"

namespace eng {

int SettingsStore::get(std::string_view key, int fallback) const {
  auto it = values_.find(key);
  return it == values_.end() ? fallback : it->second;
}

bool SettingsStore::has(std::string_view key) const { return values_.find(key) != values_.end(); }

void SettingsStore::set(std::string_view key, int value) {
  auto it = values_.find(key);
  if (it == values_.end()) {
    values_.emplace(std::string(key), value);
  } else {
    it->second = value;
  }
}

void SettingsStore::remove(std::string_view key) {
  auto it = values_.find(key);
  if (it != values_.end()) values_.erase(it);
}

namespace {
bool validKey(std::string_view k) {
  if (k.empty()) return false;
  for (char c : k) {
    if (c == '=' || c == '\n' || c == '\r' || c == '\0') return false;
  }
  return true;
}
}  // namespace

bool FileStore::parse(std::string_view text, std::map<std::string, int, std::less<>>& out) {
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(at, end - at);
    at = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) return false;
    const std::string_view key = line.substr(0, eq);
    const std::string_view num = line.substr(eq + 1);
    int value = 0;
    auto [ptr, ec] = std::from_chars(num.data(), num.data() + num.size(), value);
    if (!validKey(key) || ec != std::errc() || ptr != num.data() + num.size()) return false;
    out[std::string(key)] = value;
  }
  return true;
}

FileStore::FileStore(std::string directory)
    : directory_(std::move(directory)), path_(directory_ + "/settings.txt") {
  load();
}

void FileStore::load() {
  std::ifstream in(path_, std::ios::binary);
  if (!in) return;  // first start: defaults
  std::stringstream buffer;
  buffer << in.rdbuf();
  std::map<std::string, int, std::less<>> parsed;
  if (parse(buffer.str(), parsed)) {
    values_ = std::move(parsed);
    return;
  }
  damaged_ = true;
  const std::string aside = path_ + ".corrupt";
  std::error_code ec;
  std::filesystem::rename(path_, aside, ec);
  logError("settings file " + path_ + " is damaged; starting from defaults" +
           (ec ? std::string(" (could not keep it aside: ") + ec.message() + ")" : ", kept as " + aside));
}

bool FileStore::flush() {
  std::string text = "# Tresses settings\n";
  for (const auto& [k, v] : values_) {
    if (!validKey(k)) continue;
    text += k + "=" + std::to_string(v) + "\n";
  }
  const std::string tmp = path_ + ".tmp";
  auto fail = [&](const std::string& what) {
    if (!reportedWriteError_) {
      logError("cannot save settings to " + path_ + ": " + what + "; values are kept in memory");
      reportedWriteError_ = true;
    }
    return false;
  };
  if (!makeDirectories(directory_)) return fail("cannot create the folder");
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return fail(std::strerror(errno));
  std::size_t written = 0;
  while (written < text.size()) {
    const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      const std::string why = std::strerror(errno);
      ::close(fd);
      ::unlink(tmp.c_str());
      return fail(why);
    }
    written += static_cast<std::size_t>(n);
  }
  if (::fsync(fd) != 0 || ::close(fd) != 0) {
    ::unlink(tmp.c_str());
    return fail(std::strerror(errno));
  }
  if (probe_) probe_("written");
  if (::rename(tmp.c_str(), path_.c_str()) != 0) {
    const std::string why = std::strerror(errno);
    ::unlink(tmp.c_str());
    return fail(why);
  }
  reportedWriteError_ = false;
  ++flushes_;
  return true;
}

std::string resolveDataDir(const std::string& flag) {
  if (!flag.empty()) return flag;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/tresses";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/tresses";
  return "tresses-data";
}

bool makeDirectories(const std::string& dir) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  return std::filesystem::is_directory(dir, ec);
}

}  // namespace eng
