#pragma once

// The files of the screen-shot button, kept in the folder History: a picture of the screen
// (a baseline JPEG of quality 90) and a text file of the shown word and its meanings.

#include <QByteArray>
#include <QDateTime>
#include <QImage>
#include <QString>

#include "Status.h"

namespace vorn::exporting {

// "History/ScreenShot_yyyymmdd_hhnnss.jpg" for the moment at (local time).
QString ScreenShotFileName(const QDateTime& at);

// "History/WordShot_<word>.txt", the word made safe as one file name: every character a file
// name cannot hold or should not (a path separator, NUL, other control characters) becomes
// '_', and the name is cut so the whole file name stays within 255 bytes. Ordinary words are
// kept exactly as they are, so the file stays inside History/ whatever the word.
QString WordShotFileName(const QString& word);
QString SafeFileNamePart(const QString& text, int maxBytes);

// The word-shot text in code page 1254: word, " : ", CR, the meanings (their line breaks as
// CR), CR LF.
QByteArray WordShotBytes(const QString& word, const QString& meanings);

// True when the picture holds nothing: null, empty, or one colour all over (what a desktop
// that refuses to be captured gives).
bool IsBlankPicture(const QImage& image);

// Writes image as a baseline colour JPEG of quality 90, replacing path atomically.
Status SaveJpeg(const QImage& image, const QString& path);

}  // namespace vorn::exporting
