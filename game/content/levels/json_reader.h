// Reads JSON text that may be hostile (level files come from anyone) into a
// document, or says where and why it cannot:
//   - nesting deeper than kMaxJsonDepth is refused while reading, before a
//     document exists whose printing or freeing would run out of stack;
//   - a number beyond the range of a double ("1e400") is refused with the
//     place it stands in, instead of an exception;
//   - a syntax error keeps the parser's message (line, column, last token).
// On failure `at` is the path to the value being read, from the root ("pieces",
// 4, "width"; empty for a syntax error), and `partial` the document read up to
// that point, so a caller can name what surrounds the fault (the piece's kind).
//
//     JsonFailure failure;
//     auto doc = readJson(text, failure);
//     if (!doc) error = file + ": " + failure.what;
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

// Far beyond any level (pieces nest three deep), far below the stack's limit.
inline constexpr std::size_t kMaxJsonDepth = 64;

struct JsonStep {
  bool inArray = false;
  std::size_t index = 0;  // when inArray
  std::string key;        // otherwise
};

struct JsonFailure {
  std::string what;
  std::vector<JsonStep> at;
  nlohmann::json partial;
};

std::optional<nlohmann::json> readJson(std::string_view text, JsonFailure& failure);
