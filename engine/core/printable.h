// Text that came from outside (file names, keys, script words, option values)
// made safe to quote in a message: well-formed UTF-8 stays as it is, while
// control characters and bytes that are not UTF-8 come out as \xNN (a NUL as
// \x00), so a message is never cut short or garbled by what it quotes.
//
//     error = "unknown key '" + eng::printable(key) + "'";
#pragma once

#include <string>
#include <string_view>

namespace eng {

std::string printable(std::string_view text);
// Well-formed UTF-8: no stray continuation bytes, overlong forms, surrogates
// or code points past U+10FFFF.
bool validUtf8(std::string_view text);
// A number as a message shows it: six significant digits, no trailing zeros
// (0.5, 100, 1e+06), the way a stream prints it by default.
std::string printableNumber(double number);

}  // namespace eng
