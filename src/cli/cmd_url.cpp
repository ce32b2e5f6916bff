// zelt url: splits addresses into their elements as the URL elements window shows them.
#include <sstream>

#include "base/Json.h"
#include "cli/Command.h"
#include "dialogs/UrlElements.h"

namespace zelt::cli {
namespace {

using namespace zelt::dialogs;

// Splits each address from the command line with SplitUrl and prints its parts as the window's
// rows, or as one JSON object per address. All output is collected in a string stream and written
// at the end, so JSON stays a single array even when some inputs fail. A failed input gets an
// error through Fail and an ok:false entry, and it sets the exit status to 1 while the remaining
// addresses are still printed. Row pairs a caption with a number and a text.
struct Row {
  const char* caption;
  long number;
  std::string text;
};

// The rows of the window: caption, number (0 shows as empty), the rest of the input.
std::vector<Row> RowsOf(const std::string& input, const tURLComponentsEx& u) {
  std::vector<Row> rows = {
      {"Scheme name", u.SchemeLength, u.Scheme},
      {"Scheme type", u.SchemeType, std::string("Protocol type: ") + kProtocolNames[ProtocolIndex(input)]},
      {"Host name", u.HostNameLength, u.HostName},
      {"Port number", u.Port, ""},
      {"Pad", u.Pad, ""},
      {"User name", u.UserNameLength, u.UserName},
      {"Password", u.PasswordLength, u.Password},
      {"Url name", u.UrlPathLength, u.UrlPath}};
  // The File Ext row appears only when the address has an extension; its three leading spaces
  // indent it under Url name.
  if (!u.FileExt.empty()) rows.push_back({"   File Ext", 0, u.FileExt});
  rows.push_back({"Extra Info", u.ExtraInfoLength, u.ExtraInfo});
  return rows;
}

void WriteHuman(std::ostream& out, const std::string& input, const tURLComponentsEx& u) {
  for (const Row& row : RowsOf(input, u)) {
    std::string caption = row.caption;
    // Captions are padded or cut to 12 characters, so "Scheme name", which is 11, gets one space.
    caption.resize(12, ' ');
    // A number of 0 prints as nothing; a port of 0, for example, leaves that column empty.
    out << caption << (row.number ? std::to_string(row.number) : std::string()) << "\t" << TerminalText(row.text)
        << "\n";
  }
}

void WriteJson(JsonWriter& w, const std::string& input, const tURLComponentsEx& u) {
  // Text parts pass through UrlPart with their lengths, while file_ext and without_extra are
  // written as stored.
  w.BeginObject().Field("input", input).Field("ok", true)
      .Field("scheme", UrlPart(u.Scheme, u.SchemeLength)).Field("scheme_type", u.SchemeType)
      .Field("protocol_index", ProtocolIndex(input)).Field("protocol", kProtocolNames[ProtocolIndex(input)])
      .Field("host", UrlPart(u.HostName, u.HostNameLength)).Field("port", u.Port)
      .Field("user", UrlPart(u.UserName, u.UserNameLength)).Field("password", UrlPart(u.Password, u.PasswordLength))
      .Field("path", UrlPart(u.UrlPath, u.UrlPathLength)).Field("extra", UrlPart(u.ExtraInfo, u.ExtraInfoLength))
      .Field("scheme_length", u.SchemeLength).Field("host_length", u.HostNameLength)
      .Field("path_length", u.UrlPathLength).Field("extra_length", u.ExtraInfoLength)
      .Field("without_extra", u.UrlWithoutExtra).Field("file_ext", u.FileExt)
      .Field("file_name", UrlFileName(u)).Field("prefix", UrlPrefix(u)).EndObject();
}

int Run(const std::vector<std::string>& argv, Io io) {
  Args args(argv);
  const bool json = args.Flag("--json");
  if (!args.UnknownOption().empty()) return Fail(io, "url", "unknown option " + TerminalText(args.UnknownOption()), 2);
  if (args.Rest().empty()) return Fail(io, "url", "usage: zelt url URL... [--json]", 2);
  std::ostringstream out;
  JsonWriter w(out);
  // The writer shares the string stream, and the array is opened only in JSON mode.
  if (json) w.BeginArray();
  int status = 0;
  for (const std::string& input : args.Rest()) {
    const auto url = SplitUrl(input);
    if (!url) {
      Fail(io, "url", "not an address that can be split: " + TerminalText(input));
      status = 1;
      if (json) w.BeginObject().Field("input", input).Field("ok", false).EndObject();
      continue;
    }
    if (json) {
      WriteJson(w, input, *url);
    } else {
      // A blank line separates address blocks and never comes before the first one, since tellp is
      // 0 until something has been written.
      if (out.tellp() > 0) out << "\n";
      WriteHuman(out, input, *url);
    }
  }
  if (json) {
    w.EndArray();
    out << "\n";
  }
  // All output goes out in one write after every input has been handled.
  io.out << out.str();
  return status;
}

}  // namespace

ZELT_COMMAND(url, "url URL... [--json]", "split addresses into scheme, host, port, user, path and extra information",
             Run);

}  // namespace zelt::cli
