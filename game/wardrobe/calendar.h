// Calendar days as whole numbers: day 0 is 1970-01-01, so days compare and
// subtract like ints and fit the settings store. The daily gift counts in
// these; `--date YYYY-MM-DD` reads one.
//
//     std::optional<int> day = calendar::parse("2027-01-04");
//     calendar::format(*day) == "2027-01-04";
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace calendar {

// Years the game takes: a clock or a flag outside them is a mistake.
inline constexpr int kFirstYear = 1970;
inline constexpr int kLastYear = 9999;

// The day of that date; nullopt for a date that does not exist
// (2027-02-29) or lies outside the years above.
std::optional<int> fromDate(int year, int month, int day);
// "YYYY-MM-DD" (exactly that form) to its day; nullopt otherwise.
std::optional<int> parse(std::string_view text);
// The day's "YYYY-MM-DD".
std::string format(int day);
// Today in the device's local time zone.
int today();

}  // namespace calendar
