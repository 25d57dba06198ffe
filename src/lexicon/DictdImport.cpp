/*
 * Turns a dictd dictionary, made of an index file and a dictionary file that may be
 * gzip-compressed, into records of a TSozcukList. Each index line names a word plus the base-64
 * offset and length of its article in the inflated text. The article's first line gives the head
 * word and its later lines the senses. Articles with the same head are merged in first-seen order,
 * and every text is flattened to one line and brought into code page 1254. Records are added only
 * after the whole index has been checked, starting with one record for the direction code.
 */
#include "DictdImport.h"

#include <QHash>
#include <QRegularExpression>
#include <zlib.h>

#include "Cp1254.h"
#include "LexiconText.h"
#include "QivGlobals.h"
#include "TextFile.h"

namespace vorn {
namespace {

// The inflated text is capped at 1 GiB, which the error message shows as 1024 MiB.
constexpr qsizetype kMaxDictSize = qsizetype(1) << 30;

// Inflates gzip (dictzip is gzip with an index in its header) or returns plain data unchanged.
Status inflateDict(const QByteArray& in, const QString& file, QByteArray* out) {
    // Data without the two gzip signature bytes are taken to be plain text already.
    if (in.size() < 2 || quint8(in[0]) != 0x1f || quint8(in[1]) != 0x8b) {
        *out = in;
        return Status::Ok();
    }
    z_stream zs{};
    // 16 + MAX_WBITS makes zlib expect a gzip header and trailer instead of a raw zlib stream.
    if (inflateInit2(&zs, 16 + MAX_WBITS) != Z_OK)
        return Status::Fail(QStringLiteral("%1: cannot start decompression").arg(file));
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    zs.avail_in = uInt(in.size());
    QByteArray result;
    char buf[1 << 16];
    int rc = Z_OK;
    // Inflates in 64 KiB pieces. Each piece is appended before the size check, so the cap is
    // tested after every piece.
    while (rc != Z_STREAM_END) {
        zs.next_out = reinterpret_cast<Bytef*>(buf);
        zs.avail_out = sizeof buf;
        rc = inflate(&zs, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END) {
            const qint64 at = qint64(zs.total_in);
            inflateEnd(&zs);
            return Status::Fail(QStringLiteral("%1, byte %2: the compressed data are damaged")
                                    .arg(file)
                                    .arg(at));
        }
        result.append(buf, qsizetype(sizeof buf - zs.avail_out));
        if (result.size() > kMaxDictSize) {
            inflateEnd(&zs);
            return Status::Fail(QStringLiteral("%1: the text is larger than %2 MiB")
                                    .arg(file)
                                    .arg(kMaxDictSize >> 20));
        }
        // Input used up before Z_STREAM_END means the data were cut short, and that is reported as
        // such.
        if (rc != Z_STREAM_END && zs.avail_in == 0) {
            inflateEnd(&zs);
            return Status::Fail(QStringLiteral("%1: the compressed data end too early").arg(file));
        }
    }
    inflateEnd(&zs);
    *out = std::move(result);
    return Status::Ok();
}

// The nearest character code page 1254 holds, for one it cannot hold.
QChar substitute(QChar c) {
    switch (c.unicode()) {
        // Turkish text once stored in code page 1254 and read back as Latin-1: the six letters
        // Latin-1 has where 1254 has Ğ İ Ş ğ ı ş (they occur in no Turkish or English word).
        case 0x00D0: return QChar(0x011E);
        case 0x00DD: return QChar(0x0130);
        case 0x00DE: return QChar(0x015E);
        case 0x00F0: return QChar(0x011F);
        case 0x00FD: return QChar(0x0131);
        case 0x00FE: return QChar(0x015F);
        // These four codes all become a plain hyphen-minus.
        case 0x2010: case 0x2011: case 0x2012: case 0x2212: return QLatin1Char('-');
        default: break;
    }
    // A letter with a mark 1254 lacks (ń): the letter alone.
    const QString base = QString(c).normalized(QString::NormalizationForm_KD);
    // NFKD splits a marked letter into its base and its marks, so ń gives n. If the first part is
    // not a letter that 1254 can hold, the result is '?'.
    if (!base.isEmpty() && base[0].isLetter() && cp1254::canEncode(base[0])) return base[0];
    return QLatin1Char('?');
}

// Text in the characters code page 1254 holds; every other character is replaced by one
// character (never dropped), and counted.
QString to1254(const QString& s, int* replaced) {
    QString out;
    out.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (cp1254::canEncode(c)) {
            out += c;
            continue;
        }
        ++*replaced;
        // A surrogate pair is one character, so it counts once and becomes a single '?'.
        if (c.isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate()) {
            out += QLatin1Char('?');
            ++i;
            continue;
        }
        out += substitute(c);
    }
    return out;
}

// One line of word-file text: tabs, line breaks and other control characters become blanks.
QString flatten(QString s) {
    // Codes below 32 and code 127 become blanks before trimming, so "\tcat\n" becomes "cat".
    for (QChar& c : s)
        if (c.unicode() < 32 || c.unicode() == 127) c = u' ';
    return s.trimmed();
}

}  // namespace

bool DecodeDictdNumber(QStringView text, qint64* out) {
    static const QByteArray digits =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    // At most 10 digits are allowed, because 64^10 = 2^60 fits in qint64. Empty text fails, as
    // does any character outside the alphabet, including '=' and anything non-ASCII.
    if (text.isEmpty() || text.size() > 10) return false;
    qint64 v = 0;
    for (QChar c : text) {
        const qsizetype d = c.unicode() < 128 ? digits.indexOf(char(c.unicode())) : -1;
        if (d < 0) return false;
        // The most significant digit comes first, so "BA" is 1 × 64 + 0 = 64.
        v = v * 64 + d;
    }
    *out = v;
    return true;
}

Status ImportDictd(const QString& indexFile, const QString& dictFile, const QString& code,
                   TSozcukList& list, DictdImportReport* report, const ImportProgress& progress) {
    QByteArray indexBytes, packed;
    if (Status s = textfile::readAll(indexFile, &indexBytes); !s) return s;
    if (Status s = textfile::readAll(dictFile, &packed); !s) return s;
    return ImportDictdBytes(indexBytes, packed, indexFile, dictFile, code, list, report, progress);
}

Status ImportDictdBytes(const QByteArray& indexBytes, const QByteArray& packed,
                        const QString& indexFile, const QString& dictFile, const QString& code,
                        TSozcukList& list, DictdImportReport* report, const ImportProgress& progress) {
    DictdImportReport rep;
    // Everything is checked before the list is touched. On any failure the list stays unchanged
    // and the report is not written.
    if (!IsDirectionCode(code))
        return Status::Fail(QStringLiteral("\"%1\" is not a direction code").arg(code));
    QByteArray dict;
    if (Status s = inflateDict(packed, dictFile, &dict); !s) return s;

    struct Entry {
        QString head;
        QStringList senses;
    };
    QList<Entry> entries;
    QHash<QString, int> byHead;
    static const QRegularExpression pron(QStringLiteral("\\s+/[^/]*/\\s*$"));
    static const QRegularExpression number(QStringLiteral("^\\d+\\.\\s+"));

    const auto lines = textfile::splitLines(indexBytes, false);
    for (size_t li = 0; li < lines.size(); ++li) {
        // Progress is reported every 1024 index lines, whenever the low ten bits of li are zero.
        if (progress && (li & 0x3FF) == 0) progress(qint64(li), qint64(lines.size()));
        const QString line = QString::fromUtf8(lines[li]);
        if (line.isEmpty()) continue;
        const QStringList parts = line.split(QLatin1Char('\t'));
        qint64 offset = 0, length = 0;
        if (parts.size() < 3 || !DecodeDictdNumber(parts[1], &offset) ||
            !DecodeDictdNumber(parts[2], &length))
            return Status::Fail(QStringLiteral("%1, line %2: not an index line (word, offset, length)")
                                    .arg(indexFile)
                                    .arg(li + 1));
        // This bounds check runs before the metadata skip, so even a "00database" line must lie
        // within the text.
        if (offset + length > dict.size())
            return Status::Fail(
                QStringLiteral("%1, line %2: the entry lies beyond the end of %3 (%4 bytes)")
                    .arg(indexFile)
                    .arg(li + 1)
                    .arg(dictFile)
                    .arg(dict.size()));
        // These entries describe the dictionary itself and give no words.
        if (parts[0].startsWith(QLatin1String("00database")) ||
            parts[0].startsWith(QLatin1String("00-database")))
            continue;
        // The article's bytes are decoded as UTF-8 and split at LF.
        const QStringList body =
            QString::fromUtf8(dict.constData() + offset, qsizetype(length)).split(QLatin1Char('\n'));
        QString head = body.value(0);
        // A trailing pronunciation between slashes is removed, so "cat /kæt/" becomes "cat".
        head.remove(pron);
        // If the first line is empty, the index word is used as the head.
        head = to1254(flatten(head.isEmpty() ? parts[0] : head), &rep.replaced);
        ++rep.entries;
        auto it = byHead.find(head);
        if (it == byHead.end()) {
            it = byHead.insert(head, int(entries.size()));
            entries.append({head, {}});
        }
        for (qsizetype i = 1; i < body.size(); ++i) {
            QString sense = flatten(body[i]);
            // Leading numbering such as "2. " is removed from each sense.
            sense.remove(number);
            if (!sense.isEmpty()) entries[*it].senses << to1254(sense, &rep.replaced);
        }
    }

    if (progress) progress(qint64(lines.size()), qint64(lines.size()));
    const auto add = [&](const QString& head, const QString& meaning) {
        AddImportedRecord(list, head, meaning);
    };
    // The first record is the direction code, with an empty meaning.
    add(code, QString());
    for (const Entry& e : entries) {
        if (e.senses.isEmpty()) add(e.head, QString());
        for (const QString& s : e.senses) add(e.head, s);
        // senses counts the records added for this head, so an entry without senses still counts
        // as one.
        rep.senses += qMax<int>(1, e.senses.size());
    }
    // The report is written only when the import succeeds.
    if (report) *report = rep;
    return Status::Ok();
}

}  // namespace vorn
