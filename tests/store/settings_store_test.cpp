/*
 * Exercises FileStore, which holds integer settings in memory and puts them in settings.txt on
 * flush, along with the helpers that pick and create the data folder. A test typically makes a
 * temporary folder, plants files in it, constructs a store, which loads at once, and then checks
 * values, captured log lines and what lies on disk. Opening another store on the same folder shows
 * what was really saved. Two tests fork, so that a save can be cut off midway or two games can
 * compete for one folder. Log capture starts before the step that may log, so the line count
 * covers just that step.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <fstream>
#include <sstream>

#include "engine/core/log.h"
#include "engine/store/settings_store.h"

namespace fs = std::filesystem;
using eng::FileStore;

namespace {

// A scratch folder named after the process and the running test, so tests run side by side don't
// collide. It must be created inside a test body, since current_test_info() is null elsewhere.
struct TempDir {
  fs::path path;
  TempDir() {
    path = fs::temp_directory_path() / ("tresses-store-" + std::to_string(::getpid()) + "-" +
                                        testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(path);
    fs::create_directories(path);
  }
  ~TempDir() {
    std::error_code ec;
    // A test may have taken write permission away, and without it the contents could not be
    // removed. The error_code overloads keep the destructor from throwing.
    fs::permissions(path, fs::perms::owner_all, ec);
    fs::remove_all(path, ec);
  }
  std::string str() const { return path.string(); }
};

// A file that is missing or can't be opened gives an empty string, not an error, so callers
// compare the text or count its values.
std::string readAll(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

TEST(FileStore, RoundTripsValuesAcrossInstances) {
  TempDir dir;
  {
    FileStore store(dir.str());
    EXPECT_EQ(store.get("level", 1), 1);  // fresh install: defaults
    store.set("level", 7);
    store.set("coins", -3);
    // The largest 32-bit int, so the parser's range check has to accept the limit itself.
    store.set("loopLevel", 2147483647);
    EXPECT_TRUE(store.flush());
  }
  // The first store is gone by now, so these values can only have come from the file.
  FileStore again(dir.str());
  EXPECT_EQ(again.get("level", 1), 7);
  EXPECT_EQ(again.get("coins"), -3);
  EXPECT_EQ(again.get("loopLevel"), 2147483647);
  EXPECT_FALSE(again.has("vibrate"));
  EXPECT_FALSE(again.loadedDamaged());
}

TEST(FileStore, SetWithoutFlushIsNotPersisted) {
  TempDir dir;
  {
    FileStore store(dir.str());
    store.set("SoundActive", 0);
  }
  FileStore again(dir.str());
  EXPECT_FALSE(again.has("SoundActive"));
}

TEST(FileStore, DamagedFileLoadsDefaultsAndIsKeptAside) {
  // In order: a line without '=', letters after the digits, an empty key, and a number too large
  // for an int.
  const char* damaged[] = {"level=3\ngarbage line\n", "coins=12abc\n", "=4\n", "coins=99999999999999\n"};
  for (const char* text : damaged) {
    TempDir dir;
    { std::ofstream(dir.path / "settings.txt") << text; }
    eng::startLogCapture();
    eng::setLogEcho(false);
    FileStore store(dir.str());
    eng::setLogEcho(true);
    const auto lines = eng::capturedLog();
    eng::stopLogCapture();
    SCOPED_TRACE(text);
    EXPECT_TRUE(store.loadedDamaged());
    // The first text holds a valid level=3, yet the default 1 comes back: one bad line discards
    // the whole file, not just that line.
    EXPECT_EQ(store.get("level", 1), 1);
    EXPECT_EQ(lines.size(), 1u);
    EXPECT_EQ(readAll(dir.path / "settings.txt.corrupt"), text);
    EXPECT_FALSE(fs::exists(dir.path / "settings.txt"));
    store.set("level", 2);
    EXPECT_TRUE(store.flush());  // the game goes on saving normally
  }
}

TEST(FileStore, KilledDuringFlushLeavesTheOldFileWhole) {
  TempDir dir;
  {
    // The scope closes this store before the fork. A store still holding the folder would make the
    // child's flush fail before it reached the probe.
    FileStore store(dir.str());
    store.set("level", 4);
    store.set("coins", 40);
    ASSERT_TRUE(store.flush());
  }
  const std::string before = readAll(dir.path / "settings.txt");
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // The child must leave through _exit. Returning would run the rest of the test twice and let its
  // copy of TempDir delete the folder the parent still checks.
  if (child == 0) {
    FileStore store(dir.str());
    store.set("level", 5);
    store.set("coins", 999);
    store.setFlushProbe([](std::string_view stage) {
      if (stage == "written") ::_exit(0);  // the process dies before the rename
    });
    // Coming back from flush means the probe never saw "written", so the exit status of 1 fails
    // the check in the parent.
    store.flush();
    ::_exit(1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(readAll(dir.path / "settings.txt"), before);
  FileStore after(dir.str());
  EXPECT_FALSE(after.loadedDamaged());
  EXPECT_EQ(after.get("level"), 4);
  EXPECT_EQ(after.get("coins"), 40);
  // The killed game's temporary file went as the next game took the folder.
  EXPECT_FALSE(fs::exists(dir.path / ("settings.txt.tmp." + std::to_string(child))));
  after.set("level", 6);
  EXPECT_TRUE(after.flush());
  // Here `after` is still alive and holds the folder; a second store can load from it all the
  // same.
  EXPECT_EQ(FileStore(dir.str()).get("level"), 6);
}

// Only what a killed game's write leaves is removed.
TEST(FileStore, TakingTheFolderRemovesOnlyLeftoverTemporaryFiles) {
  TempDir dir;
  // Leftovers are recognised by digits alone after "settings.txt.tmp.". They say level=3 while
  // settings.txt says 4, so the loaded value also shows which file was read.
  for (const char* name : {"settings.txt.tmp.123", "settings.txt.tmp.9"}) std::ofstream(dir.path / name) << "level=3\n";
  for (const char* name : {"settings.txt.tmp.x1", "settings.txt.tmp.", "other.tmp.5", "settings.txt"}) {
    std::ofstream(dir.path / name) << "level=4\n";
  }
  // The name matches a leftover, but it is a folder, so it has to stay.
  fs::create_directory(dir.path / "settings.txt.tmp.77");
  FileStore store(dir.str());
  EXPECT_EQ(store.get("level"), 4);
  for (const char* gone : {"settings.txt.tmp.123", "settings.txt.tmp.9"}) EXPECT_FALSE(fs::exists(dir.path / gone)) << gone;
  for (const char* kept : {"settings.txt.tmp.x1", "settings.txt.tmp.", "other.tmp.5", "settings.txt.tmp.77"}) {
    EXPECT_TRUE(fs::exists(dir.path / kept)) << kept;
  }
}

TEST(FileStore, UnwritableFolderKeepsValuesInMemoryAndSaysSoOnce) {
  TempDir dir;
  fs::permissions(dir.path, fs::perms::owner_read | fs::perms::owner_exec);
  // Root writes through permissions; no one creates files in /proc/self.
  FileStore store(::geteuid() == 0 ? std::string("/proc/self") : dir.str());
  store.set("coins", 5);
  // Capture spans both flushes: two failures, one line.
  eng::startLogCapture();
  eng::setLogEcho(false);
  EXPECT_FALSE(store.flush());
  EXPECT_FALSE(store.flush());
  eng::setLogEcho(true);
  EXPECT_EQ(eng::capturedLog().size(), 1u);
  eng::stopLogCapture();
  EXPECT_EQ(store.get("coins"), 5);
}

TEST(FileStore, FolderThatCannotBeCreatedFailsCleanly) {
  TempDir dir;
  { std::ofstream(dir.path / "file") << "x"; }
  FileStore store((dir.path / "file" / "sub").string());  // a file stands where the folder would be
  store.set("coins", 1);
  eng::setLogEcho(false);
  EXPECT_FALSE(store.flush());
  eng::setLogEcho(true);
  EXPECT_EQ(store.get("coins"), 1);
}

TEST(DataDir, MakesEveryMissingFolderOnTheWay) {
  TempDir dir;
  const std::string deep = (dir.path / "a" / "b" / "c").string();
  EXPECT_TRUE(eng::makeDirectories(deep));
  // A folder that already exists counts as success, so callers need not check first.
  EXPECT_TRUE(eng::makeDirectories(deep)) << "there already";
  EXPECT_TRUE(fs::is_directory(deep));
  { std::ofstream(dir.path / "file") << "x"; }
  EXPECT_FALSE(eng::makeDirectories((dir.path / "file" / "below").string()));
}

TEST(DataDir, FlagThenXdgThenHome) {
  const char* oldXdg = std::getenv("XDG_DATA_HOME");
  // Copied because the setenv and unsetenv calls below may invalidate the pointer getenv returned.
  const std::string savedXdg = oldXdg ? oldXdg : "";
  ::setenv("XDG_DATA_HOME", "/x/data", 1);
  // A given folder is used as it stands; "tresses" is appended only to the folders taken from the
  // environment.
  EXPECT_EQ(eng::resolveDataDir("/given"), "/given");
  EXPECT_EQ(eng::resolveDataDir(""), "/x/data/tresses");
  ::unsetenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  if (home) {
    EXPECT_EQ(eng::resolveDataDir(""), std::string(home) + "/.local/share/tresses");
  }
  // Restored only if it was set before; otherwise it stays unset, as it was found.
  if (oldXdg) ::setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
}

// Files that must load as damaged without reading forever or blocking: each
// is kept aside whole and the next save goes to a fresh settings.txt.
TEST(FileStore, UnusableFilesAreDamagedKeptAsideAndNotSavedOver) {
  struct Case {
    const char* name;
    std::function<void(const fs::path& settings)> make;
  };
  const Case cases[] = {
      {"key not UTF-8", [](const fs::path& p) { std::ofstream(p) << "\xff=1\nlevel=2\n"; }},
      {"key with a control byte", [](const fs::path& p) { std::ofstream(p) << "le\x01vel=2\n"; }},
      {"larger than 1 MB",
       [](const fs::path& p) {
         // 120000 lines of 10 bytes make 1,200,000 bytes. They are harmless comment lines, so size
         // is the only thing wrong with the file.
         std::ofstream out(p);
         for (int i = 0; i < 120000; ++i) out << "# padding\n";
       }},
      {"link to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }},
      {"a folder", [](const fs::path& p) { fs::create_directory(p); }},
      {"a FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
      {"a symlink loop", [](const fs::path& p) { fs::create_symlink(p.filename(), p); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const fs::path settings = dir.path / "settings.txt";
    c.make(settings);
    // symlink_status looks at the link itself. Following it would report the type of /dev/zero, or
    // fail on the loop.
    const auto before = fs::symlink_status(settings).type();
    eng::startLogCapture();
    eng::setLogEcho(false);
    FileStore store(dir.str());
    eng::setLogEcho(true);
    const auto lines = eng::capturedLog();
    eng::stopLogCapture();
    EXPECT_TRUE(store.loadedDamaged());
    EXPECT_TRUE(store.values().empty());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("kept as"), std::string::npos) << lines[0];
    // The same type under the new name shows that the link, folder or FIFO itself was moved, not
    // its contents copied.
    EXPECT_EQ(fs::symlink_status(dir.path / "settings.txt.corrupt").type(), before);
    store.set("level", 2);
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(FileStore(dir.str()).get("level"), 2);
  }
}

TEST(FileStore, DamagedFileTakesTheFirstFreeCorruptName) {
  TempDir dir;
  // With the plain name and .1 both taken, the damaged file must land on .2 and overwrite neither.
  fs::create_directory(dir.path / "settings.txt.corrupt");     // taken by a folder
  { std::ofstream(dir.path / "settings.txt.corrupt.1") << "older damage\n"; }
  { std::ofstream(dir.path / "settings.txt") << "not a setting\n"; }
  eng::setLogEcho(false);
  FileStore store(dir.str());
  eng::setLogEcho(true);
  EXPECT_TRUE(store.loadedDamaged());
  EXPECT_EQ(readAll(dir.path / "settings.txt.corrupt.1"), "older damage\n");
  EXPECT_EQ(readAll(dir.path / "settings.txt.corrupt.2"), "not a setting\n");
  store.set("coins", 3);
  EXPECT_TRUE(store.flush());
  EXPECT_EQ(readAll(dir.path / "settings.txt.corrupt.2"), "not a setting\n");
}

TEST(FileStore, KeysTheFileCannotCarryAreNeverWritten) {
  TempDir dir;
  {
    FileStore store(dir.str());
    store.set("coins", 5);
    for (const char* bad : {"\xff", "a=b", "new\nline", ""}) store.set(bad, 1);
    // The length is passed because a plain C string would end at the nul: 3 + 1 + 3 = 7
    // characters.
    store.set(std::string_view("nul\0key", 7), 1);
    // Unusable keys are left out without failing the flush, so the good key beside them is still
    // saved.
    ASSERT_TRUE(store.flush());
  }
  FileStore again(dir.str());
  EXPECT_FALSE(again.loadedDamaged());
  EXPECT_EQ(again.values().size(), 1u);
  EXPECT_EQ(again.get("coins"), 5);
}

TEST(FileStore, FlushWritesOnlyWhenSomethingChanged) {
  TempDir dir;
  { std::ofstream(dir.path / "settings.txt") << "coins=4\n"; }
  FileStore store(dir.str());
  int writes = 0;
  // The probe runs only when a flush really writes, so it counts writes: none for 4 set over 4,
  // one for 5, and none for the flush that follows.
  store.setFlushProbe([&](std::string_view) { ++writes; });
  EXPECT_TRUE(store.flush());  // as loaded: the same values
  store.set("coins", 4);
  EXPECT_TRUE(store.flush());
  EXPECT_EQ(writes, 0);
  store.set("coins", 5);
  EXPECT_TRUE(store.flush());
  EXPECT_TRUE(store.flush());
  EXPECT_EQ(writes, 1);
  EXPECT_EQ(FileStore(dir.str()).get("coins"), 5);
}

// The message names the file that failed: the temporary one. The name the
// game used to share between processes blocks nothing now.
TEST(FileStore, AnUnwritableTemporaryFileIsNamedAndFreedOnceGone) {
  TempDir dir;
  fs::create_directory(dir.path / "settings.txt.tmp");
  FileStore store(dir.str());
  // Made after the store is constructed, at the very path the store will write to, so that opening
  // the temporary file fails.
  fs::create_directory(store.temporaryPath());
  store.set("coins", 7);
  eng::startLogCapture();
  eng::setLogEcho(false);
  EXPECT_FALSE(store.flush());
  eng::setLogEcho(true);
  const auto lines = eng::capturedLog();
  eng::stopLogCapture();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("temporary file " + store.temporaryPath() + ": Is a directory"), std::string::npos)
      << lines[0];
  fs::remove(store.temporaryPath());
  // No new set is needed: a failed flush leaves the change pending, and the next one writes it.
  EXPECT_TRUE(store.flush());
  EXPECT_EQ(FileStore(dir.str()).get("coins"), 7);
  EXPECT_FALSE(fs::exists(store.temporaryPath()));
}

// Two games on one folder, each in its own process, both saving as fast as
// they can while a third reads the file: the first to load keeps the
// folder, the second says so and never saves, and every read finds a whole
// file of the first one's.
TEST(FileStore, TwoGamesOnOneFolderOneSavesAndReadersSeeWholeFiles) {
  TempDir dir;
  { std::ofstream(dir.path / "settings.txt") << "writer=0\ncoins=0\n"; }
  constexpr int kSaves = 300;
  enum Exit { Saved = 0, RefusedInUse = 3, Wrong = 1 };
  // Forks a game and returns its pid to the parent. The child never returns; it reports through
  // its exit code whether all its saves or none succeeded.
  auto game = [&](int id, int readyPipe) -> pid_t {
    const pid_t pid = ::fork();
    if (pid != 0) return pid;
    eng::setLogEcho(false);
    FileStore store(dir.str());
    const char ready = 'r';
    // Sent once the constructor is done, so a byte in the pipe means this game has loaded and
    // settled whether it holds the folder.
    if (::write(readyPipe, &ready, 1) != 1) ::_exit(Wrong);
    int saved = 0;
    for (int i = 1; i <= kSaves; ++i) {
      store.set("writer", id);
      // The value differs on each pass, so there is always something to write. Game 1 uses 10001
      // to 10300 and game 2 uses 20001 to 20300, which never overlap.
      store.set("coins", id * 10000 + i);
      saved += store.flush();
    }
    if (saved == kSaves && !store.folderInUse()) ::_exit(Saved);
    if (saved == 0 && store.folderInUse()) ::_exit(RefusedInUse);
    ::_exit(Wrong);
  };
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  char byte = 0;
  const pid_t first = game(1, ready[1]);
  // The second game is forked only after this read; started together, either could win the folder.
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);  // the first has loaded, and holds the folder
  const pid_t second = game(2, ready[1]);
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);

  const pid_t games[2] = {first, second};
  int status[2] = {};
  bool ended[2] = {};
  int reads = 0;
  while (!ended[0] || !ended[1]) {
    const std::string text = readAll(dir.path / "settings.txt");
    std::map<std::string, int, std::less<>> values;
    ASSERT_TRUE(FileStore::parse(text, values)) << text;
    // A moment without settings.txt would read as empty text and give no values, so this also
    // catches a gap during replacement.
    ASSERT_EQ(values.size(), 2u) << "an empty or partial file: '" << text << "'";
    // Not compared with 1, because the planted writer=0 may still be there on early reads.
    EXPECT_NE(values["writer"], 2);
    ++reads;
    for (int i = 0; i < 2; ++i) {
      // WNOHANG returns 0 while the child runs, so only its pid marks the end. A child already
      // reaped must not be waited for again.
      if (!ended[i]) ended[i] = ::waitpid(games[i], &status[i], WNOHANG) == games[i];
    }
  }
  ::close(ready[0]);
  ::close(ready[1]);
  EXPECT_EQ(WEXITSTATUS(status[0]), Saved);
  EXPECT_EQ(WEXITSTATUS(status[1]), RefusedInUse);
  EXPECT_GT(reads, 0);
  FileStore after(dir.str());
  EXPECT_EQ(after.get("writer"), 1);
  EXPECT_EQ(after.get("coins"), 10000 + kSaves);
}

// A folder the first game made: it is locked from its first write on, and
// a game started after that does not save.
TEST(FileStore, ANewFolderIsLockedByItsFirstWrite) {
  TempDir dir;
  const std::string data = (dir.path / "data").string();
  FileStore first(data);
  first.set("coins", 1);
  ASSERT_TRUE(first.flush());
  eng::startLogCapture();
  eng::setLogEcho(false);
  // Both stores live in one process, so the lock has to tell stores apart and not merely
  // processes.
  FileStore second(data);
  second.set("coins", 2);
  EXPECT_FALSE(second.flush());
  eng::setLogEcho(true);
  const auto lines = eng::capturedLog();
  eng::stopLogCapture();
  EXPECT_TRUE(second.folderInUse());
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("is in use by another game"), std::string::npos) << lines[0];
  // Parsed straight from the file, so the check doesn't depend on how a third store would treat a
  // held folder.
  std::map<std::string, int, std::less<>> onDisk;
  ASSERT_TRUE(FileStore::parse(readAll(dir.path / "data" / "settings.txt"), onDisk));
  EXPECT_EQ(onDisk["coins"], 1);
  // The refused store must not have loosened the first one's hold on the folder.
  first.set("coins", 3);
  EXPECT_TRUE(first.flush());
}
