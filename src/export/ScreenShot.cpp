/*
 * Builds the names and contents of the screen-shot files under History/: a timestamped JPEG name,
 * and a word-shot text name made from the word. SafeFileNamePart makes the word usable as a file
 * name within a byte limit, and WordShotBytes encodes the text. IsBlankPicture rejects a capture
 * that is all one colour, and SaveJpeg encodes in memory before replacing the file.
 */
#include "ScreenShot.h"

#include <QBuffer>
#include <QFile>
#include <QImageWriter>

#include "Cp1254.h"
#include "TextFile.h"

namespace vorn::exporting {
namespace {

const QString kHistory = QStringLiteral("History/");
const QString kWordShotPrefix = QStringLiteral("WordShot_");
const QString kWordShotSuffix = QStringLiteral(".txt");
// A file-name limit in bytes for the name alone; the History/ folder is not counted against it.
constexpr int kMaxFileNameBytes = 255;

// Path separators, C0 controls, DEL and C1 controls, and U+FFFD become '_'.
bool Unsafe(char32_t c) {
    return c == U'/' || c == U'\\' || c < 0x20 || (c >= 0x7F && c < 0xA0) || c == 0xFFFD;
}

}  // namespace

QString ScreenShotFileName(const QDateTime& at) {
    return kHistory + QStringLiteral("ScreenShot_") + at.toString(QStringLiteral("yyyyMMdd_HHmmss")) +
           QStringLiteral(".jpg");
}

// Works by code point, so a surrogate pair is never split. Each piece's cost is its length in the
// local file-name encoding. The loop stops at the first piece that would pass maxBytes, so no
// character is cut partway.
QString SafeFileNamePart(const QString& text, int maxBytes) {
    QString out;
    int bytes = 0;
    for (const char32_t c : text.toUcs4()) {
        const QString piece = Unsafe(c) ? QStringLiteral("_") : QString::fromUcs4(&c, 1);
        const int size = int(QFile::encodeName(piece).size());
        if (bytes + size > maxBytes) break;
        bytes += size;
        out += piece;
    }
    return out;
}

QString WordShotFileName(const QString& word) {
    // The fixed parts "WordShot_" and ".txt" take 13 bytes, leaving 242 for the word.
    const int room = kMaxFileNameBytes - int(QFile::encodeName(kWordShotPrefix + kWordShotSuffix).size());
    return kHistory + kWordShotPrefix + SafeFileNamePart(word, room) + kWordShotSuffix;
}

QByteArray WordShotBytes(const QString& word, const QString& meanings) {
    QString text = meanings;
    // CRLF is folded first; otherwise the LF would become a second CR.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
    text.replace(QLatin1Char('\n'), QLatin1Char('\r'));
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\r'));
    QByteArray out = cp1254::encode(word + QStringLiteral(" : \r") + text);
    out.append("\r\n", 2);
    return out;
}

bool IsBlankPicture(const QImage& image) {
    if (image.isNull() || image.width() == 0 || image.height() == 0) return true;
    // Converting first makes every pixel one 32-bit value, compared against the top-left one.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    const QRgb first = rgb.pixel(0, 0);
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x)
            if (line[x] != first) return false;
    }
    return true;
}

Status SaveJpeg(const QImage& image, const QString& path) {
    // Encoding into memory first means the file is replaced only after the JPEG was produced.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(90);
    writer.setProgressiveScanWrite(false);
    writer.setOptimizedWrite(false);
    if (!writer.write(image.convertToFormat(QImage::Format_RGB32)))
        return Status::Fail(QStringLiteral("Cannot write %1: %2").arg(path, writer.errorString()));
    return textfile::writeAtomically(path, buffer.data());
}

}  // namespace vorn::exporting
