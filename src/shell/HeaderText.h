// Sundries > "The text in the header format": a text framed as a Pascal comment header,
// padded with blanks on both sides up to 79 characters.
#pragma once
#include <string>

namespace zelt {

// "{***** " + text + " *****}", widened by blanks alternately after the opening and before
// the closing stars until it is 79 characters long (a long text gets one blank only).
std::string HeaderText(const std::string& text);

}  // namespace zelt
