/*
 * Tries `path`, then numbered variants of it, and returns the first name the `exists` callback
 * rejects.
 */
#include "shell/CopyName.h"

namespace zelt {

std::string UniqueCopyName(const std::string& path, const std::string& word,
                           const std::function<bool(const std::string&)>& exists) {
  if (!exists(path)) return path;
  const size_t nameStart = path.find_last_of("/\\:");
  size_t dot = path.rfind('.');
  // A dot before the last separator belongs to a folder, so the extension stays empty.
  if (dot == std::string::npos || (nameStart != std::string::npos && dot < nameStart)) dot = path.size();
  const std::string stem = path.substr(0, dot), extension = path.substr(dot);
  for (unsigned long n = 1;; ++n) {
    std::string candidate = stem + " (" + word + " " + std::to_string(n) + ")" + extension;
    if (!exists(candidate)) return candidate;
  }
}

}  // namespace zelt
