/*
 * Turns outside text into something a message can quote. One decoder measures the UTF-8 sequence
 * at an offset, and both the validity check and the escaping step forward by its result, so the
 * two agree on what is well formed.
 */
#include "engine/core/printable.h"

#include <cstdint>
#include <cstdio>

namespace eng {
namespace {

// Length of the well-formed UTF-8 sequence starting at `at`, 0 when there is none.
std::size_t sequenceLength(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
  const std::uint8_t lead = byte(at);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  std::uint8_t low = 0x80, high = 0xBF;  // range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // overlong
    if (lead == 0xED) high = 0x9F;  // surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;   // overlong
    if (lead == 0xF4) high = 0x8F;  // past U+10FFFF
  } else {
    return 0;
  }
  // Tested before the later bytes are read, so a sequence cut off by the end of the text is
  // malformed, not read past.
  if (at + length > text.size()) return 0;
  if (byte(at + 1) < low || byte(at + 1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if (byte(at + i) < 0x80 || byte(at + i) > 0xBF) return 0;
  }
  return length;
}

}  // namespace

bool validUtf8(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t n = sequenceLength(text, at);
    if (n == 0) return false;
    at += n;
  }
  return true;
}

std::string printable(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t n = sequenceLength(text, at);
    const auto c = static_cast<std::uint8_t>(text[at]);
    if (n == 0 || c < 0x20 || c == 0x7F) {
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
      // Only the offending byte is skipped and decoding resumes at the next one: the bytes C3 41
      // come out as \xc3 followed by a plain A.
      ++at;
      continue;
    }
    out.append(text.substr(at, n));
    at += n;
  }
  return out;
}

std::string printableNumber(double number) {
  char text[32];
  // Six significant digits keep the result short (-1.79769e+308 is 13 characters), so n stays
  // below the buffer size.
  const int n = std::snprintf(text, sizeof text, "%g", number);
  return std::string(text, static_cast<std::size_t>(n));
}

}  // namespace eng
