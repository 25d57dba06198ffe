#pragma once

// Drawing and editing the cells of the word grid without per-row widgets: the spin buttons and
// the "Register" button are painted and hit-tested by the delegate; editors exist only while a
// cell is being edited.

#include <QDateTime>
#include <QFrame>
#include <QWidget>
#include <QStyledItemDelegate>

class QDateTimeEdit;
class QPlainTextEdit;
class QToolButton;

namespace vorn {

// The date editor of the "Date" column: date and time with the buttons Clear, Now and Today.
// A button sets the value and posts it at once; Clear sets the reset date 01.01.2001 00:00.
class TDateTimeEditor : public QFrame {
    Q_OBJECT
public:
    explicit TDateTimeEditor(QWidget* parent = nullptr);
    // The cell's value when the editor opens: Changed() compares with it.
    void Load(const QDateTime& value);
    void SetValue(const QDateTime& value);
    QDateTime Value() const;
    // The value differs from the loaded one (as far as the editor shows it).
    bool Changed() const;
    QDateTimeEdit* edit = nullptr;
    QToolButton* btClear = nullptr;
    QToolButton* btNow = nullptr;
    QToolButton* btToday = nullptr;
signals:
    void posted();   // a button chose the value: post it and close the editor
    void changed();  // the user changed the value

private:
    bool cleared_ = false;
    QDateTime loaded_;  // the value given to Load
    QDateTime shown_;   // the same as the editor holds it
};

// The memo pop-up of the "Memo" column: the meanings, one per line, with OK and Cancel.
class TMemoPopupEditor : public QFrame {
    Q_OBJECT
public:
    explicit TMemoPopupEditor(QWidget* parent = nullptr);
    QPlainTextEdit* memo = nullptr;
signals:
    void accepted();
    void cancelled();
};

class TWordGridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit TWordGridDelegate(QObject* parent = nullptr);

    // The focused row's colour: the grid's (which the window sets for the look).
    static QColor SelectedRowColor(const QWidget* grid) {
        return grid ? grid->palette().color(QPalette::Active, QPalette::Highlight) : QColor(251, 215, 104);
    }
    static constexpr int kSpinButtonWidth = 15;
    static constexpr int kRegisterButtonWidth = 64;
    static QRect SpinButtonRect(const QRect& cell, bool right);
    static QRect RegisterButtonRect(const QRect& cell);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
    // The tool tip of a cell, cut to what a tip can show.
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

    // A cell shows one line: at most this many characters of its text are laid out (a meaning
    // of megabytes is never measured whole at every paint); more ends in an ellipsis.
    static constexpr qsizetype kCellTextLimit = 2000;
    static constexpr qsizetype kToolTipLimit = 1000;
    // The option a cell is painted with: its text cut to kCellTextLimit.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

signals:
    void registerClicked(const QModelIndex& index);
    void editChanged();
    void editValueChanged();

private:
    void PaintButton(QPainter* painter, const QStyleOptionViewItem& option, const QRect& r,
                     const QString& text, Qt::ArrowType arrow) const;
};

}  // namespace vorn
