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
#include <string_view>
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

// How to start the program: its arguments (as they are, never through a
// shell); stderr into `err` when given (else the test's own); stdout onto
// the descriptor `out`, else into `outFile`, else dropped; the test's
// environment without the variables named in `unset`.
struct Spawn {
  std::vector<std::string> args;
  std::filesystem::path err;
  int out = -1;
  std::filesystem::path outFile;
  std::vector<std::string> unset;
};

// The started program's pid; -1 when it could not start.
inline pid_t start(const Spawn& s) {
  std::vector<std::string> argv = {path().string()};
  argv.insert(argv.end(), s.args.begin(), s.args.end());
  std::vector<char*> rawArgs;
  for (std::string& a : argv) rawArgs.push_back(a.data());
  rawArgs.push_back(nullptr);
  std::vector<char*> rawEnv;
  for (char** e = environ; *e; ++e) {
    const std::string_view entry = *e;
    bool dropped = false;
    for (const std::string& name : s.unset) dropped = dropped || entry.rfind(name + "=", 0) == 0;
    if (!dropped) rawEnv.push_back(*e);
  }
  rawEnv.push_back(nullptr);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  constexpr int kWrite = O_WRONLY | O_CREAT | O_TRUNC;
  if (s.out >= 0) {
    posix_spawn_file_actions_adddup2(&files, s.out, 1);
  } else {
    posix_spawn_file_actions_addopen(&files, 1, s.outFile.empty() ? "/dev/null" : s.outFile.c_str(), kWrite, 0644);
  }
  if (!s.err.empty()) posix_spawn_file_actions_addopen(&files, 2, s.err.c_str(), kWrite, 0644);
  pid_t pid = -1;
  if (posix_spawn(&pid, rawArgs[0], &files, nullptr, rawArgs.data(), rawEnv.data()) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&files);
  return pid;
}

// The exit code, -1 when a signal killed it; killed, and a failure, after `limit`.
inline int exitCodeWithin(pid_t pid, std::chrono::seconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  int status = 0;
  while (::waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      ADD_FAILURE() << "the program did not end within " << limit.count() << " s";
      return -2;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A running program, killed if the test lets go of it first.
struct Process {
  pid_t pid = -1;

  Process(const std::vector<std::string>& args, const std::filesystem::path& errFile = {},
          const std::filesystem::path& outFile = {})
      : pid(start({.args = args, .err = errFile, .outFile = outFile})) {}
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
