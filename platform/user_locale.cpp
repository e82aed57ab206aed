/*
 * Supplies today's date and the user's short date pattern, and formats dates with such patterns.
 * Each of the two values can be pinned in a shared static state through FixToday and
 * FixShortDateFormat; an empty optional unpins it. Otherwise the date comes from the local clock
 * and the pattern from the LC_TIME locale's D_FMT string. PatternFromCFormat turns that
 * strftime-style string into runs of d, M and y, which FormatDate then expands with the date's
 * numbers.
 */
#include "platform/user_locale.h"

#include <langinfo.h>
#include <locale.h>
#include <time.h>

#include <cstdio>

namespace platform {
namespace {

struct LocaleState {
  std::optional<CalendarDate> fixedDate;
  std::optional<std::string> fixedPattern;
};

LocaleState& State() {
  static LocaleState state;
  return state;
}

// The locale's date format, read without touching the process-wide locale.
std::string LocaleDateFormat() {
  // The empty locale name takes the environment's setting; "C" is the fallback, then a fixed
  // format when neither can be made.
  locale_t user = newlocale(LC_TIME_MASK, "", static_cast<locale_t>(0));
  if (user == static_cast<locale_t>(0))
    user = newlocale(LC_TIME_MASK, "C", static_cast<locale_t>(0));
  if (user == static_cast<locale_t>(0)) return "%m/%d/%y";
  std::string format = nl_langinfo_l(D_FMT, user);
  // The string from nl_langinfo_l belongs to the locale object, so it is copied into format before
  // the locale is freed.
  freelocale(user);
  return format;
}

std::string Padded(int value, int width) {
  char text[16];
  // Zero-pads to width: Padded(7, 2) gives "07", while width 1 gives "7".
  std::snprintf(text, sizeof text, "%0*d", width, value);
  return text;
}

}  // namespace

CalendarDate Today() {
  if (State().fixedDate) return *State().fixedDate;
  time_t now = time(nullptr);
  struct tm local {};
  // A failed conversion yields a default CalendarDate.
  if (!localtime_r(&now, &local)) return {};
  // tm_year counts from 1900 and tm_mon from 0.
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

void FixToday(std::optional<CalendarDate> date) { State().fixedDate = date; }

std::string ShortDateFormat() {
  if (State().fixedPattern) return *State().fixedPattern;
  return PatternFromCFormat(LocaleDateFormat());
}

void FixShortDateFormat(std::optional<std::string> pattern) {
  State().fixedPattern = std::move(pattern);
}

std::string FormatDate(std::string_view pattern, const CalendarDate& date) {
  std::string text;
  for (std::size_t i = 0; i < pattern.size();) {
    const char c = pattern[i];
    // A whole run of one letter is handled at once. "yyyy.MM.dd" with year 987, month 3, day 5
    // gives "0987.03.05".
    std::size_t run = 1;
    while (i + run < pattern.size() && pattern[i + run] == c) ++run;
    if (c == 'd') {
      text += Padded(date.day, run >= 2 ? 2 : 1);
    } else if (c == 'M') {
      text += Padded(date.month, run >= 2 ? 2 : 1);
    } else if (c == 'y') {
      // Three or more y's give a four-digit year; fewer give year % 100, so 987 becomes "87".
      text += run >= 3 ? Padded(date.year, 4) : Padded(date.year % 100, 2);
    } else {
      text.append(run, c);
    }
    i += run;
  }
  return text;
}

std::string ShortDateText() { return FormatDate(ShortDateFormat(), Today()); }

std::string DottedDateText() { return FormatDate("yyyy.MM.dd", Today()); }

std::string PatternFromCFormat(std::string_view format) {
  std::string pattern;
  for (std::size_t i = 0; i < format.size(); ++i) {
    // A '%' at the very end has no conversion letter and is copied as is.
    if (format[i] != '%' || i + 1 == format.size()) {
      pattern += format[i];
      continue;
    }
    switch (format[++i]) {
      case 'd': pattern += "dd"; break;
      case 'e': pattern += "d"; break;
      case 'm': pattern += "MM"; break;
      case 'y': pattern += "yy"; break;
      case 'Y': pattern += "yyyy"; break;
      case 'D': pattern += "MM/dd/yy"; break;
      case 'F': pattern += "yyyy-MM-dd"; break;
      case '%': pattern += '%'; break;
      // Unknown conversions vanish along with their '%', so "%d.%b" becomes "dd.".
      default: break;
    }
  }
  return pattern;
}

}  // namespace platform
