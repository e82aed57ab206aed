// A plug-in survives every way its host process can end: each way runs in a child process
// (exit_child) that must end with status 0 and without a word from a sanitizer, the leak
// checker included.
#include "tests/host/plugin_paths.h"

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

extern char** environ;

namespace {

struct ChildResult {
  int Status = -1;  // the raw wait status
  std::string Errors;
};

// Runs the child with the test's environment and gathers what it writes to stderr.
ChildResult RunChild(const std::vector<std::string>& args) {
  ChildResult result;
  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0) return result;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
  std::vector<char*> argv;
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  int spawned = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipeEnds[1]);
  if (spawned == 0) {
    char buffer[4096];
    for (ssize_t got; (got = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
      result.Errors.append(buffer, got);
    ::waitpid(pid, &result.Status, 0);
  }
  ::close(pipeEnds[0]);
  return result;
}

TEST(ExitTest, EveryWayOutEndsCleanly) {
  for (const char* plugin : {"backgammon", "chess"}) {
    for (const char* way : {"return", "exit", "dlclose", "clear3d-dlclose", "atexit-clear3d"}) {
      ChildResult child = RunChild({EXIT_CHILD_PATH, PluginPath(plugin), way});
      EXPECT_TRUE(WIFEXITED(child.Status) && WEXITSTATUS(child.Status) == 0)
          << plugin << " " << way << ": status " << child.Status << "\n"
          << child.Errors;
      EXPECT_EQ(child.Errors.find("Sanitizer"), std::string::npos) << plugin << " " << way << "\n"
                                                                   << child.Errors;
      EXPECT_EQ(child.Errors.find("runtime error"), std::string::npos)
          << plugin << " " << way << "\n"
          << child.Errors;
    }
  }
}

}  // namespace
