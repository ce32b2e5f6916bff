/*
 * Shared helpers for the console commands: a registry that ZELT_COMMAND lines fill during static
 * initialisation, an argument list that loses each flag and option as it is read, number parsing
 * and error output. Args methods remove what they match, so a command takes every flag and option
 * first and only then asks UnknownOption and Rest about what is left. Fail and ReadAnyEncodingText
 * write one line to stderr and leave the caller to return the status or nullopt.
 */
#include "cli/Command.h"

#include "base/TerminalText.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "base/File.h"
#include "base/Utf.h"
#include "text/TextEncoding.h"

namespace zelt::cli {

// A function-local static is built on the first call, so Registrar objects in other files can push
// into it during static initialisation, whatever order those files are initialised in.
std::vector<CommandInfo>& Registry() {
  static std::vector<CommandInfo> commands;
  return commands;
}

bool Args::Flag(const std::string& name) {
  auto it = std::find(args_.begin(), args_.end(), name);
  if (it == args_.end()) return false;
  args_.erase(it);
  return true;
}

std::string Args::Option(const std::string& name, bool* present) {
  if (present) *present = false;
  for (size_t i = 0; i < args_.size(); ++i) {
    // Only the first match is taken. A name given as the last argument has no value, so it stays
    // in the list and UnknownOption reports it.
    if (args_[i] == name && i + 1 < args_.size()) {
      std::string value = args_[i + 1];
      args_.erase(args_.begin() + static_cast<long>(i), args_.begin() + static_cast<long>(i) + 2);
      if (present) *present = true;
      return value;
    }
    const std::string prefix = name + "=";
    if (args_[i].compare(0, prefix.size(), prefix) == 0) {
      std::string value = args_[i].substr(prefix.size());
      args_.erase(args_.begin() + static_cast<long>(i));
      if (present) *present = true;
      return value;
    }
  }
  return {};
}

std::string Args::UnknownOption() const {
  for (const auto& a : args_)
    if (a.size() > 2 && a.compare(0, 2, "--") == 0) return a;
  return {};
}

bool ParseNumber(const std::string& text, unsigned long long* value) {
  if (text.empty() || text[0] == '-' || text[0] == '+') return false;
  char* end = nullptr;
  // A bare "0x" is not treated as hex. It is parsed as decimal and fails at the 'x'.
  const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
  errno = 0;
  const unsigned long long v = std::strtoull(text.c_str() + (hex ? 2 : 0), &end, hex ? 16 : 10);
  // errno catches values beyond unsigned long long. An end pointer still at the start means no
  // digits were read, and any trailing character fails the parse, so "12k" is rejected.
  if (errno != 0 || end == text.c_str() + (hex ? 2 : 0) || *end != '\0') return false;
  *value = v;
  return true;
}

int Fail(Io io, const std::string& command, const std::string& message, int status) {
  io.err << "zelt " << command << ": " << TerminalText(message) << "\n";
  return status;
}

}  // namespace zelt::cli

namespace zelt::cli {

std::string TerminalText(const std::string& text) {
  std::string out = text;
  for (char& c : out)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  return out;
}

}  // namespace zelt::cli

namespace zelt::cli {

std::optional<std::string> ReadAnyEncodingText(Io io, const std::string& command, const std::string& path) {
  const std::optional<int64_t> size = FileSizeOf(path);
  if (!size || IsDirectory(path)) return Fail(io, command, "Cannot open the file: " + path), std::nullopt;
  if (*size == 0) return Fail(io, command, "Not found source data: " + path), std::nullopt;
  text::AnyEncodingUtf8 source = text::ReadTextAnyEncodingUtf8(path);
  if (!source.Ok()) return Fail(io, command, text::AnyEncodingErrorText(source.kind, 0) + ": " + path), std::nullopt;
  return std::move(source.text);
}

}  // namespace zelt::cli
