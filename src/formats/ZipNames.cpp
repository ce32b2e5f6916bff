/*
 * Splits a stored ZIP name on both forward and back slashes and drops empty and "." components.
 * Each remaining component is checked against rules for names that would leave the target folder
 * or that Windows cannot create, and the accepted components are joined again with '/'. The first
 * refused component ends the check, and its reason is returned with an empty path.
 */
#include "formats/ZipNames.h"

#include <vector>

namespace zelt::formats {
namespace {

std::string Upper(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

bool IsDeviceName(const std::string& component) {
  // Only the part before the first dot counts, uppercased and with trailing blanks removed, so
  // "nul.txt" and "Com1 .log" are both device names ("COM1 " trims to "COM1").
  std::string base = Upper(component.substr(0, component.find('.')));
  while (!base.empty() && base.back() == ' ') base.pop_back();
  static const char* const kDevices[] = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$", "CLOCK$"};
  for (const char* d : kDevices)
    if (base == d) return true;
  // COM or LPT followed by exactly one digit, so "LPT0" to "LPT9" are refused while "COM10" has
  // five characters and passes.
  return base.size() == 4 && (base.compare(0, 3, "COM") == 0 || base.compare(0, 3, "LPT") == 0) &&
         base[3] >= '0' && base[3] <= '9';
}

std::string ComponentProblem(const std::string& c) {
  if (c == "..") return "goes up out of the target folder";
  for (unsigned char ch : c) {
    if (ch < 0x20 || ch == 0x7F) return "holds a control character";
    if (ch == ':') return "holds a drive or stream colon";
    if (ch == '<' || ch == '>' || ch == '"' || ch == '|' || ch == '?' || ch == '*') return "holds a character Windows does not allow";
  }
  // Empty components are skipped before this function is called, so back() always has a character
  // to read.
  if (c.back() == '.' || c.back() == ' ') return "ends in a dot or blank";
  if (IsDeviceName(c)) return "is a device name";
  return "";
}

}  // namespace

SafeZipName CheckZipName(const std::string& name) {
  SafeZipName out;
  if (name.empty()) {
    out.problem = "has an empty name";
    return out;
  }
  // A leading slash of either kind makes the name absolute, and two make it a network path; a
  // drive such as "C:" is caught later by the colon rule.
  if (name[0] == '/' || name[0] == '\\') {
    out.problem = name.size() > 1 && (name[1] == '/' || name[1] == '\\') ? "is a network path" : "is an absolute path";
    return out;
  }
  std::vector<std::string> parts;
  size_t start = 0;
  // Running while start <= size lets the last component be taken when no separator follows it; a
  // trailing separator yields an empty part, which is skipped. For example, "a\./b/" gives the
  // parts "a" and "b" and the path "a/b".
  while (start <= name.size()) {
    size_t end = name.find_first_of("/\\", start);
    if (end == std::string::npos) end = name.size();
    const std::string part = name.substr(start, end - start);
    start = end + 1;
    if (part.empty() || part == ".") continue;
    out.problem = ComponentProblem(part);
    if (!out.ok()) return out;
    parts.push_back(part);
  }
  // Names made only of separators and dots, such as "./", arrive here with no parts.
  if (parts.empty()) {
    out.problem = "has an empty name";
    return out;
  }
  for (const auto& p : parts) out.path += (out.path.empty() ? "" : "/") + p;
  return out;
}

}  // namespace zelt::formats
