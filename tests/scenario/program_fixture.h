// The real program, started as a player or a script would start it: its
// command line, its exit code, its files. For what only a whole process
// shows (exit codes, signals, what is on disk after it ends).
#pragma once

#include <gtest/gtest.h>
#include <signal.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

extern char** environ;

namespace program {

inline std::filesystem::path path() { return std::filesystem::path(TRESSES_BINARY_DIR) / "app" / "tresses"; }

inline std::string readText(const std::filesystem::path& file) {
  std::stringstream s;
  s << std::ifstream(file, std::ios::binary).rdbuf();
  return s.str();
}

inline nlohmann::json readJson(const std::filesystem::path& file) {
  return nlohmann::json::parse(readText(file), nullptr, /*allow_exceptions=*/false);
}

// A running program; stdout goes to `outFile` when given, else it is dropped,
// and stderr to `errFile` when given. Arguments go as they are, never
// through a shell.
struct Process {
  pid_t pid = -1;

  Process(const std::vector<std::string>& args, const std::filesystem::path& errFile = {},
          const std::filesystem::path& outFile = {}) {
    std::vector<std::string> argv = {path().string()};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> raw;
    for (std::string& a : argv) raw.push_back(a.data());
    raw.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    constexpr int kWrite = O_WRONLY | O_CREAT | O_TRUNC;
    posix_spawn_file_actions_addopen(&files, 1, outFile.empty() ? "/dev/null" : outFile.c_str(), kWrite, 0644);
    if (!errFile.empty()) posix_spawn_file_actions_addopen(&files, 2, errFile.c_str(), kWrite, 0644);
    if (posix_spawn(&pid, raw[0], &files, nullptr, raw.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&files);
  }
  ~Process() {
    if (pid > 0) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, nullptr, 0);
    }
  }

  // The raw wait status.
  int wait() {
    int status = 0;
    ::waitpid(pid, &status, 0);
    pid = -1;
    return status;
  }
  // The exit code, or -1 when the program did not exit by itself.
  int exitCode() {
    const int status = wait();
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
};

// Runs to the end; the exit code (-1 when killed by a signal).
inline int run(const std::vector<std::string>& args, const std::filesystem::path& errFile = {},
               const std::filesystem::path& outFile = {}) {
  return Process(args, errFile, outFile).exitCode();
}

}  // namespace program
