#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

#include "Status.h"

namespace vorn::textfile {

// Reads the whole file into out. Failure: "Cannot open <path>: <reason>".
Status readAll(const QString& path, QByteArray* out);

// Splits text into lines the way the program reads every text file: a line ends at CR LF, at a
// lone CR or at a lone LF; a last line without an ending still counts; an ending at the very end
// does not start another (empty) line. With nulEndsText a NUL byte ends the text.
// The views point into data.
std::vector<QByteArrayView> splitLines(QByteArrayView data, bool nulEndsText);

// Joins lines, each followed by CR LF (the last one too). No lines give zero bytes.
QByteArray joinLinesCrLf(const std::vector<QByteArray>& lines);

// Replaces path atomically: the data go to a temporary file beside it, which is renamed over
// path only when everything was written. A failure leaves the old file as it was.
// Failure: "Cannot write <path>: <reason>".
Status writeAtomically(const QString& path, QByteArrayView data);

}  // namespace vorn::textfile
