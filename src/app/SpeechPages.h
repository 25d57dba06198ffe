#pragma once

// The main window as the speech events see it: each part of the event table is one of the
// window's widgets.

#include "SpeechEventTable.h"

class QTextEdit;

namespace vorn {

class Tf_VornSozluk_00;

class TSpeechWindowView : public SpeechView {
public:
    explicit TSpeechWindowView(Tf_VornSozluk_00* window) : w_(window) {}

    int ActivePage() const override;
    bool WordLabelMode() const override;
    void SetStreamActive(bool active) override;
    void SetText(SpeechPart part, const QString& text) override;
    void Append(SpeechPart part, const QString& text) override;
    int TextLength(SpeechPart part) const override;
    void MarkSpokenRange(SpeechPart part, int start, int length) override;
    void SetRangeStyle(SpeechPart part, int start, int length, bool italic) override;
    void ClearSpokenMarks(SpeechPart part) override;
    void Progress(const QString& line) override;
    void Trace(const QString& text) override;
    void BlinkWordLight() override;
    void ShowViseme(int visemeId) override;
    void SetAudioLevel(int level) override;

private:
    QTextEdit* Edit(SpeechPart part) const;  // null for the label and for no sample list
    Tf_VornSozluk_00* w_;
};

}  // namespace vorn
