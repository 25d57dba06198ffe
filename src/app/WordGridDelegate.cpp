/*
 * Implements the word grid's cell editing: the date editor, the memo pop-up and the delegate that
 * paints and drives the grid's special columns. For the KEZ and REVISED columns, the delegate
 * paints spin arrows beside the number, and for the Register column a "..." button; editorEvent
 * hit-tests clicks against the same rectangles that paint uses. createEditor picks an editor per
 * column and wires its signals to commitData and closeEditor. setEditorData and setModelData move
 * the cell's EditRole value in and out of that editor. Memo text holds '\r' as its line separator
 * in the model and '\n' in the editor.
 */
#include "WordGridDelegate.h"

#include <QHelpEvent>
#include <QToolTip>
#include <QAbstractItemView>
#include <QApplication>
#include <QDateTimeEdit>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

#include "DateTime.h"
#include "LexiconText.h"
#include "Sozcuk.h"

namespace vorn {

TDateTimeEditor::TDateTimeEditor(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("DateTimeEditor"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(1, 1, 1, 1);
    row->setSpacing(1);
    edit = new QDateTimeEdit(this);
    edit->setDisplayFormat(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    edit->setCalendarPopup(true);
    // Lowers the editor's lower bound so that early dates handed to Load are held as given rather
    // than raised to the widget's default minimum.
    edit->setMinimumDateTime(QDateTime(QDate(100, 1, 1), QTime(0, 0)));
    row->addWidget(edit, 1);
    // The buttons take no focus, so a click leaves the focus in the edit, which is the frame's
    // focus proxy.
    const auto button = [&](const char* name, const char* text) {
        auto* b = new QToolButton(this);
        b->setObjectName(QLatin1String(name));
        b->setText(QLatin1String(text));
        b->setFocusPolicy(Qt::NoFocus);
        row->addWidget(b);
        return b;
    };
    btClear = button("btClear", "Clear");
    btNow = button("btNow", "Now");
    btToday = button("btToday", "Today");
    setFocusProxy(edit);
    // Any edit of the date drops a pending Clear, so Value returns the shown date again.
    connect(edit, &QDateTimeEdit::dateTimeChanged, this, [this] {
        cleared_ = false;
        emit changed();
    });
    // Clear leaves the shown date untouched; only the flag makes Value return the reset date, and
    // posted makes the delegate commit and close.
    connect(btClear, &QToolButton::clicked, this, [this] {
        cleared_ = true;
        emit posted();
    });
    // SetValue blocks the edit's signals, so Now and Today emit only posted and the delegate
    // commits once, not twice.
    connect(btNow, &QToolButton::clicked, this, [this] {
        SetValue(QDateTime::currentDateTime());
        emit posted();
    });
    connect(btToday, &QToolButton::clicked, this, [this] {
        SetValue(QDate::currentDate().startOfDay());
        emit posted();
    });
}

// Signals are blocked so that a value set by code (Load, Now, Today) never emits changed as if the
// user had typed it.
void TDateTimeEditor::SetValue(const QDateTime& value) {
    const QSignalBlocker block(edit);
    edit->setDateTime(value);
    cleared_ = false;
}

void TDateTimeEditor::Load(const QDateTime& value) {
    SetValue(value);
    loaded_ = value;
    // The value is read back from the edit rather than copied from the argument, because the edit
    // may hold something else (a date outside its range is clamped). Changed then reports no
    // change when the user touched nothing.
    shown_ = edit->dateTime();
}

QDateTime TDateTimeEditor::Value() const {
    return cleared_ ? ToQDateTime(ResetDate()) : edit->dateTime();
}

// After Clear, the reset date is compared with the loaded value, so clearing a cell that already
// held the reset date is no change. Otherwise the edit is compared with what it showed after Load.
bool TDateTimeEditor::Changed() const {
    return cleared_ ? Value() != loaded_ : edit->dateTime() != shown_;
}

// OK and Cancel only emit signals; the delegate turns accepted into commit and close, and
// cancelled into close with revert.
TMemoPopupEditor::TMemoPopupEditor(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("MemoPopup"));
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(2, 2, 2, 2);
    memo = new QPlainTextEdit(this);
    memo->setObjectName(QStringLiteral("memo"));
    column->addWidget(memo, 1);
    auto* row = new QHBoxLayout;
    row->addStretch();
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("btOK"));
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("btCancel"));
    row->addWidget(ok);
    row->addWidget(cancel);
    column->addLayout(row);
    setFocusProxy(memo);
    connect(ok, &QPushButton::clicked, this, &TMemoPopupEditor::accepted);
    connect(cancel, &QPushButton::clicked, this, &TMemoPopupEditor::cancelled);
}

// ---------------------------------------------------------------------------------------------

TWordGridDelegate::TWordGridDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

// The width is capped at a third of the cell, so both arrows together never take more than two
// thirds. Example: a cell 30 wide at left 100 gives w = min(15, 10) = 10, so the left button
// covers x 100–109 and the right one 120–129.
QRect TWordGridDelegate::SpinButtonRect(const QRect& cell, bool right) {
    const int w = std::min(kSpinButtonWidth, cell.width() / 3);
    return right ? QRect(cell.right() - w + 1, cell.top(), w, cell.height())
                 : QRect(cell.left(), cell.top(), w, cell.height());
}

// Inset one pixel at top and bottom; the width is capped by the cell, so a narrow cell is covered
// whole.
QRect TWordGridDelegate::RegisterButtonRect(const QRect& cell) {
    return QRect(cell.left(), cell.top() + 1, std::min(kRegisterButtonWidth, cell.width()),
                 cell.height() - 2);
}

bool TWordGridDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                  const QStyleOptionViewItem& option, const QModelIndex& index) {
    // Only an over-long tip is handled here: it is shown cut to kToolTipLimit plus an ellipsis,
    // and returning true stops the base class from showing it whole. Shorter tips take the default
    // path.
    if (event && event->type() == QEvent::ToolTip && index.isValid()) {
        const QString tip = index.data(Qt::ToolTipRole).toString();
        if (tip.size() > kToolTipLimit) {
            QToolTip::showText(event->globalPos(), tip.left(kToolTipLimit) + QChar(0x2026), view);
            return true;
        }
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}

void TWordGridDelegate::initStyleOption(QStyleOptionViewItem* option,
                                        const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    if (option->text.size() > kCellTextLimit)
        option->text = option->text.left(kCellTextLimit) + QChar(0x2026);
    // The same colours are written into the Active and Inactive groups.
    if (option->state & QStyle::State_Selected) {
        // The focused row keeps its colours when the grid loses the focus.
        for (auto group : {QPalette::Active, QPalette::Inactive}) {
            option->palette.setColor(group, QPalette::Highlight, SelectedRowColor(option->widget));
            // The text colour is the grid's Active HighlightedText, or black when the option
            // carries no widget.
            option->palette.setColor(group, QPalette::HighlightedText,
                                     option->widget ? option->widget->palette().color(QPalette::Active, QPalette::HighlightedText)
                                                    : QColor(Qt::black));
        }
    }
    // The numeric columns are right-aligned.
    switch (index.column()) {
        case ItemID: case ItemKEZ: case ItemREVISED:
            option->displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
            break;
        default: break;
    }
}

void TWordGridDelegate::PaintButton(QPainter* painter, const QStyleOptionViewItem& option,
                                    const QRect& r, const QString& text,
                                    Qt::ArrowType arrow) const {
    const QWidget* w = option.widget;
    QStyle* style = w ? w->style() : QApplication::style();
    QStyleOptionButton b;
    b.rect = r;
    b.state = QStyle::State_Enabled | QStyle::State_Raised;
    b.palette = w ? w->palette() : QApplication::palette();
    b.text = text;
    style->drawControl(QStyle::CE_PushButtonBevel, &b, painter, w);
    if (arrow == Qt::NoArrow) {
        style->drawControl(QStyle::CE_PushButtonLabel, &b, painter, w);
        return;
    }
    // The arrow sits inside the bevel, inset 3 px at the sides and a quarter of the height at top
    // and bottom. Example: a button 20 high gets an arrow box 10 high.
    QStyleOption a;
    a.rect = r.adjusted(3, r.height() / 4, -3, -r.height() / 4);
    a.state = QStyle::State_Enabled;
    a.palette = b.palette;
    style->drawPrimitive(arrow == Qt::LeftArrow ? QStyle::PE_IndicatorArrowLeft
                                                : QStyle::PE_IndicatorArrowRight,
                         &a, painter, w);
}

void TWordGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
    const int item = index.column();
    // The whole cell is filled first, because the base paint below only covers the narrowed text
    // rectangle and the gaps behind the buttons would otherwise keep stale pixels. The text loses
    // the left button's width on the left and the right button's width plus 2 px on the right.
    if (item == ItemKEZ || item == ItemREVISED) {
        // The number stands between the two buttons.
        QStyleOptionViewItem o = option;
        o.rect = option.rect.adjusted(SpinButtonRect(option.rect, false).width(), 0,
                                      -SpinButtonRect(option.rect, true).width() - 2, 0);
        painter->fillRect(option.rect, (option.state & QStyle::State_Selected)
                                           ? QBrush(SelectedRowColor(option.widget))
                                           : option.backgroundBrush);
        QStyledItemDelegate::paint(painter, o, index);
        PaintButton(painter, option, SpinButtonRect(option.rect, false), {}, Qt::LeftArrow);
        PaintButton(painter, option, SpinButtonRect(option.rect, true), {}, Qt::RightArrow);
        return;
    }
    QStyledItemDelegate::paint(painter, option, index);
    if (item == ItemRegister) {
        // The clip keeps the style's bevel inside the cell.
        painter->save();
        painter->setClipRect(option.rect);
        PaintButton(painter, option, RegisterButtonRect(option.rect), QStringLiteral("..."),
                    Qt::NoArrow);
        painter->restore();
    }
}

bool TWordGridDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                    const QStyleOptionViewItem& option, const QModelIndex& index) {
    const int item = index.column();
    const bool mouse = event->type() == QEvent::MouseButtonPress ||
                       event->type() == QEvent::MouseButtonRelease ||
                       event->type() == QEvent::MouseButtonDblClick;
    // Any left-button press, release or double-click inside a button is consumed, so it neither
    // starts an editor nor changes the selection. The action happens on release only, so a
    // double-click, which brings two releases, steps twice.
    if (mouse && (item == ItemKEZ || item == ItemREVISED || item == ItemRegister)) {
        const auto* me = static_cast<QMouseEvent*>(event);
        const QPoint pos = me->position().toPoint();
        // Other mouse buttons return false without reaching the base class.
        if (me->button() != Qt::LeftButton) return false;
        if (item == ItemRegister) {
            if (!RegisterButtonRect(option.rect).contains(pos)) return false;
            if (event->type() == QEvent::MouseButtonRelease) emit registerClicked(index);
            return true;
        }
        const bool left = SpinButtonRect(option.rect, false).contains(pos);
        const bool right = SpinButtonRect(option.rect, true).contains(pos);
        if (!left && !right) return false;
        if (event->type() == QEvent::MouseButtonRelease) {
            const int step = right ? 1 : -1;
            // The step is computed in 64 bits and stored only if it stays within qint32. Example:
            // 2147483647 plus 1 is dropped, yet the click is still consumed.
            const qlonglong v = index.data(Qt::EditRole).toLongLong() + step;
            if (v >= std::numeric_limits<qint32>::min() && v <= std::numeric_limits<qint32>::max()) {
                emit editValueChanged();
                model->setData(index, qint32(v), Qt::EditRole);
            }
        }
        return true;
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

QWidget* TWordGridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                         const QModelIndex& index) const {
    // Signals and the receiver of a connection need a non-const delegate, while this override is
    // const.
    auto* self = const_cast<TWordGridDelegate*>(this);
    switch (index.column()) {
        case ItemMemoSTR: {
            auto* e = new TMemoPopupEditor(parent);
            connect(e->memo, &QPlainTextEdit::textChanged, self, &TWordGridDelegate::editChanged);
            connect(e, &TMemoPopupEditor::accepted, self, [self, e] {
                emit self->commitData(e);
                emit self->closeEditor(e);
            });
            // Cancel closes with RevertModelCache, so nothing typed in the memo is stored.
            connect(e, &TMemoPopupEditor::cancelled, self, [self, e] {
                emit self->closeEditor(e, QAbstractItemDelegate::RevertModelCache);
            });
            return e;
        }
        case ItemTARIH: {
            auto* e = new TDateTimeEditor(parent);
            connect(e, &TDateTimeEditor::changed, self, [self, e] {
                emit self->editChanged();
                emit self->editValueChanged();
                emit self->commitData(e);  // the date posts at once
            });
            connect(e, &TDateTimeEditor::posted, self, [self, e] {
                emit self->editValueChanged();
                emit self->commitData(e);
                emit self->closeEditor(e);
            });
            return e;
        }
        case ItemKEZ:
        case ItemREVISED: {
            // The spin box accepts the full qint32 range, matching the bound editorEvent checks
            // for the painted arrows.
            auto* e = new QSpinBox(parent);
            e->setRange(std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max());
            e->setAlignment(Qt::AlignRight);
            e->setFrame(false);
            connect(e, &QSpinBox::textChanged, self, &TWordGridDelegate::editChanged);
            connect(e, &QSpinBox::valueChanged, self, [self, e] {
                emit self->editValueChanged();
                emit self->commitData(e);  // the counts post at once
            });
            return e;
        }
        default: return QStyledItemDelegate::createEditor(parent, option, index);
    }
}

void TWordGridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    if (auto* e = qobject_cast<TMemoPopupEditor*>(editor)) {
        QString text = index.data(Qt::EditRole).toString();
        // The model separates lines with '\r'; the plain text edit needs '\n' to break them.
        e->memo->setPlainText(text.replace(QLatin1Char('\r'), QLatin1Char('\n')));
        return;
    }
    if (auto* e = qobject_cast<TDateTimeEditor*>(editor)) {
        e->Load(index.data(Qt::EditRole).toDateTime());
        return;
    }
    if (auto* e = qobject_cast<QSpinBox*>(editor)) {
        // The signals are blocked because valueChanged commits at once, and loading the cell's own
        // value would write it back.
        const QSignalBlocker block(e);
        e->setValue(index.data(Qt::EditRole).toInt());
        return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
}

void TWordGridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                     const QModelIndex& index) const {
    // Only a value that differs from the cell's is stored: opening an editor and leaving it
    // does not mark the word as modified.
    if (auto* e = qobject_cast<TMemoPopupEditor*>(editor)) {
        QString text = e->memo->toPlainText();
        // '\n' turns back into '\r' before comparing, so "a\rb" loaded and left untouched compares
        // equal and is not stored.
        text.replace(QLatin1Char('\n'), QLatin1Char('\r'));
        if (text != index.data(Qt::EditRole).toString()) model->setData(index, text, Qt::EditRole);
        return;
    }
    if (auto* e = qobject_cast<TDateTimeEditor*>(editor)) {
        if (e->Changed()) model->setData(index, e->Value(), Qt::EditRole);
        return;
    }
    if (auto* e = qobject_cast<QSpinBox*>(editor)) {
        if (index.data(Qt::EditRole).toInt() != e->value())
            model->setData(index, e->value(), Qt::EditRole);
        return;
    }
    QStyledItemDelegate::setModelData(editor, model, index);
}

void TWordGridDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                             const QModelIndex& index) const {
    QRect r = option.rect;
    const QWidget* area = editor->parentWidget();
    // The memo pop-up always opens at 360 by 200 from the cell's top-left corner; the date editor
    // is at least 340 wide and as tall as its size hint.
    if (index.column() == ItemMemoSTR) r.setSize({360, 200});
    if (index.column() == ItemTARIH) r.setWidth(std::max(r.width(), 340));
    if (index.column() == ItemTARIH) r.setHeight(std::max(r.height(), editor->sizeHint().height()));
    if (area) {
        // Keep the pop-ups inside the grid.
        if (r.right() > area->width()) r.moveRight(std::max(area->width() - 1, r.width() - 1));
        if (r.bottom() > area->height()) r.moveBottom(std::max(area->height() - 1, r.height() - 1));
        if (r.left() < 0) r.moveLeft(0);
        if (r.top() < 0) r.moveTop(0);
    }
    editor->setGeometry(r);
}

}  // namespace vorn

#include "moc_WordGridDelegate.cpp"
