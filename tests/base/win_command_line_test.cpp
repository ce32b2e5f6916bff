#include <gtest/gtest.h>

#include "base/WinCommandLine.h"

namespace zelt {
namespace {

TEST(WinCommandLine, QuotesByTheSystemRules) {
  struct Case { std::string arg, quoted; };
  const Case cases[] = {
      {"plain", "\"plain\""},
      {"", "\"\""},
      {"with blank", "\"with blank\""},
      {"C:\\target\\", "\"C:\\target\\\\\""},          // the trailing backslash must not eat the quote
      {"a\"b", "\"a\\\"b\""},
      {"a\\\"b", "\"a\\\\\\\"b\""},                    // backslash before a quote doubled, plus the escape
      {"a\\\\b", "\"a\\\\b\""},                        // backslashes elsewhere stay as they are
      {"pass\" -y \"x", "\"pass\\\" -y \\\"x\""},
      {"Папка с\tтабом", "\"Папка с\tтабом\""},
  };
  for (const auto& c : cases) EXPECT_EQ(QuoteWindowsArgument(c.arg), c.quoted) << c.arg;
}

TEST(WinCommandLine, SplitReadsBackEveryQuotedArgument) {
  const std::vector<std::string> args = {"", "x", "with blank", "C:\\a b\\", "\\\\server\\share\\", "q\"", "\"",
                                         "\\\"", "a\\\\\"\\", "Кириллица \"в кавычках\"", "tab\there", "-y"};
  std::string line = "\"C:\\Program Files\\arj.exe\"";
  for (const auto& a : args) line += " " + QuoteWindowsArgument(a);
  std::vector<std::string> expected = {"C:\\Program Files\\arj.exe"};
  expected.insert(expected.end(), args.begin(), args.end());
  EXPECT_EQ(SplitWindowsCommandLine(line), expected);
}

TEST(WinCommandLine, SplitFollowsTheSystemReader) {
  struct Case { std::string line; std::vector<std::string> args; };
  const Case cases[] = {
      {"prog", {"prog"}},
      {"C:\\a\\prog.exe  x\\\\y  ", {"C:\\a\\prog.exe", "x\\\\y"}},
      {"\"C:\\a b\\\"x y", {"C:\\a b\\", "x", "y"}},      // the program name has no escapes
      {"p -g\"pass word\" \"a\"\\ !\"l\"", {"p", "-gpass word", "a\\", "!l"}},
      {"p \"T\\\" next", {"p", "T\" next"}},              // the old "T\" form swallows its quote
      {"p a\\\\\\\"b", {"p", "a\\\"b"}},
      {"p \"a\"\"b\" c", {"p", "a\"b c"}},          // a doubled quote ends the quoted part, the next opens one
      {"p \"\"", {"p", ""}},
  };
  for (const auto& c : cases) EXPECT_EQ(SplitWindowsCommandLine(c.line), c.args) << c.line;
}

}  // namespace
}  // namespace zelt
