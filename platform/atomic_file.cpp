#include "platform/atomic_file.h"

#include "platform/files.h"
#include "platform/paths.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace platform {
namespace {

constexpr std::string_view TemporaryMark = ".tmp-";
constexpr std::size_t TemporaryLetters = 6;  // what mkstemp puts in place of "XXXXXX"

class FileCloser {
 public:
  explicit FileCloser(int fd) : fd_(fd) {}
  ~FileCloser() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileCloser(const FileCloser&) = delete;
  FileCloser& operator=(const FileCloser&) = delete;

 private:
  int fd_;
};

// Copies what is left of `from` to the end of `to`; in the kernel where it can.
bool CopyRest(int from, int to) {
  for (;;) {
    ssize_t copied = ::copy_file_range(from, nullptr, to, nullptr, 1 << 30, 0);
    if (copied == 0) return true;
    if (copied > 0) continue;
    if (errno == EINTR) continue;
    if (errno != EXDEV && errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) return false;
    break;
  }
  char buffer[65536];
  for (;;) {
    ssize_t got = ::read(from, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) return true;
    if (!WriteAll(to, std::string_view(buffer, static_cast<std::size_t>(got)))) return false;
  }
}

// True when `path` still names the file open as `fd` (a save may have replaced it).
bool StillNamed(int fd, const std::string& path, struct stat* info) {
  struct stat named;
  return ::fstat(fd, info) == 0 && ::stat(path.c_str(), &named) == 0 &&
         named.st_dev == info->st_dev && named.st_ino == info->st_ino;
}

// Waits a while for an exclusive lock; a lock held longer (by something that is not one of
// our saves) fails the save rather than the call hanging.
bool LockWithin(int fd, int milliseconds) {
  for (int waited = 0;; waited += 10) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
    if (errno != EWOULDBLOCK && errno != EINTR) return false;
    if (waited >= milliseconds) return false;
    ::usleep(10'000);
  }
}

std::string FolderOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return path.substr(0, slash == 0 ? 1 : slash);
}

std::string NameOf(const std::string& path) { return path.substr(path.rfind('/') + 1); }

// The file a link names, so a save replaces that file rather than the link.
std::string Followed(const std::string& native) {
  std::unique_ptr<char, decltype(&std::free)> real(::realpath(native.c_str(), nullptr), &std::free);
  return real ? std::string(real.get()) : native;
}

}  // namespace

// ---- The temporary file of a save ----

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

void RemoveStaleTemporaries(const std::string& target) {
  const std::string folder = FolderOf(target);
  const std::string prefix = NameOf(target) + std::string(TemporaryMark);
  std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), ::closedir);
  if (!dir) return;
  while (dirent* entry = ::readdir(dir.get())) {
    std::string_view name = entry->d_name;
    if (name.size() != prefix.size() + TemporaryLetters || !name.starts_with(prefix)) continue;
    const std::string path = folder + "/" + std::string(name);
    int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    FileCloser closer(fd);
    struct stat info;
    // A save under way holds its lock; one whose writer died holds none.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) continue;
    if (StillNamed(fd, path, &info) && S_ISREG(info.st_mode)) ::unlink(path.c_str());
  }
}

TemporaryBeside::TemporaryBeside(const std::string& target) : target_(target) {
  RemoveStaleTemporaries(target_);
  for (int attempt = 0; attempt < 4 && fd_ < 0; ++attempt) {
    path_ = target_ + std::string(TemporaryMark) + std::string(TemporaryLetters, 'X');
    fd_ = ::mkstemp(path_.data());
    if (fd_ < 0) return;
    // Another save may have taken the new file for a leftover in the moment before the
    // lock: then it is gone, and the next name is tried.
    struct stat info;
    if (::flock(fd_, LOCK_EX) == 0 && StillNamed(fd_, path_, &info)) return;
    ::close(fd_);
    fd_ = -1;
  }
}

TemporaryBeside::~TemporaryBeside() {
  if (fd_ < 0) return;
  if (!placed_) ::unlink(path_.c_str());
  ::close(fd_);
}

bool TemporaryBeside::Finish(mode_t mode) { return ::fsync(fd_) == 0 && ::fchmod(fd_, mode) == 0; }

bool TemporaryBeside::ReplaceTarget(mode_t mode) {
  placed_ = Finish(mode) && ::rename(path_.c_str(), target_.c_str()) == 0;
  return placed_;
}

bool TemporaryBeside::CreateTarget(mode_t mode) {
  if (!Finish(mode)) return false;
  placed_ = ::renameat2(AT_FDCWD, path_.c_str(), AT_FDCWD, target_.c_str(), RENAME_NOREPLACE) == 0;
  // File systems that cannot refuse to replace get a plain rename.
  if (!placed_ && (errno == EINVAL || errno == ENOSYS))
    placed_ = ::rename(path_.c_str(), target_.c_str()) == 0;
  return placed_;
}

// ---- Whole appends ----

bool AppendWhole(std::string_view path, std::string_view bytes) {
  std::string native = NativePath(path);
  if (native.empty() || native.back() == '/') return false;
  if (!CreateFolders(FolderOf(native))) return false;
  native = Followed(native);
  // A few rounds at most: each one that starts over found the file replaced by another save.
  for (int round = 0; round < 8; ++round) {
    int old = ::open(native.c_str(), O_RDONLY | O_CLOEXEC);
    if (old < 0 && errno != ENOENT) return false;
    FileCloser closeOld(old);
    struct stat oldInfo {};
    if (old >= 0) {
      // The lock on the old file makes saves into it take turns; the one that waited must
      // then copy the file that the other left, not the one it opened.
      if (!LockWithin(old, 5000)) return false;
      if (!StillNamed(old, native, &oldInfo)) continue;
    }
    TemporaryBeside temporary(native);
    if (!temporary.Ok()) return false;
    if (old >= 0 && !CopyRest(old, temporary.Fd())) return false;
    if (!WriteAll(temporary.Fd(), bytes)) return false;
    if (old >= 0) return temporary.ReplaceTarget(oldInfo.st_mode & 07777);
    if (temporary.CreateTarget(0644)) return true;
    if (errno != EEXIST) return false;
  }
  return false;
}

}  // namespace platform
