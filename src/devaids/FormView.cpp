/*
 * Builds the coloured view of a form file's text. CollapseHexBlocks first folds each "{" block of
 * hex lines into one line with a byte count. ColourFormLines then gives each line to a
 * FormColourer, which keeps a stack of open objects and collection items and styles the line. It
 * also records each object with its first line, and with its last line once its "end" is met.
 * ObjectAtLine searches that list, kept in order of first line, to map a text line back to the
 * innermost object holding it.
 */
#include "devaids/FormView.h"

#include <algorithm>
#include <string_view>

namespace zelt::devaids {

namespace {

// Bytes at or below the space, control characters included, are stripped from both ends.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ') s.remove_prefix(1);
  while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ') s.remove_suffix(1);
  return s;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // Only ASCII letters are folded.
           auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
           return lower(x) == lower(y);
         });
}

bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }
bool Contains(std::string_view s, std::string_view part) { return s.find(part) != std::string_view::npos; }

bool IsHexDigits(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
  });
}

// The value of a form line: what follows the first "=", or the whole line.
std::string_view ValueOf(std::string_view line) {
  const size_t eq = line.find('=');
  return eq == std::string_view::npos ? line : line.substr(eq + 1);
}

// An object line starts (after its indent) with "object", "inherited" or "inline" as a word.
// Sets the keyword's position and length.
bool FindObjectKeyword(std::string_view line, size_t& at, size_t& length) {
  // at ends up as the indent width, which ObjectLine turns into the object's depth.
  at = 0;
  while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
  for (std::string_view word : {std::string_view("object"), std::string_view("inherited"), std::string_view("inline")}) {
    // The word must end the line or be followed by a blank, so a line such as "objects = 1" is not
    // an object line.
    if (line.substr(at, word.size()) == word &&
        (at + word.size() == line.size() || static_cast<unsigned char>(line[at + word.size()]) <= ' ')) {
      length = word.size();
      return true;
    }
  }
  return false;
}

class FormColourer {
 public:
  FormColourer(const std::vector<std::string>& lines, TextEncoding encoding, StyledText& out,
               std::vector<FormObject>& objects)
      : lines_(lines), out_(out), objects_(objects),
        openQuote_(TextFromUtf8("\xE2\x80\x9C", encoding)),   // “
        closeQuote_(TextFromUtf8("\xE2\x80\x9D", encoding)) {}  // ”

  // Each input line ends exactly one output line, so the object line numbers match the styled
  // text.
  void Line(size_t index) {
    const std::string_view line = lines_[index];
    size_t at, length;
    if (FindObjectKeyword(line, at, length)) ObjectLine(index, line, at, at + length);
    else PropertyLine(index, line);
    out_.EndLine();
  }

 private:
  struct Open {
    int object;  // index in the object list; -1 for a collection item
  };

  // An object whose "end" is missing reaches to the last line.
  uint32_t LastLine() const { return lines_.empty() ? 0 : static_cast<uint32_t>(lines_.size() - 1); }

  void ObjectLine(size_t index, std::string_view line, size_t at, size_t headEnd) {
    // head is the indent and the keyword; rest is what follows, such as " Button1: TButton".
    const std::string_view head = line.substr(0, headEnd);
    const std::string_view rest = line.substr(headEnd);
    std::string label, name, className;
    const size_t colon = rest.find(':');
    if (colon != std::string_view::npos) {
      name = rest.substr(0, colon);
      className = rest.substr(colon + 1);
      label = name;
    } else if (rest == " TPage") {
      const std::string caption = PageCaption(index);
      label = " tPage: " + openQuote_ + caption + closeQuote_;
      name = " tPage";
      className = " (" + openQuote_ + caption + closeQuote_ + ")";
    } else {
      // Any other line without a colon is marked as undefined; for example, " Panel" gives " Panel
      // (Undefined)".
      label = std::string(rest) + " (Undefined)";
      name = label;
    }
    stack_.push_back({static_cast<int>(objects_.size())});
    // depth is the indent divided by two. lastLine starts at the final line, and Close lowers it
    // when the object's "end" is met.
    objects_.push_back({std::string(Trim(label)), static_cast<int>(at / 2), static_cast<uint32_t>(index),
                        LastLine()});
    out_.Append(kStyleReserved, head);
    out_.Append(kStyleUnitName, name);
    const bool pageCaption = Contains(className, openQuote_);
    // The colon is written back before the class part. The page branch puts the opening quote into
    // className, which chooses the caption style.
    out_.Append(pageCaption ? kStylePageCaption : kStyleReserved, " :" + className);
  }

  // The caption of a nameless page: the third line below, after "= ", without quotes.
  std::string PageCaption(size_t index) const {
    // Example: "    Caption = 'General'" three lines below gives General; when that line or its "=
    // " is missing, the caption is empty.
    if (index + 3 >= lines_.size()) return std::string();
    std::string_view line = lines_[index + 3];
    const size_t eq = line.find("= ");
    if (eq == std::string_view::npos) return std::string();
    std::string caption(line.substr(eq + 2));
    caption.erase(std::remove(caption.begin(), caption.end(), '\''), caption.end());
    return std::string(Trim(caption));
  }

  void PropertyLine(size_t index, std::string_view line) {
    const size_t eq = line.find('=');
    std::string_view property, value = line;
    if (eq != std::string_view::npos) {
      // property keeps the "= ", so value starts after the blank. A line without "=" is all value,
      // such as a continued string piece.
      property = line.substr(0, std::min(eq + 2, line.size()));
      value = line.substr(property.size());
    }
    const std::string_view trimmed = Trim(value);
    std::string closedLabel;
    uint8_t style;
    // "end" and "item" count only as whole lines, so a value spelt "end" cannot close an object.
    if (property.empty() && (EqualsNoCase(trimmed, "end") || trimmed == "end>")) {
      style = kStyleReserved;
      // "end>" closes the last item of a collection; like "end", it pops one entry.
      closedLabel = Close(index);
    } else {
      // Items are pushed as -1, so their "end" closes the item and not the object around it.
      if (property.empty() && (trimmed == "item" || StartsWith(trimmed, "item ["))) stack_.push_back({-1});
      style = ValueStyle(property, value, trimmed);
    }
    out_.Append(kStylePlain, property);
    out_.Append(style, value);
    // The label of a closed object is shown after its "end".
    if (!closedLabel.empty()) out_.Append(kStyleClosedObject, "   " + closedLabel);
  }

  // Pops the innermost open object or collection item; returns the object's label.
  std::string Close(size_t index) {
    // An "end" with nothing open gives no label and changes nothing.
    if (stack_.empty()) return std::string();
    const Open open = stack_.back();
    stack_.pop_back();
    if (open.object < 0) return std::string();
    FormObject& object = objects_[static_cast<size_t>(open.object)];
    object.lastLine = static_cast<uint32_t>(index);
    return object.label;
  }

  static uint8_t ValueStyle(std::string_view property, std::string_view value, std::string_view trimmed) {
    // The checks run in this order and the first match wins. An empty value also passes this first
    // test and is styled as a number.
    if (std::all_of(value.begin(), value.end(), [](char c) { return c == '+' || c == '-' || (c >= '0' && c <= '9'); }))
      return kStyleFormNumber;
    // Property names starting with "On" hold event handler names.
    if (StartsWith(Trim(property), "On")) return kStyleClassName;
    if (Contains(property, "Charset")) return kStyleReserved;
    if (StartsWith(value, "[")) return kStyleFormValue;
    if (StartsWith(value, "{")) return kStyleBinary;
    if (EqualsNoCase(value, "True") || EqualsNoCase(value, "False")) return kStyleBoolean;
    // trimmed is used here because continued string lines keep their indent in value.
    if (StartsWith(trimmed, "'") || StartsWith(trimmed, "#")) return kStyleString;
    if (Contains(value, "Menu")) return kStyleMenuValue;
    return kStyleFormValue;
  }

  const std::vector<std::string>& lines_;
  StyledText& out_;
  std::vector<FormObject>& objects_;
  std::vector<Open> stack_;
  const std::string openQuote_, closeQuote_;
};

// A hexadecimal block starting at line `first` (whose value is "{"): returns the line that closes
// it with "}" (or the last line when the list ends first) and counts the digits; npos when a line
// that is not hexadecimal comes first, so the lines are not binary data.
size_t HexBlockEnd(const std::vector<std::string>& lines, size_t first, uint64_t& digits) {
  // Example: "Data = {" followed by "0A0B" and "0C}" gives 6 digits and returns the index of the
  // "0C}" line.
  digits = 0;
  for (size_t j = first + 1; j < lines.size(); ++j) {
    std::string_view t = Trim(lines[j]);
    const bool closes = !t.empty() && t.back() == '}';
    if (closes) t.remove_suffix(1);
    // An empty line passes with zero digits; any other character ends the search with npos.
    if (!IsHexDigits(t)) return std::string::npos;
    digits += t.size();
    if (closes) return j;
  }
  // Without a closing "}", the block runs to the last line, unless the "{" line was itself the
  // last line.
  return lines.size() > first + 1 ? lines.size() - 1 : std::string::npos;
}

}  // namespace

std::string FormatCount(uint64_t value, const std::string& separator) {
  const std::string digits = std::to_string(value);
  std::string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    // A separator goes before each group of three digits, counted from the right: 1234567 with ","
    // gives "1,234,567".
    if (i > 0 && (digits.size() - i) % 3 == 0) out += separator;
    out += digits[i];
  }
  return out;
}

bool CollapseHexBlocks(std::vector<std::string>& lines, TextEncoding encoding, const std::string& separator,
                       SyntaxProgress* progress) {
  std::vector<std::string> kept;
  kept.reserve(lines.size());
  bool going = true;
  for (size_t i = 0; i < lines.size(); ++i) {
    // Only lines up to i have been moved so far, so HexBlockEnd still reads the later lines
    // intact.
    kept.push_back(std::move(lines[i]));
    if (!going || Trim(ValueOf(kept.back())) != "{") continue;
    uint64_t digits = 0;
    const size_t last = HexBlockEnd(lines, i, digits);
    if (last == std::string::npos) continue;
    // digits / 2 is the byte count; the note ends with "}" because the line holding the "}" is
    // dropped.
    kept.back() += TextFromUtf8(" \xC2\xAB\xC2\xAB\xC2\xAB Hexadecimal data: " + FormatCount(digits / 2, separator) +
                                    " bytes \xC2\xBB\xC2\xBB\xC2\xBB }",
                                encoding);
    // Once the progress asks to stop, the remaining lines are copied without collapsing, and false
    // is returned.
    if (progress && !progress->Advance(last - i)) going = false;
    // Jumps past the block's lines, so they are not kept.
    i = last;
  }
  lines = std::move(kept);
  return going;
}

bool ColourFormLines(const std::vector<std::string>& lines, TextEncoding encoding, SyntaxProgress* progress,
                     StyledText& out, std::vector<FormObject>& objects) {
  objects.clear();
  FormColourer colourer(lines, encoding, out, objects);
  for (size_t i = 0; i < lines.size(); ++i) {
    // Progress is asked before each line; stopping keeps the lines and objects coloured so far.
    if (progress && !progress->Advance(1)) return false;
    colourer.Line(i);
  }
  return true;
}

int ObjectAtLine(const std::vector<FormObject>& objects, uint32_t line) {
  int found = -1;
  for (size_t i = 0; i < objects.size(); ++i) {
    if (objects[i].line > line) break;
    if (line <= objects[i].lastLine) found = static_cast<int>(i);
  }
  return found;
}

}  // namespace zelt::devaids
