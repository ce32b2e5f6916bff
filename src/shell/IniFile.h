// Windows-style INI files (sections in brackets, "key=value" lines), read and changed key by
// key. Section and key names compare without regard to ASCII case, as the system's profile
// functions do. Values are bytes: the file keeps whatever code page its writer used.
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace zelt {

// Pure text operations, so the rules are testable without files.
// The value of [section] key, with blanks around it and one pair of enclosing quotes removed;
// nullopt when the section or key is missing.
std::optional<std::string> IniLookup(const std::string& text, const std::string& section,
                                     const std::string& key);
// `text` with [section] key set to `value`. Every other byte stays as it was: an existing
// key line is replaced, a new key goes after the last key line of its section, a new section
// goes at the end. New lines end with CR LF.
std::string IniAssign(const std::string& text, const std::string& section, const std::string& key,
                      const std::string& value);

// One entry of a section as the system's profile functions give it: name and value trimmed of
// blanks and tabs, one pair of enclosing quotes taken off the value; a line without "=" is an
// entry with an empty value.
struct IniEntry {
  std::string name;
  std::string value;
};
struct IniSection {
  std::string name;
  std::vector<IniEntry> entries;
};
// Every section in file order with its entries in file order. Lines starting with ";" are
// comments, never entries; lines before the first section belong to no section and are left out.
std::vector<IniSection> IniSectionsInOrder(const std::string& text);

// Where settings live; Settings reads and writes only through this.
class SettingsStore {
 public:
  virtual ~SettingsStore() = default;
  virtual std::optional<std::string> Read(const std::string& section, const std::string& key) = 0;
  // False when the value could not be stored.
  virtual bool Write(const std::string& section, const std::string& key,
                     const std::string& value) = 0;
};

// An INI file on disk. Nothing is cached: every read looks at the file as it is now and every
// write changes one key, so two running copies only ever overwrite each other's single keys.
class IniFileStore : public SettingsStore {
 public:
  explicit IniFileStore(std::string path) : path_(std::move(path)) {}
  const std::string& Path() const { return path_; }
  std::optional<std::string> Read(const std::string& section, const std::string& key) override;
  bool Write(const std::string& section, const std::string& key, const std::string& value) override;

  // A settings file is a few hundred bytes; anything far bigger is not ours to load.
  static constexpr int64_t kMaxFileSize = 4 << 20;

 private:
  std::string path_;
};

// The executable's path with its extension replaced (".ini", ".log"); appended when the
// file name has no extension.
std::string ReplaceExtension(const std::string& path, const std::string& extension);

}  // namespace zelt
