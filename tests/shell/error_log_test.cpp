#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/ErrorLog.h"

namespace zelt {
namespace {

TEST(ErrorLog, RecordFieldsAndTerminator) {
  const ErrorInfo e{"EDivByZero", "Division by zero", 0x4A1B2C};
  EXPECT_EQ(ErrorLogRecord("ZeltUnitType.exe", "13.12.2026 19:40:30", e, "ZeltUnitType.exe"),
            "ZeltUnitType.exe\t13.12.2026 19:40:30\t004A1B2C\tDivision by zero\r");
  EXPECT_EQ(StandardErrorDescription(e, "ZeltUnitType.exe"),
            "Exception EDivByZero in module ZeltUnitType.exe at 004A1B2C.\nDivision by zero");
}

TEST(ErrorLog, LoggedMessagePart) {
  struct Case {
    std::string description, logged;
  };
  const Case cases[] = {
      {"head\nDivision by zero", "Division by zero"},
      {"\rhead\nsecond\nthird", "second\nthird"},  // only the first line feed splits
      {"no line feed at all", "no line feed at all"},
      {"\rleading CR only", "leading CR only"},
      {"head\n" + std::string(300, 'x'), std::string(260, 'x')},
      {"head\n", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(LoggedMessagePart(c.description), c.logged) << c.description;
}

TEST(ErrorLog, DescriptionIsCutToItsBuffer) {
  const ErrorInfo e{"Exception", std::string(5000, 'm'), 1};
  EXPECT_EQ(StandardErrorDescription(e, "m.exe").size(), 1023u);
  // With a header longer than the buffer, no line feed survives and the whole text is logged.
  const ErrorInfo wide{std::string(1100, 'C'), "msg", 1};
  const std::string record = ErrorLogRecord("m.exe", "t", wide, "m.exe");
  EXPECT_EQ(record.find('\n'), std::string::npos);
  EXPECT_EQ(record.back(), '\r');
}

TEST(ErrorLog, TwoRecordsSplitAtCarriageReturns) {
  const ErrorInfo e{"EDivByZero", "Division by zero", 0x10};
  const std::string log = ErrorLogRecord("a.exe", "t1", e, "a.exe") + ErrorLogRecord("a.exe", "t2", e, "a.exe");
  EXPECT_EQ(log.find('\n'), std::string::npos);  // one "line" for line-feed tools
  const auto records = SplitLogRecords(log);
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[1], "a.exe\tt2\t00000010\tDivision by zero");
}

TEST(ErrorLog, UserMessageNamesTheClassAndContact) {
  const std::string text = ErrorUserMessage("EDivByZero");
  EXPECT_EQ(text.rfind("Exception condition: EDivByZero\r\n\r\nPlease call me up: ", 0), 0u);
  EXPECT_EQ(SupportContact().find(' '), std::string::npos);
  EXPECT_NE(text.find(SupportContact()), std::string::npos);
}

TEST(ErrorLog, DivideInstructionLength) {
  struct Case {
    std::vector<uint8_t> code;
    bool is64;
    size_t length;
  };
  const Case cases[] = {
      {{0xF7, 0xF9}, false, 2},                          // idiv ecx
      {{0xF6, 0xF1}, false, 2},                          // div cl
      {{0xF7, 0x3D, 1, 2, 3, 4}, false, 6},              // idiv dword [disp32]
      {{0xF7, 0x7D, 0xF8}, false, 3},                    // idiv dword [ebp-8]
      {{0xF7, 0x74, 0x24, 0x10}, false, 4},              // div dword [esp+16]
      {{0xF7, 0x34, 0x25, 1, 2, 3, 4}, false, 7},        // div dword [disp32] via SIB
      {{0xF7, 0xBC, 0x24, 1, 2, 3, 4}, false, 7},        // idiv dword [esp+disp32]
      {{0x66, 0xF7, 0xF1}, false, 3},                    // div cx
      {{0x48, 0xF7, 0xF9}, true, 3},                     // idiv rcx
      {{0x41, 0xF6, 0x3D, 1, 2, 3, 4}, true, 7},         // idiv byte [rip+disp32]
      {{0x48, 0xF7, 0xF9}, false, 0},                    // 0x48 is not REX in 32-bit code
      {{0xF7, 0xD9}, false, 0},                          // neg ecx
      {{0xF7, 0x3D, 1, 2}, false, 0},                    // truncated
      {{0xF7}, false, 0},
      {{}, false, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(DivideInstructionLength(c.code.data(), c.code.size(), c.is64), c.length)
        << testing::PrintToString(c.code);
}

}  // namespace
}  // namespace zelt
