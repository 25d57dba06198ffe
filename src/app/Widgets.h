#pragma once

// Small widgets of the window frame: status bar panels, the counting clocks and the state
// lights of the function status bar.

#include <QColor>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QLayout>
#include <QList>
#include <QTimer>
#include <QToolButton>

#include <initializer_list>

namespace vorn {

// A flat tool button with a hint (tool tip and status tip), named by its hint for assistive
// tools when its text is a sign.
QToolButton* ToolButton(QWidget* parent, const char* name, const QString& text,
                        const QString& hint);

// A label whose text wraps at blanks and never sets the width of its window: however long the
// text (a number read out, its phonetic symbols), the label takes the width its layout gives.
void WrapWithoutWidening(QLabel* label);

// Widens each shown column narrower than its caption needs to that width; wider columns (sized
// by the user or by their contents) keep theirs. For captions that change with the language
// and for the padding a look gives the header.
void WidenColumnsToCaptions(QHeaderView* header);

// A row of controls that wraps onto further lines when the window is narrower than the row.
// Spacing items keep their width; a stretch is the gap before the items that follow it, which
// stand at the right end of their line.
class TFlowLayout : public QLayout {
public:
    explicit TFlowLayout(QWidget* parent);
    ~TFlowLayout() override;
    void addItem(QLayoutItem* item) override;
    void insertWidget(int index, QWidget* widget);
    void addSpacing(int size);
    void addStretch();
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;

private:
    int Arrange(const QRect& rect, bool apply) const;
    QList<QLayoutItem*> items_;
    int stretchAt_ = -1;  // index of the first item after the stretch
};

// A check box or radio button whose text wraps at blanks when its page is narrower than the
// text, rather than being cut or widening the window.
template <class Button>
class TWrapping : public Button {
public:
    explicit TWrapping(const QString& text, QWidget* parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override { return this->rect().contains(pos); }

private:
    int TextLeft() const;  // where the text starts: after the indicator and its gap
};
using TWrapCheckBox = TWrapping<QCheckBox>;
using TWrapRadioButton = TWrapping<QRadioButton>;

// A navigator bar: a row of such buttons without margins or spacing; a click on one calls
// click with its entry's value. The bar's layout is a QHBoxLayout, for what the caller adds.
template <class Which>
struct NavigatorButton {
    Which which;
    const char* name;
    const char* text;
    const char* hint;
};
QWidget* NavigatorBar(QWidget* parent, const char* name);
template <class Which, class Click>
QWidget* NavigatorBar(QWidget* parent, const char* name,
                      std::initializer_list<NavigatorButton<Which>> buttons, Click click) {
    QWidget* bar = NavigatorBar(parent, name);
    for (const NavigatorButton<Which>& b : buttons) {
        QToolButton* t = ToolButton(bar, b.name, QLatin1String(b.text), QLatin1String(b.hint));
        // Compact: a narrow panel may press the buttons down to their signs.
        t->setMinimumWidth(t->fontMetrics().horizontalAdvance(t->text()) + 8);
        const Which which = b.which;
        QObject::connect(t, &QToolButton::clicked, bar, [click, which] { click(which); });
        bar->layout()->addWidget(t);
    }
    return bar;
}

// A text panel of a status bar: left-aligned, as wide as its text where the bar has room; a text
// that does not fit is elided at its end, and the tool tip then shows it whole (the accessible
// description always holds it). The design width is kept as given.
class TStatusPanel : public QLabel {
    Q_OBJECT
public:
    explicit TStatusPanel(int width, QWidget* parent = nullptr);
    void SetPanelWidth(int width);
    int PanelWidth() const { return width_; }
    void setText(const QString& text);  // also the accessible description
    void SetIcon(const QIcon& icon);  // a small picture at the left edge
    bool HasIcon() const { return !icon_.isNull(); }
    bool IsElided() const;
    QString ToolTipText() const;  // what the tool tip shows: the whole text when elided, the hint
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    int width_;
    QIcon icon_;
};

// A one-line label for data of any length (the word label, the phonetic label): it never asks
// for more width than the window gives it; a text that does not fit is shown elided, and its
// tool tip then shows the whole text above the label's own hint. text() stays the whole text.
class TElidedLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool IsElided() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
};

// A row of panels: the function status bar, the history status bar and the main status bar's
// panels. Panel i is any widget; text panels are TStatusPanel. The panels share the bar's width
// by ShareWidth: each as wide as it asks where all fit, else the narrow ones whole and the wide
// ones sharing the rest; the panel that takes the rest gets what is left over.
class TPanelBar : public QWidget {
    Q_OBJECT
public:
    explicit TPanelBar(QWidget* parent = nullptr);
    TStatusPanel* AddTextPanel(int width);  // width 0: takes the rest
    QWidget* AddContainerPanel(QWidget* content, int width);
    void AddPanel(TStatusPanel* panel, bool takesRest);
    int PanelCount() const { return int(panels_.size()); }
    QWidget* Panel(int i) const { return i >= 0 && i < panels_.size() ? panels_[i] : nullptr; }
    TStatusPanel* TextPanel(int i) const { return qobject_cast<TStatusPanel*>(Panel(i)); }
signals:
    void doubleClicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QList<QWidget*> panels_;
};

// A clock that counts whole seconds up or down and shows them as minutes:seconds. Counting down
// it stops at zero and emits finished().
class TCountClock : public QLabel {
    Q_OBJECT
public:
    enum class Direction { Up, Down };
    explicit TCountClock(Direction direction, QWidget* parent = nullptr);

    void SetEndTime(int seconds);  // the length of a count-down
    int EndTime() const { return endTime_; }
    void Reset();  // elapsed time back to zero (a running clock goes on from there)
    void Start();
    void Stop();
    bool IsRunning() const { return ticker_.isActive(); }
    int Elapsed() const { return elapsed_; }
    int Shown() const;  // the seconds on display
    bool toggleOnClick = false;

signals:
    void finished();

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void Tick();
    void Redraw();
    Direction direction_;
    int endTime_ = 0;
    int elapsed_ = 0;
    QTimer ticker_;
};

// The four state lights of the function status bar: yellow (clipboard tick), blue (teach step),
// green (reading tick), red (spoken word). A light without a colour is off.
class TStateLights : public QWidget {
    Q_OBJECT
public:
    explicit TStateLights(QWidget* parent = nullptr);
    QColor Color(int i) const { return colors_.value(i); }
    void SetColor(int i, const QColor& c);
    void SetSpacing(int spacing);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<QColor> colors_;
    int spacing_ = 4;
};

}  // namespace vorn
