#include "engine/platform/native/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace eng {
namespace {

// All of `text` into `fd`; errno says why not.
bool writeAll(int fd, std::string_view text) {
  for (std::size_t done = 0; done < text.size();) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

bool fail(std::string& error, int number) {
  error = std::strerror(number);
  return false;
}

bool writeStraight(const std::string& path, std::string_view text, std::string& error) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  if (fd < 0) return fail(error, errno);
  const bool written = writeAll(fd, text);
  const int why = errno;
  if (::close(fd) != 0 && written) return fail(error, errno);
  return written || fail(error, why);
}

}  // namespace

bool writeWholeFile(const std::string& path, std::string_view text, std::string& error) {
  struct stat old {};
  const bool exists = ::lstat(path.c_str(), &old) == 0;
  if (exists && S_ISDIR(old.st_mode)) return fail(error, EISDIR);
  if (exists && !S_ISREG(old.st_mode)) return writeStraight(path, text, error);
  if (exists && ::access(path.c_str(), W_OK) != 0) return fail(error, errno);  // a read-only file stays
  // A name of this process's own: two runs writing the same file never share one.
  const std::string part = path + "." + std::to_string(::getpid()) + ".tmp";
  const int fd = ::open(part.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return fail(error, errno);
  if (exists) ::fchmod(fd, old.st_mode & 07777);  // the new version keeps the old one's permissions
  bool ok = writeAll(fd, text) && ::fsync(fd) == 0;
  int why = errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    why = errno;
  }
  if (ok && ::rename(part.c_str(), path.c_str()) != 0) {
    ok = false;
    why = errno;
  }
  if (ok) return true;
  ::unlink(part.c_str());
  return fail(error, why);
}

bool canWriteFile(const std::string& path, std::string& error) {
  struct stat old {};
  const bool existed = ::stat(path.c_str(), &old) == 0;
  if (existed && S_ISDIR(old.st_mode)) return fail(error, EISDIR);
  // Opening a FIFO would wait for its reader, then show it an end of file.
  if (existed && !S_ISREG(old.st_mode)) return ::access(path.c_str(), W_OK) == 0 || fail(error, errno);
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return fail(error, errno);
  ::close(fd);
  if (!existed) ::unlink(path.c_str());
  return true;
}

}  // namespace eng
