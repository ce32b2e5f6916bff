// Unique target names: "name (Copy 1).ext", "name (Copy 2).ext", ... for saving beside a
// file that already exists.
#pragma once
#include <functional>
#include <string>

namespace zelt {

// `path` itself when no file of that name exists; otherwise the first folder + base name +
// " (" + word + " " + n + ")" + extension, n = 1, 2, ..., for which `exists` is false.
std::string UniqueCopyName(const std::string& path, const std::string& word,
                           const std::function<bool(const std::string&)>& exists);

}  // namespace zelt
