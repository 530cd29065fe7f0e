// Output files replaced whole, and what cannot be replaced written through or refused.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/core/file_io.h"
#include "engine/platform/native/whole_file.h"

namespace fs = std::filesystem;

namespace {

std::string readText(const fs::path& file) { return eng::readFile(file.string()).value_or(""); }

// A scratch folder, emptied when a test starts and removed when it ends. The tests of one process
// share its name, so only one Folder may exist at a time.
struct Folder {
  fs::path dir = fs::temp_directory_path() / ("tresses-whole-file-test-" + std::to_string(::getpid()));
  Folder() {
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  ~Folder() {
    // Gives the owner full rights back first: a folder without write permission could not be
    // emptied.
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(dir);
  }
  // The folder's entries besides `kept`: nothing temporary is left.
  std::vector<std::string> others(const std::vector<std::string>& kept) const {
    std::vector<std::string> names;
    // The order of a directory's entries is unspecified, so the result suits a check for
    // emptiness, not a comparison with a list.
    for (const auto& entry : fs::directory_iterator(dir)) {
      const std::string name = entry.path().filename().string();
      if (std::find(kept.begin(), kept.end(), name) == kept.end()) names.push_back(name);
    }
    return names;
  }
};

}  // namespace

TEST(WholeFile, ANewFileOrANewVersionIsWrittenWhole) {
  Folder f;
  const fs::path file = f.dir / "report.json";
  std::string error;
  ASSERT_TRUE(eng::writeWholeFile(file.string(), "first", error)) << error;
  EXPECT_EQ(readText(file), "first");
  // Under the common umask 022 a newly created file would be readable by others. With the rights
  // narrowed here, the check below can tell whether the new version took over the old one's.
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
  ASSERT_TRUE(eng::writeWholeFile(file.string(), "second, longer", error)) << error;
  EXPECT_EQ(readText(file), "second, longer");
  EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write)
      << "the old file's permissions are kept";
  EXPECT_TRUE(f.others({"report.json"}).empty());

  // A link is written through: it stays a link, to the file it named.
  const fs::path link = f.dir / "latest.json";
  fs::create_symlink(file, link);
  // Putting a new file in place of the link would leave the target at "second, longer" and turn
  // the link into a plain file; the two checks below cover both.
  ASSERT_TRUE(eng::writeWholeFile(link.string(), "third", error)) << error;
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(readText(file), "third");
}

TEST(WholeFile, WhatCannotBeWrittenIsRefusedWithTheReasonAndTheOldFileStays) {
  Folder f;
  const fs::path kept = f.dir / "kept.json";
  // The temporary stream closes at the end of this statement, so the text is in the file before it
  // becomes read-only.
  std::ofstream(kept) << "old";
  fs::permissions(kept, fs::perms::owner_read);
  const bool root = ::geteuid() == 0;  // root writes through permissions
  struct Case {
    const char* name;
    fs::path path;
    const char* reason;
  } cases[] = {
      {"a folder", f.dir, "Is a directory"},
      {"a missing folder", f.dir / "no" / "file.json", "No such file or directory"},
      {"a read-only file", kept, root ? nullptr : "Permission denied"},
  };
  // A null reason marks a case that cannot fail for this user, and it is skipped.
  for (const Case& c : cases) {
    if (!c.reason) continue;
    SCOPED_TRACE(c.name);
    std::string error;
    EXPECT_FALSE(eng::writeWholeFile(c.path.string(), "new", error));
    EXPECT_EQ(error, c.reason);
    // Cleared so that the second check cannot pass on the text the first call left. Both functions
    // must give the same reason, so that a check made beforehand says what the write would say.
    error.clear();
    EXPECT_FALSE(eng::canWriteFile(c.path.string(), error));
    EXPECT_EQ(error, c.reason);
  }
  EXPECT_EQ(readText(kept), "old");
  EXPECT_TRUE(f.others({"kept.json"}).empty());
}

TEST(WholeFile, CheckingAFileLeavesNothingNewAndTheOldAsItWas) {
  Folder f;
  const fs::path old = f.dir / "old.txt";
  std::ofstream(old) << "as it was";
  std::string error;
  EXPECT_TRUE(eng::canWriteFile(old.string(), error)) << error;
  // The file does not exist yet. The check has to find out whether it could be created and still
  // leave no trace in the folder.
  EXPECT_TRUE(eng::canWriteFile((f.dir / "new.txt").string(), error)) << error;
  EXPECT_EQ(readText(old), "as it was");
  EXPECT_TRUE(f.others({"old.txt"}).empty());
  // A FIFO is not opened: that would wait for a reader.
  ASSERT_EQ(::mkfifo((f.dir / "fifo").c_str(), 0600), 0);
  EXPECT_TRUE(eng::canWriteFile((f.dir / "fifo").string(), error)) << error;
}
