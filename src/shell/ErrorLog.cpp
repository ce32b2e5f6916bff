/*
 * Turns an error into a log record and a message for the user, and measures a faulting divide
 * instruction. ErrorLogRecord passes the error through StandardErrorDescription and then
 * LoggedMessagePart, so the record's message field is normally just the error's message, with the
 * address kept as a field of its own. SplitLogRecords reads the records back by the carriage
 * return that ErrorLogRecord appends to each one.
 */
#include "shell/ErrorLog.h"

#include <algorithm>
#include <cstdio>

namespace zelt {
namespace {

constexpr size_t kDescriptionBuffer = 1024;
constexpr size_t kLoggedMessageMax = 260;
constexpr const char* kSupportContact = "Zelt support at the project page";

// Gives at least eight upper-case hex digits, zero-padded: 0x1234 gives 00001234, and a value
// above 32 bits prints in full.
std::string Hex8(uint64_t v) {
  char buf[24];
  std::snprintf(buf, sizeof buf, "%08llX", static_cast<unsigned long long>(v));
  return buf;
}

}  // namespace

std::string StandardErrorDescription(const ErrorInfo& error, const std::string& moduleName) {
  std::string text = "Exception " + error.className + " in module " + moduleName + " at " +
                     Hex8(error.address) + ".\n" + error.message;
  if (text.size() > kDescriptionBuffer - 1) text.resize(kDescriptionBuffer - 1);
  return text;
}

std::string LoggedMessagePart(const std::string& description) {
  std::string text = description;
  if (!text.empty() && text[0] == '\r') text.erase(0, 1);
  // Example: "\rHead\nBody" gives "Body". After the first line feed at most kLoggedMessageMax
  // characters are kept, and a text ending in its line feed gives an empty part.
  const size_t lf = text.find('\n');
  if (lf == std::string::npos) return text;
  return text.substr(lf + 1, kLoggedMessageMax);
}

std::string ErrorLogRecord(const std::string& exeFileName, const std::string& dateTime,
                           const ErrorInfo& error, const std::string& moduleName) {
  return exeFileName + '\t' + dateTime + '\t' + Hex8(error.address) + '\t' +
         LoggedMessagePart(StandardErrorDescription(error, moduleName)) + '\r';
}

std::vector<std::string> SplitLogRecords(const std::string& log) {
  std::vector<std::string> records;
  size_t pos = 0;
  // An empty log gives no records, and a final CR adds no empty record, but "\r\r" gives two empty
  // ones.
  while (pos < log.size()) {
    const size_t cr = log.find('\r', pos);
    records.push_back(log.substr(pos, cr == std::string::npos ? std::string::npos : cr - pos));
    if (cr == std::string::npos) break;
    pos = cr + 1;
  }
  return records;
}

std::string SupportContact() {
  std::string contact = kSupportContact;
  std::replace(contact.begin(), contact.end(), ' ', '-');
  return contact;
}

std::string ErrorUserMessage(const std::string& className) {
  return "Exception condition: " + className + "\r\n\r\nPlease call me up: " + SupportContact();
}

// Example in 64-bit mode, bytes 48 F7 74 24 08: REX at 0, opcode at 1, ModRM 0x74 (mod 1, reg 6,
// rm 4), SIB at 3 and one displacement byte, so the length is 5. The register form F7 F1 gives 2.
size_t DivideInstructionLength(const uint8_t* code, size_t available, bool is64) {
  size_t i = 0;
  auto isPrefix = [](uint8_t b) {
    return b == 0x66 || b == 0xF0 || b == 0xF2 || b == 0xF3 || b == 0x2E || b == 0x36 ||
           b == 0x3E || b == 0x26 || b == 0x64 || b == 0x65;
  };
  while (i < available && i < 14 && isPrefix(code[i])) ++i;
  if (is64 && i < available && (code[i] & 0xF0) == 0x40) ++i;  // REX
  if (i + 2 > available || (code[i] != 0xF6 && code[i] != 0xF7)) return 0;
  const uint8_t modrm = code[i + 1];
  const uint8_t mod = modrm >> 6, reg = (modrm >> 3) & 7, rm = modrm & 7;
  if (reg != 6 && reg != 7) return 0;  // the other F6/F7 forms are not divisions
  size_t length = i + 2;
  if (mod != 3) {
    if (rm == 4) {
      if (length >= available) return 0;
      const uint8_t sib = code[length++];
      // With mod 0, a SIB base field of 5 means a 32-bit displacement follows and there is no base
      // register.
      if (mod == 0 && (sib & 7) == 5) length += 4;
    }
    if (mod == 0 && rm == 5) length += 4;
    if (mod == 1) length += 1;
    if (mod == 2) length += 4;
  }
  return length <= available ? length : 0;
}

}  // namespace zelt
