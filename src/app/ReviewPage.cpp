/*
 * Builds the "Review" page and runs its cycle. ShowNext takes the first due card from the session.
 * ShowAnswer fills the answer pane from the host's meanings and transcription and enables the four
 * rating buttons. RateCurrent or TakeBack hands the change to the session and then calls ShowNext
 * again. Each ShowNext first pushes the option editors into the session through ApplySettings, so
 * an option change takes effect at once. Reload opens the session for the dictionary the host
 * names; until that succeeds, openFor_ stays empty and the page shows only its empty-state text.
 */
#include "ReviewPage.h"

#include <QApplication>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>
#include <QStyle>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "InterfaceTexts.h"
#include "LookAndFeel.h"
#include "ProgramTexts.h"
#include "ReviewSettings.h"
#include "ViewProps.h"

namespace vorn {

using namespace review;

namespace {
// Filled by ShowCounts from the sizes of the fresh, learning and review lists of DueCards, in that
// order.
VORN_TEXT(txtReviewCounts, "New: %1     Learning: %2     Due: %3");
VORN_TEXT(txtNothingDue, "Nothing is due now. The next card is due at %1.");
VORN_TEXT(txtNoCards, "No cards yet: the words you look up come here from the history.");
VORN_TEXT(txtReviewStepsWrong, "The steps are not valid: %1");
VORN_TEXT(txtReviewOverwrite, "%1. Replace it with the review?");

// Index i of both tables is the button that rates with Rating(i + 1): btnAgain gives Rating(1),
// btnEasy gives Rating(4).
const char* const kRateNames[] = {"btnAgain", "btnHard", "btnGood", "btnEasy"};
const char* const kRateCaptions[] = {"Again", "Hard", "Good", "Easy"};
}  // namespace

TReviewPage::TReviewPage(TReviewHost host, QWidget* parent) : QWidget(parent), host_(std::move(host)) {
    setObjectName(QStringLiteral("tsReview"));
    setFocusPolicy(Qt::StrongFocus);
    auto* column = new QVBoxLayout(this);

    lbReviewCounts = new QLabel(this);
    lbReviewCounts->setObjectName(QStringLiteral("lbReviewCounts"));
    TInterfaceTexts::MarkDynamic(lbReviewCounts);
    column->addWidget(lbReviewCounts);

    auto* wordRow = new QHBoxLayout;
    lbReviewWord = new QLabel(this);
    lbReviewWord->setObjectName(QStringLiteral("lbReviewWord"));
    QFont big = lbReviewWord->font();
    big.setPointSizeF(big.pointSizeF() * 2.4);
    big.setBold(true);
    lbReviewWord->setFont(big);
    lbReviewWord->setTextInteractionFlags(Qt::TextSelectableByMouse);
    TInterfaceTexts::MarkDynamic(lbReviewWord);
    btnReviewSpeak = new QToolButton(this);
    btnReviewSpeak->setObjectName(QStringLiteral("btnReviewSpeak"));
    btnReviewSpeak->setIcon(style()->standardIcon(QStyle::SP_MediaVolume));
    btnReviewSpeak->setToolTip(QStringLiteral("Speak the word"));
    btnReviewSpeak->setFocusPolicy(Qt::NoFocus);
    wordRow->addWidget(lbReviewWord, 1);
    wordRow->addWidget(btnReviewSpeak);
    column->addLayout(wordRow);

    btnShowAnswer = new QPushButton(QStringLiteral("Show answer"), this);
    btnShowAnswer->setObjectName(QStringLiteral("btnShowAnswer"));
    btnShowAnswer->setToolTip(QStringLiteral("Space or Enter"));
    column->addWidget(btnShowAnswer);

    ReviewAnswer = new QTextEdit(this);
    ReviewAnswer->setObjectName(QStringLiteral("ReviewAnswer"));
    ReviewAnswer->setReadOnly(true);
    TInterfaceTexts::MarkDynamic(ReviewAnswer);
    column->addWidget(ReviewAnswer, 1);

    auto* rateRow = new QHBoxLayout;
    // Each cell puts the wait label above its button, and the digit keys 1 to 4 (Qt::Key_1 + i)
    // stand for the same four ratings.
    for (int i = 0; i < 4; ++i) {
        auto* cell = new QVBoxLayout;
        btnRate[i] = new QPushButton(QString::fromLatin1(kRateCaptions[i]), this);
        btnRate[i]->setObjectName(QLatin1String(kRateNames[i]));
        btnRate[i]->setToolTip(QString::number(i + 1));
        lbRateWait[i] = new QLabel(this);
        lbRateWait[i]->setObjectName(QStringLiteral("lbRateWait%1").arg(i + 1));
        lbRateWait[i]->setAlignment(Qt::AlignHCenter);
        TInterfaceTexts::MarkDynamic(lbRateWait[i]);
        cell->addWidget(lbRateWait[i]);
        cell->addWidget(btnRate[i]);
        rateRow->addLayout(cell);
        // A click needs no answerShown_ check here: the buttons are enabled only by ShowAnswer,
        // and RateCurrent returns early without a shown answer.
        connect(btnRate[i], &QPushButton::clicked, this, [this, i] { RateCurrent(Rating(i + 1)); });
        auto* key = new QShortcut(QKeySequence(Qt::Key_1 + i), this);
        // The digit keys act only while focus is inside the page, so typing digits elsewhere in
        // the window does not rate a card.
        key->setContext(Qt::WidgetWithChildrenShortcut);
        connect(key, &QShortcut::activated, this, [this, i] {
            if (answerShown_) RateCurrent(Rating(i + 1));
        });
    }
    column->addLayout(rateRow);

    auto* options = new QGroupBox(QStringLiteral("Review options"), this);
    options->setObjectName(QStringLiteral("gbReviewOptions"));
    auto* form = new QFormLayout(options);
    seRetention = new QDoubleSpinBox(options);
    seRetention->setObjectName(QLatin1String(kRetentionComponent));
    seRetention->setRange(SchedulerSettings::kMinRetention, SchedulerSettings::kMaxRetention);
    seRetention->setSingleStep(0.01);
    seRetention->setDecimals(2);
    seRetention->setValue(0.90);
    seNewPerDay = new QSpinBox(options);
    seNewPerDay->setObjectName(QLatin1String(kNewPerDayComponent));
    seNewPerDay->setRange(0, 9999);
    seNewPerDay->setValue(20);
    edLearningSteps = new QLineEdit(FormatSteps({1, 10}), options);
    edLearningSteps->setObjectName(QLatin1String(kLearningStepsComponent));
    KeepTextInView(edLearningSteps);
    edRelearningSteps = new QLineEdit(FormatSteps({10}), options);
    edRelearningSteps->setObjectName(QLatin1String(kRelearningStepsComponent));
    KeepTextInView(edRelearningSteps);
    TInterfaceTexts::MarkDynamic(edLearningSteps, {QStringLiteral("text")});
    TInterfaceTexts::MarkDynamic(edRelearningSteps, {QStringLiteral("text")});
    // Makes a form label with its component name and ties it to its editor as buddy, so the
    // label's accelerator focuses that editor.
    const auto label = [options](const char* name, const char* text, QWidget* buddy) {
        auto* l = new QLabel(QString::fromUtf8(text), options);
        l->setObjectName(QLatin1String(name));
        l->setBuddy(buddy);
        return l;
    };
    form->addRow(label("lbRetention", "Desired retention", seRetention), seRetention);
    form->addRow(label("lbNewPerDay", "New per day", seNewPerDay), seNewPerDay);
    form->addRow(label("lbLearningSteps", "Learning steps", edLearningSteps), edLearningSteps);
    form->addRow(label("lbRelearningSteps", "Relearning steps", edRelearningSteps), edRelearningSteps);
    options->setMaximumWidth(520);
    column->addWidget(options);
    // The spin boxes re-show on every value change, the step editors only when editing finishes,
    // so half-typed step lists are not parsed at each keystroke.
    connect(seRetention, &QDoubleSpinBox::valueChanged, this, [this] { ShowNext(); });
    connect(seNewPerDay, &QSpinBox::valueChanged, this, [this] { ShowNext(); });
    connect(edLearningSteps, &QLineEdit::editingFinished, this, [this] { ShowNext(); });
    connect(edRelearningSteps, &QLineEdit::editingFinished, this, [this] { ShowNext(); });

    connect(btnShowAnswer, &QPushButton::clicked, this, [this] { ShowAnswer(); });
    connect(btnReviewSpeak, &QToolButton::clicked, this, [this] {
        if (hasCard_ && host_.speak) host_.speak(card_.word);
    });
    // Space, Return and Enter all reveal the answer; ShowAnswer ignores them once it is shown or
    // when there is no card.
    for (const QKeySequence& seq : {QKeySequence(Qt::Key_Space), QKeySequence(Qt::Key_Return),
                                    QKeySequence(Qt::Key_Enter)}) {
        auto* key = new QShortcut(seq, this);
        key->setContext(Qt::WidgetWithChildrenShortcut);
        connect(key, &QShortcut::activated, this, [this] { ShowAnswer(); });
    }
    auto* undo = new QShortcut(QKeySequence::Undo, this);
    undo->setContext(Qt::WidgetWithChildrenShortcut);
    connect(undo, &QShortcut::activated, this, [this] { TakeBack(); });
}

// The settings start from a fresh SchedulerSettings, so a steps list that does not parse falls
// back to that type's default, not to the last valid list; the editor is marked with a tooltip and
// red text.
void TReviewPage::ApplySettings() {
    SchedulerSettings s;
    s.retention = seRetention->value();
    s.newPerDay = seNewPerDay->value();
    QList<int> steps, relearning;
    const Status a = ParseSteps(edLearningSteps->text(), &steps);
    const Status b = ParseSteps(edRelearningSteps->text(), &relearning);
    if (a.ok()) s.learningSteps = steps;
    if (b.ok()) s.relearningSteps = relearning;
    for (QLineEdit* e : {edLearningSteps, edRelearningSteps}) {
        // Pairs each editor with the status of its own parse.
        const Status& st = e == edLearningSteps ? a : b;
        e->setToolTip(st.ok() ? QString() : Tx(txtReviewStepsWrong).arg(st.message()));
        // the meaning's red of the look in use, readable on a light and on a dark field
        e->setStyleSheet(st.ok() ? QString()
                               : QStringLiteral("color: %1").arg(ToQColor(TcxLookAndFeelController::Fixed().markRed).name()));
    }
    session_.SetSettings(s);
}

// openFor_ is cleared first, so after a failed Open, ShowNext asks the session for nothing and
// shows the no-cards text.
void TReviewPage::Reload() {
    const QString name = host_.dictionaryName ? host_.dictionaryName() : QString();
    openFor_.clear();
    if (!name.isEmpty()) {
        if (Status s = session_.Open(QStringLiteral("History"), name); !s) {
            if (host_.showError) host_.showError(s.message());
        } else {
            openFor_ = name;
            const QStringList& problems = session_.store().problems();
            // Problems found while reading the review files are reported together, one per line,
            // but do not stop the page from using the store.
            if (!problems.isEmpty() && host_.showError) host_.showError(problems.join(QLatin1Char('\n')));
        }
    }
    ShowNext();
}

// due is kept so Retranslate can rebuild the texts without asking the session again; while a card
// is shown the answer pane is left as it is.
void TReviewPage::ShowCounts(const DueCards& due) {
    due_ = due;
    lbReviewCounts->setText(Tx(txtReviewCounts)
                                .arg(due.fresh.size())
                                .arg(due.learning.size())
                                .arg(due.review.size()));
    if (hasCard_) return;
    // An invalid nextDue means no card is scheduled at all; otherwise the time is turned to local
    // time and written in the host's locale, or the default locale without one.
    if (due.nextDue.isValid())
        ReviewAnswer->setPlainText(
            Tx(txtNothingDue).arg((host_.locale ? host_.locale() : QLocale())
                                      .toString(due.nextDue.toLocalTime(), QLocale::ShortFormat)));
    else
        ReviewAnswer->setPlainText(Tx(txtNoCards));
}

void TReviewPage::Retranslate() { ShowCounts(due_); }

// ApplySettings runs before Due so a changed option already counts. The history is handed to the
// session each time before Due, so newly looked-up words can become cards.
void TReviewPage::ShowNext() {
    ApplySettings();
    answerShown_ = false;
    hasCard_ = false;
    ReviewAnswer->clear();
    const QDateTime now = host_.now ? host_.now() : QDateTime::currentDateTimeUtc();
    DueCards due;
    if (!openFor_.isEmpty()) {
        session_.SetHistory(host_.history ? host_.history() : QStringList());
        due = session_.Due(now);
        const QList<Card> all = due.all();
        if (!all.isEmpty()) {
            // The first card of due.all() is the one shown; the order of that list decides which
            // comes next.
            card_ = all.first();
            hasCard_ = true;
        }
    }
    ShowCounts(due);
    lbReviewWord->setText(hasCard_ ? card_.word : QString());
    if (hasCard_ && host_.showWord) host_.showWord(card_.word);
    btnShowAnswer->setEnabled(hasCard_);
    btnReviewSpeak->setEnabled(hasCard_);
    // The keys go to the page again after a rating (a disabled button hands its focus on, maybe
    // to an option whose editor would take the keys), unless an option is being edited.
    QWidget* focus = QApplication::focusWidget();
    // A spin box's text editor is its child widget, so focus on that child also counts as editing
    // the option.
    const bool editing = focus && (focus == seRetention || focus == seNewPerDay ||
                                   focus == edLearningSteps || focus == edRelearningSteps ||
                                   focus->parentWidget() == seRetention ||
                                   focus->parentWidget() == seNewPerDay);
    // With a card, the Show answer button takes focus; without one, the page itself does, so its
    // shortcuts keep working.
    if (isVisible() && !editing) (hasCard_ ? static_cast<QWidget*>(btnShowAnswer) : this)->setFocus();
    // Without a card the waits stay zero, but the labels are cleared anyway.
    const std::array<qint64, 4> waits = hasCard_ ? session_.Waits(card_, now) : std::array<qint64, 4>{};
    for (int i = 0; i < 4; ++i) {
        // Rating stays disabled until the answer is shown.
        btnRate[i]->setEnabled(false);
        lbRateWait[i]->setText(hasCard_ ? FormatWait(waits[size_t(i)]) : QString());
    }
}

// Meanings come split on '\r' with empty pieces dropped and are joined again with '\n'. Example:
// meanings "a\r\rb" and transcription "x" give "/x/\n", "a", "b", shown as "/x/", an empty line,
// "a", "b".
void TReviewPage::ShowAnswer() {
    if (!hasCard_ || answerShown_) return;
    answerShown_ = true;
    const QString meanings = host_.showWord ? host_.showWord(card_.word) : QString();
    const QString ipa = host_.transcription ? host_.transcription(card_.word) : QString();
    QStringList lines = meanings.split(QLatin1Char('\r'), Qt::SkipEmptyParts);
    if (!ipa.isEmpty()) lines.prepend(QStringLiteral("/%1/\n").arg(ipa));
    ReviewAnswer->setPlainText(lines.join(QLatin1Char('\n')));
    for (QPushButton* b : btnRate) b->setEnabled(true);
    // Focus goes to the third button (Good), so Space or Enter after the answer rates Good.
    btnRate[2]->setFocus();
}

void TReviewPage::RateCurrent(Rating rating) {
    if (!hasCard_ || !answerShown_) return;
    const QDateTime now = host_.now ? host_.now() : QDateTime::currentDateTimeUtc();
    // A failed save is reported, and the page still moves on to the next card.
    if (Status s = session_.Rate(card_, rating, now); !s) SaveFailed(s);
    ShowNext();
}

void TReviewPage::TakeBack() {
    if (!session_.CanUndo()) return;
    QString word;
    // The word given back by Undo is not used here; ShowNext takes the next card from the
    // session's restored state.
    if (Status s = session_.Undo(&word); !s) SaveFailed(s);
    ShowNext();
}

void TReviewPage::SaveFailed(const Status& s) {
    // Only a file changed by another program gets a second chance: if the user agrees, the store
    // is saved again with overwriting allowed. Success ends silently; a second failure shows its
    // own message.
    if (s.code() == Status::Code::ChangedOnDisk && host_.askYesNo &&
        host_.askYesNo(Tx(txtReviewOverwrite).arg(s.message()))) {
        if (Status again = session_.store().Save(/*overwriteChanged=*/true); again.ok()) return;
        else if (host_.showError) host_.showError(again.message());
        return;
    }
    // Every other failure, and a "No" to the question, shows the first error's message.
    if (host_.showError) host_.showError(s.message());
}

}  // namespace vorn

#include "moc_ReviewPage.cpp"
