// zelt hexdump: the list-box hex view's lines for a file or a part of it, streamed in
// blocks so memory stays small whatever the file size.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "base/File.h"
#include "base/Json.h"
#include "cli/Command.h"
#include "viewers/HexFormat.h"
#include "viewers/HexSearch.h"

namespace zelt::cli {
namespace {

constexpr const char* kName = "hexdump";
constexpr size_t kBlock = 1 << 20;  // a multiple of 16, so block seams fall on line starts

// Raw control bytes would break the console's lines (and could drive the terminal), so the
// console shows them as "." in the character column.
constexpr char kConsoleSubstitute = '.';

int HexDump(const std::vector<std::string>& argv, Io io) {
  Args args(argv);
  const bool json = args.Flag("--json");
  bool hasOffset = false, hasLength = false;
  const std::string offsetText = args.Option("--offset", &hasOffset);
  const std::string lengthText = args.Option("--length", &hasLength);
  if (!args.UnknownOption().empty()) return Fail(io, kName, "unknown option " + args.UnknownOption(), 2);
  if (args.Rest().size() != 1) return Fail(io, kName, "expected one FILE", 2);
  unsigned long long offset = 0, length = 0;
  if (hasOffset && !ParseNumber(offsetText, &offset)) return Fail(io, kName, "bad --offset", 2);
  if (hasLength && !ParseNumber(lengthText, &length)) return Fail(io, kName, "bad --length", 2);

  const std::string& path = args.Rest()[0];
  ReadOnlyFile file(path);
  const int64_t size = file.IsOpen() ? file.Size() : -1;
  if (size < 0) return Fail(io, kName, "cannot open " + path);
  if (offset > static_cast<unsigned long long>(size))
    return Fail(io, kName, "--offset is past the end of the file (" + std::to_string(size) + " bytes)");
  const unsigned long long rest = static_cast<unsigned long long>(size) - offset;
  const unsigned long long total = hasLength ? std::min(length, rest) : rest;

  std::optional<JsonWriter> writer;
  if (json) {
    writer.emplace(io.out);
    writer->BeginObject().Field("file", path).Field("size", static_cast<int64_t>(size));
    writer->Field("offset", static_cast<uint64_t>(offset)).Field("length", static_cast<uint64_t>(total));
    writer->Key("lines").BeginArray();
  }
  std::vector<uint8_t> block(kBlock);
  std::vector<char> text(viewers::ListBoxLinesCapacity(kBlock));
  for (unsigned long long done = 0; done < total;) {
    const size_t want = static_cast<size_t>(std::min<unsigned long long>(kBlock, total - done));
    const int64_t at = static_cast<int64_t>(offset + done);
    const size_t got = file.ReadAt(at, block.data(), want);
    if (got == 0) break;  // the file shrank under us: what was read is what we list
    const size_t length = viewers::FormatListBoxLines(text.data(), block.data(), got, static_cast<uint64_t>(at),
                                                      kConsoleSubstitute);
    if (writer) {
      const std::string lines(text.data(), length);
      for (size_t start = 0; start < lines.size();) {
        const size_t end = lines.find('\n', start);
        writer->Value(viewers::Cp1251ToUtf8(lines.substr(start, end - start)));
        start = end + 1;
      }
    } else {
      io.out.write(text.data(), static_cast<std::streamsize>(length));
    }
    done += got;
    if (got < want) break;
  }
  if (writer) writer->EndArray().EndObject();
  if (!io.out) return Fail(io, kName, "cannot write the output");
  return 0;
}

}  // namespace

ZELT_COMMAND(hexdump, "hexdump FILE [--offset N] [--length N] [--json]",
             "hexadecimal listing, 16 bytes a line, as the list-box hex view shows it", HexDump);

}  // namespace zelt::cli
