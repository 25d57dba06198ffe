/*
 * Builds the lips window and drives it: the viseme pictures are decoded once, either on a worker
 * through a std::future or on the UI thread when first needed, then shown, recorded as ids into
 * Memo1 and replayed by Timer1 through lips::Replay. TakePictures is the one place where decoded
 * images become pixmaps and the pending failure is stored; FinishLoading hands that failure out
 * once. The future and loaded_ decide whether a picture request waits for the worker, decodes
 * itself, or uses what is already there.
 */
#include "DlgImage.h"

#include "InterfaceTexts.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <utility>

#include "AccessibleNames.h"
#include "ProgramTexts.h"

namespace vorn {

TIndicatorLight::TIndicatorLight(const QColor& color, QWidget* parent)
    : QWidget(parent), color_(color) {}

void TIndicatorLight::SetColor(const QColor& color) {
    color_ = color;
    update();
}

void TIndicatorLight::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The light is at most 12 pixels across with a pixel spare on each side, e.g. an 18 by 18
    // widget draws a 12-pixel circle from (3,3), and one 10 pixels high gets an 8-pixel circle.
    const int d = std::min({12, width() - 2, height() - 2});
    p.setPen(Qt::darkGray);
    // An invalid colour is the off state, drawn as a slightly darker window background.
    p.setBrush(color_.isValid() ? color_ : palette().color(QPalette::Window).darker(115));
    p.drawEllipse(QRect((width() - d) / 2, (height() - d) / 2, d, d));
}

namespace {

VORN_TEXT(txtMouthPicturesUnread, "Mouth pictures that could not be read:");

QToolButton* SmallButton(QWidget* parent, const char* name, QStyle::StandardPixmap icon,
                         const QString& hint) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setIcon(parent->style()->standardIcon(icon));
    b->setAccessibleName(hint);  // the button shows only its icon
    b->setToolTip(hint);
    b->setAutoRaise(true);
    b->setIconSize(QSize(14, 14));
    return b;
}

}  // namespace

Tf_dlg_Image::Tf_dlg_Image(QWidget* parent) : QDialog(parent, Qt::Tool) {
    setObjectName(QStringLiteral("f_dlg_Image"));
    setWindowTitle(QStringLiteral("f_dlg_Image"));
    TInterfaceTexts::MarkDynamic(this, {QStringLiteral("windowTitle")});  // the picture's file
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* pictureRow = new QHBoxLayout;
    pictureRow->setSpacing(0);
    cxImage1 = new QLabel(this);
    cxImage1->setObjectName(QStringLiteral("cxImage1"));
    cxImage1->setScaledContents(true);
    cxImage1->setMinimumSize(1, 1);
    // The Ignored policy lets the scaled picture follow the window instead of the pixmap's own
    // size pushing on the layout.
    cxImage1->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setPlainText(QString());  // one empty line
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);  // the width stays the same
    // Wide enough for the two-digit viseme numbers, beside the scroll bar of a long recording.
    Memo1->setFixedWidth(Memo1->fontMetrics().horizontalAdvance(QStringLiteral("000")) +
                         2 * int(Memo1->document()->documentMargin()) + 2 * Memo1->frameWidth() +
                         Memo1->verticalScrollBar()->sizeHint().width());
    // Hidden until btnInfo toggles it; recording into it goes on while hidden.
    Memo1->hide();
    pictureRow->addWidget(cxImage1, 1);
    pictureRow->addWidget(Memo1);
    column->addLayout(pictureRow, 1);

    dxStatusBarFonks = new QWidget(this);
    dxStatusBarFonks->setObjectName(QStringLiteral("dxStatusBarFonks"));
    auto* bar = new QHBoxLayout(dxStatusBarFonks);
    bar->setContentsMargins(4, 1, 4, 1);
    bar->setSpacing(2);
    BlinkIndicator = new TIndicatorLight(Qt::red, dxStatusBarFonks);
    BlinkIndicator->setObjectName(QStringLiteral("BlinkIndicator"));
    btnPlay = SmallButton(dxStatusBarFonks, "btnPlay", QStyle::SP_MediaPlay, QStringLiteral("Play"));
    btnPause = SmallButton(dxStatusBarFonks, "btnPause", QStyle::SP_MediaPause, QStringLiteral("Pause"));
    btnStop = SmallButton(dxStatusBarFonks, "btnStop", QStyle::SP_MediaStop, QStringLiteral("Stop"));
    btnInfo = SmallButton(dxStatusBarFonks, "btnInfo", QStyle::SP_FileDialogDetailedView,
                          QStringLiteral("Info frames"));
    bar->addWidget(BlinkIndicator);
    bar->addStretch(1);
    for (QToolButton* b : {btnPlay, btnPause, btnStop, btnInfo}) bar->addWidget(b);
    column->addWidget(dxStatusBarFonks);
    connect(btnPlay, &QToolButton::clicked, this, [this] { btnPlayClick(); });
    connect(btnPause, &QToolButton::clicked, this, [this] { btnPauseClick(); });
    connect(btnStop, &QToolButton::clicked, this, [this] { btnStopClick(); });
    connect(btnInfo, &QToolButton::clicked, this, [this] { btnInfoClick(); });

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    Timer1->start();  // its first tick finds nothing to replay and stops it
    GiveAccessibleNames(this);

    setFixedSize(220, 166);
}

Tf_dlg_Image::Decoded Tf_dlg_Image::Decode() {
    Decoded d;
    for (int n = 0; n < lips::kVisemeCount; ++n) {
        const QString file = lips::PictureFileName(n);
        // A missing or unreadable file gives a null image, and the reader's error string says why.
        QImageReader reader(file, "jpg");
        const QImage image = reader.read();
        if (image.isNull()) d.failed << file + QStringLiteral(": ") + reader.errorString();
        // The null image is appended anyway so that position n in the list stays the picture of
        // viseme n.
        d.images.append(image);
    }
    return d;
}

Tf_dlg_Image::~Tf_dlg_Image() {
    if (loading_.valid()) loading_.wait();  // the worker's report must not outlive the window
}

Status Tf_dlg_Image::FormCreate() {
    // A background load already started is waited for and then taken, not decoded a second time.
    if (loading_.valid()) loading_.wait();
    TakePictures();
    return FinishLoading();
}

void Tf_dlg_Image::LoadInBackground(std::function<void(const Status&)> report) {
    // The previous load is waited for before its future is replaced; with the pixmaps cleared and
    // loaded_ false, HasPicture picks up this new load.
    if (loading_.valid()) loading_.wait();
    cxImageCollection1.clear();
    loaded_ = false;
    loading_ = std::async(std::launch::async, [this, report = std::move(report)] {
        Decoded d = Decode();
        // Posted to this window's thread; the destructor waits for this worker, so the window
        // is still whole here, and an event posted to it dies with it.
        QMetaObject::invokeMethod(this, [this, report] { report(FinishLoading()); }, Qt::QueuedConnection);
        return d;
    });
}

void Tf_dlg_Image::TakePictures() {
    // get consumes the future and leaves it invalid, so later FinishLoading calls skip
    // TakePictures.
    const Decoded d = loading_.valid() ? loading_.get() : Decode();
    loaded_ = true;
    cxImageCollection1.clear();
    for (const QImage& image : d.images)
        cxImageCollection1.append(image.isNull() ? QPixmap() : QPixmap::fromImage(image));
    unreported_ = d.failed.isEmpty()
                      ? Status::Ok()
                      : Status::Fail(Tx(txtMouthPicturesUnread) + QLatin1Char('\n') +
                                     d.failed.join(QLatin1Char('\n')));
}

Status Tf_dlg_Image::FinishLoading() {
    if (loading_.valid()) TakePictures();
    // Returns the stored status and resets it to Ok, so only the first call after a load sees a
    // failure.
    return std::exchange(unreported_, Status::Ok());
}

bool Tf_dlg_Image::HasPicture(int visemeId) const {
    // The first query before any load was taken waits for or decodes the pictures here, even from
    // a const method.
    if (!loaded_) const_cast<Tf_dlg_Image*>(this)->TakePictures();
    // Ids outside 0..size-1 and pictures that failed to load both count as no picture.
    return visemeId >= 0 && visemeId < cxImageCollection1.size() &&
           !cxImageCollection1[visemeId].isNull();
}

void Tf_dlg_Image::UpdatePictureField(int visemeId) {
    current_ = visemeId;
    if (HasPicture(visemeId)) cxImage1->setPixmap(cxImageCollection1[visemeId]);
    else cxImage1->clear();
    cxImage1->repaint();
    setWindowTitle(lips::PictureFileName(visemeId));
    if (Timer1->isActive()) return;  // a replay: nothing is recorded
    QStringList lines = lips::MemoLines(Memo1->toPlainText());
    lips::Record(&lines, visemeId);
    Memo1->setPlainText(lines.join(QLatin1Char('\n')));
}

void Tf_dlg_Image::SyncTimer() {
    // Starting only when idle keeps a running second from being restarted.
    if (replay_.TimerOn && !Timer1->isActive()) Timer1->start();
    if (!replay_.TimerOn) Timer1->stop();
}

void Tf_dlg_Image::btnPlayClick() {
    replay_.Play(int(lips::MemoLines(Memo1->toPlainText()).size()));
    SyncTimer();
}

void Tf_dlg_Image::btnPauseClick() {
    replay_.Pause();
    SyncTimer();
}

// The timer is left to the next tick, whose SyncTimer follows the replay's state.
void Tf_dlg_Image::btnStopClick() { replay_.Stop(); }

void Tf_dlg_Image::btnInfoClick() { Memo1->setVisible(Memo1->isHidden()); }

void Tf_dlg_Image::Timer1Timer() {
    const lips::Replay::Step step = replay_.Tick(lips::MemoLines(Memo1->toPlainText()));
    // Only ticks that yield a frame change the picture and toggle the light.
    if (step.frame) {
        UpdatePictureField(step.viseme);
        StateIndicator_OnOff();
    }
    SyncTimer();
}

void Tf_dlg_Image::StateIndicator_OnOff() {
    const QColor c = BlinkIndicator->Color();
    // A lit colour is saved and cleared, and an off light gets the saved colour back, so the light
    // alternates with each frame.
    if (c.isValid()) {
        SavedIndicatorType = c;
        BlinkIndicator->SetColor(QColor());
    } else {
        BlinkIndicator->SetColor(SavedIndicatorType);
    }
}

void Tf_dlg_Image::ShowLipsWindow() {
    // The flag is set before show, since changing window flags on a shown window hides it.
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    show();
    // Placed after show so that frameGeometry includes the window frame.
    PlaceLipsWindow();
}

void Tf_dlg_Image::PlaceLipsWindow() {
    QWidget* main = parentWidget() ? parentWidget()->window() : nullptr;
    if (!main) return;
    const QRect mainFrame = main->frameGeometry();
    const QSize size = frameGeometry().size();
    // The right edge of the main frame, with the lips window's height plus 80 pixels above the
    // main frame's bottom; e.g. a main frame at (100,100) sized 800x600 and a 200-high lips frame
    // give (900,420).
    const QPoint beside(mainFrame.x() + mainFrame.width(),
                        mainFrame.y() + mainFrame.height() - (size.height() + 80));
    QScreen* screen = QGuiApplication::screenAt(beside);
    if (!screen) screen = main->screen();
    if (!screen) screen = QGuiApplication::primaryScreen();
    // With no screen at all the work area is just the wanted rectangle.
    const QRect work = screen ? screen->availableGeometry() : QRect(beside, size);
    const lips::Placement p = lips::PlaceBeside(mainFrame, size, work);
    move(p.lips);
    // The main window moves only when PlaceBeside returns a different top-left for it.
    if (p.main != mainFrame.topLeft()) main->move(p.main);
}

}  // namespace vorn

#include "moc_DlgImage.cpp"
