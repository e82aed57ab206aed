/*
 * Reads and writes whole files through POSIX calls, after each path is turned into a native one by
 * NativePath; an empty result rejects the call. Writers first create any missing parent folders.
 * WriteWholeFile replaces content through a temporary file beside the target, while AppendToFile
 * writes in place and trims back a partial append. CopyFileOver is a read followed by that atomic
 * write.
 */
#include "platform/files.h"

#include "platform/atomic_file.h"
#include "platform/paths.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace platform {
namespace {

std::string ParentOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return {};
  // The root keeps its slash: "/a" gives "/", "a/b/c" gives "a/b", and a bare name gives empty,
  // meaning no folder to create.
  return path.substr(0, slash == 0 ? 1 : slash);
}

}  // namespace

bool FileExists(std::string_view path) {
  struct stat info;
  std::string native = NativePath(path);
  return !native.empty() && ::stat(native.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::optional<std::string> ReadWholeFile(std::string_view path) {
  std::string native = NativePath(path);
  if (native.empty()) return std::nullopt;
  int fd = ::open(native.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::string content;
  struct stat info;
  // The size only sizes the reservation; reading runs to end of file, so files that report zero or
  // grow while being read are still read whole.
  if (::fstat(fd, &info) == 0 && info.st_size > 0)
    content.reserve(static_cast<std::size_t>(info.st_size));
  char buffer[65536];
  for (;;) {
    ssize_t got = ::read(fd, buffer, sizeof buffer);
    // A read interrupted by a signal is retried rather than failing the whole read.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      ::close(fd);
      return std::nullopt;
    }
    if (got == 0) break;
    content.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(fd);
  return content;
}

bool CreateFolders(std::string_view path) {
  std::string native = NativePath(path);
  if (native.empty()) return false;
  // Each slash ends a prefix to create, and starting at 1 skips the root: "/a/b" makes "/a", then
  // "/a/b". EEXIST is also what mkdir reports when a plain file blocks the path, so the final stat
  // checks that a folder really stands there.
  for (std::size_t i = 1; i <= native.size(); ++i) {
    if (i == native.size() || native[i] == '/') {
      std::string prefix = native.substr(0, i);
      if (::mkdir(prefix.c_str(), 0777) != 0 && errno != EEXIST) return false;
    }
  }
  struct stat info;
  return ::stat(native.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool WriteWholeFile(std::string_view path, std::string_view bytes) {
  std::string native = NativePath(path);
  // A trailing slash names a folder, so there is no file name to write.
  if (native.empty() || native.back() == '/') return false;
  std::string parent = ParentOf(native);
  if (!parent.empty() && !CreateFolders(parent)) return false;
  TemporaryBeside temporary(native);
  return temporary.Ok() && WriteAll(temporary.Fd(), bytes) && temporary.ReplaceTarget(0644);
}

bool AppendToFile(std::string_view path, std::string_view bytes) {
  std::string native = NativePath(path);
  if (native.empty() || native.back() == '/') return false;
  std::string parent = ParentOf(native);
  if (!parent.empty() && !CreateFolders(parent)) return false;
  int fd = ::open(native.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  // The offset before writing is where a failed append is cut back to.
  const off_t before = ::lseek(fd, 0, SEEK_END);
  bool ok = WriteAll(fd, bytes);
  // What a full disk cut short is taken back: the file keeps whole additions only.
  if (!ok && before >= 0) (void)::ftruncate(fd, before);
  return (::close(fd) == 0) && ok;
}

bool CopyFileOver(std::string_view from, std::string_view to) {
  std::optional<std::string> content = ReadWholeFile(from);
  return content && WriteWholeFile(to, *content);
}

bool DeleteFileAt(std::string_view path) {
  std::string native = NativePath(path);
  if (native.empty()) return false;
  return ::unlink(native.c_str()) == 0 || errno == ENOENT;
}

}  // namespace platform
