/*
 * Holds the fixed texts of the speech pages: the two sample word lists, the number languages, and
 * the word label text for a number. Each list is a function-local static built on the first call
 * and returned by reference, so every caller shares one copy. NumberLabelText checks the reading
 * limit, then the index, then calls the chosen language's converter, and writes its output only
 * when all three succeed.
 */
#include "SpeechTexts.h"

#include "QivSayiTL.h"

namespace vorn {

const QStringList& IpaSampleLines() {
    static const QStringList lines{
        u"cup  luck."_qs, u"arm  father."_qs, u"cat  black."_qs, u"met  bed."_qs, u"away  cinema."_qs,
        u"turn  learn."_qs, u"hit  sitting."_qs, u"see  heat."_qs, u"hot  rock."_qs, u"call  four."_qs,
        u"put  could."_qs, u"blue  food."_qs, u"five  eye."_qs, u"now  out."_qs, u"say  eight."_qs,
        u"go  home."_qs, u"boy  join."_qs, u"where  air."_qs, u"near  here."_qs, u"pure  tourist."_qs,
        u"bad  lab."_qs, u"did  lady."_qs, u"find  if."_qs, u"give  flag."_qs, u"how  hello."_qs,
        u"yes  yellow."_qs, u"cat  back."_qs, u"leg  little."_qs, u"man  lemon."_qs, u"no  ten."_qs,
        u"sing  finger."_qs, u"pet  map."_qs, u"red  try."_qs, u"sun  miss."_qs, u"she  crash."_qs,
        u"tea  getting."_qs, u"check  church."_qs, u"think  both."_qs, u"this  mother."_qs,
        u"voice  five."_qs, u"wet  window."_qs, u"zoo  lazy."_qs, u"pleasure  vision."_qs,
        u"just  large."_qs,
    };
    return lines;
}

const QStringList& OxfordSampleLines() {
    static const QStringList lines{
        u"see."_qs, u"sit."_qs, u"ten."_qs, u"hat."_qs, u"arm."_qs, u"got."_qs, u"saw."_qs, u"put."_qs,
        u"too."_qs, u"cup."_qs, u"fur."_qs, u"ago."_qs, u"page."_qs, u"home."_qs, u"five."_qs,
        u"now."_qs, u"join."_qs, u"near."_qs, u"hair."_qs, u"pure."_qs, u"pen."_qs, u"bad."_qs,
        u"tea."_qs, u"did."_qs, u"cat."_qs, u"got."_qs, u"chin."_qs, u"June."_qs, u"fall."_qs,
        u"voice."_qs, u"thin."_qs, u"than."_qs, u"so."_qs, u"zoo."_qs, u"she."_qs, u"vision."_qs,
        u"how."_qs, u"man."_qs, u"no ."_qs, u"sing."_qs, u"leg."_qs, u"red."_qs, u"yes."_qs,
        u"wet."_qs,
    };
    return lines;
}

const QList<NumberLanguage>& NumberLanguages() {
    static const QList<NumberLanguage> languages{
        {u"English"_qs, u"409"_qs, &NumberToWordsEN},
        {u"Turkish"_qs, u"041f"_qs, &NumberToWordsTR},
        {u"German"_qs, u"407"_qs, &NumberToWordsDE},
        {u"Spanish"_qs, u"080a"_qs, &NumberToWordsES},
    };
    return languages;
}

// The limit check runs before the index check, so a value over the limit with a bad index reports
// the limit. On every failure *text is left as it was.
Status NumberLabelText(int languageIndex, double value, QString* text) {
    if (Status s = CheckNumberLimit(value); !s) return s;
    if (languageIndex < 0 || languageIndex >= NumberLanguages().size())
        return Status::Fail(QStringLiteral("No number language with index %1").arg(languageIndex));
    const QString space = QStringLiteral(" ");
    Status error;
    // The converter reports failure through error rather than through its result; error starts as
    // a default Status, so it fails only if the converter sets it.
    const QString words = NumberLanguages()[languageIndex].toWords(value, space, space, &error);
    // A failing converter ends here with its own message, and the words it returned are dropped.
    if (!error) return error;
    *text = QStringLiteral("     ") + words;
    return Status::Ok();
}

}  // namespace vorn
