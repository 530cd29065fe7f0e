/*
 * Converts between calendar dates and whole day counts from the epoch, with std::chrono doing the
 * arithmetic. Text and the device clock both end in fromDate, so one set of range checks covers
 * them.
 */
#include "game/wardrobe/calendar.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <ctime>

namespace calendar {

namespace {

using std::chrono::year_month_day;

// The digit loop comes first because from_chars alone would take "-5" or stop quietly at the "x"
// in "1x". Empty text passes the loop and fails in from_chars.
bool number(std::string_view text, int& out) {
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return std::from_chars(text.data(), text.data() + text.size(), out).ec == std::errc();
}

}  // namespace

std::optional<int> fromDate(int year, int month, int day) {
  if (year < kFirstYear || year > kLastYear || month < 1 || month > 12 || day < 1 || day > 31) return std::nullopt;
  const year_month_day date{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                            std::chrono::day{static_cast<unsigned>(day)}};
  // Catches days the plain range check lets through, such as 30 February.
  if (!date.ok()) return std::nullopt;
  return static_cast<int>(std::chrono::sys_days{date}.time_since_epoch().count());
}

std::optional<int> parse(std::string_view text) {
  // The length test must come first, since it keeps the two index reads in range.
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  int year = 0, month = 0, day = 0;
  if (!number(text.substr(0, 4), year) || !number(text.substr(5, 2), month) || !number(text.substr(8, 2), day)) {
    return std::nullopt;
  }
  return fromDate(year, month, day);
}

std::string format(int day) {
  const year_month_day date{std::chrono::sys_days{std::chrono::days{day}}};
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                static_cast<unsigned>(date.day()));
  return text;
}

int today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  if (!localtime_r(&now, &local)) return 0;
  // tm_year counts from 1900 and tm_mon from 0, so 127 and 0 mean January 2027.
  return fromDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday).value_or(0);
}

}  // namespace calendar
