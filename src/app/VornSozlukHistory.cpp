// Tf_VornSozluk: the history panel's rows, editing the history lists (Delete, dragging, removing
// duplicates, switching tabs), clearing the history and the traces, and the reading session.
#include <QApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

#include "HistoryLists.h"
#include "LexiconText.h"
#include "ProgramTexts.h"
#include "VornSozluk.h"
#include "Widgets.h"

namespace vorn {

namespace {

VORN_TEXT(txtTracesNotCleared, "The traces were not cleared and the word file was not written.");

// Long lines of a history file are drawn and measured by their beginning only.
constexpr int kShownChars = 300;

// The two small pictures of the rows: the focus mark and, while dragging, the drop marker.
QPixmap FocusImage(bool dropMarker) {
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(40, 40, 40), 1));
    QPainterPath path;
    if (dropMarker) {  // an arrow pointing at the place of the drop
        path.addRect(1.5, 6.5, 7, 3);
        path.moveTo(8.5, 2.5);
        path.lineTo(14.5, 8);
        path.lineTo(8.5, 13.5);
        path.closeSubpath();
        p.setBrush(QColor(220, 30, 30));
    } else {  // a pointer at the focused word
        path.moveTo(3.5, 3.5);
        path.lineTo(12.5, 8);
        path.lineTo(3.5, 12.5);
        path.closeSubpath();
        p.setBrush(Qt::white);
    }
    p.drawPath(path.simplified());
    return pm;
}

}  // namespace

// The rows of both history lists: alternating colours, the focused row olive with the focus
// image, no backgrounds while a word is dragged; one item height that the font buttons change.
class THistItemDelegate : public QStyledItemDelegate {
public:
    explicit THistItemDelegate(Tf_VornSozluk* window)
        : QStyledItemDelegate(window), w_(window), focus_(FocusImage(false)),
          drop_(FocusImage(true)) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const QString text = index.data().toString().left(kShownChars);
        return {option.fontMetrics.horizontalAdvance(text) + 45, w_->HistItemHeight()};
    }

    void paint(QPainter* p, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const bool dragging = w_->FHistDragging;
        const bool focused = option.state & QStyle::State_HasFocus;
        const QRect r = option.rect;
        // The list's palette holds the rows' colours (the window sets them for the look).
        const QPalette& pal = option.widget ? option.widget->palette() : option.palette;
        QColor text = pal.color(QPalette::Text);
        if (!dragging) {
            QColor brush;
            if (focused) {
                brush = pal.color(QPalette::Active, QPalette::Highlight);
                text = pal.color(QPalette::Active, QPalette::HighlightedText);
            } else {
                brush = pal.color(index.row() % 2 ? QPalette::AlternateBase : QPalette::Base);
            }
            p->fillRect(r, brush);
        }
        p->save();
        p->setFont(option.font);
        p->setPen(text);
        const QRect textRect = r.adjusted(focused ? 35 : 10, 0, 0, 0);
        p->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                    index.data().toString().left(kShownChars));
        if (focused) p->drawPixmap(r.left() + 10, r.top(), dragging ? drop_ : focus_);
        p->restore();
    }

private:
    const Tf_VornSozluk* w_;
    QPixmap focus_;
    QPixmap drop_;
};

namespace {

VORN_TEXT(txtHistNoRow, "%1 / %2   [ %3 : not in the dictionary ]");
VORN_TEXT(txtStopReading, "Stop reading ...");
VORN_TEXT(txtSuffixWords, " w");
VORN_TEXT(txtSuffixSeconds, " s");
VORN_TEXT(txtPrefixAtMost, "<= ");
VORN_TEXT(txtSuffixAtMost, " max");
VORN_TEXT(txtReadHistoryAgain, "Read history");

// The window as the reading session sees it.
class TWindowReadHost : public THistReadHost {
public:
    explicit TWindowReadHost(Tf_VornSozluk* w) : w_(w) {}
    int ListCount() const override { return w_->FHistBox->count(); }
    QString ListWord(int pos) const override { return w_->FHistBox->item(pos)->text(); }
    bool FocusListWord(int pos) override {
        QListWidget* list = w_->FHistBox;
        list->setFocus();
        Tf_VornSozluk::SelectHistItem(list, pos);
        return w_->FocusHistWord(ListWord(pos)) && w_->FocusedRecord();
    }
    QString FocusedWord() const override { return w_->FocusedRecord()->NAME(); }
    int FocusedRevised() const override { return w_->FocusedRecord()->REVISED; }
    void ReadFocused(int pos, int readCount) override {
        const int revised = w_->FocusedRecord()->REVISED + 1;
        if (Status s = w_->DataSource()->SetValue(w_->FocusedRow(), ItemREVISED, revised); !s)
            w_->ShowError(s.message());
        w_->lbHistSay->setText(HistReadSayText(pos, ListCount(), readCount));
        w_->Oku_pr_sr();
    }
    void NoRow(int pos) override {
        w_->lbHistSay->setText(Tx(txtHistNoRow).arg(pos + 1).arg(ListCount()).arg(ListWord(pos)));
    }

private:
    Tf_VornSozluk* w_;
};

QSpinBox* SpinEdit(QWidget* parent, const char* name, int min, int max, int value,
                   const QString& hint, const QString& prefix, const QString& suffix) {
    auto* e = new QSpinBox(parent);
    e->setObjectName(QLatin1String(name));
    e->setRange(min, max);
    e->setValue(value);
    e->setToolTip(hint);
    e->setPrefix(prefix);
    e->setSuffix(suffix);
    e->setGroupSeparatorShown(true);
    return e;
}

QPushButton* TopButton(QWidget* parent, const char* name, const QString& caption,
                       const QString& hint) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setToolTip(hint);
    b->setStatusTip(hint);
    return b;
}

}  // namespace

// --- building --------------------------------------------------------------------------------

void Tf_VornSozluk::ShowSpinAffixes() {
    for (QSpinBox* words : {se_totalRead, se_skipEach})
        if (words) words->setSuffix(Tx(txtSuffixWords));
    for (QSpinBox* seconds : {cx_ReadSTime, cx_ReadHTime})
        if (seconds) seconds->setSuffix(Tx(txtSuffixSeconds));
    if (se_readRevised) {
        se_readRevised->setPrefix(Tx(txtPrefixAtMost));
        se_readRevised->setSuffix(Tx(txtSuffixAtMost));
    }
}

void Tf_VornSozluk::BuildHistoryControls() {
    auto* delegate = new THistItemDelegate(this);
    for (QListWidget* l : {HistChro, HistAlpha}) {
        l->setItemDelegate(delegate);
        l->setUniformItemSizes(true);  // every row is as high as the first: fast long lists
        l->installEventFilter(this);
    }
    HistChro->viewport()->installEventFilter(this);
    lbHist->installEventFilter(this);
    connect(pcHist, &QTabWidget::currentChanged, this, [this] { pcHistChange(); });

    // Both clocks share the count-down's click.
    dx_ReadTime->toggleOnClick = false;
    dx_ReadTime->installEventFilter(this);
    dxfHistTime->installEventFilter(this);
    dxfHistTime->setToolTip(QStringLiteral("Elapsed time for history"));

    btnTeachHist = TopButton(pnTop, "btnTeachHist", QStringLiteral("Read &history"),
                             QStringLiteral("Read history descending"));
    connect(btnTeachHist, &QPushButton::clicked, this, [this] { ReadHistory(); });
    btnTrashHist = TopButton(pnTop, "btnTrashHist", QStringLiteral("Clear history"),
                             QStringLiteral("Clear all history list"));
    connect(btnTrashHist, &QPushButton::clicked, this, [this] { GecmisSil(); });
    btnClearSearch = TopButton(pnTop, "btnClearSearch", QStringLiteral("Clear tracs"),
                               QStringLiteral("Clear search tracs, set dates, times and revised "
                                              "values to defaults"));
    connect(btnClearSearch, &QPushButton::clicked, this, [this] { btnClearSearchClick(); });
    auto* top = static_cast<TFlowLayout*>(pnTop->layout());
    int at = top->indexOf(bt_saveHist) + 1;
    for (QWidget* b : {btnTeachHist, btnTrashHist, btnClearSearch}) top->insertWidget(at++, b);

    Timer_hist->setInterval(cx_ReadHTime->value() * 1000);
    connect(Timer_hist, &QTimer::timeout, this, [this] { Timer_histTimer(); });

    pnHistRead = new QGroupBox(QStringLiteral("History read routine"), tsTiming);
    pnHistRead->setObjectName(QStringLiteral("pnHistRead"));
    auto* form = new QFormLayout(pnHistRead);
    se_totalRead = SpinEdit(pnHistRead, "se_totalRead", 3, 999, 30,
                            QStringLiteral("Total max. word number to be read."), {}, {});
    se_totalRead->setAccelerated(true);
    se_skipEach = SpinEdit(pnHistRead, "se_skipEach", 1, 100, 3,
                           QStringLiteral("Loop number  (double click for efficiency)"), {}, {});
    se_readRevised = SpinEdit(pnHistRead, "se_readRevised", 0, 100, 3,
                              QStringLiteral("Read number smaller than"), {}, {});
    form->addRow(QStringLiteral("Total read"), se_totalRead);
    form->addRow(QStringLiteral("Loop"), se_skipEach);
    form->addRow(QStringLiteral("Read revised"), se_readRevised);
    static_cast<QFormLayout*>(tsTiming->layout())->addRow(pnHistRead);
    // A running session takes new values from its next step on.
    connect(se_totalRead, &QSpinBox::valueChanged, this, [this](int v) { FHistRead.FReadTotal = v; });
    connect(se_skipEach, &QSpinBox::valueChanged, this,
            [this](int v) { FHistRead.FReadStep = std::max(1, v); });
    connect(se_readRevised, &QSpinBox::valueChanged, this,
            [this](int v) { FHistRead.FReadRevised = v; });
    if (auto* edit = se_skipEach->findChild<QLineEdit*>()) edit->installEventFilter(this);
}

bool Tf_VornSozluk::HistoryEventFilter(QObject* watched, QEvent* event) {
    if (!HistChro) return false;
    const QEvent::Type type = event->type();
    const auto left = [event](QEvent::Type t) {
        return event->type() == t && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
    };
    if ((watched == HistChro || watched == HistAlpha) && type == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Delete) {
            HistDelete(static_cast<QListWidget*>(watched));
            return true;
        }
        // Moving through the list by keys chooses the word the next session starts at.
        switch (key->key()) {
            case Qt::Key_Up: case Qt::Key_Down: case Qt::Key_PageUp: case Qt::Key_PageDown:
            case Qt::Key_Home: case Qt::Key_End: FHistRead.FUserPicked = true; break;
            default:
                if (!key->text().isEmpty() && key->text().at(0).isLetterOrNumber())
                    FHistRead.FUserPicked = true;  // the list's own search by letters
                break;
        }
    }
    if (watched == HistChro->viewport()) {
        // A mouse event only once its type says so: the viewport also gets move, paint, ...
        const bool mouse = type == QEvent::MouseButtonPress || type == QEvent::MouseMove ||
                           type == QEvent::MouseButtonRelease;
        const auto* me = mouse ? static_cast<QMouseEvent*>(event) : nullptr;
        switch (type) {
            case QEvent::MouseButtonPress:
                if (me->button() == Qt::LeftButton) FHistPressPos = me->position().toPoint();
                break;
            case QEvent::MouseMove: {
                if (!(me->buttons() & Qt::LeftButton)) break;
                const QPoint pos = me->position().toPoint();
                // A drag starts from a word pressed and moved past the drag distance.
                if (!FHistDragging && HistChro->currentItem() &&
                    HistChro->indexAt(FHistPressPos).isValid() &&
                    (pos - FHistPressPos).manhattanLength() >= QApplication::startDragDistance())
                    HistChroStartDrag();
                if (FHistDragging) HistChroDragOver(pos);
                return true;  // the selection does not follow the pressed mouse by itself
            }
            case QEvent::MouseButtonRelease:
                if (FHistDragging && me->button() == Qt::LeftButton) {
                    HistChroEndDrag(me->position().toPoint());
                    return true;
                }
                break;
            default: break;
        }
        return false;
    }
    if (watched == lbHist && left(QEvent::MouseButtonRelease)) {
        lbHistClick();
        return true;
    }
    if ((watched == dx_ReadTime || watched == dxfHistTime) && left(QEvent::MouseButtonPress)) {
        // The session's clock does not start the count-down that would hide the program.
        if (!(watched == dxfHistTime && FHistReading)) dx_ReadTimeClick();
        return true;
    }
    if (type == QEvent::MouseButtonDblClick && se_skipEach &&
        watched == se_skipEach->findChild<QLineEdit*>()) {
        se_skipEachDblClick();
        return true;
    }
    return false;
}

// --- the lists -------------------------------------------------------------------------------

QStringList Tf_VornSozluk::HistWords() const {
    QStringList words;
    words.reserve(HistChro->count());
    for (int i = 0; i < HistChro->count(); ++i) words << HistChro->item(i)->text();
    return words;
}

void Tf_VornSozluk::FillHistLists(const QStringList& words) {
    HistChro->clear();
    HistChro->addItems(words);
    // In the alphabet of the dictionary's language, sorted as text before the items are made:
    // far quicker than sorting the items of a long history.
    FHistCollation = HistoryCollation(CollationLanguageOf(G.DictionaryName));
    HistAlpha->clear();
    HistAlpha->addItems(FHistCollation.sorted(words));
}

void Tf_VornSozluk::AddAlphabetical(const QString& word) {
    const int at = FHistCollation.insertPosition(
        HistAlpha->count(), [this](int i) { return HistAlpha->item(i)->text(); }, word);
    HistAlpha->insertItem(at, word);
}

void Tf_VornSozluk::HistDelete(QListWidget* list) {
    QListWidgetItem* item = list->currentItem();
    if (!item) return;
    QListWidget* other = list == HistChro ? HistAlpha : HistChro;
    if (const int o = FindHistItem(other, item->text()); o >= 0) delete other->takeItem(o);
    delete list->takeItem(list->row(item));
    FHistFile.MarkChanged();
    // The word now at the top of the visible area becomes selected in both lists.
    const QListWidgetItem* top = list->itemAt(2, 2);
    SelectHistItem(list, top ? list->row(top) : (list->count() > 0 ? 0 : -1));
    const QListWidgetItem* now = list->currentItem();
    SelectHistItem(other, now ? FindHistItem(other, now->text()) : -1);
}

void Tf_VornSozluk::HistChroStartDrag() {
    FDragFrom = HistChro->currentRow();
    FHistDragging = true;
    HistChro->viewport()->update();
}

void Tf_VornSozluk::HistChroDragOver(const QPoint& pos) {
    // The drop marker follows the mouse; below the last word nothing is selected.
    const QModelIndex under = HistChro->indexAt(pos);
    HistChro->setCurrentRow(under.isValid() ? under.row() : -1);
    HistChro->viewport()->update();
}

void Tf_VornSozluk::HistChroEndDrag(const QPoint& pos) {
    FHistDragging = false;
    const QModelIndex under =
        HistChro->viewport()->rect().contains(pos) ? HistChro->indexAt(pos) : QModelIndex();
    const int from = FDragFrom;
    FDragFrom = -1;
    if (from >= 0 && from < HistChro->count()) {
        int to = from;  // a drop outside the list or below its last word moves nothing
        if (under.isValid() && under.row() != from) {
            to = under.row();
            HistChro->insertItem(to, HistChro->takeItem(from));
            FHistFile.MarkChanged();
        }
        SelectHistItem(HistChro, to);
    }
    HistChro->viewport()->update();
}

void Tf_VornSozluk::lbHistClick() {
    if (HistAlpha->count() == 0) return;
    pcHist->setCurrentIndex(1);
    HistAlpha->setFocus();
    QStringList sorted;
    for (int i = 0; i < HistAlpha->count(); ++i) sorted << HistAlpha->item(i)->text();
    const QList<int> removals = DuplicateRemovals(sorted);
    for (int pos : removals) {
        // The copy that goes from the chronological list is its newest.
        QListWidgetItem* copy = HistAlpha->item(pos);
        if (const int c = FindHistItem(HistChro, copy->text()); c >= 0) delete HistChro->takeItem(c);
        delete HistAlpha->takeItem(pos);
    }
    if (!removals.isEmpty()) FHistFile.MarkChanged();
    SelectHistItem(HistAlpha, HistAlpha->count() - 1);  // where the walk ended
}

bool Tf_VornSozluk::pcHistPageChanging() const { return !Timer_hist->isActive(); }

void Tf_VornSozluk::pcHistChange() {
    const int page = pcHist->currentIndex();
    if (page != FHistPage && !pcHistPageChanging()) {
        const QSignalBlocker block(pcHist);
        pcHist->setCurrentIndex(FHistPage);
        return;
    }
    FHistPage = page;
    QListWidget* from = page == 1 ? HistChro : HistAlpha;
    FHistBox = page == 1 ? HistAlpha : HistChro;
    if (const QListWidgetItem* selected = from->currentItem())
        SelectHistItem(FHistBox, FindHistItem(FHistBox, selected->text()));
}

// --- clearing --------------------------------------------------------------------------------

void Tf_VornSozluk::GecmisSil() {
    if (!Dialogs().AskYesCancel(
            this, QStringLiteral("(History list clear) Listeyi temizlemek istiyor musunuz?")))
        return;
    HistChro->clear();
    HistAlpha->clear();
    FHistFile.MarkChanged();
    if (Status s = bt_saveHistClick(); !s) ShowError(s.message());
}

void Tf_VornSozluk::btnClearSearchClick() {
    if (!Dialogs().AskYesCancel(this, QStringLiteral("Arama izlerini temizlemek istiyor musunuz?")))
        return;
    // The file is read anew and written back: only when nothing of it would be lost, that is when
    // it was read whole (the reading without traces takes no meaning that has no tab after it)
    // and nobody changed it since.
    if (FWordList) {
        if (Status s = CheckReadWholeAndUnchanged(*FWordList, G.LexiconFileName); !s) {
            ShowError(Tx(txtTracesNotCleared) + QStringLiteral("\n\n") + s.message());
            return;
        }
    }
    // The word file is read anew: edits not yet saved would be lost without a word.
    if (FDataSource && FDataSource->Modified()) {
        switch (AskSaveChangesQuestion()) {
            case SaveAnswer::Yes:
                if (Status s = bt_saveAllClick(); !s) {
                    ShowError(s.message());
                    return;
                }
                break;
            case SaveAnswer::No: break;
            case SaveAnswer::Cancel: return;
        }
    }
    G.ClearingTraces = true;
    const auto cleared = qScopeGuard([this] { G.ClearingTraces = false; });
    const Status read = CustomizeGrid(ClearTraces);
    FDataSource->OnModify = [this](TSozcukDataSource* sender) { DoSmthOnModify(sender); };
    if (!read) {  // a word file that could not be read whole is not written back
        ShowError(read.message());
        return;
    }
    Status s = SaveAskingOnChange([this](bool overwrite) {
        return SaveLexiconText(*FWordList, G.LexiconFileName, overwrite);
    });
    if (s) s = LoadSaveLexionList(true);
    if (!s) ShowError(s.message());
}

// --- the reading session ---------------------------------------------------------------------

void Tf_VornSozluk::ReadHistory() {
    if (FHistReading) {
        StopHistReading();
        return;
    }
    if (HistChro->count() == 0) return;
    cxPageControl1->setCurrentIndex(0);
    FHistBox = pcHist->currentIndex() == 1 ? HistAlpha : HistChro;
    FHistBox->setFocus();
    FHistRead.Start(se_totalRead->value(), se_skipEach->value(), se_readRevised->value(),
                    FHistBox->currentRow());
    SelectHistItem(FHistBox, FHistRead.FReadNext);
    Timer_teach->stop();
    Timer_clip->stop();
    Timer_hist->setInterval(cx_ReadHTime->value() * 1000);
    Timer_hist->start();
    dxfHistTime->Reset();
    dxfHistTime->Start();
    FHistReading = true;
    FHistCaptionByCode = true;
    ShowHistReadCaption();
}

void Tf_VornSozluk::Timer_histTimer() {
    if (!FHistReading) {
        Timer_hist->stop();
        return;
    }
    TWindowReadHost host(this);
    if (HistReadTick(FHistRead, host) == HistTick::End) StopHistReading();
}

void Tf_VornSozluk::StopHistReading() {
    dxfHistTime->Stop();
    FHistReading = false;
    Timer_hist->stop();
    ApplyWatchRule();
    ShowHistReadCaption();
}

void Tf_VornSozluk::ShowHistReadCaption() {
    // Until the first session the button keeps the caption the interface texts give it.
    if (FHistCaptionByCode)
        btnTeachHist->setText(FHistReading ? Tx(txtStopReading) : Tx(txtReadHistoryAgain));
}

bool Tf_VornSozluk::PauseHistReading() {
    if (!FHistReading || !Timer_hist->isActive()) return false;
    Timer_hist->stop();
    dxfHistTime->Stop();
    return true;
}

void Tf_VornSozluk::ResumeHistReading() {
    if (!FHistReading) return;  // stopped meanwhile
    Timer_hist->start();
    dxfHistTime->Start();
}

void Tf_VornSozluk::se_skipEachDblClick() {
    se_skipEach->setValue(SpreadStep(HistChro->count(), se_totalRead->value()));
}

void Tf_VornSozluk::dx_ReadTimeClick() {
    if (dx_ReadTime->IsRunning()) {
        dx_ReadTime->Stop();
        return;
    }
    if (dx_ReadTime->Shown() == 0) dx_ReadTime->Reset();  // ended: from the full time again
    dx_ReadTime->Start();
}

}  // namespace vorn
