// Tf_VornSozluk_00: the "Read number" page. The number typed is written out in words in the
// chosen language, shown in the word label and spoken with the first voice that fits.
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

#include "QivSayiTL.h"
#include "SpeechEngine.h"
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
    // ... and read once the typing pauses (or at once on Enter or the button): not every
    // value on the way.
    FNumberPause = new QTimer(this);
    FNumberPause->setSingleShot(true);
    FNumberPause->setInterval(kNumberPauseMs);
    connect(FNumberPause, &QTimer::timeout, this, [this] { SayiOku(); });
    connect(edNumber, &QDoubleSpinBox::valueChanged, FNumberPause, qOverload<>(&QTimer::start));
    // Enter (the spin box posts the value again, then finishes) or leaving the field reads a
    // value still waiting at once.
    connect(edNumber, &QDoubleSpinBox::editingFinished, this, [this] {
        if (FNumberPause->isActive()) SayiOku();
    });
    connect(FSpVoice, &SpeechEngine::startStream, this,
            [this](int stream) { FNumberStarted |= stream == FNumberStream; });
    connect(FSpVoice, &SpeechEngine::endStream, this, [this](int stream) {
        if (stream >= FNumberStream) FNumberStream = 0;
    });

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
    FNumberPause->stop();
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
    // A new value replaces a reading not yet started.
    if (FNumberStream != 0 && !FNumberStarted) FSpVoice->skipAll();
    if (const int stream = SpeakInLanguage(NumberLanguages()[language].languageId, lbWord->text())) {
        FNumberStream = stream;
        FNumberStarted = false;
    }
}

}  // namespace vorn
