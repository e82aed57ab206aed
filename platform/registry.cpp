#include "platform/registry.h"

#include "platform/ascii.h"
#include "platform/files.h"
#include "platform/paths.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace platform {
namespace {

constexpr std::string_view kHeader = "Windows Registry Editor Version 5.00";
constexpr std::string_view kHive = "HKEY_CURRENT_USER\\";
constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kHexString =
    "hex(1):";  // a string value written as its UTF-16 code units

// A hash that agrees with SameIgnoringCase: equal names hash alike whatever their case.
struct HashIgnoringCase {
  std::size_t operator()(std::string_view text) const {
    std::size_t hash = 14695981039346656037ull;
    for (char c : text)
      hash = (hash ^ static_cast<unsigned char>(LowerAscii(c))) * 1099511628211ull;
    return hash;
  }
};

// An entry of the key index: the hash of a key path and the key's first section.
struct IndexEntry {
  std::size_t hash;
  std::size_t section;
  auto operator<=>(const IndexEntry&) const = default;
};

// A key path or value name sits inside one line of the file, where a line break cannot be
// written, nor a NUL, which other readers take for the end of the text. Such a name (and an
// empty key path, which names no key) is refused: never written, never found.
bool Holdable(std::string_view name) {
  return name.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

std::string_view NormalKeyPath(std::string_view key) {
  while (!key.empty() && key.front() == '\\') key.remove_prefix(1);
  while (!key.empty() && key.back() == '\\') key.remove_suffix(1);
  return key;
}

std::string_view Trimmed(std::string_view line) {
  while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
    line.remove_suffix(1);
  while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
  return line;
}

std::string Quote(std::string_view text) {
  std::string result = "\"";
  for (char c : text) {
    if (c == '\\' || c == '"') result += '\\';
    result += c;
  }
  return result + "\"";
}

// Reads a quoted string starting at text[at] == '"'; leaves `at` after the closing quote.
std::optional<std::string> Unquote(std::string_view text, std::size_t& at) {
  if (at >= text.size() || text[at] != '"') return std::nullopt;
  std::string result;
  for (++at; at < text.size(); ++at) {
    char c = text[at];
    if (c == '\\' && at + 1 < text.size()) {
      result += text[++at];
    } else if (c == '"') {
      ++at;
      return result;
    } else {
      result += c;
    }
  }
  return std::nullopt;
}

// A string holding a line break or a NUL cannot stand between quotes on one line; it is
// written as the registry writes such strings itself, its UTF-16 code units in hex, one
// byte becoming one code unit, ended by a zero unit.
std::string HexString(std::string_view text) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string data(kHexString);
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    data += kDigits[byte >> 4];
    data += kDigits[byte & 15];
    data += ",00,";
  }
  return data + "00,00";
}

std::optional<std::string> FromHexString(std::string_view data) {
  if (data.size() < kHexString.size() ||
      !SameIgnoringCase(data.substr(0, kHexString.size()), kHexString))
    return std::nullopt;
  std::vector<unsigned> bytes;
  unsigned value = 0;
  int digits = 0;
  for (char c : data.substr(kHexString.size())) {
    int digit = c >= '0' && c <= '9'                           ? c - '0'
                : LowerAscii(c) >= 'a' && LowerAscii(c) <= 'f' ? LowerAscii(c) - 'a' + 10
                                                               : -1;
    if (digit >= 0) {
      if (++digits > 2) return std::nullopt;
      value = value * 16 + static_cast<unsigned>(digit);
    } else if (c == ',') {
      if (digits == 0) return std::nullopt;
      bytes.push_back(value);
      value = 0, digits = 0;
    } else if (c != '\\' && c != '\r' && c != '\n' && c != ' ' && c != '\t') {
      return std::nullopt;
    }
  }
  if (digits > 0) bytes.push_back(value);
  if (bytes.size() % 2 != 0) return std::nullopt;
  std::string text;
  for (std::size_t i = 0; i < bytes.size(); i += 2) {
    unsigned unit = bytes[i] | (bytes[i + 1] << 8);
    text += unit < 256 ? static_cast<char>(unit) : '?';
  }
  if (!text.empty() && text.back() == '\0') text.pop_back();
  return text;
}

// Export files written by the other platform are UTF-16 with a byte-order mark; settings
// are plain ASCII, so each code unit below 256 becomes one byte.
void DecodeUtf16IfMarked(std::string& bytes) {
  if (bytes.size() < 2 || static_cast<unsigned char>(bytes[0]) != 0xFF ||
      static_cast<unsigned char>(bytes[1]) != 0xFE)
    return;
  std::string result;
  for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
    unsigned unit =
        static_cast<unsigned char>(bytes[i]) | (static_cast<unsigned char>(bytes[i + 1]) << 8);
    result += unit < 256 ? static_cast<char>(unit) : '?';
  }
  bytes = std::move(result);
}

// A value line as stored: its name and a string, the raw data of another type, or a line
// that could not be read, kept as it was found.
struct Value {
  enum Kind { String, Other, Verbatim };
  std::string name;
  Kind kind = String;
  std::string data;  // the string itself; the raw text after "="; or the whole line
};

struct Key {
  std::string path;  // as first written, below the hive
  std::vector<Value> values;
  Value* Find(std::string_view name) {
    for (Value& value : values)
      if (value.kind != Value::Verbatim && SameIgnoringCase(value.name, name)) return &value;
    return nullptr;
  }
};

// One "[...]" section of the file, as found there. Sections are only indexed when the file
// is read; one is parsed the first time a value of it is read or written. So a store of
// 100,000 keys costs one pass over its lines, and every section that is not ours (another
// hive, a header that cannot be read) or was never asked for is written back as it was.
struct Section {
  std::string_view path;        // below the hive; empty when the section is not ours
  std::string_view raw;         // the section's lines, header included
  std::unique_ptr<Key> parsed;  // from its first use on, the section's content
  std::size_t nextSame = std::string_view::npos;  // a later section of the same key
  bool merged = false;                            // taken into an earlier section of the same key
};

// What tells a store file apart from the one read before: a save replaces the file,
// an editor rewrites or replaces it.
struct FileIdentity {
  bool exists = false;
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  struct timespec modified {};
  bool operator==(const FileIdentity& other) const {
    return exists == other.exists && device == other.device && inode == other.inode &&
           size == other.size && modified.tv_sec == other.modified.tv_sec &&
           modified.tv_nsec == other.modified.tv_nsec;
  }
};

FileIdentity IdentityOf(const std::string& native) {
  struct stat info;
  if (native.empty() || ::stat(native.c_str(), &info) != 0) return {};
  return {true, info.st_dev, info.st_ino, info.st_size, info.st_mtim};
}

class Store {
 public:
  std::string file;  // "" keeps the settings in memory for the session
  int batchDepth = 0;
  bool dirty = false;

  void Forget() {
    loaded_ = false;
    sections_.clear();
    index_.clear();
    text_.clear();
  }

  // Outside a batch the file is read again whenever it changed, so a person's edit made
  // while the host runs is seen and never overwritten with stale values.
  void EnsureLoaded() {
    if (loaded_ && (batchDepth > 0 || file.empty())) return;
    const std::string native = NativePath(file);
    const FileIdentity now = IdentityOf(native);
    if (loaded_ && now == identity_) return;
    Forget();
    loaded_ = true;
    identity_ = now;
    if (file.empty()) return;
    std::optional<std::string> content = ReadWholeFile(file);
    if (!content) {
      if (now.exists) SetAside();
      return;
    }
    text_ = std::move(*content);
    DecodeUtf16IfMarked(text_);
    if (!Index()) {
      Forget();
      loaded_ = true;
      SetAside();
    }
  }

  // The key, parsed on first use; nullptr when missing or not a name the file can hold.
  Key* FindKey(std::string_view path) {
    path = NormalKeyPath(path);
    if (path.empty() || !Holdable(path)) return nullptr;
    const std::size_t found = Locate(path);
    if (found == std::string_view::npos) return nullptr;
    Section& section = sections_[found];
    if (!section.parsed) Parse(section);
    return section.parsed.get();
  }

  Key& AddKey(std::string_view path) {
    Section& section = sections_.emplace_back();
    section.parsed = std::make_unique<Key>(Key{std::string(NormalKeyPath(path)), {}});
    section.path = section.parsed->path;
    const IndexEntry entry{HashIgnoringCase{}(section.path), sections_.size() - 1};
    index_.insert(std::upper_bound(index_.begin(), index_.end(), entry), entry);
    return *section.parsed;
  }

  bool Save() {
    if (batchDepth > 0) {
      dirty = true;
      return true;
    }
    dirty = false;
    if (file.empty()) return true;
    std::string text = std::string(kHeader) + std::string(kLineEnd);
    for (const Section& section : sections_) {
      if (section.merged) continue;
      text += kLineEnd;
      if (section.parsed) {
        Write(*section.parsed, text);
      } else {
        std::string_view raw = section.raw;
        while (!raw.empty() &&
               std::string_view(" \t\r\n").find(raw.back()) != std::string_view::npos)
          raw.remove_suffix(1);
        text += raw;
        text += kLineEnd;
      }
    }
    if (!WriteWholeFile(file, text)) return false;
    // What was written is what the store holds now: it is read from there on.
    Forget();
    text_ = std::move(text);
    Index();
    loaded_ = true;
    identity_ = IdentityOf(NativePath(file));
    return true;
  }

 private:
  // A store we cannot read is kept for the person to look at, not overwritten. Renaming
  // works even for a file we may not read.
  void SetAside() {
    std::string native = NativePath(file);
    std::rename(native.c_str(), (native + ".bad").c_str());
  }

  // Finds the sections of text_; false when it is no registry export file at all.
  bool Index() {
    // Room for every section at once (a "[" may also stand in a value: room to spare).
    std::size_t headers = 0;
    for (std::size_t at = text_.find('['); at != std::string::npos; at = text_.find('[', at + 1))
      ++headers;
    sections_.reserve(headers);
    index_.reserve(headers);
    bool sawHeader = false;
    std::size_t start = 0, sectionStart = std::string::npos;
    auto endSection = [&](std::size_t end) {
      if (sectionStart != std::string::npos)
        sections_.back().raw = std::string_view(text_).substr(sectionStart, end - sectionStart);
    };
    while (start < text_.size()) {
      const std::size_t newline = text_.find('\n', start);
      const std::size_t end = newline == std::string::npos ? text_.size() : newline + 1;
      std::string_view line = Trimmed(
          std::string_view(text_).substr(start, end - start - (newline != std::string::npos)));
      if (!sawHeader) {
        if (!line.empty() && line.front() != ';') {
          if (line != kHeader && line != "REGEDIT4") return false;
          sawHeader = true;
        }
      } else if (!line.empty() && line.front() == '[') {
        endSection(start);
        sectionStart = start;
        Section& section = sections_.emplace_back();
        section.path = OurKeyPath(line);
        if (!section.path.empty())
          index_.push_back({HashIgnoringCase{}(section.path), sections_.size() - 1});
      }
      start = end;
    }
    endSection(text_.size());
    SortIndex();
    return sawHeader || text_.find_first_not_of(" \t\r\n") == std::string::npos;
  }

  // Sorting the index once after the pass over the file costs far less than growing a hash
  // table key by key. A key found in several sections gets one entry, its first section;
  // the later ones are chained to it and read with it.
  void SortIndex() {
    std::sort(index_.begin(), index_.end());
    for (std::size_t i = 0; i < index_.size(); ++i) {
      for (std::size_t j = i; j-- > 0 && index_[j].hash == index_[i].hash;) {
        if (index_[j].section == std::string_view::npos ||
            !SameIgnoringCase(sections_[index_[j].section].path, sections_[index_[i].section].path))
          continue;
        std::size_t last = index_[j].section;
        while (sections_[last].nextSame != std::string_view::npos) last = sections_[last].nextSame;
        sections_[last].nextSame = index_[i].section;
        index_[i].section = std::string_view::npos;
        break;
      }
    }
    std::erase_if(index_,
                  [](const IndexEntry& entry) { return entry.section == std::string_view::npos; });
  }

  // The first section of a key, or npos.
  std::size_t Locate(std::string_view path) const {
    const std::size_t hash = HashIgnoringCase{}(path);
    for (auto at = std::lower_bound(index_.begin(), index_.end(), IndexEntry{hash, 0});
         at != index_.end() && at->hash == hash; ++at)
      if (SameIgnoringCase(sections_[at->section].path, path)) return at->section;
    return std::string_view::npos;
  }

  // The key path of a header line of our hive; empty for another hive or a line that is no
  // whole header (one cut by a line break, say).
  static std::string_view OurKeyPath(std::string_view line) {
    if (line.size() < 2 || line.back() != ']') return {};
    std::string_view inside = line.substr(1, line.size() - 2);
    if (inside.size() < kHive.size() || !SameIgnoringCase(inside.substr(0, kHive.size()), kHive))
      return {};
    return NormalKeyPath(inside.substr(kHive.size()));
  }

  // Reads the values of a section and of the later sections of the same key. A line that
  // cannot be read costs nothing else: it is kept as it was and written back.
  void Parse(Section& section) {
    auto key = std::make_unique<Key>(Key{std::string(section.path), {}});
    for (std::size_t at = static_cast<std::size_t>(&section - sections_.data());;) {
      Section& part = sections_[at];
      if (&part != &section) part.merged = true;
      std::string_view body = part.raw.substr(std::min(part.raw.size(), part.raw.find('\n') + 1));
      ParseValues(body, *key);
      if (part.nextSame == std::string_view::npos) break;
      at = part.nextSame;
    }
    section.parsed = std::move(key);
  }

  static void ParseValues(std::string_view body, Key& key) {
    Value* spreading = nullptr;  // a value of another type whose line ended with "\"
    while (!body.empty()) {
      std::size_t end = body.find('\n');
      std::string_view found = body.substr(0, end);
      body.remove_prefix(end == std::string_view::npos ? body.size() : end + 1);
      while (!found.empty() && found.back() == '\r') found.remove_suffix(1);
      std::string_view line = Trimmed(found);
      if (spreading) {
        spreading->data += kLineEnd;
        spreading->data += found;
        if (line.empty() || line.back() != '\\') spreading = nullptr;
        continue;
      }
      if (line.empty()) continue;
      std::optional<Value> value = ReadValueLine(line);
      if (!value) {
        key.values.push_back(Value{{}, Value::Verbatim, std::string(found)});
        continue;
      }
      Value* stored = key.Find(value->name);
      if (stored) *stored = std::move(*value);
      else stored = &key.values.emplace_back(std::move(*value));
      if (stored->kind == Value::Other && !stored->data.empty() && stored->data.back() == '\\')
        spreading = stored;
    }
  }

  static std::optional<Value> ReadValueLine(std::string_view line) {
    if (line.front() == ';') return std::nullopt;
    std::size_t at = 0;
    Value value;
    if (line.front() == '@') {
      value.name = "@";
      at = 1;
    } else {
      std::optional<std::string> quoted = Unquote(line, at);
      if (!quoted) return std::nullopt;
      value.name = std::move(*quoted);
    }
    if (at >= line.size() || line[at] != '=') return std::nullopt;
    ++at;
    if (at < line.size() && line[at] == '"') {
      std::optional<std::string> data = Unquote(line, at);
      if (!data || at != line.size()) return std::nullopt;
      value.data = std::move(*data);
    } else {
      value.kind = Value::Other;
      value.data = std::string(line.substr(at));
    }
    return value;
  }

  static void Write(const Key& key, std::string& text) {
    text += "[";
    text += kHive;
    text += key.path;
    text += "]";
    text += kLineEnd;
    for (const Value& value : key.values) {
      if (value.kind != Value::Verbatim) {
        text += value.name == "@" ? std::string("@") : Quote(value.name);
        text += "=";
      }
      text += value.kind == Value::String ? Quote(value.data) : value.data;
      text += kLineEnd;
    }
  }

  bool loaded_ = false;
  FileIdentity identity_;
  std::string text_;  // the file as last read or written; sections point into it
  std::vector<Section> sections_;
  std::vector<IndexEntry> index_;  // one entry per key, sorted
};

// A folder where another user of the machine could have put a store of their choosing
// before we ever wrote ours (a folder anyone may write to, or one that belongs to someone
// else) is no place for settings.
bool Private(const std::string& folder) {
  struct stat info;
  return ::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) &&
         (info.st_mode & S_IWOTH) == 0 && (info.st_uid == ::getuid() || info.st_uid == 0);
}

// The first folder on the way up from `folder` that exists (it is where ours would be made).
std::string FirstExisting(std::string folder) {
  struct stat info;
  while (::stat(folder.c_str(), &info) != 0 && errno == ENOENT &&
         folder.find('/', 1) != std::string::npos)
    folder.erase(folder.rfind('/'));
  return folder;
}

std::string HomeFromPasswordDatabase() {
  long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
  passwd entry;
  passwd* found = nullptr;
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found ||
      !found->pw_dir)
    return {};
  return found->pw_dir;
}

// $XDG_CONFIG_HOME/gamehost/registry.reg, else the same under the home's ".config"; the home
// is $HOME, else the user's home from the password database. "" when none of these is a
// private folder: the settings then live in memory for the session.
std::string DefaultFile() {
  std::string base;
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && xdg[0] == '/') {
    base = xdg;
  } else {
    const char* home = std::getenv("HOME");
    std::string folder = home && home[0] == '/' ? std::string(home) : HomeFromPasswordDatabase();
    if (!folder.empty() && Private(folder)) base = folder + "/.config";
  }
  while (base.size() > 1 && base.back() == '/') base.pop_back();
  if (!base.empty() && Private(FirstExisting(base + "/gamehost")))
    return base + "/gamehost/registry.reg";
  static bool told = false;
  if (!told) {
    std::fputs(
        "gamehost: no private folder for the settings store (XDG_CONFIG_HOME or the home is "
        "missing or "
        "shared); settings are kept in memory for this session only\n",
        stderr);
    told = true;
  }
  return {};
}

// The store, before its file is known.
Store& StoreObject() {
  static Store store;
  return store;
}

bool& Placed() {
  static bool placed = false;
  return placed;
}

// The store, its file chosen on first use unless the host named one.
Store& TheStore() {
  Store& store = StoreObject();
  if (!Placed()) {
    store.file = DefaultFile();
    Placed() = true;
  }
  return store;
}

namespace {

std::function<void(std::string_view, std::string_view)>& ReadObserver() {
  static std::function<void(std::string_view, std::string_view)> observer;
  return observer;
}

}  // namespace

}  // namespace

std::string RegistryFile() { return TheStore().file; }

void SetRegistryFile(const std::string& path) {
  Store& store = StoreObject();
  store.file = path.empty() ? DefaultFile() : path;
  Placed() = true;
  store.Forget();
}

void SetRegistryReadObserver(std::function<void(std::string_view, std::string_view)> observer) {
  ReadObserver() = std::move(observer);
}

std::optional<std::string> RegistryRead(std::string_view key, std::string_view name) {
  if (ReadObserver()) ReadObserver()(key, name);
  if (!Holdable(name)) return std::nullopt;
  Store& store = TheStore();
  store.EnsureLoaded();
  Key* found = store.FindKey(key);
  if (!found) return std::nullopt;
  Value* value = found->Find(name);
  if (!value) return std::nullopt;
  if (value->kind == Value::String) return value->data;
  return FromHexString(value->data);
}

bool RegistryWrite(std::string_view key, std::string_view name, std::string_view value) {
  if (NormalKeyPath(key).empty() || !Holdable(key) || !Holdable(name)) return false;
  Store& store = TheStore();
  store.EnsureLoaded();
  Key* found = store.FindKey(key);
  if (!found) found = &store.AddKey(key);
  const bool plain = Holdable(value);
  Value* written = found->Find(name);
  if (!written) written = &found->values.emplace_back(Value{std::string(name), Value::String, {}});
  written->kind = plain ? Value::String : Value::Other;
  written->data = plain ? std::string(value) : HexString(value);
  return store.Save();
}

bool RegistryKeyExists(std::string_view key) {
  Store& store = TheStore();
  store.EnsureLoaded();
  return store.FindKey(key) != nullptr;
}

RegistryBatch::RegistryBatch() { ++TheStore().batchDepth; }

RegistryBatch::~RegistryBatch() {
  Store& store = TheStore();
  if (--store.batchDepth == 0 && store.dirty) store.Save();
}

}  // namespace platform
