// zelt idcheck: checks the check digit of an Israeli identity-card number.
#include "base/Json.h"
#include "cli/Command.h"
#include "text/NumberTools.h"

namespace zelt::cli {
namespace {

int Run(const std::vector<std::string>& argv, Io io) {
  Args args(argv);
  const bool json = args.Flag("--json");
  if (args.Rest().size() != 1) return Fail(io, "idcheck", "expected one NUMBER", 2);
  const std::string& number = args.Rest()[0];
  // The check fills this with the digit the number should end in. It stays 0 when no digit is
  // given, which the plain output reports as a number longer than 11 characters.
  char expected = 0;
  const bool valid = text::TeudatZeutNumberIsReal(number, &expected);
  if (json) {
    JsonWriter w(io.out);
    w.BeginObject().Field("number", number).Field("valid", valid);
    // The expected digit goes into JSON as a one-character string, or as null when the check gave
    // none.
    if (expected) w.Field("expected_check_digit", std::string(1, expected));
    else w.Key("expected_check_digit").Null();
    w.EndObject();
  } else if (valid) {
    io.out << "OK\n";
  } else if (expected) {
    io.out << "invalid; Control number: " << expected << "\n";
  } else {
    io.out << "invalid; the number is longer than 11 characters\n";
  }
  // Exit 0 for valid and 1 for invalid in both output forms. A wrong argument count has already
  // exited with 2.
  return valid ? 0 : 1;
}

}  // namespace

ZELT_COMMAND(idcheck, "idcheck NUMBER [--json]",
             "checks the check digit of an identity-card number (exit 0 valid, 1 invalid)", Run);

}  // namespace zelt::cli
