#pragma once

// The "Review" page of the main window: the history's words as review cards, over
// vorn_review's ReviewSession. The page knows the window only through TReviewHost.

#include <QDateTime>
#include <QLocale>
#include <QWidget>
#include <functional>

#include "ReviewStore.h"

class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTextEdit;
class QToolButton;

namespace vorn {

struct TReviewHost {
    std::function<QString()> dictionaryName;   // empty: no dictionary is open
    std::function<QStringList()> history;      // the chronological list, newest first
    // Focuses the word's row in the word grid; gives its meanings ("" when it has no row).
    std::function<QString(const QString& word)> showWord;
    std::function<void(const QString& word)> speak;
    // The word's transcription (IPA) in its language's voice, without speaking it; "" for none.
    std::function<QString(const QString& word)> transcription;
    std::function<QDateTime()> now;
    std::function<QLocale()> locale;  // of the interface language, for the times shown
    std::function<bool(const QString& question)> askYesNo;
    std::function<void(const QString& message)> showError;
};

class TReviewPage : public QWidget {
    Q_OBJECT
public:
    explicit TReviewPage(TReviewHost host, QWidget* parent = nullptr);

    // Reads the dictionary's review files again and shows the next card (the page is shown, the
    // dictionary changed).
    void Reload();
    // The next card, or when the next one is due.
    void ShowNext();
    void ShowAnswer();
    void RateCurrent(review::Rating rating);
    void TakeBack();
    // The texts the page builds, again in the interface language (the card stays as it is).
    void Retranslate();
    const review::Card* Current() const { return hasCard_ ? &card_ : nullptr; }
    review::ReviewSession& Session() { return session_; }

    QLabel* lbReviewCounts = nullptr;
    QLabel* lbReviewWord = nullptr;
    QToolButton* btnReviewSpeak = nullptr;
    QPushButton* btnShowAnswer = nullptr;
    QTextEdit* ReviewAnswer = nullptr;
    QPushButton* btnRate[4] = {};  // btnAgain, btnHard, btnGood, btnEasy
    QLabel* lbRateWait[4] = {};
    QDoubleSpinBox* seRetention = nullptr;
    QSpinBox* seNewPerDay = nullptr;
    QLineEdit* edLearningSteps = nullptr;
    QLineEdit* edRelearningSteps = nullptr;

private:
    void ApplySettings();
    void ShowCounts(const review::DueCards& due);
    // Saving failed: a file changed by another program is replaced only when the user says so.
    void SaveFailed(const Status& s);

    TReviewHost host_;
    review::ReviewSession session_;
    review::Card card_;
    bool hasCard_ = false;
    bool answerShown_ = false;
    QString openFor_;
    review::DueCards due_;  // as last shown
};

}  // namespace vorn
