// zelt: the console companion of ZeltUnitType. Runs the library's engines on files.
#include <algorithm>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "cli/Command.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include "base/Utf.h"
#endif

namespace zelt::cli {
namespace {

constexpr const char* kVersion = "6.6.6";

void PrintHelp(std::ostream& out) {
  out << "zelt " << kVersion << " - the ZeltUnitType library on the command line\n\n"
      << "Usage: zelt COMMAND [ARGS...]\n\nCommands:\n";
  auto commands = Registry();
  std::sort(commands.begin(), commands.end(),
            [](const CommandInfo& a, const CommandInfo& b) { return std::string(a.name) < b.name; });
  for (const auto& c : commands) out << "  zelt " << c.usage << "\n      " << c.summary << "\n";
  out << "\nMost commands accept --json. Files named on the command line are only read,\n"
         "unless the command writes an output file named with -o or as its last argument.\n";
}

int Run(const std::vector<std::string>& argv) {
  Io io{std::cout, std::cerr};
  if (argv.empty() || argv[0] == "--help" || argv[0] == "-h" || argv[0] == "help") {
    PrintHelp(argv.empty() ? std::cerr : std::cout);
    return argv.empty() ? 2 : 0;
  }
  if (argv[0] == "--version") {
    std::cout << "zelt " << kVersion << "\n";
    return 0;
  }
  for (const auto& c : Registry()) {
    if (argv[0] == c.name) {
      std::vector<std::string> args(argv.begin() + 1, argv.end());
      if (std::find(args.begin(), args.end(), "--help") != args.end()) {
        std::cout << "Usage: zelt " << c.usage << "\n" << c.summary << "\n";
        return 0;
      }
      try {
        return c.run(args, io);
      } catch (const std::exception& e) {
        return Fail(io, c.name, e.what(), 2);
      }
    }
  }
  return Fail(io, argv[0], "unknown command (see zelt --help)", 2);
}

}  // namespace
}  // namespace zelt::cli

#ifdef _WIN32
int wmain(int argc, wchar_t** argv) {
  // Output is UTF-8 bytes exactly as written: no newline translation.
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
  std::ios::sync_with_stdio(false);
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.push_back(zelt::WideToUtf8(argv[i]));
  const int status = zelt::cli::Run(args);
  std::cout.flush();
  return status;
}
#else
int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  const int status = zelt::cli::Run(std::vector<std::string>(argv + 1, argv + argc));
  std::cout.flush();
  return status;
}
#endif
