#pragma once

// A compound document (the container of Office 97-2003 files) holding one stream.

#include <QByteArray>
#include <QString>

namespace vorn::exporting {

// The whole file: a version 3 compound document (512-byte sectors) whose root holds the one
// stream streamName. Streams shorter than 4096 bytes are padded with zeros to that length, so
// the document needs no mini stream.
QByteArray CompoundDocument(const QString& streamName, QByteArray stream);

}  // namespace vorn::exporting
