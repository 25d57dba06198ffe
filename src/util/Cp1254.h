#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

namespace vorn {

// Windows code page 1254 (Turkish), the encoding of every text file of the program.
// Text is QString inside the program and cp1254 only at the file boundary.
//
// Decoding is lossless: the five bytes the code page leaves unassigned (0x81, 0x8D, 0x8E...
// see the table) decode to the C1 control character of the same value and encode back to the
// same byte, so reading and writing a file never changes bytes it does not understand.
namespace cp1254 {

QString decode(QByteArrayView bytes);

// Characters the code page cannot hold become '?', one '?' per character (a surrogate pair
// counts as one character). unmappable, when given, receives how many were replaced.
QByteArray encode(QStringView text, int* unmappable = nullptr);

// True when every character of text has a byte in the code page.
bool canEncode(QStringView text);

// Same as canEncode for one UTF-16 unit (a lone surrogate cannot be encoded).
bool canEncode(QChar c);

}  // namespace cp1254
}  // namespace vorn
