/*
 * Checks how text and numbers are made printable. Text passes through when it is valid UTF-8
 * without control characters, and other bytes become \x escapes; numbers are shortened to six
 * significant digits.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/core/printable.h"

TEST(Printable, KeepsUtf8AndEscapesEverythingElse) {
  struct Case {
    std::string in, out;
    // Tells whether the input is valid UTF-8, not whether it stays unchanged: a zero byte or a tab
    // is valid and still gets escaped.
    bool valid;
  };
  const Case cases[] = {
      {"levels/01.json", "levels/01.json", true},
      {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80", true},
      {std::string("a\0b", 3), "a\\x00b", true},
      {"tab\there\r\n", "tab\\x09here\\x0d\\x0a", true},
      {"\xff=1", "\\xff=1", false},
      {"\xc3", "\\xc3", false},                   // cut short
      {"\xc0\xaf", "\\xc0\\xaf", false},          // overlong '/'
      {"\xed\xa0\x80", "\\xed\\xa0\\x80", false},  // a surrogate
      {"\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80", false},  // past U+10FFFF
      {"\x80x", "\\x80x", false},                 // stray continuation byte
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.out);
    EXPECT_EQ(eng::printable(c.in), c.out);
    EXPECT_EQ(eng::validUtf8(c.in), c.valid);
    // Holds for broken input too, since the escapes are plain ASCII.
    EXPECT_TRUE(eng::validUtf8(eng::printable(c.in)));
  }
}

TEST(Printable, ShowsNumbersWithSixSignificantDigits) {
  // One million needs seven digits, so it switches to an exponent; 123456789 is rounded to
  // 1.23457e+08.
  const std::pair<double, const char*> cases[] = {
      {0.0, "0"}, {-0.5, "-0.5"}, {100.0, "100"}, {1.0 / 3.0, "0.333333"}, {1e6, "1e+06"}, {123456789.0, "1.23457e+08"},
  };
  for (const auto& [number, shown] : cases) {
    SCOPED_TRACE(shown);
    EXPECT_EQ(eng::printableNumber(number), shown);
  }
}
