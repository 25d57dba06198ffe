#pragma once

#include <functional>
#include <future>

#include <QDialog>
#include <QList>
#include <QImage>
#include <QPixmap>

#include "LipsRecorder.h"
#include "Status.h"

class QLabel;
class QPlainTextEdit;
class QTimer;
class QToolButton;

namespace vorn {

// One round light of a status bar; a light without a colour is off.
class TIndicatorLight : public QWidget {
    Q_OBJECT
public:
    explicit TIndicatorLight(const QColor& color, QWidget* parent = nullptr);
    QColor Color() const { return color_; }
    void SetColor(const QColor& color);
    QSize sizeHint() const override { return {18, 18}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor color_;
};

// The lips window: a small tool window that shows the mouth picture of each viseme the speech
// engine reports, records the visemes since the last silence (one id per line of Memo1) and
// replays them one frame a second. Made once the main window has first been painted, hidden
// until "Show lips window" is ticked; the engine's visemes drive it whether it is shown or not.
class Tf_dlg_Image : public QDialog {
    Q_OBJECT
public:
    explicit Tf_dlg_Image(QWidget* parent = nullptr);

    ~Tf_dlg_Image() override;

    // Loads the 22 pictures LipsMovs/viseme_<n>.jpg from the working folder. Every picture that
    // can be read is loaded; the failure names those that could not be.
    Status FormCreate();
    // The same on a worker thread: FormCreate's answer goes to report on this window's thread
    // once the pictures are in. A picture needed before then waits for them; one needed when
    // nothing loaded them loads them.
    void LoadInBackground(std::function<void(const Status&)> report);
    // Waits for the loading and answers as FormCreate does, a failure once (later calls: Ok).
    Status FinishLoading();

    // Shows the picture of a viseme (an id without a picture shows none) and, while no replay
    // runs, records it.
    void UpdatePictureField(int visemeId);
    // Keeps the window above the others, shows it and places it beside the main window.
    void ShowLipsWindow();
    void PlaceLipsWindow();

    void btnPlayClick();
    void btnPauseClick();
    void btnStopClick();
    void btnInfoClick();
    void Timer1Timer();
    void StateIndicator_OnOff();

    int CurrentViseme() const { return current_; }
    bool HasPicture(int visemeId) const;
    const lips::Replay& Replay() const { return replay_; }

    QLabel* cxImage1 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QWidget* dxStatusBarFonks = nullptr;
    TIndicatorLight* BlinkIndicator = nullptr;
    QToolButton* btnPlay = nullptr;
    QToolButton* btnPause = nullptr;
    QToolButton* btnStop = nullptr;
    QToolButton* btnInfo = nullptr;
    QTimer* Timer1 = nullptr;

private:
    void SyncTimer();
    struct Decoded {
        QList<QImage> images;
        QStringList failed;
    };
    static Decoded Decode();
    void TakePictures();  // the decoded pictures of the worker, or decoded here if none was asked
    std::future<Decoded> loading_;
    bool loaded_ = false;
    Status unreported_;  // a failure of the loading not yet answered by FinishLoading
    QList<QPixmap> cxImageCollection1;
    lips::Replay replay_;
    QColor SavedIndicatorType;
    int current_ = -1;
};

}  // namespace vorn
