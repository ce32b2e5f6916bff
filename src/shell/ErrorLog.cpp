#include "shell/ErrorLog.h"

#include <algorithm>
#include <cstdio>

namespace zelt {
namespace {

constexpr size_t kDescriptionBuffer = 1024;
constexpr size_t kLoggedMessageMax = 260;
constexpr const char* kSupportContact = "Zelt support at the project page";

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

}  // namespace zelt
