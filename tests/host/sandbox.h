// A host run in a sandbox: a child process whose working folder, TMPDIR, HOME, host folder
// and settings folder (XDG_CONFIG_HOME) are fresh folders of one tree, beside a folder
// "outside" that hostile texts aim at. Afterwards every file the run left in the tree can be
// judged by where it landed.
#pragma once

#include "platform/host_folder.h"
#include "platform/registry.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

class Sandbox {
 public:
  Sandbox() {
    char pattern[] = "/tmp/gameplugins-sandbox-XXXXXX";
    root_ = ::mkdtemp(pattern);
    for (const char* folder : {"work", "tmp", "home", "host", "config", "outside"})
      ::mkdir((root_ + "/" + folder).c_str(), 0700);
  }
  ~Sandbox() {
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  Sandbox(const Sandbox&) = delete;
  Sandbox& operator=(const Sandbox&) = delete;

  // The folders, each ending with "/".
  std::string Root() const { return root_ + "/"; }
  std::string Work() const { return Root() + "work/"; }
  std::string Tmp() const { return Root() + "tmp/"; }
  std::string Home() const { return Root() + "home/"; }
  std::string Host() const { return Root() + "host/"; }
  std::string Config() const { return Root() + "config/"; }
  std::string Outside() const { return Root() + "outside/"; }

  // What a run in the child said: the body's answer (empty when all was well) and what the
  // child wrote to stderr.
  struct Outcome {
    std::string answer;
    std::string errors;
  };

  // Runs `body` in a child process set up as described above, with the settings store at
  // its default place (under XDG_CONFIG_HOME) and the host folder set.
  Outcome Run(const std::function<std::string()>& body) const {
    int answer[2], errors[2];
    if (::pipe(answer) != 0 || ::pipe(errors) != 0) return {"no pipe", ""};
    pid_t child = ::fork();
    if (child < 0) return {"no child", ""};
    if (child == 0) {
      ::close(answer[0]);
      ::close(errors[0]);
      ::dup2(errors[1], 2);
      bool ready = ::chdir(Work().c_str()) == 0 && ::setenv("TMPDIR", Tmp().c_str(), 1) == 0 &&
                   ::setenv("HOME", Home().c_str(), 1) == 0 &&
                   ::setenv("XDG_CONFIG_HOME", Config().c_str(), 1) == 0;
      platform::SetHostFolder(Host());
      platform::SetRegistryFile("");
      std::string said = ready ? body() : "the sandbox could not be entered";
      for (std::size_t at = 0; at < said.size();) {
        ssize_t written = ::write(answer[1], said.data() + at, said.size() - at);
        if (written <= 0) break;
        at += static_cast<std::size_t>(written);
      }
      ::_exit(0);
    }
    ::close(answer[1]);
    ::close(errors[1]);
    Outcome outcome{ReadAll(answer[0]), ReadAll(errors[0])};
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status)) outcome.answer += "the child did not end normally";
    return outcome;
  }

  // Every entry of the tree outside the host and the settings folders, but the folders the
  // sandbox made itself.
  std::vector<std::string> StrayFiles() const {
    std::vector<std::string> stray;
    const std::filesystem::path host = Host(), config = Config();
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(root_, error);
         it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
      const std::string path = it->path().string() + (it->is_directory() ? "/" : "");
      if (path == Host() || path == Config()) {
        it.disable_recursion_pending();
        continue;
      }
      if (path != Work() && path != Tmp() && path != Home() && path != Outside())
        stray.push_back(path);
    }
    return stray;
  }

 private:
  static std::string ReadAll(int fd) {
    std::string text;
    char buffer[4096];
    for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) > 0;)
      text.append(buffer, static_cast<std::size_t>(got));
    ::close(fd);
    return text;
  }
  std::string root_;
};
