// The error log beside the executable: one record per unexpected error, fields separated by
// tabs and the record ended by a lone carriage return (no line feed), in the ANSI code page.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace zelt {

struct ErrorInfo {
  std::string className;  // "EDivByZero", ...
  std::string message;    // "Division by zero"
  uint64_t address = 0;   // where the error was raised
};

// "Exception %s in module %s at %p." + LF + message, cut to the 1,024-character buffer
// (1,023 characters and the terminating zero) it is produced into.
std::string StandardErrorDescription(const ErrorInfo& error, const std::string& moduleName);

// The logged part of a description: a leading CR is dropped; when there is a line feed, the
// (up to 260) characters after the first one; otherwise the whole text.
std::string LoggedMessagePart(const std::string& description);

// file name TAB date-time TAB 8 hex digits TAB message CR.
std::string ErrorLogRecord(const std::string& exeFileName, const std::string& dateTime,
                           const ErrorInfo& error, const std::string& moduleName);

// Splits a log into its records (at carriage returns); an unterminated tail counts too.
std::vector<std::string> SplitLogRecords(const std::string& log);

// What the user is told after the record was written.
std::string ErrorUserMessage(const std::string& className);

// The contact shown to the user, blanks written as "-".
std::string SupportContact();

// The length of an x86/x64 DIV or IDIV instruction at `code` (prefixes, opcode F6/F7, ModRM,
// SIB and displacement), or 0 when the bytes are not one. A divide fault is resumed after
// the instruction, so the program goes on instead of ending.
size_t DivideInstructionLength(const uint8_t* code, size_t available, bool is64);

}  // namespace zelt
