// Saving files so that a crash, a kill or a full disk never leaves one half written.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

namespace platform {

// ---- Whole appends ----

// Adds `bytes` at the end of the file as one whole: the old content and the new bytes are
// written to a temporary file beside it, flushed to disk and renamed over the file, so a
// crash, a kill or a full disk leaves the file exactly as it was or with all of the bytes
// added. Creates the file and missing folders; keeps the file's permissions; a link is
// followed and the file it names is replaced. Saves into one file from several processes
// take turns, so none loses what another added. False on failure.
bool AppendWhole(std::string_view path, std::string_view bytes);

// ---- The temporary file of a save ----

// TemporaryBeside is the file a save writes before it takes the place of `target` (a native
// path): "<target>.tmp-XXXXXX" in the same folder. It is locked for as long as this object
// lives, which tells a save under way from one a crash or a kill left behind; making one
// first removes such leftovers of earlier saves of the same target. The file is removed
// again unless it took the target's place.
class TemporaryBeside {
 public:
  explicit TemporaryBeside(const std::string& target);
  ~TemporaryBeside();
  TemporaryBeside(const TemporaryBeside&) = delete;
  TemporaryBeside& operator=(const TemporaryBeside&) = delete;

  // False when the file could not be made; nothing else may be asked then.
  bool Ok() const { return fd_ >= 0; }
  int Fd() const { return fd_; }

  // Flushes the file to disk, gives it `mode` and renames it over the target.
  bool ReplaceTarget(mode_t mode);
  // The same where no target exists: false, with errno EEXIST, when one appeared meanwhile.
  bool CreateTarget(mode_t mode);

 private:
  bool Finish(mode_t mode);

  std::string target_;
  std::string path_;
  int fd_ = -1;
  bool placed_ = false;
};

// Writes all of `bytes` to `fd`, going on after short writes and interrupted calls.
bool WriteAll(int fd, std::string_view bytes);

// Removes the temporaries of earlier saves of `target` (a native path) that no live save
// holds. A save does this itself; it is here for whoever wants a folder tidy.
void RemoveStaleTemporaries(const std::string& target);

}  // namespace platform
