// The registry: the per-user store of settings, kept as a registry export file.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The store is one text file in the format of registry export files, so a person can read
// it, edit it, or bring settings over from an exported registry:
//
//   Windows Registry Editor Version 5.00
//
//   [HKEY_CURRENT_USER\Software\Site\Backgammon\Options]
//   "Sound"="1"
//
// Key paths and value names are compared without regard to case; values are strings (a
// string holding a line break or a NUL is written as a "hex(1):" value, as the registry
// writes such strings; other value types in the file are kept as they are but read as
// missing). Keys are given below the current user's hive ("Software\Site\..."). A key path
// or value name holding a line break or a NUL cannot be written on a line of the file: it is
// refused (read as missing, never written). Lines that cannot be read cost nothing else: the
// keys around them read as usual and the lines are written back as they were, as is every
// key of another hive. Every change is saved atomically; a file that is no registry export
// at all reads as empty and is moved aside to "<file>.bad", never silently overwritten.
//
// The file is read once and then again only when it changed on disk (or when the host names
// another), and keys are found through an index, so a store of 100,000 keys costs one pass.

// ---- Location ----

// The store in use: the one the host named, else $XDG_CONFIG_HOME/gamehost/registry.reg,
// else ~/.config/gamehost/registry.reg, the home being $HOME or else the user's home in the
// password database. A store in a folder that others may write to could be put there by
// another user; when no private folder can be had, the settings are kept in memory for the
// session (said once on stderr) and this is "".
std::string RegistryFile();
// Names another store file; "" returns to the default. Drops what was loaded.
void SetRegistryFile(const std::string& path);

// ---- Values ----

// The string value `name` under `key`, or nothing when the key or value is missing or
// is not a string.
std::optional<std::string> RegistryRead(std::string_view key, std::string_view name);
// Writes a string value, creating the key. False when the store could not be saved or the
// key path or name was refused.
bool RegistryWrite(std::string_view key, std::string_view name, std::string_view value);
bool RegistryKeyExists(std::string_view key);

// Reports every read (key, name) to an observer, for hosts that log and tests that check
// the order of reads; nullptr removes it.
void SetRegistryReadObserver(
    std::function<void(std::string_view key, std::string_view name)> observer);

// ---- Batches ----

// While a RegistryBatch lives, writes are gathered in memory and saved once when the
// outermost batch ends, so saving a dozen settings costs one atomic file replacement.
class RegistryBatch {
 public:
  RegistryBatch();
  ~RegistryBatch();
  RegistryBatch(const RegistryBatch&) = delete;
  RegistryBatch& operator=(const RegistryBatch&) = delete;
};

}  // namespace platform
