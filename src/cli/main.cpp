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
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

namespace {
// Long listings hold a line per file: tens of megabytes for a big tree. Freed blocks stay in
// the heap for reuse, and the heap asks for transparent huge pages, so the kernel maps it in
// 2 MB steps instead of one fault per 4 KB page (each fault is costly in a virtual machine).
void TuneHeap() {
#ifdef __GLIBC__
  constexpr uintptr_t kHugePage = 2 << 20;
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, 256 << 20);
  mallopt(M_TOP_PAD, 64 << 20);
  const auto start = reinterpret_cast<uintptr_t>(sbrk(0));
  void* volatile block = malloc(1 << 20);  // more than the heap holds: it grows by the pad
  free(block);
  const auto top = reinterpret_cast<uintptr_t>(sbrk(0));
  const uintptr_t from = (start + kHugePage - 1) & ~(kHugePage - 1);
  if (top > from) madvise(reinterpret_cast<void*>(from), top - from, MADV_HUGEPAGE);
#endif
}
}  // namespace

int main(int argc, char** argv) {
  TuneHeap();
  std::ios::sync_with_stdio(false);
  const int status = zelt::cli::Run(std::vector<std::string>(argv + 1, argv + argc));
  std::cout.flush();
  return status;
}
#endif
