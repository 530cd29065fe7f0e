/*
 * Checks the file helpers against a real folder: appending and reading back, failing on paths that
 * cannot be used, and listing and classifying entries. Each test works in its own ScratchDir,
 * which is emptied away afterwards, so appends start from files that do not exist yet.
 */
#include "engine/core/file_io.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The process id keeps test processes running side by side out of each other's folder. Tests
// within one process share the path, so the destructor must clear it before the next one starts.
struct ScratchDir {
  fs::path path = fs::temp_directory_path() / ("tresses-file-io-" + std::to_string(::getpid()));
  ScratchDir() { fs::create_directories(path); }
  ~ScratchDir() { fs::remove_all(path); }
  std::string file(const char* name) const { return (path / name).string(); }
};

}  // namespace

TEST(FileIo, AppendsThenReadsEveryByteBack) {
  ScratchDir dir;
  const std::string path = dir.file("log.jsonl");
  // The explicit length is needed: without it the string would end at the embedded zero byte after
  // "a".
  const std::string binary("a\0b\r\n\xff", 6);
  ASSERT_TRUE(eng::appendFile(path, binary));
  ASSERT_TRUE(eng::appendFile(path, std::string(40000, 'x')));  // longer than one read chunk
  const auto text = eng::readFile(path);
  ASSERT_TRUE(text);
  EXPECT_EQ(*text, binary + std::string(40000, 'x'));
  // Appending nothing still creates the file, and reading it gives an empty string, which differs
  // from the failed read of a missing file.
  ASSERT_TRUE(eng::appendFile(dir.file("empty"), ""));
  EXPECT_EQ(eng::readFile(dir.file("empty")), std::string());
}

TEST(FileIo, FailsWhereThereIsNoFileToReadOrWrite) {
  ScratchDir dir;
  EXPECT_FALSE(eng::readFile(dir.file("missing")));
  EXPECT_FALSE(eng::readFile(dir.path.string())) << "a folder has no text";
  // Missing parent folders are not created on the way.
  EXPECT_FALSE(eng::appendFile(dir.file("no/such/folder/x"), "x"));
  EXPECT_FALSE(eng::appendFile(dir.path.string(), "x"));
}

TEST(FileIo, ListsAFoldersEntriesBySuffixInOrder) {
  ScratchDir dir;
  // Created out of order, so the sorted result must come from filesIn and not from the order of
  // creation.
  for (const char* name : {"b.json", "a.json", ".json", "c.json.bak", "notes.txt"}) {
    ASSERT_TRUE(eng::appendFile(dir.file(name), "{}"));
  }
  fs::create_directory(dir.path / "d.json");
  std::string error;
  // The trailing slash must not be doubled in the returned paths.
  const auto listed = eng::filesIn(dir.path.string() + "/", ".json", error);
  ASSERT_TRUE(listed) << error;
  EXPECT_EQ(*listed, (std::vector<std::string>{dir.file("a.json"), dir.file("b.json"), dir.file("d.json")}))
      << "a bare '.json' has no name before the suffix; a folder is listed like any entry";
  EXPECT_EQ(eng::pathStatus(dir.file("a.json")).kind, eng::PathKind::File);
  EXPECT_EQ(eng::pathStatus(dir.file("d.json")).kind, eng::PathKind::Folder);
  EXPECT_EQ(eng::pathStatus(dir.file("missing")).kind, eng::PathKind::Missing);
  EXPECT_EQ(eng::pathStatus(dir.file("a.json/below")).kind, eng::PathKind::Missing) << "ENOTDIR";
  EXPECT_EQ(eng::pathStatus("/dev/null").kind, eng::PathKind::Device);
  EXPECT_FALSE(eng::filesIn(dir.file("missing"), ".json", error));
  EXPECT_FALSE(error.empty());
}
