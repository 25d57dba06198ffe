/*
 * Spells a double as words in Turkish, English, German or Spanish, and checks the text typed for
 * it. Each NumberToWords function hands Convert its language's set of three parts: Convert cuts
 * the integer digits into groups of three from the left, has groupWords spell each group and
 * groupName add the word for its place, then spells the rounded hundredths through a recursive
 * call in the same language. The word tables are indexed by digit, so each group's spelling is a
 * few array lookups joined together. ParseNumber turns text into the double and CheckNumberLimit
 * bounds it before it is read.
 */
#include "QivSayiTL.h"

#include <QLocale>
#include <charconv>
#include <cmath>

namespace vorn {

using namespace Qt::StringLiterals;

namespace {

// ---- Word tables (index = digit or group number) -------------------------------------------

const QString kTrUnits[10] = {
    u""_s,    u"Bir"_s,  u"İki"_s,  u"Üç"_s,    u"Dört"_s,
    u"Beş"_s, u"Altı"_s, u"Yedi"_s, u"Sekiz"_s, u"Dokuz"_s,
};
const QString kTrTens[10] = {
    u""_s,     u"On"_s,     u"Yirmi"_s,  u"Otuz"_s,   u"Kırk"_s,
    u"Elli"_s, u"Altmış"_s, u"Yetmiş"_s, u"Seksen"_s, u"Doksan"_s,
};
// Each hundred is one word, and GroupWordsTR joins every part of a group without blanks: 250 gives
// "İkiYüz" + "Elli".
const QString kTrHundreds[10] = {
    u""_s,       u"Yüz"_s,     u"İkiYüz"_s,  u"ÜçYüz"_s,    u"DörtYüz"_s,
    u"BeşYüz"_s, u"AltıYüz"_s, u"YediYüz"_s, u"SekizYüz"_s, u"DokuzYüz"_s,
};
// Index = group number g from Convert: 0 for the last three digits, 1 for thousands, up to 5;
// entry 0 is empty, so the last group gets no name.
const QString kTrGroups[6] = {
    u""_s, u"Bin"_s, u"Milyon"_s, u"Milyar"_s, u"Trilyon"_s, u"Katrilyon"_s,
};
const QString kTrZero = u"Sıfır"_s;

const QString kEnUnits[10] = {
    u""_s,     u"One"_s, u"Two"_s,   u"Three"_s, u"Four"_s,
    u"Five"_s, u"Six"_s, u"Seven"_s, u"Eight"_s, u"Nine"_s,
};
const QString kEnTens[10] = {
    u""_s,      u"Ten"_s,   u"Twenty"_s,  u"Thirty"_s, u"Forty"_s,
    u"Fifty"_s, u"Sixty"_s, u"Seventy"_s, u"Eighty"_s, u"Ninety"_s,
};
// Index = last digit of 11 to 19.
const QString kEnTeens[10] = {
    u""_s,        u"Eleven"_s,  u"Twelve"_s,    u"Thirteen"_s, u"Fourteen"_s,
    u"Fifteen"_s, u"Sixteen"_s, u"Seventeen"_s, u"Eighteen"_s, u"Nineteen"_s,
};
const QString kEnHundreds[10] = {
    u""_s,
    u"One Hundred"_s,
    u"Two Hundred"_s,
    u"Three Hundred"_s,
    u"Four Hundred"_s,
    u"Five Hundred"_s,
    u"Six Hundred"_s,
    u"Seven Hundred"_s,
    u"Eight Hundred"_s,
    u"Nine Hundred"_s,
};
const QString kEnGroups[6] = {
    u""_s, u"Thousand"_s, u"Million"_s, u"Billion"_s, u"Trillion"_s, u"Quadrillion"_s,
};
const QString kEnZero = u"Zero"_s;

// Entries 11 and 12 are the other forms of one: alone at the end ("Eins") and before the group
// names from Milliarde on ("Eine"); entry 10 is unused.
const QString kDeUnits[13] = {
    u""_s,       u"Ein"_s,  u"Zwei"_s, u"Drei"_s, u"Vier"_s, u"Fünf"_s, u"Sechs"_s,
    u"Sieben"_s, u"Acht"_s, u"Neun"_s, u""_s,     u"Eins"_s, u"Eine"_s,
};
const int kDeEins = 11;
const int kDeEine = 12;
const QString kDeTens[10] = {
    u""_s,        u"Zehn"_s,    u"Zwanzig"_s, u"Dreißig"_s, u"Vierzig"_s,
    u"Fünfzig"_s, u"Sechzig"_s, u"Siebzig"_s, u"Achtzig"_s, u"Neunzig"_s,
};
// Index = last digit of 11 to 19.
const QString kDeTeens[10] = {
    u""_s,         u"Elf"_s,      u"Zwölf"_s,    u"Dreizehn"_s, u"Vierzehn"_s,
    u"Fünfzehn"_s, u"Sechzehn"_s, u"Siebzehn"_s, u"Achtzehn"_s, u"Neunzehn"_s,
};
const QString kDeHundreds[10] = {
    u""_s,
    u"EinHundert"_s,
    u"ZweiHundert"_s,
    u"DreiHundert"_s,
    u"VierHundert"_s,
    u"FünfHundert"_s,
    u"SechsHundert"_s,
    u"SiebenHundert"_s,
    u"AchtHundert"_s,
    u"NeunHundert"_s,
};
// DeGroupName takes the singular only when the group text is exactly "1": 1000000 gives "Million",
// 2000000 gives "Millionen"; "Tausend" has one form.
const QString kDeGroupsSingular[6] = {
    u""_s, u"Tausend"_s, u"Million"_s, u"Milliarde"_s, u"Billion"_s, u"Trillion"_s,
};
const QString kDeGroupsPlural[6] = {
    u""_s, u"Tausend"_s, u"Millionen"_s, u"Milliarden"_s, u"Billionen"_s, u"Trillionen"_s,
};
const QString kDeZero = u"Null"_s;

const QString kEsUnits[10] = {
    u""_s,      u"uno"_s,  u"dos"_s,   u"tres"_s, u"cuatro"_s,
    u"cinco"_s, u"seis"_s, u"siete"_s, u"ocho"_s, u"nueve"_s,
};
const QString kEsTens[10] = {
    u""_s,          u"diez"_s,    u"veinte"_s,  u"treinta"_s, u"cuarenta"_s,
    u"cincuenta"_s, u"sesenta"_s, u"setenta"_s, u"ochenta"_s, u"noventa"_s,
};
// Index = value - 10, for 11 to 29.
const QString kEsElevenToTwentyNine[20] = {
    u""_s,           u"once"_s,        u"doce"_s,         u"trece"_s,
    u"catorce"_s,    u"quince"_s,      u"dieciséis"_s,    u"diecisiete"_s,
    u"dieciocho"_s,  u"diecinueve"_s,  u"veinte"_s,       u"veintiuno"_s,
    u"veintidós"_s,  u"veintitrés"_s,  u"veinticuatro"_s, u"veinticinco"_s,
    u"veintiséis"_s, u"veintisiete"_s, u"veintiocho"_s,   u"veintinueve"_s,
};
const QString kEsHundreds[10] = {
    u""_s,           u"ciento"_s,      u"doscientos"_s,  u"trescientos"_s, u"cuatrocientos"_s,
    u"quinientos"_s, u"seiscientos"_s, u"setecientos"_s, u"ochocientos"_s, u"novecientos"_s,
};
const QString kEsGroups[6] = {
    u""_s, u"mil"_s, u"millón"_s, u"millardo"_s, u"billón"_s, u"trillón"_s,
};
// Replaces the whole integer reading when the value is 0, since the digits of 0 spell to no words.
const QString kEsZero = u"Cero"_s;

// Number of group names: group numbers 0 to 5, so at most 18 digits can be read.
constexpr int kGroupCount = 6;
// The first value whose integer part has a 19th digit.
constexpr double kUnreadable = 1e18;
// The "Read number" page reads values below this.
constexpr double kReadLimit = 1e15;

// ---- Helpers --------------------------------------------------------------------------------

QString Fail(Status* error, Status status) {
    // Stores status when the caller gave somewhere to put it, and returns the empty string, so a
    // failure returns in one line.
    if (error) *error = std::move(status);
    return {};
}

Status TooLarge(double value) {
    // The value is shown in the shortest form that reads back as the same double.
    return Status::Fail(QStringLiteral("%1 is too large to be read")
                            .arg(QString::number(value, 'g', QLocale::FloatingPointShortest)));
}

// Splits a group text into its digit values d[0..2]. Fails unless the text is 1 to 3 ASCII
// digits; a stray character is named the way an integer conversion names it.
bool GroupDigits(const QString& digits, int d[3], Status* error) {
    // Every character is checked before the length, so "12a4" fails on 'a' and not on having four
    // characters; only the first three digits are stored, which keeps d in bounds.
    for (qsizetype i = 0; i < digits.size(); ++i) {
        const QChar c = digits[i];
        if (c < u'0' || c > u'9') {
            // Name the whole character, also when it takes two UTF-16 units.
            const qsizetype len = c.isHighSurrogate() && i + 1 < digits.size() ? 2 : 1;
            Fail(error,
                 Status::Fail(
                     QStringLiteral("'%1' is not a valid integer value").arg(digits.mid(i, len))));
            return false;
        }
        if (i < 3) d[i] = c.unicode() - u'0';
    }
    if (digits.isEmpty()) {
        Fail(error, Status::Fail(QStringLiteral("'' is not a valid integer value")));
        return false;
    }
    if (digits.size() > 3) {
        Fail(error, Status::Fail(
                        QStringLiteral("'%1' is not a group of one to three digits").arg(digits)));
        return false;
    }
    // Overwrites any earlier failure in *error, so a caller can test the status after each call.
    if (error) *error = Status::Ok();
    return true;
}

// The decimal text of the integer part of value (truncated toward zero), with a leading "-"
// when that integer part is negative: a value between -1 and 0 has the integer part 0, "0".
// Exact below 10^18, where every group has a name.
QString IntegerDigits(double value) {
    // Below 10^18 the truncated value fits a qlonglong exactly, and its decimal text has no
    // exponent; from 10^18 on, the 'f' format with no decimals is used. Example: -7.9 gives whole
    // 7 and the text "-7".
    const double whole = std::trunc(std::fabs(value));
    const QString digits = whole < kUnreadable ? QString::number(static_cast<qlonglong>(whole))
                                               : QString::number(whole, 'f', 0);
    return value < 0 && whole > 0 ? u'-' + digits : digits;
}

// "000" -> "0", "0050" -> "50"; anything else is left alone.
QString WithoutLeadingZeros(const QString& text) {
    // Stops one character short of the end, so a text of only zeros keeps its final "0" and is not
    // emptied.
    qsizetype i = 0;
    while (i + 1 < text.size() && text[i] == u'0') ++i;
    return text.mid(i);
}

// One language's reading rules for Convert; zeroWord refers to one of this file's constant
// strings, which last as long as the program.
struct Language {
    QString (*groupWords)(const QString& digits, int group, Status* error);
    // The name of group number g (0..5) that follows the words of the group text.
    QString (*groupName)(const QString& group, int g);
    const QString& zeroWord;
};

QString Convert(double Value, const QString& Sep1, const QString& Sep2, Status* error,
                const Language& lang) {
    // NaN fails every comparison, so the test against kUnreadable below would let it through; it
    // gets its own message here.
    if (std::isnan(Value)) {
        return Fail(error, Status::Fail(QStringLiteral("nan is not a number that can be read")));
    }
    // Infinity is stopped here as well.
    if (Value >= kUnreadable) return Fail(error, TooLarge(Value));

    // Groups of three from the left, each rewritten without leading zeros, so groups of only
    // zeros vanish and a remainder of zeros becomes the single group "0".
    QString result;
    QString rest = IntegerDigits(Value);
    while (!rest.isEmpty()) {
        // Stripping zeros each round drops whole groups of zeros: after the "1" of 1005000 the
        // rest "005000" becomes "5000", read as "5" with the thousands name.
        rest = WithoutLeadingZeros(rest);
        const qsizetype n = rest.size();
        // Example 1234567: n = 7 gives r = 1 and g = 2, the group "1" with "Million" in English;
        // "234567" gives r = 0, so r = 3 and g = 1, "234" with "Thousand"; then "567" at g = 0.
        qsizetype r = n % 3;
        qsizetype g = n / 3;
        if (r == 0) {
            r = 3;
            --g;
        }
        const QString group = rest.left(r);
        Status status;
        const QString words = lang.groupWords(group, int(g), &status);
        // A negative value fails here: its "-" belongs to the first group, so -5 gives the group
        // "-5" and GroupDigits reports '-'.
        if (!status.ok()) return Fail(error, status);
        // The group is spelt before g is checked, so a bad character is reported ahead of the
        // size.
        if (g >= kGroupCount) return Fail(error, TooLarge(Value));
        // Each group adds its words, its name and one blank, so the integer part ends in a blank
        // that Sep1 follows directly.
        result += words + lang.groupName(group, int(g)) + u' ';
        rest.remove(0, r);
    }
    // -0.0 compares equal to 0 as well and so also reads as the zero word.
    if (Value == 0) result = lang.zeroWord;

    QString out = result;
    // The fraction to two places, rounded in the current rounding mode (to nearest by default):
    // 12.34 gives 0.3399… × 100, which becomes 34. A negative fraction gives a negative count and
    // so no cent words.
    const double cents = std::nearbyint((Value - std::trunc(Value)) * 100);
    // Cents are read only when there are some and Sep2 is not empty; an empty Sep2 leaves the
    // fraction unread.
    if (cents > 0 && !Sep2.isEmpty()) {
        Status status;
        // The recursive call gets Sep2 as its Sep1, so it appends Sep2 after the cent words; the
        // cents are whole, so that call reads no fraction of its own.
        const QString centWords = Convert(cents, Sep2, Sep2, &status, lang);
        if (!status.ok()) return Fail(error, status);
        out += Sep1 + u' ' + centWords;
    } else {
        out += Sep1;
    }
    if (error) *error = Status::Ok();
    return out;
}

// Convert checks g against kGroupCount before calling a group name, so g indexes these six-entry
// tables in range.
QString TrGroupName(const QString&, int g) { return kTrGroups[g]; }
QString EnGroupName(const QString&, int g) { return kEnGroups[g]; }
QString EsGroupName(const QString&, int g) { return kEsGroups[g]; }
// The group text has had its leading zeros stripped: in 1001000000 the rest "001000000" becomes
// "1000000", so its first group is "1" and the singular "Million" is chosen.
QString DeGroupName(const QString& group, int g) {
    return group == u"1" ? kDeGroupsSingular[g] : kDeGroupsPlural[g];
}

}  // namespace

// ---- Group words ----------------------------------------------------------------------------

QString GroupWordsTR(const QString& Digits, int Group, Status* error) {
    // Joins the parts without blanks, and empty table entries stand for zero digits: "42" gives
    // "Kırk" + "İki", and "105" gives "Yüz" + "" + "Beş".
    int d[3] = {};
    if (!GroupDigits(Digits, d, error)) return {};
    switch (Digits.size()) {
        case 1:
            // One thousand is "Bin" alone.
            return d[0] == 1 && Group == 1 ? QString() : kTrUnits[d[0]];
        case 2:
            return kTrTens[d[0]] + kTrUnits[d[1]];
        default:
            return kTrHundreds[d[0]] + kTrTens[d[1]] + kTrUnits[d[2]];
    }
}

// Each part is followed by a blank except a teen alone, which Convert's blank after the group name
// follows: "45" gives "Forty Five ", "12" gives "Twelve".
QString GroupWordsEN(const QString& Digits, int Group, Status* error) {
    int d[3] = {};
    if (!GroupDigits(Digits, d, error)) return {};
    const QString blank(u' ');
    switch (Digits.size()) {
        case 1:
            return kEnUnits[d[0]] + blank;
        case 2: {
            const int v = d[0] * 10 + d[1];
            // 10 is not a teen here: it reads as "Ten" followed by the empty unit.
            if (v >= 11 && v <= 19) return kEnTeens[d[1]];
            return kEnTens[d[0]] + blank + kEnUnits[d[1]] + blank;
        }
        default: {
            const QString& hundreds = kEnHundreds[d[0]];
            const int m = d[1] * 10 + d[2];
            if (m >= 11 && m <= 19) return hundreds + blank + kEnTeens[d[2]] + blank;
            // Outside the last group, or when there are tens, no "and" is used: 345 gives "Three
            // Hundred Forty Five ".
            if (d[1] != 0 || Group != 0) {
                return hundreds + blank + kEnTens[d[1]] + blank + kEnUnits[d[2]] + blank;
            }
            // "and" only between a hundred and a single unit at the very end.
            if (d[2] == 0) return hundreds + blank;
            // Example: 105 as the last group gives "One Hundred and Five ".
            return hundreds + u" and "_s + kEnUnits[d[2]] + blank;
        }
    }
}

// German puts the unit before its tens, joined by "und" in one word: "21" gives "Ein" + "und" +
// "Zwanzig". A lone 1 takes three forms by group: "Eins" in the last group, "Eine" from Milliarde
// on, "Ein" before Tausend and Million.
QString GroupWordsDE(const QString& Digits, int Group, Status* error) {
    int d[3] = {};
    if (!GroupDigits(Digits, d, error)) return {};
    const QString blank(u' ');
    const QString und = u"und"_s;
    switch (Digits.size()) {
        case 1:
            if (d[0] == 1 && Group == 0) return kDeUnits[kDeEins];
            if (d[0] == 1 && Group >= 3) return kDeUnits[kDeEine];
            return kDeUnits[d[0]];
        case 2: {
            const int v = d[0] * 10 + d[1];
            if (v >= 11 && v <= 19) return kDeTeens[d[1]];
            if (d[1] == 0) return kDeTens[d[0]];
            return kDeUnits[d[1]] + und + kDeTens[d[0]];
        }
        default: {
            const QString& hundreds = kDeHundreds[d[0]];
            const int m = d[1] * 10 + d[2];
            if (m >= 11 && m <= 19) return hundreds + blank + kDeTeens[d[2]];
            // Outside the last group a closing 1 stays "Ein": the 101 of 101000 gives "EinHundert
            // Ein" before "Tausend", while 101 as the last group ends in "Eins" below.
            if (d[1] != 0 || Group != 0) {
                if (d[2] == 0) return hundreds + blank + kDeTens[d[1]];
                if (d[1] == 0) return hundreds + blank + kDeUnits[d[2]];
                return hundreds + blank + kDeUnits[d[2]] + und + kDeTens[d[1]];
            }
            if (d[2] == 0) return hundreds;
            if (d[2] == 1) return hundreds + blank + kDeUnits[kDeEins];
            return hundreds + blank + kDeUnits[d[2]];
        }
    }
}

// Tens and units join with " y ", and 11 to 29 are single words from one table: "35" gives
// "treinta y cinco ", "21" gives "veintiuno". A lone 1 before a group name is left out, because
// the name alone reads that value.
QString GroupWordsES(const QString& Digits, int Group, Status* error) {
    int d[3] = {};
    if (!GroupDigits(Digits, d, error)) return {};
    const QString blank(u' ');
    const QString y = u" y "_s;
    switch (Digits.size()) {
        case 1:
            // One thousand is "mil", one million "millón".
            if (d[0] == 1 && Group >= 1) return {};
            return kEsUnits[d[0]] + blank;
        case 2: {
            const int v = d[0] * 10 + d[1];
            if (v >= 11 && v <= 29) return kEsElevenToTwentyNine[v - 10];
            if (d[1] == 0) return kEsTens[d[0]];
            return kEsTens[d[0]] + y + kEsUnits[d[1]] + blank;
        }
        default: {
            const QString& hundreds = kEsHundreds[d[0]];
            const int m = d[1] * 10 + d[2];
            if (m >= 11 && m <= 29) return hundreds + blank + kEsElevenToTwentyNine[m - 10] + blank;
            if (d[1] != 0) {
                if (d[2] == 0) return hundreds + blank + kEsTens[d[1]] + blank;
                return hundreds + blank + kEsTens[d[1]] + y + kEsUnits[d[2]] + blank;
            }
            // Example: 100 gives "ciento ".
            if (d[2] == 0) return hundreds + blank;
            return hundreds + blank + kEsUnits[d[2]] + blank;
        }
    }
}

// ---- Converters -----------------------------------------------------------------------------

QString NumberToWordsTR(double Value, const QString& Sep1, const QString& Sep2, Status* error) {
    // A function-local static: built on the first call, then shared by every later call.
    static const Language tr{GroupWordsTR, TrGroupName, kTrZero};
    return Convert(Value, Sep1, Sep2, error, tr);
}

QString NumberToWordsEN(double Value, const QString& Sep1, const QString& Sep2, Status* error) {
    static const Language en{GroupWordsEN, EnGroupName, kEnZero};
    return Convert(Value, Sep1, Sep2, error, en);
}

QString NumberToWordsDE(double Value, const QString& Sep1, const QString& Sep2, Status* error) {
    static const Language de{GroupWordsDE, DeGroupName, kDeZero};
    return Convert(Value, Sep1, Sep2, error, de);
}

QString NumberToWordsES(double Value, const QString& Sep1, const QString& Sep2, Status* error) {
    static const Language es{GroupWordsES, EsGroupName, kEsZero};
    return Convert(Value, Sep1, Sep2, error, es);
}

// ---- Input checks ---------------------------------------------------------------------------

Status CheckNumberLimit(double value) {
    // Only an upper bound: negative values pass, and so does 999999999999999, which has 15 integer
    // digits.
    if (value < kReadLimit) return Status::Ok();  // false for NaN as well
    return Status::Fail(QStringLiteral(
        "Max. digit number can not excede 14 and must be smaller then Quadrillion (10e15)"));
}

// Checks the text's shape by hand before converting, so signs inside, exponents, inner spaces and
// any other character are rejected with one message, which quotes the text as given, before
// trimming.
Status ParseNumber(const QString& text, double* value) {
    const QString t = text.trimmed();
    const auto notANumber = [&text] {
        return Status::Fail(QStringLiteral("'%1' is not a valid number").arg(text));
    };

    // [+-] digits [. digits], at least one digit.
    qsizetype i = 0;
    bool negative = false;
    // Only one sign, at the start; a later sign fails in the shape loop below.
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-')) negative = t[i++] == u'-';
    qsizetype digitCount = 0;
    bool nonZeroBeforePoint = false;
    bool point = false;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c >= u'0' && c <= u'9') {
            ++digitCount;
            // A nonzero digit before the point tells an overflow from an underflow when the
            // conversion below is out of range.
            if (!point && c != u'0') nonZeroBeforePoint = true;
        } else if (c == u'.' && !point) {
            point = true;
        } else {
            return notANumber();
        }
    }
    // Rejects "", "+", "." and "-." among others.
    if (digitCount == 0) return notANumber();

    // Every character was checked to be ASCII, so toLatin1 keeps each one as a byte; the text
    // holds a digit, so first points at a character.
    const QByteArray ascii = t.toLatin1();
    const char* first = ascii.constData();
    const char* last = first + ascii.size();
    // std::from_chars takes no leading '+', so it is skipped; a leading '-' is read by from_chars
    // itself.
    if (*first == '+') ++first;
    double parsed = 0;
    // end must reach last, so the whole text has to be consumed for the parse to count.
    const auto [end, ec] = std::from_chars(first, last, parsed, std::chars_format::fixed);
    // Out of range with a nonzero integer digit is a value too large for a double, such as a run
    // of 400 nines; with only zeros before the point it is a fraction too small, which is read as
    // a zero of the same sign.
    if (ec == std::errc::result_out_of_range) {
        if (nonZeroBeforePoint) {
            return Status::Fail(QStringLiteral("'%1' is too large to be read").arg(text));
        }
        parsed = negative ? -0.0 : 0.0;  // a fraction too small for a double
    } else if (ec != std::errc() || end != last) {
        return notANumber();
    }
    // value is written only on success; a null value just checks the text.
    if (value) *value = parsed;
    return Status::Ok();
}

}  // namespace vorn
