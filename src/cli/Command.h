// The console companion's command registry. Each command lives in its own cmd_*.cpp
// file and registers itself with a static ZELT_COMMAND(...) line.
#pragma once
#include "base/TerminalText.h"

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace zelt::cli {

struct Io {
  std::ostream& out;
  std::ostream& err;
};

// Lines to an output through a 64 KiB buffer, so a long listing costs few writes; what is left
// goes out at Flush or when the writer ends.
class LineWriter {
 public:
  explicit LineWriter(std::ostream& out) : out_(out) {}
  ~LineWriter() { Flush(); }
  LineWriter(const LineWriter&) = delete;
  LineWriter& operator=(const LineWriter&) = delete;
  void Line(const std::string& text) {
    buffer_ += text;
    buffer_ += '\n';
    if (buffer_.size() > (1 << 16)) Flush();
  }
  // A line of text from files, as TerminalText shows it.
  void Shown(std::string_view text) {
    AppendTerminalText(buffer_, text);
    buffer_ += '\n';
    if (buffer_.size() > (1 << 16)) Flush();
  }
  void Flush() {
    out_.write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
    buffer_.clear();
  }

 private:
  std::ostream& out_;
  std::string buffer_;
};

// Returns the process exit status: 0 success, 1 a negative answer or bad input file, 2 usage error.
using CommandFn = int (*)(const std::vector<std::string>& args, Io io);

struct CommandInfo {
  const char* name;
  const char* usage;    // one line: "hexdump FILE [--offset N] [--length N]"
  const char* summary;  // what it does, one line
  CommandFn run;
};

std::vector<CommandInfo>& Registry();

struct Registrar {
  explicit Registrar(const CommandInfo& info) { Registry().push_back(info); }
};

#define ZELT_COMMAND(id, usage, summary, fn) \
  static ::zelt::cli::Registrar zelt_command_##id({#id, usage, summary, fn})

// Small argument helpers shared by the commands.
class Args {
 public:
  explicit Args(const std::vector<std::string>& args) : args_(args) {}
  // Removes and returns a boolean flag ("--json").
  bool Flag(const std::string& name);
  // Removes and returns the value of "--name VALUE"; `present` says whether it was given.
  std::string Option(const std::string& name, bool* present = nullptr);
  // What is left after flags and options were taken: positional arguments.
  const std::vector<std::string>& Rest() const { return args_; }
  // The first remaining argument that starts with "--", or empty.
  std::string UnknownOption() const;

 private:
  std::vector<std::string> args_;
};

// Parses a decimal or 0x-prefixed hexadecimal non-negative number.
bool ParseNumber(const std::string& text, unsigned long long* value);


// A text file of any encoding the XML tools read (UTF-8, UTF-16 LE, code page 1251) as UTF-8;
// nullopt after one line on stderr when it cannot be read, is empty or is not such text.
std::optional<std::string> ReadAnyEncodingText(Io io, const std::string& command, const std::string& path);

// Prints "zelt NAME: message" to stderr and returns `status`.
int Fail(Io io, const std::string& command, const std::string& message, int status = 1);

}  // namespace zelt::cli
