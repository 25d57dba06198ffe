#pragma once

// The main window: the dictionary window with the "Phonetic" and "Localization" pages, the
// speaking rules, the phonetic symbol table and the first showing.

#include "VornSozluk.h"

namespace vorn {

class Tf_VornSozluk_00 : public Tf_VornSozluk {
    Q_OBJECT
public:
    explicit Tf_VornSozluk_00(TWindowEnv env = {}, QWidget* parent = nullptr);

    // The first showing: menus, the dictionary to open, once per run. A failure here ends the
    // program (the caller shows it and quits).
    Status FormShow();
    bool FirstShowFailed() const { return !FFirstShow.ok(); }
    const Status& FirstShowStatus() const { return FFirstShow; }

    void Oku_pr_sr() override;
    // Speaks text with the named voice through the speech service (nothing without one).
    virtual void VoiceReadVoiceID(const QString& voiceName, const QString& text);
    void FindMenuItemsDictLang();
    void Timer_clipTimer() override;
    void FormKeyDown(QKeyEvent* event) override;

    // --- teach search ---
    void btnSearchClick();
    void StartTeach();
    void StopTeach();
    void RestartTeachSearch();
    void Timer_teachTimer();

    int TeachStep = -1;
    QWidget* tsPhonetic = nullptr;
    QWidget* tsLocalization = nullptr;

protected:
    Status FormCreate() override;
    void showEvent(QShowEvent* event) override;

private:
    Status FFirstShow;
};

}  // namespace vorn
