/*
 * Writes a calendar date out in words, such as "Freitag, 01 März 2024", from built-in name tables.
 * The language code picks a table, the weekday is computed from the date by arithmetic alone, and
 * both feed one fixed pattern. Today's date comes from the system clock in local time.
 */
#include "engine/base/DateText.h"

#include <array>
#include <cctype>
#include <cstdio>
#include <ctime>

namespace Quorvane::Engine {
namespace {

struct Names {
  const char* Code;
  std::array<const char*, 7> Weekdays;  // from Sunday
  std::array<const char*, 12> Months;
};

const Names kNames[] = {
    {"en",
     {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"},
     {"January", "February", "March", "April", "May", "June", "July", "August", "September", "October", "November",
      "December"}},
    {"de",
     {"Sonntag", "Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag"},
     {"Januar", "Februar", "März", "April", "Mai", "Juni", "Juli", "August", "September", "Oktober", "November",
      "Dezember"}},
    {"fr",
     {"dimanche", "lundi", "mardi", "mercredi", "jeudi", "vendredi", "samedi"},
     {"janvier", "février", "mars", "avril", "mai", "juin", "juillet", "août", "septembre", "octobre", "novembre",
      "décembre"}},
    {"es",
     {"domingo", "lunes", "martes", "miércoles", "jueves", "viernes", "sábado"},
     {"enero", "febrero", "marzo", "abril", "mayo", "junio", "julio", "agosto", "septiembre", "octubre",
      "noviembre", "diciembre"}},
};

// Compares only the lowercased part before the first '-' or '_', so "de-DE" and "DE_at" both pick
// "de".
const Names& NamesFor(const std::string& code) {
  std::string lang;
  for (char c : code) {
    if (c == '-' || c == '_') break;
    lang.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  }
  for (const auto& n : kNames)
    if (lang == n.Code) return n;
  // The first table is the fallback, so English must stay first.
  return kNames[0];
}

}  // namespace

int DateText::DayOfWeek(const CalendarDate& d) {
  // Sakamoto's method.
  static const int t[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
  // January and February count as part of the year before, which puts the leap day at the end of
  // the counted year.
  int y = d.Year - (d.Month < 3 ? 1 : 0);
  // 1 March 2024 gives 2024 + 506 - 20 + 5 + 2 + 1 = 2518, and 2518 % 7 = 5, a Friday.
  return (y + y / 4 - y / 100 + y / 400 + t[(d.Month - 1) % 12] + d.Day) % 7;
}

std::string DateText::LongDate(const CalendarDate& date, const std::string& languageCode) {
  const auto& n = NamesFor(languageCode);
  // A month outside 1 to 12 is named as January, which keeps the index inside the table.
  const int month = date.Month < 1 || date.Month > 12 ? 1 : date.Month;
  char buf[96];
  std::snprintf(buf, sizeof buf, "%s, %02d %s %04d", n.Weekdays[static_cast<size_t>(DayOfWeek(date))], date.Day,
                n.Months[static_cast<size_t>(month - 1)], date.Year);
  return buf;
}

CalendarDate DateText::Today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

std::string DateText::TodayLongDate(const std::string& languageCode) { return LongDate(Today(), languageCode); }

}  // namespace Quorvane::Engine
