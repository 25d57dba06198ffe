/*
 * Reads and writes a binary table file and a tab-separated language list into a MemTable. The
 * binary file holds an optional "Ver" tag with 8 version bytes, a 32-bit field count, one
 * descriptor per field (size, type, name length, NUL-ended name), then records. Each record holds
 * a presence byte per field, followed by a length-prefixed text for counted types or a fixed run
 * of bytes for the others. Reader bounds-checks every read and reports the file and byte offset,
 * and reading stops at the first failure with readComplete left false, which makes
 * SaveLexionListDat refuse to write. Writing emits only stored fields, as strings or booleans, and
 * checks the file against the hash recorded when it was loaded.
 */
#include "TableFiles.h"

#include <QFileInfo>
#include <QtEndian>
#include <cstring>

#include "Cp1254.h"
#include "TextFile.h"

namespace vorn {
namespace {

constexpr qint16 kTypeString = 1;
constexpr qint16 kTypeBoolean = 5;
// Written as the raw little-endian bits of the double after "Ver"; reading skips these bytes
// without checking them.
constexpr double kVersion = 1.91;

// Types whose values carry their own byte count (string, blob, memo, wide string); every other
// type has a fixed number of bytes, its descriptor's size.
bool isCounted(qint16 type) { return type == 1 || type == 15 || type == 16 || type == 24; }

// Little-endian cursor over the bytes. Every read calls need first, so a failed read leaves pos
// unchanged and sets error_; what names the item in the message.
class Reader {
public:
    Reader(QByteArrayView d, const QString& file) : data_(d), file_(file) {}
    qsizetype pos = 0;
    bool atEnd() const { return pos >= data_.size(); }
    qsizetype left() const { return data_.size() - pos; }

    bool need(qsizetype n, const char* what) {
        if (n <= left()) return true;
        error_ = QStringLiteral("%1, byte %2: the file ends inside %3")
                     .arg(file_)
                     .arg(pos)
                     .arg(QLatin1StringView(what));
        return false;
    }
    bool fail(const QString& why) {
        error_ = QStringLiteral("%1, byte %2: %3").arg(file_).arg(pos).arg(why);
        return false;
    }
    bool i32(qint32* v, const char* what) {
        if (!need(4, what)) return false;
        *v = qFromLittleEndian<qint32>(data_.data() + pos);
        pos += 4;
        return true;
    }
    bool i16(qint16* v, const char* what) {
        if (!need(2, what)) return false;
        *v = qFromLittleEndian<qint16>(data_.data() + pos);
        pos += 2;
        return true;
    }
    bool u8(quint8* v, const char* what) {
        if (!need(1, what)) return false;
        *v = quint8(data_[pos++]);
        return true;
    }
    bool bytes(qsizetype n, QByteArrayView* v, const char* what) {
        if (!need(n, what)) return false;
        *v = data_.sliced(pos, n);
        pos += n;
        return true;
    }
    QByteArrayView data_;
    // A reference, so the name passed in must outlive the Reader.
    const QString& file_;
    QString error_;
};

struct Descriptor {
    qint32 size = 0;
    qint16 type = 0;
    QString name;
    int field = -1;  // the table's field, -1 to skip
};

}  // namespace

Status ReadLexionListDat(MemTable& table, QByteArrayView data, const QString& fileName) {
    // If a later record fails, the rows read before it stay in the table and readComplete stays
    // false.
    table.clear();
    table.readComplete = false;
    Reader r(data, fileName);
    if (data.startsWith("Ver")) {
        r.pos = 3;
        QByteArrayView version;
        if (!r.bytes(8, &version, "the format version")) return Status::Fail(r.error_);
    }
    qint32 count = 0;
    if (!r.i32(&count, "the field count")) return Status::Fail(r.error_);
    // Each descriptor takes at least 9 bytes (4+2+2, plus a name byte), so 100 fields with 500
    // bytes left cannot fit. The qint64 product cannot overflow, and pos is moved back so the
    // message points at the count.
    if (count <= 0 || qint64(count) * 9 > r.left()) {
        r.pos -= 4;
        r.fail(QStringLiteral("the field count %1 does not fit the file").arg(count));
        return Status::Fail(r.error_);
    }
    QList<Descriptor> descs;
    for (qint32 i = 0; i < count; ++i) {
        Descriptor d;
        qint16 nameLen = 0;
        if (!r.i32(&d.size, "a field descriptor") || !r.i16(&d.type, "a field descriptor") ||
            !r.i16(&nameLen, "a field descriptor"))
            return Status::Fail(r.error_);
        if (nameLen < 1) {
            // pos is moved back so the message points at the length.
            r.pos -= 2;
            r.fail(QStringLiteral("field %1 has a name length of %2").arg(i + 1).arg(nameLen));
            return Status::Fail(r.error_);
        }
        QByteArrayView name;
        if (!r.bytes(nameLen, &name, "a field name")) return Status::Fail(r.error_);
        const qsizetype zero = name.indexOf('\0');
        // The name ends at its first NUL, if there is one.
        d.name = cp1254::decode(zero < 0 ? name : name.first(zero));
        // A corrupt size fails here instead of misreading every record. The size of a counted type
        // is never used.
        if (!isCounted(d.type) && (d.size < 0 || d.size > 1 << 20)) {
            r.fail(QStringLiteral("field \"%1\" has an impossible size %2").arg(d.name).arg(d.size));
            return Status::Fail(r.error_);
        }
        d.field = table.fieldIndex(d.name);
        // Unknown or non-stored fields keep -1: their values are read but dropped.
        if (d.field >= 0 && table.fields()[d.field].kind != MemTable::Kind::Stored) d.field = -1;
        descs << d;
    }
    while (!r.atEnd()) {
        QList<QVariant> values(descs.size());
        for (int i = 0; i < descs.size(); ++i) {
            const Descriptor& d = descs[i];
            quint8 present = 0;
            if (!r.u8(&present, "a record")) return Status::Fail(r.error_);
            if (isCounted(d.type)) {
                // An absent counted value has no length or bytes after its presence byte. Fixed
                // fields always occupy d.size bytes, present or not.
                if (!present) continue;
                qint32 n = 0;
                if (!r.i32(&n, "a record")) return Status::Fail(r.error_);
                if (n < 0) {
                    r.pos -= 4;
                    r.fail(QStringLiteral("field \"%1\" has a negative length").arg(d.name));
                    return Status::Fail(r.error_);
                }
                QByteArrayView text;
                if (!r.bytes(n, &text, "a record")) return Status::Fail(r.error_);
                values[i] = cp1254::decode(text);
            } else {
                QByteArrayView raw;
                if (!r.bytes(d.size, &raw, "a record")) return Status::Fail(r.error_);
                // True if any byte is nonzero. Other fixed types are consumed and left null.
                if (present && d.type == kTypeBoolean)
                    values[i] = raw.size() > 0 && std::any_of(raw.begin(), raw.end(),
                                                              [](char c) { return c != 0; });
            }
        }
        // A row is appended only after the whole record has parsed, so a truncated record adds
        // none.
        const int row = table.appendRow();
        for (int i = 0; i < descs.size(); ++i)
            if (descs[i].field >= 0) table.setValue(row, descs[i].field, values[i]);
    }
    table.readComplete = true;
    return Status::Ok();
}

Status LoadLexionListDat(MemTable& table, const QString& fileName) {
    QByteArray data;
    if (Status s = textfile::readAll(fileName, &data); !s) {
        table.clear();
        table.readComplete = false;
        // A table file made later is someone else's.
        table.fileHash = QFileInfo::exists(fileName) ? QByteArray() : textfile::absentFileHash();
        return s;
    }
    // The hash covers the bytes read and is set even when parsing then fails.
    table.fileHash = textfile::contentHash(data);
    return ReadLexionListDat(table, data, fileName);
}

Status LexionListDatBytes(const MemTable& table, QByteArray* out) {
    QByteArray b;
    const auto put32 = [&](qint32 v) {
        char buf[4];
        qToLittleEndian(v, buf);
        b.append(buf, 4);
    };
    const auto put16 = [&](qint16 v) {
        char buf[2];
        qToLittleEndian(v, buf);
        b.append(buf, 2);
    };
    b.append("Ver", 3);
    char version[8];
    static_assert(sizeof(double) == 8);
    quint64 bits;
    std::memcpy(&bits, &kVersion, 8);
    qToLittleEndian(bits, version);
    b.append(version, 8);

    const QList<int> stored = table.storedFields();
    put32(qint32(stored.size()));
    for (int f : stored) {
        const MemTable::Field& field = table.fields()[f];
        const QByteArray name = cp1254::encode(field.name);
        // The size stored for string fields is not used by the reader.
        put32(field.type == MemTable::Type::Boolean ? 2 : field.size);
        put16(field.type == MemTable::Type::Boolean ? kTypeBoolean : kTypeString);
        // Counts the trailing NUL written after the name, so it is at least 1.
        put16(qint16(name.size() + 1));
        b.append(name);
        b.append('\0');
    }
    for (int row = 0; row < table.rowCount(); ++row) {
        for (int f : stored) {
            const MemTable::Field& field = table.fields()[f];
            const QVariant v = table.value(row, f);
            if (field.type == MemTable::Type::Boolean) {
                // Booleans always take the presence byte plus 2 bytes, matching their declared
                // size of 2; null is written as absent with a 0 value.
                b.append(char(v.isNull() ? 0 : 1));
                put16(qint16(!v.isNull() && v.toBool() ? 1 : 0));
                continue;
            }
            if (v.isNull()) {
                b.append('\0');
                continue;
            }
            // One character outside code page 1254 fails the whole write with a 1-based row
            // number, and *out is left untouched.
            int bad = 0;
            const QByteArray text = cp1254::encode(v.toString(), &bad);
            if (bad > 0)
                return Status::Fail(QStringLiteral("Row %1, field %2 (\"%3\") holds characters "
                                                   "that code page 1254 cannot hold")
                                        .arg(row + 1)
                                        .arg(field.name, v.toString()));
            b.append('\1');
            put32(qint32(text.size()));
            b.append(text);
        }
    }
    *out = std::move(b);
    return Status::Ok();
}

Status SaveLexionListDat(const MemTable& table, const QString& fileName, bool overwriteChanged) {
    if (!table.readComplete)
        return Status::Fail(QStringLiteral("%1 was not written: it was only partly read, and "
                                           "saving would drop the dictionaries it could not read")
                                .arg(fileName));
    QByteArray bytes;
    if (Status s = LexionListDatBytes(table, &bytes); !s) return s;
    // overwriteChanged is passed through to decide whether a file changed since loading may be
    // replaced.
    return textfile::writeKnownFile(fileName, bytes, table.fileHash, overwriteChanged);
}

Status ReadLanguageListText(MemTable& table, QByteArrayView data, const QString& fileName) {
    table.clear();
    const auto lines = textfile::splitLines(data, /*nulEndsText=*/false);
    if (lines.empty()) return Status::Ok();
    QList<int> columns;
    for (const QString& name : cp1254::decode(lines[0]).split(QLatin1Char('\t'))) {
        const int f = table.fieldIndex(name.trimmed());
        columns << (f >= 0 && table.fields()[f].kind == MemTable::Kind::Stored ? f : -1);
    }
    for (size_t li = 1; li < lines.size(); ++li) {
        if (lines[li].contains('\0'))
            return Status::Fail(
                QStringLiteral("%1, line %2: the line holds a NUL byte").arg(fileName).arg(li + 1));
        if (lines[li].isEmpty()) continue;
        const QStringList values = cp1254::decode(lines[li]).split(QLatin1Char('\t'));
        const int row = table.appendRow();
        for (int c = 0; c < columns.size() && c < values.size(); ++c)
            if (columns[c] >= 0 && !values[c].isEmpty()) table.setValue(row, columns[c], values[c]);
    }
    return Status::Ok();
}

Status LoadLanguageList(MemTable& table, const QString& fileName) {
    QByteArray data;
    // On a read failure the table is returned untouched, unlike a failure while parsing, which
    // starts from a cleared table.
    if (Status s = textfile::readAll(fileName, &data); !s) return s;
    return ReadLanguageListText(table, data, fileName);
}

}  // namespace vorn
