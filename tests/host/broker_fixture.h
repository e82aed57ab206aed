// A mosquitto broker of the test's own on a free loopback port, configured with the shipped
// configuration and access list, with users and passwords of the test's choosing.
#pragma once

#include "tests/platform/test_folder.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <pwd.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>

// TestBroker runs /usr/sbin/mosquitto (or the one on the PATH) with the repository's
// mosquitto.conf, only the listener moved to 127.0.0.1 and a free port and the files into
// a folder of the test's; Stop and Start keep that folder, so the broker comes back with
// the sessions it saved.
class TestBroker {
 public:
  explicit TestBroker(std::map<std::string, std::string> users) : users_(std::move(users)) {
    program_ = Find("mosquitto", "/usr/sbin/mosquitto");
    passwd_ = Find("mosquitto_passwd", "/usr/bin/mosquitto_passwd");
    if (program_.empty() || passwd_.empty()) return;
    installed_ = true;
    port_ = FreePort();
    std::ofstream(folder_.Path() + "passwd") << PasswordLines();
    const std::string hash = passwd_ + " -U " + folder_.Path() + "passwd >/dev/null 2>&1";
    if (std::system(hash.c_str()) != 0) return;
    std::filesystem::copy_file(std::string(BROKER_CONFIG_DIR) + "/acl", folder_.Path() + "acl");
    std::ofstream(folder_.Path() + "mosquitto.conf") << Configuration();
    started_ = Start();
  }
  ~TestBroker() { Stop(); }
  TestBroker(const TestBroker&) = delete;
  TestBroker& operator=(const TestBroker&) = delete;

  // Without mosquitto a test skips; installed, it must start.
  bool Installed() const { return installed_; }
  bool Started() const { return started_; }
  int Port() const { return port_; }

  // Starts the broker and waits until it takes connections.
  bool Start() {
    if (pid_ > 0) return true;
    pid_ = ::fork();
    if (pid_ == 0) {
      if (::chdir(folder_.Path().c_str()) != 0) ::_exit(127);
      const std::string log = folder_.Path() + "broker.log";
      (void)!::freopen(log.c_str(), "a", stderr);
      ::execl(program_.c_str(), program_.c_str(), "-c", "mosquitto.conf", nullptr);
      ::_exit(127);
    }
    for (int i = 0; i < 500; ++i) {
      if (Accepts()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }
  // Stops it as an operator would (it saves its sessions on the way out).
  void Stop() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
  }

 private:
  static std::string Find(const std::string& name, const std::string& usual) {
    if (::access(usual.c_str(), X_OK) == 0) return usual;
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "");
    for (std::string dir; std::getline(dirs, dir, ':');)
      if (::access((dir + "/" + name).c_str(), X_OK) == 0) return dir + "/" + name;
    return {};
  }
  static int FreePort() {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    ::bind(s, reinterpret_cast<sockaddr*>(&address), size);
    ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &size);
    ::close(s);
    return ntohs(address.sin_port);
  }
  bool Accepts() const {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port_));
    const bool ok = ::connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(s);
    return ok;
  }
  std::string PasswordLines() const {
    std::string lines;
    for (const auto& [user, password] : users_) lines += user + ":" + password + "\n";
    return lines;
  }
  // The shipped configuration with the test's listener; run as the test's user (as root
  // the broker would otherwise change to a user that cannot read the test's folder).
  std::string Configuration() const {
    std::ifstream shipped(std::string(BROKER_CONFIG_DIR) + "/mosquitto.conf");
    std::string conf;
    for (std::string line; std::getline(shipped, line);)
      conf += (line.starts_with("listener ") ? "listener " + std::to_string(port_) + " 127.0.0.1"
                                             : line) +
              "\n";
    if (const passwd* me = ::getpwuid(::geteuid()))
      conf += std::string("user ") + me->pw_name + "\n";
    return conf;
  }

  std::map<std::string, std::string> users_;
  TestFolder folder_;
  std::string program_, passwd_;
  int port_ = 0;
  pid_t pid_ = -1;
  bool installed_ = false;
  bool started_ = false;
};
