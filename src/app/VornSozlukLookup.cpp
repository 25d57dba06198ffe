// Tf_VornSozluk: looking a word up (the best match among the shown rows), the query trace, the
// clipboard watch, the look-up of a selection, the Space key and the grid's type-ahead search.
#include <QAbstractSpinBox>
#include <QScopedValueRollback>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QKeySequenceEdit>
#include <QLineEdit>
#include <QToolButton>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

#include "Clipboard.h"
#include "Cp1254.h"
#include "GridViewSearch.h"
#include "QivWindow.h"
#include "VornSozluk.h"
#include "Widgets.h"

namespace vorn {
namespace {

// Shows the window every key pressed in it before its controls get the key.
class TKeyPreview : public QObject {
public:
    explicit TKeyPreview(Tf_VornSozluk* window) : QObject(window), window_(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || widget->window() != window_) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        // A key a control did not take travels on to its parents: one preview per key.
        const bool travelling = key == last_ && lastWidget_ && lastWidget_ != widget &&
                                widget->isAncestorOf(lastWidget_);
        last_ = key;
        lastWidget_ = widget;
        if (travelling) return false;
        window_->FKeyReceiver = widget;
        window_->FormKeyDown(key);
        return false;
    }

private:
    Tf_VornSozluk* window_;
    const QKeyEvent* last_ = nullptr;
    QPointer<QWidget> lastWidget_;
};

// Whether a control takes typed text, the space included: an editable line or text box (a cell
// editor of a grid is one), a spin box, the edit of a combo box, a key entry.
bool TakesTypedText(const QWidget* w) {
    if (const auto* e = qobject_cast<const QLineEdit*>(w)) return !e->isReadOnly();
    if (const auto* e = qobject_cast<const QTextEdit*>(w)) return !e->isReadOnly();
    if (const auto* e = qobject_cast<const QPlainTextEdit*>(w)) return !e->isReadOnly();
    if (const auto* e = qobject_cast<const QAbstractSpinBox*>(w)) return !e->isReadOnly();
    if (const auto* e = qobject_cast<const QComboBox*>(w)) return e->isEditable();
    return qobject_cast<const QKeySequenceEdit*>(w) != nullptr;
}

// The selection as the program's 8-bit text.
QString EightBit(const QString& text) { return cp1254::decode(cp1254::encode(text)); }

}  // namespace

void Tf_VornSozluk::BuildLookupControls() {
    btnSearch = new QPushButton(QStringLiteral("&Teach search"), pnTop);
    btnSearch->setObjectName(QStringLiteral("btnSearch"));
    btnSearch->setToolTip(QStringLiteral("Show how to search incrementally."));
    btnSearch->setFocusPolicy(Qt::NoFocus);
    auto* topRow = static_cast<TFlowLayout*>(pnTop->layout());
    topRow->insertWidget(topRow->indexOf(bt_fontSmall) + 1, btnSearch);

    ChcAraGoster = new TWrapCheckBox(QStringLiteral("Show query"), tsGeneral);
    ChcAraGoster->setObjectName(QStringLiteral("ChcAraGoster"));
    auto* general = static_cast<QVBoxLayout*>(tsGeneral->layout());
    general->insertWidget(general->indexOf(ModeGrp), ChcAraGoster);
    connect(ChcAraGoster, &QCheckBox::clicked, this, [this] { ChcAraGosterClick(); });
    // The two "secondary" check boxes re-apply the trace's visibility too.
    for (QCheckBox* c : {cb_waitSecondary, cb_histTurkish})
        connect(c, &QCheckBox::clicked, this, [this] { ChcAraGosterClick(); });

    QWidget* wordArea = RaText->parentWidget();
    MemoSorgu = new QPlainTextEdit(wordArea);
    MemoSorgu->setObjectName(QStringLiteral("MemoSorgu"));
    MemoSorgu->setReadOnly(true);
    MemoSorgu->setMaximumWidth(240);
    MemoSorgu->hide();
    MemoSorgu->viewport()->installEventFilter(this);
    static_cast<QHBoxLayout*>(wordArea->layout())->insertWidget(1, MemoSorgu);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    copy1 = PopupMenu1->addAction(QStringLiteral("Look up selected"));
    copy1->setObjectName(QStringLiteral("copy1"));
    connect(copy1, &QAction::triggered, this, [this] { copy1Click(); });
    RaText->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(RaText, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        RaTextMouseDown(RaText->viewport()->mapToGlobal(pos));
    });
    RaText->viewport()->installEventFilter(this);

    FClipboard = FEnv.makeClipboard ? FEnv.makeClipboard(this) : MakeClipboardPort(this);
    connect(FClipboard.get(), &TClipboardPort::readDone, this, &Tf_VornSozluk::ClipboardRead);
    connect(FClipboard.get(), &TClipboardPort::changed, this, &Tf_VornSozluk::ClipboardChanged);

    qApp->installEventFilter(new TKeyPreview(this));
}

bool Tf_VornSozluk::LookupEventFilter(QObject* watched, QEvent* event) {
    if (watched == cxGrid && event->type() == QEvent::KeyPress)
        return GridTypeAheadKey(static_cast<QKeyEvent*>(event));
    if (RaText && watched == RaText->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        // After the text box has selected the word under the mouse.
        QMetaObject::invokeMethod(this, [this] { RaTextDblClick(); }, Qt::QueuedConnection);
        return false;
    }
    if (MemoSorgu && watched == MemoSorgu->viewport() &&
        event->type() == QEvent::MouseButtonDblClick) {
        MemoSorgu->clear();
        return true;
    }
    return false;
}

void Tf_VornSozluk::AraSozcuk(const QString& word, bool popUp) {
    const QString previous = FWatch.LastWord;
    if (popUp) FWatch.LookedUp(word);
    int row = -1;
    if (FSearch) {
        FSearch->Reset();
        FSearch->SearchText = word;
        row = FSearch->FindBest(ItemNAME);
    }
    const bool comesBack = popUp && row >= 0;
    if (comesBack) {
        // The window is asked for first and the request leaves now (ShowFromTray flushes it),
        // not when the event loop next waits: the row, the word panel, the record and the start
        // of the speech are done while the window manager maps it, all before its first paint.
        // The requests are only flushed: turning the event loop here (as QGuiApplication::sync
        // does) would let a termination request, a key or the next clipboard tick run in the
        // middle of the look-up.
        ShowFromTray();
    }
    if (row >= 0) {
        FSearch->FocusFound(row, ItemNAME);
        Oku_pr_sr();
    }
    // What the user does not see comes after the word and its speech: the tray icon, the
    // query log (hidden unless "Show query" is checked) and the count-down.
    if (comesBack) UpdateTrayIcon();
    MemoSorgu->clear();
    MemoSorgu->appendPlainText(QStringLiteral("prev ->  ") + previous);
    MemoSorgu->appendPlainText(QStringLiteral("curr ->  ") + word);
    MemoSorgu->appendPlainText(QStringLiteral("\r1 -> ") + word);
    if (comesBack && cb_ActMinimize->isChecked()) {
        dx_ReadTime->Reset();
        dx_ReadTime->Start();
    }
}

// The timer keeps running while the clipboard is read, but no second tick starts before the
// answer has been handled. Whatever switches the watch off meanwhile (a change of page, the
// teach search, a reading session, loading a dictionary) stops the timer, and the answer then
// finds it stopped: it is dropped (the port reads the clipboard again next time) and the watch
// stays off.
void Tf_VornSozluk::Timer_clipTimer() {
    if (cxPageControl1->currentIndex() != 0 || !AktifBekle->isChecked()) return;
    if (FClipReadPending) return;
    FClipReadPending = true;
    FClipboard->RequestRead();
}

// A copy in some program: the tick at once, when the watch is on (the timer stays the watch's
// switch and the fallback of a port that cannot tell of copies). Copies made while a read is
// pending or a look-up runs are told again after it, so they end in one read of the last text.
void Tf_VornSozluk::ClipboardChanged() {
    if (Timer_clip->isActive()) Timer_clipTimer();
}

void Tf_VornSozluk::ClipboardRead(const ClipboardWatch::Read& read) {
    FClipReadPending = false;
    if (!Timer_clip->isActive()) {
        FClipboard->ForgetLastRead();
        return;
    }
    if (cxPageControl1->currentIndex() == 0 && AktifBekle->isChecked()) {
        const QString text = FWatch.Tick(read);
        if (!text.isEmpty()) AraSozcuk(text, true);
    }
    ApplyWatchRule();
}

void Tf_VornSozluk::RaTextDblClick() {
    dx_ReadTime->Stop();
    AraSozcuk(EightBit(RaText->textCursor().selectedText()), false);
}

void Tf_VornSozluk::copy1Click() {
    FWatch.ClipText = EightBit(RaText->textCursor().selectedText());
    AraSozcuk(FWatch.ClipText, false);
}

void Tf_VornSozluk::RaTextMouseDown(const QPoint& globalPos) {
    dx_ReadTime->Stop();
    PopupMenu1->popup(globalPos);
}

void Tf_VornSozluk::ChcAraGosterClick() { MemoSorgu->setVisible(ChcAraGoster->isChecked()); }

void Tf_VornSozluk::FormKeyDown(QKeyEvent* event) {
    if (event->key() != Qt::Key_Space) return;
    // A control that takes text gets its space; only the others let Space minimise.
    if (TakesTypedText(FKeyReceiver ? FKeyReceiver.data() : QApplication::focusWidget())) return;
    if (dx_ReadTime->IsRunning()) dx_ReadTime->Stop();
    else MinimizeApp();
}

// --- the grid's type-ahead search ----------------------------------------------------------

void Tf_VornSozluk::TypeAheadSearchFor(const QString& text) {
    const int count = FFilter->rowCount();
    const int current = std::max(0, cxGrid->currentIndex().row());
    const auto textAt = [this](int row) { return TypeAheadRow(row); };
    const QString before = FTypeAhead.Text();
    int row = FTypeAhead.Search(text, count, current, textAt);
    if (row < 0 && !before.isEmpty() && text.startsWith(before)) {
        FTypeAhead.Search(before, count, current, textAt);  // an extension that fits nothing
        return;
    }
    if (row < 0) return;
    const QModelIndex index = FFilter->index(row, ItemNAME);
    const QScopedValueRollback<bool> moving(FTypeAheadMoves, true);
    cxGrid->setCurrentIndex(index);
    cxGrid->scrollTo(index);
}

TypeAheadSearch::Row Tf_VornSozluk::TypeAheadRow(int row) const {
    return {FFilter->index(row, ItemNAME).data().toString(), RulesOfViewRow(row)};
}

void Tf_VornSozluk::TypeAheadNext() {
    const auto textAt = [this](int row) { return TypeAheadRow(row); };
    const int row = FTypeAhead.Next(FFilter->rowCount(), cxGrid->currentIndex().row(), textAt);
    if (row < 0) return;
    const QModelIndex index = FFilter->index(row, ItemNAME);
    const QScopedValueRollback<bool> moving(FTypeAheadMoves, true);
    cxGrid->setCurrentIndex(index);
    cxGrid->scrollTo(index);
}

bool Tf_VornSozluk::GridTypeAheadKey(QKeyEvent* event) {
    const Qt::KeyboardModifiers mods = event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    switch (event->key()) {
        case Qt::Key_Escape:
            if (!FTypeAhead.Active()) return false;
            FTypeAhead.Cancel();
            return true;
        case Qt::Key_Backspace: {
            if (!FTypeAhead.Active()) return false;
            const QString shorter = FTypeAhead.Text().chopped(std::min<qsizetype>(1, FTypeAhead.Text().size()));
            if (shorter.isEmpty()) FTypeAhead.Cancel();
            else TypeAheadSearchFor(shorter);
            return true;
        }
        case Qt::Key_Up: case Qt::Key_Down: case Qt::Key_PageUp: case Qt::Key_PageDown:
        case Qt::Key_Home: case Qt::Key_End: case Qt::Key_Tab: case Qt::Key_Backtab:
            if (FTypeAhead.Active() && mods == Qt::ControlModifier && event->key() == Qt::Key_Down) {
                TypeAheadNext();
                return true;
            }
            FTypeAhead.Cancel();
            return false;
        default: break;
    }
    const QString text = event->text();
    if (mods != Qt::NoModifier || text.isEmpty() || !text.at(0).isPrint()) return false;
    TypeAheadSearchFor(FTypeAhead.Active() ? FTypeAhead.Text() + text : text);
    return true;
}

}  // namespace vorn
