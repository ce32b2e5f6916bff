// A fresh folder under the system's temporary folder (a random suffix keeps parallel runs
// apart), removed with everything in it.
#pragma once
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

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
    auto p = relative.empty() ? path_ : path_ / std::filesystem::u8path(relative);
    return p.u8string();
  }
  void Write(const std::string& relative, const std::string& bytes) const {
    const auto p = path_ / std::filesystem::u8path(relative);
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
  }
  void MakeFolder(const std::string& relative) const {
    std::filesystem::create_directories(path_ / std::filesystem::u8path(relative));
  }
  void Remove(const std::string& relative) const { std::filesystem::remove(path_ / std::filesystem::u8path(relative)); }

 private:
  std::filesystem::path path_;
};

}  // namespace zelt::search::testing
