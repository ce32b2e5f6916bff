#include "base/WinCommandLine.h"

namespace zelt {

std::string QuoteWindowsArgument(const std::string& arg) {
  std::string out = "\"";
  size_t backslashes = 0;
  for (char c : arg) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    // Backslashes are plain text except before a quote, where each must be doubled.
    out.append(c == '"' ? backslashes * 2 + 1 : backslashes, '\\');
    backslashes = 0;
    out += c;
  }
  out.append(backslashes * 2, '\\');  // the closing quote follows them
  out += '"';
  return out;
}

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The program name: no escapes, a quoted name ends at the next quote.
size_t ReadProgram(const std::string& line, std::string& arg) {
  size_t i = 0;
  if (i < line.size() && line[i] == '"') {
    for (++i; i < line.size() && line[i] != '"'; ++i) arg += line[i];
    if (i < line.size()) ++i;
  } else {
    for (; i < line.size() && !IsBlank(line[i]); ++i) arg += line[i];
  }
  return i;
}

}  // namespace

std::vector<std::string> SplitWindowsCommandLine(const std::string& line) {
  std::vector<std::string> args(1);
  size_t i = ReadProgram(line, args[0]);
  while (i < line.size() && IsBlank(line[i])) ++i;
  if (i >= line.size()) return args;
  std::string arg;
  int quotes = 0;  // 0 outside quotes, 1 inside; runs of quotes count on as the system does
  size_t backslashes = 0;
  while (i < line.size()) {
    const char c = line[i];
    if (IsBlank(c) && quotes == 0) {
      args.push_back(arg);
      arg.clear();
      backslashes = 0;
      while (i < line.size() && IsBlank(line[i])) ++i;
      if (i >= line.size()) return args;  // trailing blanks start no argument
      continue;
    }
    ++i;
    if (c != '"') {
      arg += c;
      backslashes = c == '\\' ? backslashes + 1 : 0;
      continue;
    }
    if (backslashes % 2 == 0) {
      arg.resize(arg.size() - backslashes / 2);
      ++quotes;
    } else {
      arg.resize(arg.size() - backslashes / 2 - 1);
      arg += '"';
    }
    backslashes = 0;
    for (; i < line.size() && line[i] == '"'; ++i) {
      if (++quotes == 3) {
        arg += '"';
        quotes = 0;
      }
    }
    if (quotes == 2) quotes = 0;
  }
  args.push_back(arg);
  return args;
}

}  // namespace zelt
