// The program started with what program::Process does not set: its stdout
// on a pipe of the test's, an environment of the test's, and a time limit
// for its end.
#pragma once

#include "tests/scenario/program_fixture.h"

namespace program {

struct Spawn {
  std::vector<std::string> args;
  std::filesystem::path err;  // stderr's file
  int out = -1;               // stdout's descriptor, -1 for /dev/null
  std::vector<std::string> unset;  // environment variables the program does not get
};

inline pid_t start(Spawn s) {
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
  if (s.out >= 0) {
    posix_spawn_file_actions_adddup2(&files, s.out, 1);
  } else {
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
  }
  posix_spawn_file_actions_addopen(&files, 2, s.err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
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

}  // namespace program
