#include "WordSearch.h"

#include <QLocale>

namespace vorn {

CaseRules CaseRulesFor(QStringView dictionaryName) {
    return dictionaryName.left(2).compare(u"tr", Qt::CaseInsensitive) == 0 ? CaseRules::Turkish
                                                                             : CaseRules::General;
}

QString UpperKey(QStringView text, CaseRules rules) {
    if (rules == CaseRules::Turkish) {
        static const QLocale turkish(QLocale::Turkish, QLocale::Turkey);
        return turkish.toUpper(text.toString());
    }
    return text.toString().toUpper();
}

}  // namespace vorn
