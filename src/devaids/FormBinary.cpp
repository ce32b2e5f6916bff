/*
 * Converts a binary form file into its indented text form. FormBinaryToText first skips an
 * optional 16-bit resource header, then runs a BinaryFormReader over the "TPF0" component stream.
 * The reader walks objects, properties and values recursively and appends text to the caller's
 * string. Any damage throws ReadError, which FormBinaryToText catches; it then empties the partial
 * text and keeps the code and offset for FormErrorText. Small number helpers write floats,
 * extended values and currency so that reading the text again gives the same values.
 */
#include "devaids/FormBinary.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/Utf.h"

namespace zelt::devaids {

namespace {

// Value types of the component stream.
enum ValueType : uint8_t {
  // The order gives each type its byte value, counting up from vaNull = 0; ConvertValue and the
  // terminator checks compare raw stream bytes against these values.
  vaNull, vaList, vaInt8, vaInt16, vaInt32, vaExtended, vaString, vaIdent, vaFalse, vaTrue,
  vaBinary, vaSet, vaLString, vaNil, vaCollection, vaSingle, vaCurrency, vaDate, vaWString,
  vaInt64, vaUTF8String, vaDouble, vaQWord
};
// These are the low-nibble flags of an optional prefix byte whose high nibble is F; ConvertObject
// reads them.
enum FilerFlag : uint8_t { ffInherited = 1, ffChildPos = 2, ffInline = 4 };

constexpr size_t kLineLength = 64;        // string pieces per line, as the platform writes them
constexpr size_t kBytesPerLine = 32;      // binary data per line
constexpr int kMaxNesting = 128;          // real forms nest a few dozen levels at most
constexpr size_t kMaxText = 256u << 20;   // the viewer's limit for one text

// The reader and the header parser throw this; offset is the byte position in the whole input
// where the problem was seen.
struct ReadError {
  FormError code;
  size_t offset;
};

// Shortest decimal text that reads back to the same value, with a "." or exponent so that it
// stays a floating-point value when the text form is read again.
template <class Float>
std::string FloatText(Float value, int maxDigits) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  char buf[64];
  // Tries precisions from one digit upward and stops at the first that reads back to the same
  // value; for the double 0.1, one digit already gives "0.1". If no precision up to maxDigits
  // matches, the maxDigits text is kept.
  for (int digits = 1; digits <= maxDigits; ++digits) {
    std::snprintf(buf, sizeof buf, "%.*Lg", digits, static_cast<long double>(value));
    if (static_cast<Float>(std::strtold(buf, nullptr)) == value) break;
  }
  std::string text = buf;
  for (char& c : text) {
    // A comma becomes a dot so the text does not depend on a locale that writes a comma as the
    // decimal separator; "e" becomes "E".
    if (c == ',') c = '.';
    if (c == 'e') c = 'E';
  }
  // Example: 3.0 prints as "3" and becomes "3.0"; 1e+20 already holds "E" and stays as it is.
  if (text.find_first_of(".E") == std::string::npos) text += ".0";
  return text;
}

// Decodes the 10-byte x87 extended format. It has a little-endian 64-bit mantissa with an explicit
// integer bit, then a 16-bit word holding the sign and a 15-bit exponent biased by 16383.
std::string ExtendedText(std::string_view b) {
  uint64_t mantissa = 0;
  for (int i = 7; i >= 0; --i) mantissa = (mantissa << 8) | static_cast<uint8_t>(b[static_cast<size_t>(i)]);
  const unsigned top = static_cast<uint8_t>(b[8]) | (static_cast<uint8_t>(b[9]) << 8);
  const bool negative = (top & 0x8000) != 0;
  const int exponent = static_cast<int>(top & 0x7FFF);
  long double v;
  if (exponent == 0x7FFF) {
    // With the top exponent, the value is infinity when the mantissa is zero apart from the
    // integer bit, which the shift drops; otherwise it is NaN.
    v = (mantissa << 1) == 0 ? HUGE_VALL : std::nanl("");
  } else {
    // The value is mantissa * 2^(exponent - 16383 - 63), and exponent 0 is taken as 1. Example:
    // 1.0 has mantissa 0x8000000000000000 and exponent 16383, so 2^63 * 2^-63 = 1.
    v = std::ldexp(static_cast<long double>(mantissa), (exponent == 0 ? 1 : exponent) - 16383 - 63);
  }
  return FloatText(negative ? -v : v, 21);
}

std::string DoubleText(uint64_t bits) {
  double v;
  std::memcpy(&v, &bits, sizeof v);
  return FloatText(v, 17);
}

std::string SingleText(uint32_t bits) {
  float v;
  std::memcpy(&v, &bits, sizeof v);
  return FloatText(v, 9);
}

// Currency is a 64-bit count of ten-thousandths: written exactly.
std::string CurrencyText(int64_t units) {
  const bool negative = units < 0;
  // Negating in unsigned arithmetic keeps the most negative value from overflowing.
  const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(units) : static_cast<uint64_t>(units);
  std::string fraction = std::to_string(magnitude % 10000);
  // Pads the fraction to four digits, then drops trailing zeros but keeps at least one. So -12345
  // gives "-1.2345", 50000 gives "5.0" and 120 gives "0.012".
  fraction.insert(0, 4 - fraction.size(), '0');
  while (fraction.size() > 1 && fraction.back() == '0') fraction.pop_back();
  return (negative ? "-" : "") + std::to_string(magnitude / 10000) + "." + fraction;
}

// Reads the component stream from p_ up to end_ and writes its text to out_. Every read goes
// through Need, so reading past end_ throws kTruncated. level_ counts the current nesting and also
// sets the indent, at two blanks per level.
class BinaryFormReader {
 public:
  BinaryFormReader(std::string_view data, size_t start, size_t end, std::string& out)
      : d_(data), p_(start), end_(end), out_(out) {}

  void Convert() {
    // The stream must start with the four signature bytes; otherwise the error points at where
    // they were expected.
    if (end_ - p_ < 4 || d_.substr(p_, 4) != "TPF0") throw ReadError{FormError::kBadSignature, p_};
    p_ += 4;
    ConvertObject();
  }

 private:
  [[noreturn]] void Fail(FormError code) const { throw ReadError{code, p_}; }
  // end_ - p_ is the number of bytes left, so this test cannot overflow however large n is.
  void Need(size_t n) const {
    if (end_ - p_ < n) Fail(FormError::kTruncated);
  }
  uint8_t Peek() const {
    Need(1);
    return static_cast<uint8_t>(d_[p_]);
  }
  std::string_view Bytes(size_t n) {
    Need(n);
    std::string_view v = d_.substr(p_, n);
    p_ += n;
    return v;
  }
  // Reads the n bytes least significant first; for example, bytes 34 12 give 0x1234.
  uint64_t Unsigned(size_t n) {  // little-endian
    std::string_view b = Bytes(n);
    uint64_t v = 0;
    for (size_t i = n; i-- > 0;) v = (v << 8) | static_cast<uint8_t>(b[i]);
    return v;
  }
  uint8_t Byte() { return static_cast<uint8_t>(Unsigned(1)); }
  // A short string is a length byte followed by that many bytes.
  std::string_view ShortString() { return Bytes(Byte()); }

  void Write(std::string_view s) {
    // Each append is checked, so the output stops at kMaxText with kTooLarge instead of growing
    // further.
    if (out_.size() + s.size() > kMaxText) Fail(FormError::kTooLarge);
    out_.append(s);
  }
  void WriteIndent() { Write(std::string(static_cast<size_t>(level_) * 2, ' ')); }
  void NewLine() {
    Write("\r\n");
    WriteIndent();
  }

  // Bounds the recursion, so a hostile file cannot exhaust the stack.
  struct Nest {
    // The count goes up before the check, so the 129th level fails; the destructor lowers the
    // count again when the scope ends.
    explicit Nest(BinaryFormReader& r) : r_(r) {
      if (++r_.level_ > kMaxNesting) r_.Fail(FormError::kTooDeep);
    }
    ~Nest() { --r_.level_; }
    BinaryFormReader& r_;
  };

  // Reads a type byte and then an 8-, 16- or 32-bit signed integer, sign-extended to 64 bits.
  int64_t ReadInteger() {
    switch (Byte()) {
      case vaInt8: return static_cast<int8_t>(Byte());
      case vaInt16: return static_cast<int16_t>(Unsigned(2));
      case vaInt32: return static_cast<int32_t>(Unsigned(4));
      // Steps back so the error offset points at the type byte itself.
      default: --p_; Fail(FormError::kBadValueType);
    }
  }

  void ConvertObject() {
    uint8_t flags = 0;
    int64_t position = 0;
    // A first byte whose high nibble is F is a flags prefix, not the length byte of the class
    // name. When ffChildPos is set, the child's position follows as an integer.
    if ((Peek() & 0xF0) == 0xF0) {
      flags = Byte() & 0x0F;
      if (flags & ffChildPos) position = ReadInteger();
    }
    const std::string_view className = ShortString();
    const std::string_view name = ShortString();
    WriteIndent();
    // Inherited wins over inline when both flags are set.
    Write((flags & ffInherited) ? "inherited " : (flags & ffInline) ? "inline " : "object ");
    if (!name.empty()) {
      Write(name);
      Write(": ");
    }
    Write(className);
    // Example: name Button1, class TButton, position 2 and ffChildPos give "object Button1:
    // TButton [2]".
    if (flags & ffChildPos) Write(" [" + std::to_string(position) + "]");
    Write("\r\n");
    {
      // Properties and children are written one level deeper; the header above and the "end" below
      // stay at the outer level because Nest is released first. Properties end with a vaNull byte,
      // then children end with another; Peek has proved that each terminator exists, so ++p_ skips
      // it.
      Nest nest(*this);
      while (Peek() != vaNull) ConvertProperty();
      ++p_;
      while (Peek() != vaNull) ConvertObject();
      ++p_;
    }
    WriteIndent();
    Write("end\r\n");
  }

  void ConvertProperty() {
    WriteIndent();
    // A property is its name as a short string, followed by one value.
    Write(ShortString());
    Write(" = ");
    ConvertValue();
    Write("\r\n");
  }

  void ConvertValue() {
    // The start is kept so that an unknown type is reported at its type byte, not after it.
    const size_t at = p_;
    const uint8_t type = Byte();
    switch (type) {
      case vaList: return ConvertList();
      case vaInt8: return Write(std::to_string(static_cast<int8_t>(Byte())));
      case vaInt16: return Write(std::to_string(static_cast<int16_t>(Unsigned(2))));
      case vaInt32: return Write(std::to_string(static_cast<int32_t>(Unsigned(4))));
      case vaInt64: return Write(std::to_string(static_cast<int64_t>(Unsigned(8))));
      case vaQWord: return Write(std::to_string(Unsigned(8)));
      case vaExtended: return Write(ExtendedText(Bytes(10)));
      case vaDouble: return Write(DoubleText(Unsigned(8)));
      // The suffixes s, c and d keep single, currency and date values apart from plain doubles in
      // the text; a date is stored as a double.
      case vaSingle: return Write(SingleText(static_cast<uint32_t>(Unsigned(4))) + "s");
      case vaCurrency: return Write(CurrencyText(static_cast<int64_t>(Unsigned(8))) + "c");
      case vaDate: return Write(DoubleText(Unsigned(8)) + "d");
      case vaString: return ConvertString(ShortString());
      case vaLString: return ConvertString(Bytes(static_cast<size_t>(Unsigned(4))));
      case vaWString: return ConvertWide(ReadWide());
      // UTF-8 strings are converted to UTF-16 and then written like wide strings.
      case vaUTF8String: return ConvertWide(Utf8ToUtf16(std::string(Bytes(static_cast<size_t>(Unsigned(4))))));
      case vaIdent: return Write(ShortString());
      case vaFalse: return Write("False");
      case vaTrue: return Write("True");
      case vaNil: return Write("nil");
      case vaNull: return Write("Null");
      case vaSet: return ConvertSet();
      case vaBinary: return ConvertBinary();
      case vaCollection: return ConvertCollection();
      default: p_ = at; Fail(FormError::kBadValueType);
    }
  }

  std::u16string ReadWide() {
    const uint64_t count = Unsigned(4);
    // The count is compared with half the bytes left before it is doubled, so a huge count cannot
    // overflow count * 2.
    if (count > (end_ - p_) / 2) Fail(FormError::kTruncated);
    std::string_view b = Bytes(static_cast<size_t>(count) * 2);
    std::u16string w(static_cast<size_t>(count), u'\0');
    // Each character takes two bytes, low byte first.
    for (size_t i = 0; i < w.size(); ++i)
      w[i] = static_cast<char16_t>(static_cast<uint8_t>(b[2 * i]) | (static_cast<uint8_t>(b[2 * i + 1]) << 8));
    return w;
  }

  // Each item goes on its own line, one level deeper, and ")" follows the last item on the same
  // line. For a property at level 1, the items get four blanks.
  void ConvertList() {
    Write("(");
    {
      Nest nest(*this);
      while (Peek() != vaNull) {
        NewLine();
        ConvertValue();
      }
      ++p_;
    }
    Write(")");
  }

  // A set is a run of short strings ended by an empty one, written as "[a, b]"; an empty set gives
  // "[]".
  void ConvertSet() {
    Write("[");
    for (bool first = true;; first = false) {
      const std::string_view item = ShortString();
      if (item.empty()) break;
      if (!first) Write(", ");
      Write(item);
    }
    Write("]");
  }

  void ConvertBinary() {
    const uint64_t count = Unsigned(4);
    // The count is checked against the bytes left before the 64-bit value is cast to size_t.
    if (count > end_ - p_) Fail(FormError::kTruncated);
    static const char kHex[] = "0123456789ABCDEF";
    Write("{");
    {
      Nest nest(*this);
      // Writes 32 bytes per line, which makes 64 hex digits, each line one level deeper; "}"
      // follows the last line directly.
      for (std::string_view data = Bytes(static_cast<size_t>(count)); !data.empty();) {
        NewLine();
        const std::string_view piece = data.substr(0, kBytesPerLine);
        std::string hex;
        for (char c : piece) {
          hex += kHex[static_cast<uint8_t>(c) >> 4];
          hex += kHex[static_cast<uint8_t>(c) & 15];
        }
        Write(hex);
        data.remove_prefix(piece.size());
      }
    }
    Write("}");
  }

  // Each item is written as "item", then "[index]" when an integer comes first. A vaList byte must
  // follow, then properties up to vaNull, and the item is closed by "end". ">" follows the last
  // "end" on the same line, which gives the "end>" line that PropertyLine in FormView.cpp checks
  // for.
  void ConvertCollection() {
    Write("<");
    {
      Nest nest(*this);
      while (Peek() != vaNull) {
        NewLine();
        Write("item");
        const uint8_t next = Peek();
        if (next == vaInt8 || next == vaInt16 || next == vaInt32) {
          Write(" [");
          ConvertValue();
          Write("]");
        }
        Write("\r\n");
        // Any byte other than a list byte here is reported at that byte.
        if (Byte() != vaList) {
          --p_;
          Fail(FormError::kBadValueType);
        }
        {
          // Item properties go one level deeper than their "item" line.
          Nest items(*this);
          while (Peek() != vaNull) ConvertProperty();
          ++p_;
        }
        WriteIndent();
        Write("end");
      }
      ++p_;
    }
    Write(">");
  }

  // Byte strings: printable runs quoted, other bytes (and the quote) as #N, long strings split
  // into pieces joined by " +" on following lines.
  void ConvertString(std::string_view s) {
    // Bytes are passed as their unsigned value, so bytes of 128 and above count as printable and
    // are copied unchanged.
    ConvertChars(s.size(), [&](size_t i) { return static_cast<uint32_t>(static_cast<uint8_t>(s[i])); },
                 [](uint32_t c) { return c >= ' ' && c != '\''; });
  }
  void ConvertWide(const std::u16string& w) {
    // Wide characters above 127 are written as #N with their UTF-16 code, so only ASCII is quoted.
    ConvertChars(w.size(), [&](size_t i) { return static_cast<uint32_t>(w[i]); },
                 [](uint32_t c) { return c >= ' ' && c != '\'' && c <= 127; });
  }

  template <class CharAt, class Printable>
  void ConvertChars(size_t length, CharAt charAt, Printable printable) {
    // An empty string is written as ''.
    if (length == 0) return Write("''");
    Nest nest(*this);
    // Strings longer than kLineLength start on a new line, one level deeper.
    if (length > kLineLength) NewLine();
    size_t i = 0, lineStart = 0;
    // A printable run is quoted, up to kLineLength characters from the start of the line. Every
    // other character, the quote included, becomes #N and counts as one character.
    while (i < length) {
      std::string piece;
      if (printable(charAt(i))) {
        piece = "'";
        do {
          piece += static_cast<char>(charAt(i));
          ++i;
        } while (i < length && printable(charAt(i)) && i - lineStart < kLineLength);
        piece += "'";
      } else {
        piece = "#" + std::to_string(charAt(i));
        ++i;
      }
      Write(piece);
      // After kLineLength characters, if more remain, " +" ends the line. Example: 70 printable
      // bytes give a new line with 64 quoted bytes and " +", then a line with the last 6 quoted.
      if (i - lineStart >= kLineLength && i < length) {
        Write(" +");
        NewLine();
        lineStart = i;
      }
    }
  }

  std::string_view d_;
  size_t p_;
  size_t end_;
  std::string& out_;
  int level_ = 0;
};

// The 16-bit resource header: FF 0A 00, a name (FF + ordinal, or zero-terminated), flags, size.
// Returns where the component stream starts and narrows `end` to the resource's size.
size_t SkipResourceHeader(std::string_view d, size_t& end) {
  // Every failure here is reported as kBadResourceHeader at the position being examined.
  auto bad = [](size_t at) { return ReadError{FormError::kBadResourceHeader, at}; };
  if (d.size() < 3 || static_cast<uint8_t>(d[0]) != 0xFF || d[1] != 0x0A || d[2] != 0) throw bad(0);
  size_t p = 3;
  // An FF byte starts an ordinal name, FF plus two bytes, skipped together; otherwise the name
  // runs up to its zero byte.
  if (p < d.size() && static_cast<uint8_t>(d[p]) == 0xFF) {
    p += 3;
  } else {
    const size_t zero = d.find('\0', p);
    if (zero == std::string_view::npos) throw bad(p);
    p = zero + 1;
  }
  // Two bytes of flags and four bytes of size follow the name; the size is read from the last four
  // bytes, low byte first.
  if (d.size() < p + 6) throw bad(p);
  uint32_t size = 0;
  for (int i = 5; i >= 2; --i) size = (size << 8) | static_cast<uint8_t>(d[p + static_cast<size_t>(i)]);
  p += 6;
  // end is narrowed only when the size fits in the data; a larger size keeps end at the end of the
  // data.
  if (size < d.size() - p) end = p + size;
  return p;
}

}  // namespace

bool IsBinaryForm(std::string_view bytes) {
  // Only the first two bytes are checked for a resource header; SkipResourceHeader checks the
  // rest.
  return (bytes.size() >= 2 && static_cast<uint8_t>(bytes[0]) == 0xFF && bytes[1] == 0x0A) ||
         bytes.substr(0, 4) == "TPF0";
}

FormConversion FormBinaryToText(std::string_view bytes) {
  FormConversion result;
  try {
    size_t end = bytes.size();
    // Data with the signature at offset 0 has no header; anything else is parsed as a resource
    // header.
    const size_t start = bytes.substr(0, 4) == "TPF0" ? 0 : SkipResourceHeader(bytes, end);
    BinaryFormReader(bytes, start, end, result.text).Convert();
    result.ok = true;
  } catch (const ReadError& e) {
    // The partial output is dropped, so text is empty whenever ok is false.
    result.text.clear();
    result.error = e.code;
    result.offset = std::min<uint64_t>(e.offset, bytes.size());  // a cut header points past the end
  }
  return result;
}

std::string FormErrorText(FormError error, uint64_t offset, tZeltParam_Language language) {
  static constexpr TextPair kDamaged = {"The form file is damaged", "Файл формы повреждён"};
  static constexpr TextPair kReasons[] = {
      {"no error", "нет ошибки"},
      {"the data ends too early", "данные обрываются"},
      {"bad resource header", "неверный заголовок ресурса"},
      {"no component stream signature", "нет сигнатуры потока компонентов"},
      {"unknown value type", "неизвестный тип значения"},
      {"objects nested too deeply", "слишком глубокая вложенность объектов"},
      {"the text would be too large", "текст получился бы слишком большим"},
  };
  static constexpr TextPair kAtOffset = {"at offset", "по смещению"};
  // kReasons follows the order of FormError, and an out-of-range code falls back to the first
  // entry. Example: kTooDeep at offset 300 in English gives "The form file is damaged: objects
  // nested too deeply (at offset 300)".
  const size_t index = static_cast<size_t>(error) < std::size(kReasons) ? static_cast<size_t>(error) : 0;
  return std::string(kDamaged[language]) + ": " + kReasons[index][language] + " (" + kAtOffset[language] +
         " " + std::to_string(offset) + ")";
}

}  // namespace zelt::devaids
