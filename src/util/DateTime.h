#pragma once

#include <QDateTime>
#include <QString>

namespace vorn {

// A moment as the program stores it: days since 30 December 1899, the fraction being the time
// of day (wall-clock local time, no time zone). 0 is "never". For days before the epoch the
// fraction still counts forwards from midnight: -1.25 is 29.12.1899 06:00.
using TDateTime = double;

TDateTime EncodeDateTime(int year, int month, int day, int hour = 0, int minute = 0,
                         int second = 0, int msec = 0);

struct DateTimeParts {
    int year = 1899, month = 12, day = 30, hour = 0, minute = 0, second = 0, msec = 0;
};
DateTimeParts DecodeDateTime(TDateTime value);  // rounded to the millisecond

TDateTime NowDateTime();  // the local wall clock
TDateTime FromQDateTime(const QDateTime& dt);  // its wall-clock date and time
QDateTime ToQDateTime(TDateTime value);        // as local time

// The program's one date and time format (set once at start, the same everywhere):
// date "dd.mm.yyyy" with "." as separator, time "hh:nn:ss" (24 hours, two digits) with ":".
namespace datefmt {
inline constexpr char kDateSeparator = '.';
inline constexpr char kTimeSeparator = ':';
inline constexpr char kDecimalSeparator = '.';
inline constexpr char kThousandSeparator = ',';
inline constexpr const char* kShortDateFormat = "dd.mm.yyyy";
inline constexpr const char* kShortTimeFormat = "hh:nn:ss";
}  // namespace datefmt

// "dd.mm.yyyy", followed by " hh:nn:ss" when the time of day (to the second) is not midnight.
QString DateTimeToStr(TDateTime value);
// "dd.mm.yyyy hh:nn:ss" always.
QString DateTimeToStrFull(TDateTime value);

// Reads what DateTimeToStr writes and the looser forms people type: one- or two-digit day and
// month, a two-digit year (taken within 50 years of today), a time of "h:n", "h:n:s" or
// "h:n:s.zzz" with an optional AM/PM, a date without a time (midnight) or a time without a date.
// Blanks (codes up to 32) at both ends are ignored. False for anything else.
bool StrToDateTime(QStringView text, TDateTime* out);

// The conversion error as the program reports it: '<text>' is not a valid date and time
QString InvalidDateTimeMessage(QStringView text);

}  // namespace vorn
