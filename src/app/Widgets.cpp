/*
 * Provides the custom widgets and layouts the program's windows are built from. A flow layout
 * wraps its items into lines, and everything placed after its stretch point is pushed to the right
 * end of the last line. Labels and status panels cut text that does not fit and then show the full
 * text as a tooltip. Check and radio buttons wrap their captions beside the indicator. A panel bar
 * shares its width among status panels through ShareWidth. A count clock and a row of coloured
 * lights complete the set.
 */
#include "Widgets.h"

#include "InterfaceTexts.h"
#include "LayoutRules.h"

#include <QHBoxLayout>
#include <QLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QToolButton>
#include <QToolTip>
#include <QCheckBox>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStylePainter>

#include <algorithm>

namespace vorn {

// An Ignored horizontal policy keeps a long text's width hint from widening the layout, so the
// label takes the width it is given and wraps within it.
void WrapWithoutWidening(QLabel* label) {
    label->setWordWrap(true);
    QSizePolicy policy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);  // as many lines as the width needs
    label->setSizePolicy(policy);
}

// Only grows a visible section that is narrower than its caption's hint and never narrows one, so
// widths the user has set larger are kept.
void WidenColumnsToCaptions(QHeaderView* header) {
    for (int i = 0; i < header->count(); ++i) {
        if (header->isSectionHidden(i)) continue;
        const int need = header->sectionSizeHint(i);
        if (header->sectionSize(i) < need) header->resizeSection(i, need);
    }
}

// When the caption starts with a sign rather than a letter or digit, the hint also becomes the
// accessible name, so assistive tools read a word instead of the sign; an empty caption gets no
// accessible name.
QToolButton* ToolButton(QWidget* parent, const char* name, const QString& text,
                        const QString& hint) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(text);
    b->setToolTip(hint);
    b->setStatusTip(hint);
    b->setAutoRaise(true);
    if (!text.isEmpty() && !text.front().isLetterOrNumber()) b->setAccessibleName(hint);
    return b;
}

namespace {
// The width a data label asks for at most; a longer text is elided rather than widen the window.
constexpr int kElidedLabelPreferredWidth = 320;
}  // namespace

// The width is capped at 320 px and the height is kept: a label whose text is 900 px wide asks for
// 320.
QSize TElidedLabel::sizeHint() const {
    const QSize full = QLabel::sizeHint();
    return {std::min(full.width(), kElidedLabelPreferredWidth), full.height()};
}

// Room for an ellipsis plus the margins is enough, unless the whole text is narrower still.
QSize TElidedLabel::minimumSizeHint() const {
    const QSize full = QLabel::minimumSizeHint();
    const int ellipsis = fontMetrics().horizontalAdvance(QChar(0x2026)) + 2 * margin() +
                         contentsMargins().left() + contentsMargins().right();
    return {std::min(full.width(), ellipsis), full.height()};
}

// The width can come out negative on a tiny label; it is clamped to 0, so any text longer than 2
// characters then counts as elided without being measured.
bool TElidedLabel::IsElided() const {
    const int width = contentsRect().width() - 2 * margin();
    // More characters than twice the pixels never fit; only a text of a few screens is measured.
    if (text().size() > 2 * std::max(width, 0) + 2) return true;
    // The text is measured in a box about a million pixels tall, so only the width of the widest
    // line and the real height can exceed the label.
    if (wordWrap()) {  // wrapped at blanks: elided only when the lines do not fit the label
        const QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
        const QRect needed = fontMetrics().boundingRect(QRect(0, 0, area.width(), 1 << 20),
                                                        int(Qt::TextWordWrap), text());
        return needed.width() > area.width() || needed.height() > area.height();
    }
    // Without word wrap, one line's advance is compared with the width.
    return fontMetrics().horizontalAdvance(text()) > width;
}

// Only an elided text is painted here, on a single line with the label's own alignment; otherwise
// QLabel does the work.
void TElidedLabel::paintEvent(QPaintEvent* event) {
    if (!IsElided()) {
        QLabel::paintEvent(event);  // the label's own painting, selection included
        return;
    }
    QPainter painter(this);
    const QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    // Only the part that can be seen is laid out (a long text is never measured whole twice).
    const QString shown = fontMetrics().elidedText(text().left(4 * area.width() + 16), Qt::ElideRight,
                                                   area.width());
    painter.setPen(palette().color(foregroundRole()));
    painter.drawText(area, int(alignment() | Qt::TextSingleLine), shown);
}

// The tooltip shows at most 2000 characters followed by an ellipsis, with the label's own tooltip
// on the next line; a label that fits gets QLabel's normal tooltip handling.
bool TElidedLabel::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip && IsElided()) {
        const auto* help = static_cast<QHelpEvent*>(event);
        QString whole = text();
        if (whole.size() > 2000) whole = whole.left(2000) + QChar(0x2026);
        QToolTip::showText(help->globalPos(),
                           toolTip().isEmpty() ? whole : whole + QLatin1Char('\n') + toolTip(), this);
        return true;
    }
    return QLabel::event(event);
}

TFlowLayout::TFlowLayout(QWidget* parent) : QLayout(parent) {}

// The layout owns its items and deletes them; takeAt also keeps the stretch index current.
TFlowLayout::~TFlowLayout() {
    while (QLayoutItem* item = takeAt(0)) delete item;
}

void TFlowLayout::addItem(QLayoutItem* item) { items_ << item; }

// An index outside 0 to the item count appends the widget. Inserting before the stretch pushes the
// stretch one place on (stretch at 3, insert at 1, stretch now at 4). Inserting exactly at the
// stretch index puts the new item after the stretch.
void TFlowLayout::insertWidget(int index, QWidget* widget) {
    addChildWidget(widget);
    if (index < 0 || index > items_.size()) index = int(items_.size());
    items_.insert(index, new QWidgetItem(widget));
    if (stretchAt_ >= 0 && index < stretchAt_) ++stretchAt_;
    invalidate();
}

// A fixed-width spacer that takes no height of its own.
void TFlowLayout::addSpacing(int size) { addItem(new QSpacerItem(size, 0, QSizePolicy::Fixed, QSizePolicy::Minimum)); }

// Marks the current end of the list; items added afterwards count as after the stretch. A later
// call moves the mark rather than adding a second one.
void TFlowLayout::addStretch() { stretchAt_ = int(items_.size()); }

int TFlowLayout::count() const { return int(items_.size()); }

QLayoutItem* TFlowLayout::itemAt(int index) const { return items_.value(index); }

// Removing an item before the stretch moves the stretch down by one, so it still points at the
// same following item.
QLayoutItem* TFlowLayout::takeAt(int index) {
    if (index < 0 || index >= items_.size()) return nullptr;
    if (stretchAt_ > index) --stretchAt_;
    return items_.takeAt(index);
}

// Arranges the items without moving them and returns the height they need at this width.
int TFlowLayout::heightForWidth(int width) const { return Arrange(QRect(0, 0, width, 0), false); }

// Gives the width of a single line holding every visible item; each item adds its width plus one
// spacing.
QSize TFlowLayout::sizeHint() const {
    int w = 0, h = 0;
    for (const QLayoutItem* item : items_) {
        if (item->isEmpty()) continue;
        w += item->sizeHint().width() + spacing();
        h = std::max(h, item->sizeHint().height());
    }
    const QMargins m = contentsMargins();
    return {w + m.left() + m.right(), h + m.top() + m.bottom()};
}

// The largest minimum size of any item, including hidden ones, so the layout can narrow down to
// one item per line.
QSize TFlowLayout::minimumSize() const {
    QSize least;
    for (const QLayoutItem* item : items_) least = least.expandedTo(item->minimumSize());
    const QMargins m = contentsMargins();
    return least + QSize(m.left() + m.right(), m.top() + m.bottom());
}

void TFlowLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    Arrange(rect, true);
}

// An item wraps to a new line when it would pass the right edge, unless it is already first on its
// line. Example, with width 100 and spacing 5: an item 60 wide leaves x at 65, and a following
// item 50 wide would end at 115, so it starts the next line. Each item is bounded to the area's
// width, so an over-wide item gets a line of its own.
int TFlowLayout::Arrange(const QRect& rect, bool apply) const {
    const QRect area = rect.marginsRemoved(contentsMargins());
    // Lines of items; the items after the stretch go to the right end of the last line.
    int x = area.left(), y = area.top(), lineHeight = 0;
    QList<QPair<QLayoutItem*, QPoint>> placed;
    for (int i = 0; i < items_.size(); ++i) {
        QLayoutItem* item = items_[i];
        if (item->isEmpty()) continue;
        const QSize size = item->sizeHint().boundedTo(area.size().expandedTo(QSize(1, 1 << 20)));
        if (x > area.left() && x + size.width() > area.right() + 1) {
            x = area.left();
            y += lineHeight + spacing();
            lineHeight = 0;
        }
        placed << qMakePair(item, QPoint(x, y));
        x += size.width() + spacing();
        lineHeight = std::max(lineHeight, size.height());
    }
    // The shift is the gap between the last placed item's right edge and the area's right edge. It
    // applies only to items after the stretch that sit on the last line; after-stretch items on
    // earlier lines stay where they are.
    if (apply) {
        // Items after the stretch move right on their line as far as the line allows.
        int shift = 0;
        if (stretchAt_ >= 0 && !placed.isEmpty()) {
            const QLayoutItem* last = placed.back().first;
            shift = area.right() + 1 - (placed.back().second.x() + last->sizeHint().width());
        }
        for (const auto& [item, at] : placed) {
            const bool afterStretch = stretchAt_ >= 0 && items_.indexOf(item) >= stretchAt_ &&
                                      at.y() == placed.back().second.y();
            item->setGeometry(QRect(at + QPoint(afterStretch ? shift : 0, 0),
                                    item->sizeHint().boundedTo(area.size().expandedTo(QSize(1, 1 << 20)))));
        }
    }
    const QMargins m = contentsMargins();
    // y already includes the top margin, so subtracting rect.top and adding the bottom margin
    // gives the total height.
    return y + lineHeight - rect.top() + m.bottom();
}

// The height-for-width policy lets layouts ask heightForWidth, so a long caption can take extra
// lines.
template <class Button>
TWrapping<Button>::TWrapping(const QString& text, QWidget* parent) : Button(text, parent) {
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    this->setSizePolicy(policy);
}

// The caption's left edge is the style's indicator width, plus its label spacing, plus 2 px.
template <class Button>
int TWrapping<Button>::TextLeft() const {
    QStyleOptionButton opt;
    opt.initFrom(this);
    const bool check = std::is_same_v<Button, QCheckBox>;
    const int indicator = this->style()->pixelMetric(check ? QStyle::PM_IndicatorWidth : QStyle::PM_ExclusiveIndicatorWidth, &opt, this);
    const int gap = this->style()->pixelMetric(check ? QStyle::PM_CheckBoxLabelSpacing : QStyle::PM_RadioButtonLabelSpacing, &opt, this);
    return indicator + gap + 2;
}

// Keeps the one-line width, and grows the height if wrapping at that width needs more lines.
template <class Button>
QSize TWrapping<Button>::sizeHint() const {
    const QSize one = Button::sizeHint();
    return {one.width(), std::max(one.height(), heightForWidth(one.width()))};
}

// Wide enough for the longest space-separated word, so wrapping never has to break inside a word.
template <class Button>
QSize TWrapping<Button>::minimumSizeHint() const {
    int widest = 0;  // the longest word
    for (const QString& word : this->text().split(QLatin1Char(' '), Qt::SkipEmptyParts))
        widest = std::max(widest, this->fontMetrics().horizontalAdvance(word));
    return {TextLeft() + widest + 4, Button::minimumSizeHint().height()};
}

// Ampersands are removed before measuring, because a mnemonic marker is not drawn as a character;
// the room never goes below 1 px, and the height never goes below one line.
template <class Button>
int TWrapping<Button>::heightForWidth(int width) const {
    const int room = std::max(1, width - TextLeft() - 2);
    const QRect text = this->fontMetrics().boundingRect(QRect(0, 0, room, 1 << 20), int(Qt::TextWordWrap),
                                                        QString(this->text()).remove(QLatin1Char('&')));
    return std::max(Button::sizeHint().height(), text.height() + 4);
}

// The indicator is placed inside a rectangle one line tall, so it stays level with the first line
// however many lines the caption wraps to.
template <class Button>
void TWrapping<Button>::paintEvent(QPaintEvent*) {
    QStylePainter p(this);
    QStyleOptionButton opt;
    this->initStyleOption(&opt);
    const bool check = std::is_same_v<Button, QCheckBox>;
    // The indicator at the first line's height, then the text wrapped beside it.
    QStyleOptionButton box = opt;
    const int lineHeight = Button::sizeHint().height();
    box.rect = QRect(0, 0, this->width(), lineHeight);
    box.rect = this->style()->subElementRect(check ? QStyle::SE_CheckBoxIndicator : QStyle::SE_RadioButtonIndicator, &box, this);
    p.drawPrimitive(check ? QStyle::PE_IndicatorCheckBox : QStyle::PE_IndicatorRadioButton, box);
    const QRect textArea(TextLeft(), 2, this->width() - TextLeft() - 2, this->height() - 4);
    p.drawItemText(textArea, int(Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap | Qt::TextShowMnemonic),
                   this->palette(), this->isEnabled(), this->text(), QPalette::WindowText);
    if (this->hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = textArea.adjusted(-1, -1, 1, 1);
        p.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

// These two explicit instantiations are the only ones this file compiles, since the template's
// members are defined here.
template class TWrapping<QCheckBox>;
template class TWrapping<QRadioButton>;

// The bar starts with no buttons, and its zero margins and spacing keep the buttons that are added
// later packed tight.
QWidget* NavigatorBar(QWidget* parent, const char* name) {
    auto* bar = new QWidget(parent);
    bar->setObjectName(QLatin1String(name));
    // Compact under every look: a skin's roomy padding would cut the buttons' signs.
    bar->setStyleSheet(QStringLiteral("QToolButton { padding: 1px 2px; }"));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    return bar;
}

namespace {
// These constants are shared by the panel's size hint, its elision test and its painting.
constexpr int kPanelIndent = 4;    // text from the panel's left edge
constexpr int kIconRoom = 20;      // a picture of 16 px and a gap
constexpr int kLeastPanelWidth = 40;

// The row of a panel bar: panels side by side, their widths shared by ShareWidth.
class TShareLayout : public QLayout {
public:
    explicit TShareLayout(QWidget* parent) : QLayout(parent) {}
    ~TShareLayout() override {
        while (QLayoutItem* item = takeAt(0)) delete item;
    }
    int rest = -1;  // the item that takes what is left over
    void addItem(QLayoutItem* item) override { items_ << item; }
    int count() const override { return int(items_.size()); }
    QLayoutItem* itemAt(int i) const override { return items_.value(i); }
    QLayoutItem* takeAt(int i) override {
        return i >= 0 && i < items_.size() ? items_.takeAt(i) : nullptr;
    }
    QSize sizeHint() const override { return Total(false); }
    QSize minimumSize() const override { return Total(true); }
    // The width left after the gaps is shared out by ShareWidth, with 40 px as the least a panel
    // gets and the rest index naming the panel that absorbs the leftover. Each share is then
    // raised to the item's own least width, so the row can run past the area.
    void setGeometry(const QRect& r) override {
        QLayout::setGeometry(r);
        const QRect area = r.marginsRemoved(contentsMargins());
        QList<int> wants;
        for (const QLayoutItem* item : items_) wants << Want(item);
        const int gaps = std::max(0, int(items_.size()) - 1) * spacing();
        const QList<int> widths = ShareWidth(wants, area.width() - gaps, kLeastPanelWidth, rest);
        int x = area.left();
        for (int i = 0; i < items_.size(); ++i) {
            const int w = std::max(widths[i], Least(items_[i]));
            items_[i]->setGeometry(QRect(x, area.top(), w, area.height()));
            x += w + spacing();
        }
    }

private:
    // A panel of fixed content (a clock, a slider) asks for its design width, a text panel for
    // its text's.
    static int Want(const QLayoutItem* item) {
        const int most = item->maximumSize().width();
        return most < QWIDGETSIZE_MAX ? most : item->sizeHint().width();
    }
    // The smaller of the minimum width and the wanted width.
    static int Least(const QLayoutItem* item) {
        return std::min(item->minimumSize().width(), Want(item));
    }
    // Sums the widths of all items plus the gaps between them and the margins; the height is that
    // of the tallest item.
    QSize Total(bool least) const {
        int w = 0, h = 0;
        for (const QLayoutItem* item : items_) {
            w += least ? Least(item) : Want(item);
            h = std::max(h, least ? item->minimumSize().height() : item->sizeHint().height());
        }
        const QMargins m = contentsMargins();
        return {w + std::max(0, int(items_.size()) - 1) * spacing() + m.left() + m.right(),
                h + m.top() + m.bottom()};
    }
    QList<QLayoutItem*> items_;
};
}  // namespace

TStatusPanel::TStatusPanel(int width, QWidget* parent) : QLabel(parent), width_(width) {
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Sunken);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void TStatusPanel::SetPanelWidth(int width) {
    width_ = width;
    updateGeometry();
}

// The accessible description follows the text, and updateGeometry is called because the size hint
// depends on the text.
void TStatusPanel::setText(const QString& text) {
    QLabel::setText(text);
    setAccessibleDescription(text);
    updateGeometry();
}

// Example: text 80 px wide, no icon, frame width 1 gives 80 + 1 + 8 + 2 = 91. An empty panel asks
// only for its indents and frame, leaving the space to the others.
QSize TStatusPanel::sizeHint() const {
    const int frame = 2 * frameWidth();
    const int room = kPanelIndent * 2 + (HasIcon() ? kIconRoom : 0);
    const int height = QLabel::sizeHint().height();
    if (text().isEmpty()) return {2 * kPanelIndent + frame, height};  // room goes to the others
    // A pixel more than the rounded advance: the text is laid out with fractional widths.
    return {fontMetrics().horizontalAdvance(text()) + 1 + room + frame, height};
}

// The minimum is 40 px, or the hint if the panel asks for less.
QSize TStatusPanel::minimumSizeHint() const {
    return {std::min(kLeastPanelWidth, sizeHint().width()), QLabel::minimumSizeHint().height()};
}

// Elides with the same function the painter uses and compares the result with the full text.
bool TStatusPanel::IsElided() const {
    const int room = contentsRect().width() - 2 * kPanelIndent - (HasIcon() ? kIconRoom : 0);
    return fontMetrics().elidedText(text(), Qt::ElideRight, room) != text();  // as painted
}

// The full text is added only when it is actually cut and not blank; it comes first, with the
// panel's own tooltip on the line below.
QString TStatusPanel::ToolTipText() const {
    if (!IsElided() || text().trimmed().isEmpty()) return toolTip();
    return toolTip().isEmpty() ? text().trimmed() : text().trimmed() + QLatin1Char('\n') + toolTip();
}

void TStatusPanel::SetIcon(const QIcon& icon) {
    icon_ = icon;
    updateGeometry();
    update();
}

// The icon is at most 16 px, centred vertically and drawn 2 px into the left indent; the text then
// starts after the icon's room.
void TStatusPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    drawFrame(&p);
    QRect area = contentsRect().adjusted(kPanelIndent, 0, -kPanelIndent, 0);
    if (!icon_.isNull()) {
        const int s = std::min(16, contentsRect().height());
        icon_.paint(&p, QRect(area.left() - 2, (height() - s) / 2, s, s));
        area.setLeft(area.left() + kIconRoom - 2);
    }
    const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, area.width());
    style()->drawItemText(&p, area, int(Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine), palette(),
                          isEnabled(), shown, foregroundRole());
}

// The event is always consumed. An empty tip hides any tooltip already showing, so a panel whose
// text fits shows none.
bool TStatusPanel::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const QString tip = ToolTipText();
        if (tip.isEmpty()) QToolTip::hideText();
        else QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), tip, this);
        return true;
    }
    return QLabel::event(event);
}

TPanelBar::TPanelBar(QWidget* parent) : QWidget(parent) {
    auto* row = new TShareLayout(this);
    row->setContentsMargins(1, 1, 1, 1);
    row->setSpacing(2);
}

// Panels and container panels are both appended to the panels list and to the layout, so the index
// stored as the rest matches the layout's item index.
void TPanelBar::AddPanel(TStatusPanel* panel, bool takesRest) {
    panel->setParent(this);
    panels_ << panel;
    if (takesRest) static_cast<TShareLayout*>(layout())->rest = int(panels_.size()) - 1;
    layout()->addWidget(panel);
}

// A width of 0 or less makes this panel take the leftover. The name joins the bar's name, "Panel"
// and the index, so on a bar named "sb" the first panel is "sbPanel0".
TStatusPanel* TPanelBar::AddTextPanel(int width) {
    auto* panel = new TStatusPanel(width, this);
    // Named after the bar, so that its hint can be translated; what it shows is set by code.
    panel->setObjectName(objectName() + QStringLiteral("Panel") + QString::number(panels_.size()));
    TInterfaceTexts::MarkDynamic(panel, {QStringLiteral("text")});
    AddPanel(panel, width <= 0);
    return panel;
}

// A positive width becomes the maximum, which Want then treats as the fixed design width; the
// minimum is that width, but never more than 40 px.
QWidget* TPanelBar::AddContainerPanel(QWidget* content, int width) {
    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Sunken);
    auto* inner = new QHBoxLayout(frame);
    inner->setContentsMargins(2, 1, 2, 1);
    content->setParent(frame);
    inner->addWidget(content);
    if (width > 0) {
        frame->setMinimumWidth(std::min(width, kLeastPanelWidth));
        frame->setMaximumWidth(width);
    }
    panels_ << frame;
    layout()->addWidget(frame);
    return frame;
}

// The signal is sent before the base class handles the event.
void TPanelBar::mouseDoubleClickEvent(QMouseEvent* event) {
    emit doubleClicked();
    QWidget::mouseDoubleClickEvent(event);
}

// The ticker fires once a second, and Redraw shows the starting value at once.
TCountClock::TCountClock(Direction direction, QWidget* parent)
    : QLabel(parent), direction_(direction) {
    TInterfaceTexts::MarkDynamic(this, {QStringLiteral("text")});
    setAlignment(Qt::AlignCenter);
    QFont f = font();
    f.setFamily(QStringLiteral("Monospace"));
    f.setStyleHint(QFont::Monospace);
    f.setBold(true);
    setFont(f);
    ticker_.setInterval(1000);
    connect(&ticker_, &QTimer::timeout, this, &TCountClock::Tick);
    Redraw();
}

// A negative end time is treated as 0.
void TCountClock::SetEndTime(int seconds) {
    endTime_ = std::max(0, seconds);
    Redraw();
}

// Only the count goes back to zero; a running clock keeps running.
void TCountClock::Reset() {
    elapsed_ = 0;
    Redraw();
}

// Calling Start on a running clock does not restart the timer, so the phase of its second is kept.
void TCountClock::Start() {
    if (!ticker_.isActive()) ticker_.start();
}

void TCountClock::Stop() { ticker_.stop(); }

// Counting down shows the seconds left and never goes below zero.
int TCountClock::Shown() const {
    return direction_ == Direction::Up ? elapsed_ : std::max(0, endTime_ - elapsed_);
}

// Example: with an end time of 3, the third tick shows 00:00, stops the clock and emits finished
// once.
void TCountClock::Tick() {
    ++elapsed_;
    Redraw();
    if (direction_ == Direction::Down && elapsed_ >= endTime_) {
        Stop();
        emit finished();
    }
}

// Shows minutes and seconds as two digits each: 125 seconds gives "02:05", and minutes past 99
// take more digits.
void TCountClock::Redraw() {
    const int s = Shown();
    setText(QStringLiteral("%1:%2").arg(s / 60, 2, 10, QLatin1Char('0')).arg(s % 60, 2, 10,
                                                                            QLatin1Char('0')));
}

// A left click toggles the clock only when toggleOnClick is set; the click then goes on to QLabel
// in every case.
void TCountClock::mousePressEvent(QMouseEvent* event) {
    if (toggleOnClick && event->button() == Qt::LeftButton) {
        if (IsRunning()) Stop();
        else Start();
    }
    QLabel::mousePressEvent(event);
}

TStateLights::TStateLights(QWidget* parent)
    : QWidget(parent),
      colors_{QColor(Qt::yellow), QColor(Qt::blue), QColor(Qt::green), QColor(Qt::red)} {}

// An index outside the list of colours is ignored.
void TStateLights::SetColor(int i, const QColor& c) {
    if (i < 0 || i >= colors_.size()) return;
    colors_[i] = c;
    update();
}

void TStateLights::SetSpacing(int spacing) {
    spacing_ = spacing;
    updateGeometry();
    update();
}

// Room for four lights of 12 px, three gaps and 2 px on each side: with a spacing of 2 this is 58
// by 16.
QSize TStateLights::sizeHint() const { return {4 * 12 + 3 * spacing_ + 4, 16}; }

// The diameter is 12 px, or the height less 4 px if that is smaller. An invalid colour is drawn as
// a slightly darker shade of the window colour, showing the light as off.
void TStateLights::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const int d = std::min(12, height() - 4);
    int x = 2;
    for (const QColor& c : colors_) {
        p.setPen(Qt::darkGray);
        p.setBrush(c.isValid() ? c : palette().color(QPalette::Window).darker(115));
        p.drawEllipse(QRect(x, (height() - d) / 2, d, d));
        x += d + spacing_;
    }
}

}  // namespace vorn

#include "moc_Widgets.cpp"
