/*
 * Decides whether a link text may be opened as a web or mail address: the text is trimmed of
 * blanks and control bytes, matched case-blind against the allowed schemes, and then either
 * rebuilt into the address to open or refused. Mail links are percent-encoded, while web addresses
 * are kept as written but must name a host and carry no unsafe byte. MailToTarget builds a mail
 * link from separate parts with the same encoder.
 */
#include "ui/WebTarget.h"

#include <cstring>

namespace zelt {
namespace {

std::string LowerAscii(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

bool StartsWith(const std::string& lower, const char* prefix) { return lower.rfind(prefix, 0) == 0; }

bool IsUnreserved(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || std::strchr("-._~", c);
}

// Every byte outside `keep` and the unreserved characters as %XX.
std::string PercentEncode(const std::string& text, const char* keep) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : text) {
    // The c != 0 test is needed because strchr also matches the terminating NUL of `keep`, so byte
    // 0 would otherwise pass unencoded through this branch.
    if (IsUnreserved(c) || (c != 0 && std::strchr(keep, c))) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

bool HasUnsafeByte(const std::string& text) {
  for (unsigned char c : text)
    if (c <= ' ' || c == 0x7F || c == '"' || c == '<' || c == '>' || c == '\\') return true;
  return false;
}

std::string Trimmed(const std::string& text) {
  size_t first = 0, last = text.size();
  while (first < last && static_cast<unsigned char>(text[first]) <= ' ') ++first;
  while (last > first && static_cast<unsigned char>(text[last - 1]) <= ' ') --last;
  return text.substr(first, last - first);
}

}  // namespace

std::optional<std::string> WebTarget(const std::string& target) {
  const std::string text = Trimmed(target);
  const std::string lower = LowerAscii(text);
  if (StartsWith(lower, "mailto:")) {
    // "mailto:" with nothing after it names no recipient.
    if (text.size() == 7) return std::nullopt;
    return "mailto:" + PercentEncode(text.substr(7), "!$&'()*+,;=:@/?%");
  }
  std::string address = text;
  size_t host = 0;
  if (StartsWith(lower, "http://") || StartsWith(lower, "ftp://")) host = lower.find("//") + 2;
  else if (StartsWith(lower, "https://")) host = 8;
  else if (StartsWith(lower, "www.") && text.size() > 4) address = "http://" + text, host = 7;
  else return std::nullopt;
  if (address.size() <= host || address[host] == '/' || HasUnsafeByte(address)) return std::nullopt;
  return address;
}

std::string MailToTarget(const std::string& address, const std::string& subject, const std::string& fallbackSubject) {
  return "mailto:" + PercentEncode(address, "@") + "?subject=" +
         PercentEncode(subject.empty() ? fallbackSubject : subject, "");
}

}  // namespace zelt
