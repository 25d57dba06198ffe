/*
 * Converts between the program's day-count moments and calendar parts, Qt date-times and the
 * "dd.mm.yyyy hh:nn:ss" text form. EncodeDateTime and DecodeDateTime do the arithmetic against the
 * Julian day of the epoch, and the Qt conversions, the text writers and NowDateTime all go through
 * them. StrToDateTime trims the text and decides between a time alone and a date with an optional
 * time by where the first ':' and '.' fall. It reads the date fields with readNumber and hands any
 * time to parseTime, which reads its fields the same way.
 */
#include "DateTime.h"

#include <QDate>
#include <QTime>
#include <cmath>

namespace vorn {
namespace {

// The Julian day of 30.12.1899, subtracted so that the epoch encodes as day 0; 31.12.1899 then
// gives 1.
const qint64 kEpochJulianDay = QDate(1899, 12, 30).toJulianDay();
constexpr qint64 kMsPerDay = 86'400'000;

// Every code up to 32 counts as blank, so control characters count as well as spaces.
bool isBlank(QChar c) { return c.unicode() <= 32; }

QStringView trimBlanks(QStringView s) {
    while (!s.isEmpty() && isBlank(s.front())) s = s.sliced(1);
    while (!s.isEmpty() && isBlank(s.back())) s.chop(1);
    return s;
}

// Reads an unsigned decimal number of 1..maxDigits digits at pos.
bool readNumber(QStringView s, qsizetype& pos, int maxDigits, int* out) {
    int v = 0, n = 0;
    // The ASCII test matters because isDigit also accepts other Unicode decimal digits, for which
    // unicode() - '0' would not be the digit's value.
    while (pos < s.size() && s[pos].isDigit() && s[pos].unicode() < 128) {
        // Too many digits fail the whole read instead of stopping at the limit: "123" with
        // maxDigits 2 is false.
        if (++n > maxDigits) return false;
        v = v * 10 + (s[pos].unicode() - '0');
        ++pos;
    }
    if (n == 0) return false;
    *out = v;
    return true;
}

// Minutes, seconds and milliseconds start at 0, so "9:05" gives 9:05:00.000.
bool parseTime(QStringView s, int* h, int* m, int* sec, int* ms) {
    qsizetype p = 0;
    *m = *sec = *ms = 0;
    if (!readNumber(s, p, 2, h)) return false;
    if (p >= s.size() || s[p] != u':') return false;
    ++p;
    if (!readNumber(s, p, 2, m)) return false;
    if (p < s.size() && s[p] == u':') {
        ++p;
        if (!readNumber(s, p, 2, sec)) return false;
        if (p < s.size() && s[p] == u'.') {
            ++p;
            const qsizetype start = p;
            if (!readNumber(s, p, 3, ms)) return false;
            // The fraction is scaled to milliseconds by the digits it lacks: ".5" reads 5 and
            // becomes 500, ".05" becomes 50.
            for (qsizetype k = p - start; k < 3; ++k) *ms *= 10;
        }
    }
    // Whatever follows the time must be blanks or an AM/PM marker alone; "9:05 PM" leaves " PM",
    // which trims to "PM".
    QStringView rest = trimBlanks(s.sliced(p));
    if (!rest.isEmpty()) {
        const bool am = rest.compare(u"AM", Qt::CaseInsensitive) == 0;
        const bool pm = rest.compare(u"PM", Qt::CaseInsensitive) == 0;
        if (!am && !pm) return false;
        // With a marker the hour must be 1..12: 12 AM becomes 0, 3 PM becomes 15, and 12 PM stays
        // 12.
        if (*h < 1 || *h > 12) return false;
        if (am && *h == 12) *h = 0;
        if (pm && *h != 12) *h += 12;
    }
    // readNumber allows up to 99 in each field, so the ranges are checked here; "24:00" fails.
    return *h <= 23 && *m <= 59 && *sec <= 59;
}

}  // namespace

TDateTime EncodeDateTime(int year, int month, int day, int hour, int minute, int second, int msec) {
    const qint64 days = QDate(year, month, day).toJulianDay() - kEpochJulianDay;
    const double frac =
        double(((hour * 60 + minute) * 60 + second) * 1000 + msec) / double(kMsPerDay);
    // Before the epoch the fraction is subtracted, so the time still counts forwards from
    // midnight: 29.12.1899 06:00 has days -1 and frac 0.25, giving -1.25.
    return days >= 0 ? double(days) + frac : double(days) - frac;
}

DateTimeParts DecodeDateTime(TDateTime value) {
    // NaN and infinities decode as the epoch, 30.12.1899 00:00.
    if (!std::isfinite(value)) value = 0;
    double dayPart = std::trunc(value);
    // The time comes from the fraction's absolute value, matching the encoding: -1.25 gives
    // dayPart -1 and 6 hours.
    qint64 ms = std::llround(std::fabs(value - dayPart) * double(kMsPerDay));
    // Rounding can reach a whole day when the fraction lies within half a millisecond of 1. For
    // example, 0.9999999999 rounds to 86,400,000 ms, and this step turns it into day 1 at
    // 00:00:00.000.
    if (ms >= kMsPerDay) {
        ms -= kMsPerDay;
        dayPart += value >= 0 ? 1 : -1;
    }
    DateTimeParts p;
    const QDate d = QDate::fromJulianDay(qint64(dayPart) + kEpochJulianDay);
    // A day count outside QDate's range keeps the default date 30.12.1899 but still decodes the
    // time.
    if (d.isValid()) {
        p.year = d.year();
        p.month = d.month();
        p.day = d.day();
    }
    p.hour = int(ms / 3'600'000);
    p.minute = int(ms / 60'000 % 60);
    p.second = int(ms / 1000 % 60);
    p.msec = int(ms % 1000);
    return p;
}

// Only the wall-clock fields are used; the time zone or offset of dt plays no part.
TDateTime FromQDateTime(const QDateTime& dt) {
    const QDate d = dt.date();
    const QTime t = dt.time();
    return EncodeDateTime(d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second(), t.msec());
}

QDateTime ToQDateTime(TDateTime value) {
    const DateTimeParts p = DecodeDateTime(value);
    // Built without a time spec, so the result is local time.
    return QDateTime(QDate(p.year, p.month, p.day), QTime(p.hour, p.minute, p.second, p.msec));
}

TDateTime NowDateTime() { return FromQDateTime(QDateTime::currentDateTime()); }

// The year is padded to four digits: year 5 gives "0005".
static QString dateText(const DateTimeParts& p) {
    return QStringLiteral("%1.%2.%3")
        .arg(p.day, 2, 10, QLatin1Char('0'))
        .arg(p.month, 2, 10, QLatin1Char('0'))
        .arg(p.year, 4, 10, QLatin1Char('0'));
}

static QString timeText(const DateTimeParts& p) {
    return QStringLiteral("%1:%2:%3")
        .arg(p.hour, 2, 10, QLatin1Char('0'))
        .arg(p.minute, 2, 10, QLatin1Char('0'))
        .arg(p.second, 2, 10, QLatin1Char('0'));
}

QString DateTimeToStr(TDateTime value) {
    const DateTimeParts p = DecodeDateTime(value);
    // Milliseconds are ignored here, so a value 500 ms past midnight still prints as the date
    // alone.
    if (p.hour == 0 && p.minute == 0 && p.second == 0) return dateText(p);
    return dateText(p) + QLatin1Char(' ') + timeText(p);
}

QString DateTimeToStrFull(TDateTime value) {
    const DateTimeParts p = DecodeDateTime(value);
    return dateText(p) + QLatin1Char(' ') + timeText(p);
}

bool StrToDateTime(QStringView text, TDateTime* out) {
    const QStringView s = trimBlanks(text);
    if (s.isEmpty()) return false;
    int h = 0, m = 0, sec = 0, ms = 0;
    // A colon with no dot before it means a time alone, as in "9:05" or "9:05:30.5"; in "1.2.2003
    // 9:05" the dot comes first, so the text is read as a date.
    const qsizetype colon = s.indexOf(u':');
    const qsizetype dot = s.indexOf(u'.');
    if (colon >= 0 && (dot < 0 || dot > colon)) {  // a time alone
        // A time alone is stored on day 0, so its value is just the day fraction: "6:00" gives
        // 0.25.
        if (!parseTime(s, &h, &m, &sec, &ms)) return false;
        *out = EncodeDateTime(1899, 12, 30, h, m, sec, ms);
        return true;
    }
    qsizetype p = 0;
    int day = 0, month = 0, year = 0;
    // Day and month each take one or two digits followed by a dot, so "1.2.2003" is accepted.
    if (!readNumber(s, p, 2, &day) || p >= s.size() || s[p] != u'.') return false;
    ++p;
    if (!readNumber(s, p, 2, &month) || p >= s.size() || s[p] != u'.') return false;
    ++p;
    const qsizetype yearStart = p;
    if (!readNumber(s, p, 4, &year)) return false;
    // A one-digit year gets the same treatment; three or four digits are taken as written, so "99"
    // and "0099" differ.
    if (p - yearStart <= 2) {  // two-digit year: the century that puts it within 50 years of now
        const int now = QDate::currentDate().year();
        year += now / 100 * 100;
        if (year > now + 50) year -= 100;
        else if (year < now - 50) year += 100;
    }
    // QDate::isValid rejects dates such as 31.02 or month 13; years below 1 are refused before
    // that check.
    if (year < 1 || !QDate::isValid(year, month, day)) return false;
    if (p < s.size()) {
        // Date and time must be separated by a blank: "1.2.2003x" fails.
        if (!isBlank(s[p])) return false;
        if (!parseTime(trimBlanks(s.sliced(p)), &h, &m, &sec, &ms)) return false;
    }
    *out = EncodeDateTime(year, month, day, h, m, sec, ms);
    return true;
}

QString InvalidDateTimeMessage(QStringView text) {
    return QStringLiteral("'%1' is not a valid date and time").arg(text);
}

}  // namespace vorn
