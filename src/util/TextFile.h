#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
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

// A fingerprint of file contents, to tell later whether the file on disk is still the one read.
QByteArray contentHash(QByteArrayView data);

// Replaces path atomically: the data go to a hidden temporary file beside it, which is flushed to
// disk and renamed over path only when everything was written; the file keeps its permissions.
// A failure leaves the old file as it was and no temporary file behind.
// Failure: "Cannot write <path>: <reason>".
//
// With expectedHash (the contentHash of the file as it was read), a file that exists and no
// longer matches it is not replaced: the failure has the code ChangedOnDisk, so the caller can
// ask before overwriting someone else's change. A file deleted meanwhile is written anew.
Status writeAtomically(const QString& path, QByteArrayView data,
                       const QByteArray& expectedHash = {});

// writeAtomically for a file that a library writes by name: write gets the name of the hidden
// temporary file beside path (made and empty; the library may replace it) and returns "" or why
// it failed. What it leaves there is flushed and renamed over path; a failure removes it and
// leaves path as it was. Failure: "Cannot write <path>: <reason>".
Status writeAtomicallyBy(const QString& path, const std::function<QString(const QString& tempPath)>& write);

// writeAtomically for a file the program read before: checked against knownHash (unless
// overwriteChanged), which then becomes the hash of what was written.
Status writeKnownFile(const QString& path, QByteArrayView data, QByteArray& knownHash,
                      bool overwriteChanged = false);

}  // namespace vorn::textfile
