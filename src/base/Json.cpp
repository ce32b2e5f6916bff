/*
 * JsonQuote makes a quoted JSON string, and JsonWriter streams tokens straight to an ostream.
 * hasItems_ holds one flag per open container that records whether it already has an element, so
 * BeforeValue knows when a comma is needed and, when pretty, the newline and the
 * two-space-per-level indent. Key sets afterKey_ so that the value following it skips that step.
 * Every Begin must be matched by its End, and inside an object each member is a Key followed by
 * one value.
 */
#include "base/Json.h"

#include <cmath>
#include <cstdio>

namespace zelt {

std::string JsonQuote(const std::string& s) {
  std::string out = "\"";
  for (size_t i = 0; i < s.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20 || c == 0x7F) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else if (c == 0xC2 && i + 1 < s.size() && static_cast<unsigned char>(s[i + 1]) <= 0x9F &&
                   static_cast<unsigned char>(s[i + 1]) >= 0x80) {
          // The C1 controls (U+0080-U+009F) are escaped too: some terminals obey them.
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned char>(s[i + 1]) & 0xFF);
          out += buf;
          ++i;
        } else {
          // Any other byte, including any other byte of 0x80 or above, is copied unchanged.
          out += static_cast<char>(c);
        }
    }
  }
  return out + "\"";
}

JsonWriter::~JsonWriter() {
  // The closing newline is written only when every container has been closed.
  if (pretty_ && hasItems_.empty()) out_ << '\n';
}

void JsonWriter::Newline() {
  if (!pretty_) return;
  out_ << '\n' << std::string(hasItems_.size() * 2, ' ');
}

void JsonWriter::BeforeValue() {
  // A value that follows its key stays on the key's line and takes no comma.
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  if (!hasItems_.empty()) {
    // Each element but the first in its container is preceded by a comma; at the top level nothing
    // is written.
    if (hasItems_.back()) out_ << ',';
    hasItems_.back() = true;
    Newline();
  }
}

JsonWriter& JsonWriter::BeginObject() {
  BeforeValue();
  out_ << '{';
  hasItems_.push_back(false);
  return *this;
}

JsonWriter& JsonWriter::Close(char bracket) {
  // An empty container closes on the same line ("{}"); a non-empty one closes on a new line at its
  // parent's indent, since the entry is popped before Newline runs.
  const bool had = hasItems_.back();
  hasItems_.pop_back();
  if (had) Newline();
  out_ << bracket;
  return *this;
}

JsonWriter& JsonWriter::EndObject() { return Close('}'); }

JsonWriter& JsonWriter::BeginArray() {
  BeforeValue();
  out_ << '[';
  hasItems_.push_back(false);
  return *this;
}

JsonWriter& JsonWriter::EndArray() { return Close(']'); }

JsonWriter& JsonWriter::Key(const std::string& key) {
  BeforeValue();
  out_ << JsonQuote(key) << (pretty_ ? ": " : ":");
  afterKey_ = true;
  return *this;
}

JsonWriter& JsonWriter::Value(const std::string& v) {
  BeforeValue();
  out_ << JsonQuote(v);
  return *this;
}

JsonWriter& JsonWriter::Value(int64_t v) {
  BeforeValue();
  out_ << v;
  return *this;
}

JsonWriter& JsonWriter::Value(uint64_t v) {
  BeforeValue();
  out_ << v;
  return *this;
}

JsonWriter& JsonWriter::Value(double v) {
  BeforeValue();
  // NaN and the infinities have no JSON form, so they are written as null.
  if (std::isfinite(v)) out_ << v; else out_ << "null";
  return *this;
}

JsonWriter& JsonWriter::Value(bool v) {
  BeforeValue();
  out_ << (v ? "true" : "false");
  return *this;
}

JsonWriter& JsonWriter::Null() {
  BeforeValue();
  out_ << "null";
  return *this;
}

}  // namespace zelt
