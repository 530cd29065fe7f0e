#include "engine/core/file_io.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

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
  const std::string binary("a\0b\r\n\xff", 6);
  ASSERT_TRUE(eng::appendFile(path, binary));
  ASSERT_TRUE(eng::appendFile(path, std::string(40000, 'x')));  // longer than one read chunk
  const auto text = eng::readFile(path);
  ASSERT_TRUE(text);
  EXPECT_EQ(*text, binary + std::string(40000, 'x'));
  ASSERT_TRUE(eng::appendFile(dir.file("empty"), ""));
  EXPECT_EQ(eng::readFile(dir.file("empty")), std::string());
}

TEST(FileIo, FailsWhereThereIsNoFileToReadOrWrite) {
  ScratchDir dir;
  EXPECT_FALSE(eng::readFile(dir.file("missing")));
  EXPECT_FALSE(eng::readFile(dir.path.string())) << "a folder has no text";
  EXPECT_FALSE(eng::appendFile(dir.file("no/such/folder/x"), "x"));
  EXPECT_FALSE(eng::appendFile(dir.path.string(), "x"));
}
