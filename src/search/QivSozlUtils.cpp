/*
 * Text helpers shared by the search and window code: trimming of blanks and trailing signs, the
 * clipboard text to look up, prefix comparison, wrapping of character and string lists, the IPA
 * symbol table, saving text in code page 1254 and the process-wide number format.
 */
#include "QivSozlUtils.h"

#include <QLocale>

#include "Cp1254.h"
#include "TextFile.h"

namespace vorn {

QString TrimBlanks(QStringView text) {
    while (!text.isEmpty() && text.front().unicode() <= 32) text = text.sliced(1);
    while (!text.isEmpty() && text.back().unicode() <= 32) text.chop(1);
    return text.toString();
}

bool IsTrailingSign(QChar c) {
    // quotation mark ! ^ + % & / ( ) = ? _ # $ { [ ] } \ | * @ ¨ ~ ; , : . < > | blank '
    static const QString signs = QStringLiteral("\"!^+%&/()=?_#${[]}\\|*@\u00A8~;,:.<>| '");
    return signs.contains(c);
}

QString TrimTrailingSigns(const QString& text) {
    qsizetype p = text.size();
    while (p > 0 && IsTrailingSign(text[p - 1])) --p;
    return text.left(p);
}

QString PrepareClipText(const QString& clipboardText) {
    // Only the start matters: never convert a megabyte of text to look at 40 characters.
    const QByteArray bytes = cp1254::encode(QStringView(clipboardText).left(80)).left(40);
    return TrimTrailingSigns(TrimBlanks(cp1254::decode(bytes)));
}

QString WideCharsToString(std::span<const char16_t> chars) {
    // QChar and char16_t are both 16-bit code units, so the buffer becomes the new string unit for
    // unit, with no conversion.
    return QString(reinterpret_cast<const QChar*>(chars.data()), qsizetype(chars.size()));
}

TWStringArray MakeWStringArray(std::span<const QString> items) {
    return TWStringArray(items.begin(), items.end());
}

int PrefixRemainder(QStringView a, QStringView b) {
    const qsizetype n = std::min(a.size(), b.size());
    qsizetype k = 0;
    while (k < n && a[k] == b[k]) ++k;
    // An empty a or b gives n = 0 and so k = 0: 99. Example: a = "cat", b = "cart" share "ca", k =
    // 2, result 4 - 2 = 2.
    if (k == 0) return 99;
    return int(b.size() - k);
}

TWStringArray BuildIpaTable() {
    return {
        u"-"_qs,       u"!"_qs,      u"&"_qs,      u","_qs,      u"."_qs,      u"?"_qs,
        u"_"_qs,       u"1"_qs,      u"2"_qs,                                              // 1-9
        u"\u0252"_qs,  u"\u00E6"_qs, u"\u028C"_qs, u"\u0254\u02D0"_qs, u"a\u028A"_qs,
        u"\u0259"_qs,  u"a\u026A"_qs,                                                      // 10-16
        u"b"_qs,       u"t\u0283"_qs, u"d"_qs,     u"\u00F0"_qs, u"e"_qs, u"\u025C\u02D0"_qs,
        u"e\u026A"_qs,                                                                     // 17-23
        u"f"_qs,       u"g"_qs,      u"h"_qs,      u"\u026A"_qs, u"\u026A\u0259"_qs,
        u"d\u0292"_qs,                                                                     // 24-29
        u"k"_qs,       u"l"_qs,      u"m"_qs,      u"n"_qs,      u"\u014B"_qs, u"o\u028A"_qs,
        u"\u0254\u026A"_qs,                                                                // 30-36
        u"p"_qs,       u"r"_qs,      u"s"_qs,      u"\u0283"_qs, u"t"_qs,      u"\u03B8"_qs,
        u"\u028A"_qs,                                                                      // 37-43
        u"u\u02D0"_qs, u"v"_qs,      u"w"_qs,      u"j"_qs,      u"z"_qs,      u"\u0292"_qs,  // 44-49
    };
}

Status SaveTextToFile(const QString& fileName, const QString& text) {
    QByteArray data = cp1254::encode(text);
    // The line end is appended to the encoded bytes, so it is written as exactly the two bytes CR
    // LF.
    data.append("\r\n", 2);
    return textfile::writeAtomically(fileName, data);
}

void SetFormatSettings() {
    QLocale c = QLocale::c();  // decimal ".", thousands ","
    QLocale::setDefault(c);
}

}  // namespace vorn
