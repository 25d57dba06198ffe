// Tf_VornSozluk_00: the "Read number" page. The number typed is written out in words in the
// chosen language, shown in the word label and spoken with the first voice that fits.
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "QivSayiTL.h"
#include "SpeechTexts.h"
#include "VornSozluk00.h"

namespace vorn {

void Tf_VornSozluk_00::BuildReadNumberPage() {
    edNumber = new QDoubleSpinBox(tsReadNumber);
    edNumber->setObjectName(QStringLiteral("edNumber"));
    edNumber->setLocale(QLocale::c());  // decimal ".", thousands ","
    edNumber->setDecimals(2);
    // Wide enough to take a number past the reading limit, which is then refused with a message.
    edNumber->setRange(-1e17, 1e17);
    edNumber->setGroupSeparatorShown(true);
    edNumber->setButtonSymbols(QAbstractSpinBox::NoButtons);
    edNumber->setValue(1);
    edNumber->setKeyboardTracking(true);  // the value is posted as it is typed
    connect(edNumber, &QDoubleSpinBox::valueChanged, this, [this] { SayiOku(); });

    NumType = new QComboBox(tsReadNumber);
    NumType->setObjectName(QStringLiteral("NumType"));
    for (const NumberLanguage& l : NumberLanguages()) NumType->addItem(l.item);
    NumType->setCurrentIndex(0);

    btnNumRead = new QPushButton(QStringLiteral("Read number"), tsReadNumber);
    btnNumRead->setObjectName(QStringLiteral("btnNumRead"));
    connect(btnNumRead, &QPushButton::clicked, this, [this] { SayiOku(); });

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Number"), edNumber);
    form->addRow(QStringLiteral("Language"), NumType);
    form->addRow(QString(), btnNumRead);
    if (auto* page = qobject_cast<QBoxLayout*>(tsReadNumber->layout())) page->insertLayout(0, form);
}

void Tf_VornSozluk_00::SayiOku() {
    const double value = edNumber->value();
    if (Status s = CheckNumberLimit(value); !s) {
        Dialogs().ShowMessage(this, s.message());
        const QSignalBlocker quiet(edNumber);  // the reset is not read out
        edNumber->setValue(0);
        return;
    }
    G.WordLabelMode = true;
    const int language = NumType->currentIndex();
    if (language < 0) return;
    QString text;
    if (Status s = NumberLabelText(language, value, &text); !s) {
        ShowError(s.message());
        return;
    }
    lbWord->setText(text);
    SpeakInLanguage(NumberLanguages()[language].languageId, lbWord->text());
}

}  // namespace vorn
