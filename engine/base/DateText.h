#pragma once
// Dates written out in the device's language ("dddd, dd MMMM yyyy"). The names come from our own
// tables because the C++ locale is not reliable on phones; unknown languages fall back to English.
#include <string>

namespace Quorvane::Engine {

struct CalendarDate {
  int Year = 1970;
  int Month = 1;  // 1-12
  int Day = 1;    // 1-31
};

class DateText {
 public:
  // languageCode: "en", "de-DE", "fr_CA", ... (only the language part counts).
  static std::string LongDate(const CalendarDate& date, const std::string& languageCode);
  static std::string TodayLongDate(const std::string& languageCode);
  static CalendarDate Today();
  // 0 = Sunday.
  static int DayOfWeek(const CalendarDate& date);
};

}  // namespace Quorvane::Engine
