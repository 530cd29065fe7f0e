// Floating-point std::from_chars for the web build.
//
// Emscripten's libc++ ships only the integer overloads of std::from_chars;
// the engine and the game parse numbers with the standard ones everywhere.
// The web build force-includes this header (cmake/dependencies.cmake) so the
// same sources compile there. Semantics follow the standard's "general"
// format: no leading whitespace or '+', no hexadecimal prefix, the value is
// left untouched on error, out-of-range values report result_out_of_range.
// With a libc++ that has the real overloads this header adds nothing.
#pragma once

#include <charconv>

#if defined(_LIBCPP_VERSION) && !defined(__cpp_lib_to_chars)

#include <cerrno>
#include <cstdlib>
#include <string>

_LIBCPP_BEGIN_NAMESPACE_STD

namespace tresses_charconv {

template <class Float, class Parse>
from_chars_result parseFloat(const char* first, const char* last, Float& value, Parse parse) {
  const char* p = first;
  if (p != last && *p == '-') ++p;
  if (p == last || !(*p == '.' || (*p >= '0' && *p <= '9') || *p == 'i' || *p == 'I' || *p == 'n' || *p == 'N')) {
    return {first, errc::invalid_argument};
  }
  // "0x1p3" is not a general-format number: only its "0" is.
  std::string text(first, last);
  if (p + 1 < last && p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) text.resize(static_cast<std::size_t>(p - first) + 1);
  char* end = nullptr;
  errno = 0;
  const Float parsed = parse(text.c_str(), &end);
  if (end == text.c_str()) return {first, errc::invalid_argument};
  const char* ptr = first + (end - text.c_str());
  if (errno == ERANGE) return {ptr, errc::result_out_of_range};
  value = parsed;
  return {ptr, errc()};
}

}  // namespace tresses_charconv

inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format = chars_format::general) {
  return tresses_charconv::parseFloat(first, last, value, [](const char* s, char** e) { return std::strtod(s, e); });
}

inline from_chars_result from_chars(const char* first, const char* last, float& value,
                                    chars_format = chars_format::general) {
  return tresses_charconv::parseFloat(first, last, value, [](const char* s, char** e) { return std::strtof(s, e); });
}

_LIBCPP_END_NAMESPACE_STD

#endif
