// A fresh folder under the system's temporary folder (a random suffix keeps parallel runs
// apart), removed with everything in it.
#pragma once
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#ifdef _WIN32
#include <direct.h>
#else
#include <sys/stat.h>
#endif

#include "base/File.h"
#include "base/Utf.h"

namespace zelt::search::testing {

class TempFolder {
 public:
  explicit TempFolder(const std::string& name) {
    path_ = std::filesystem::temp_directory_path() / ("zelt-search-" + name + "-" + std::to_string(std::random_device{}()));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  // UTF-8 path of the folder, or of `relative` inside it.
  std::string Path(const std::string& relative = "") const {
    if (!relative.empty()) return Path() + static_cast<char>(std::filesystem::path::preferred_separator) + Join(relative);
    return path_.u8string();
  }
  // "a/b" with the platform's separator.
  static std::string Join(const std::string& relative) {
    std::string p;
    for (char c : relative) p += c == '/' ? static_cast<char>(std::filesystem::path::preferred_separator) : c;
    return p;
  }
  // Files and folders are made through the program's own UTF-8 path helpers: the C++ library
  // of the Windows build turns Cyrillic names into "?" under some code pages.
  void Write(const std::string& relative, const std::string& bytes) const {
    const size_t slash = relative.rfind('/');
    if (slash != std::string::npos) MakeFolder(relative.substr(0, slash));
    WriteFileBytes(Path(relative), bytes);
  }
  void MakeFolder(const std::string& relative) const {
    std::string path = Path();
    size_t start = 0;
    while (start <= relative.size()) {
      const size_t slash = relative.find('/', start);
      path += std::string(1, static_cast<char>(std::filesystem::path::preferred_separator)) +
              relative.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
#ifdef _WIN32
      _wmkdir(Utf8ToWide(path).c_str());
#else
      mkdir(path.c_str(), 0755);
#endif
      if (slash == std::string::npos) break;
      start = slash + 1;
    }
  }
  void Remove(const std::string& relative) const {
#ifdef _WIN32
    _wremove(Utf8ToWide(Path(relative)).c_str());
#else
    std::remove(Path(relative).c_str());
#endif
  }

 private:
  std::filesystem::path path_;
};

}  // namespace zelt::search::testing
