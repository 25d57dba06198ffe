/*
 * Reads and writes the tab-separated word file of a TSozcukList without decoding its text.
 * LexiconReader splits the file's bytes into lines and fields and makes one arena record per line
 * that points into the bytes the list keeps. It links consecutive records with the same head word
 * into a run and marks the record that closes each run. The load functions record in ReadState
 * whether the file was missing, unreadable, read partly or read whole. LexiconWriter turns each
 * record back into a line, copying the read bytes of fields the record does not own and encoding
 * to code page 1254 the fields it does own. SaveLexiconText and CheckReadWholeAndUnchanged use
 * ReadState and the file hash to refuse writes that would lose what the file held.
 */
#include "LexiconText.h"

#include <QDate>
#include <QFileInfo>
#include <charconv>
#include <cstring>

#include "Cp1254.h"
#include "QivGlobals.h"
#include "QivSozlUtils.h"
#include "TextFile.h"

namespace vorn {

// Parses through a 64-bit value so that out-of-range input is rejected rather than wrapped. For
// example, "2147483648" parses as 2147483648, which exceeds the qint32 maximum, so the function
// returns false and leaves *out untouched.
bool StrToInt32(QStringView text, qint32* out) {
    const QString t = TrimBlanks(text);
    bool ok = false;
    const qlonglong v = t.toLongLong(&ok, 10);
    if (!ok || v < std::numeric_limits<qint32>::min() || v > std::numeric_limits<qint32>::max())
        return false;
    *out = qint32(v);
    return true;
}

QString InvalidIntegerMessage(QStringView text) {
    return QStringLiteral("'%1' is not a valid integer value").arg(text);
}

TDateTime ResetDate() { return EncodeDateTime(2001, 1, 1); }

void AddImportedRecord(TSozcukList& list, const QString& head, const QString& meaning) {
    auto r = list.NewRecord();
    r->SetNAME(head);
    r->SetDESCRIPTION(meaning);
    r->TARIH = ResetDate();
    list.Add(std::move(r));
}

namespace {

// Every byte up to 32 (space and all control bytes) counts as blank; bytes from 128 up, which
// carry the code page's letters, never do.
bool IsBlankByte(char c) { return static_cast<unsigned char>(c) <= 32; }

QByteArrayView TrimBlankBytes(QByteArrayView s) {
    while (!s.isEmpty() && IsBlankByte(s.front())) s = s.sliced(1);
    while (!s.isEmpty() && IsBlankByte(s.back())) s.chop(1);
    return s;
}

// Splits off the text before the next tab. Without a tab the field is empty and rest stays.
QByteArrayView TakeField(QByteArrayView& rest) {
    const auto* tab = static_cast<const char*>(std::memchr(rest.data(), '\t', size_t(rest.size())));
    // Returning an empty view and leaving rest alone is what lets Read take the last field of a
    // line from rest itself, as it does for the readings count.
    if (!tab) return {};
    const QByteArrayView field(rest.data(), tab - rest.data());
    rest = rest.sliced(field.size() + 1);
    return field;
}

// Index of the direction code a line begins with, or -1. The five characters are taken first and
// then trimmed, so only a line that begins with the code itself is a section mark.
int DirectionOf(QByteArrayView line) {
    // A line whose third byte is not '2' is rejected before the code table is scanned, so an
    // ordinary word line costs one comparison. A match needs all five bytes equal to a table
    // entry.
    if (line.size() < 5 || line[2] != '2') return -1;
    for (size_t i = 0; i < DirectionCodes.size(); ++i)
        if (std::memcmp(line.data(), DirectionCodes[i], 5) == 0) return int(i);
    return -1;
}

int TwoDigits(QByteArrayView f, int at) {
    // Subtracting '0' as unsigned turns bytes below '0' into huge values, so one test below 10
    // rejects every non-digit: '0','7' gives 7, while ' ','7' gives -1.
    const unsigned a = unsigned(f[at]) - '0', b = unsigned(f[at + 1]) - '0';
    return a < 10 && b < 10 ? int(a * 10 + b) : -1;
}

// The two forms the writer writes, "dd.mm.yyyy" and "dd.mm.yyyy hh:nn:ss", read without decoding
// the text. Anything else goes through StrToDateTime (same result for these forms).
bool ParseWrittenDate(QByteArrayView f, TDateTime* out) {
    // The shape is checked first. A string that fails here makes the caller fall back to
    // StrToDateTime on the decoded text.
    if ((f.size() != 10 && f.size() != 19) || f[2] != '.' || f[5] != '.') return false;
    const int day = TwoDigits(f, 0), month = TwoDigits(f, 3), y1 = TwoDigits(f, 6),
              y2 = TwoDigits(f, 8);
    if (day < 0 || month < 0 || y1 < 0 || y2 < 0) return false;
    int h = 0, m = 0, sec = 0;
    if (f.size() == 19) {
        if (f[10] != ' ' || f[13] != ':' || f[16] != ':') return false;
        h = TwoDigits(f, 11);
        m = TwoDigits(f, 14);
        sec = TwoDigits(f, 17);
        if (h < 0 || m < 0 || sec < 0 || h > 23 || m > 59 || sec > 59) return false;
    }
    // The year is built from two pairs: "07.03.2024" gives 20*100+24 = 2024, with day 7 and month
    // 3. Year 0 and impossible days such as 31.02 return false and take the slow path.
    const int year = y1 * 100 + y2;
    if (year < 1 || !QDate::isValid(year, month, day)) return false;
    *out = EncodeDateTime(year, month, day, h, m, sec);
    return true;
}

// Plain decimal digits (at most nine: no overflow); anything else goes through StrToInt32.
bool ParseDigits(QByteArrayView f, qint32* out) {
    // At most nine digits keep the value below 1,000,000,000, inside qint32, so the loop cannot
    // overflow. An empty field, a sign or a blank returns false here.
    if (f.isEmpty() || f.size() > 9) return false;
    qint32 v = 0;
    for (char c : f) {
        const unsigned d = unsigned(c) - '0';
        if (d > 9) return false;
        v = v * 10 + qint32(d);
    }
    *out = v;
    return true;
}

}  // namespace

// Reads the records straight from the file's bytes: the lines are split and the fields found on
// the bytes (tabs, CR and LF are the same bytes in code page 1254), and no text is decoded; the
// records point into the bytes, which the list keeps.
struct LexiconReader {
    // fileName and progress are held by reference, so the reader must not outlive its arguments;
    // LoadLexiconData uses it only as a temporary within one call.
    LexiconReader(TSozcukList& l, const QString& f, int m, const LexiconProgress& p)
        : list(l), fileName(f), mode(m), progress(p) {}
    // Only sets the pending flag; no hash is computed here.
    static void HashWhenAsked(TSozcukList& l) { l.hashPending_ = true; }

    TSozcukList& list;
    const QString& fileName;
    int mode;
    const LexiconProgress& progress;

    qint8 currentDirection = -1;  // DirectionCodes index of the section, -1: before any mark
    QByteArrayView lastDate;  // the date field read last and its value: most lines repeat it
    TDateTime lastDateValue = 0;

    // Compares the raw bytes with the last date that parsed, so a run of lines with the same date
    // is parsed once. The cache is updated only after a successful parse, so a bad date never
    // enters it; lastDate views the list's own bytes.
    bool ReadDate(QByteArrayView f, TDateTime* out) {
        if (!lastDate.isNull() && f == lastDate) return *out = lastDateValue, true;
        if (!ParseWrittenDate(f, out) && !StrToDateTime(cp1254::decode(f), out)) return false;
        lastDate = f;
        lastDateValue = *out;
        return true;
    }
    // Tries the byte fast path first and decodes to text only for signs, blanks or more than nine
    // digits.
    static bool ReadInt(QByteArrayView f, qint32* out) {
        return ParseDigits(f, out) || StrToInt32(cp1254::decode(f), out);
    }

    Status Read(const QByteArray& bytes) {
        // The list takes the bytes before any record is made, and begin and end come from
        // list.source_. Every record's bytes_ and the date cache point into these bytes.
        list.source_ = bytes;
        const char* const begin = list.source_.constData();
        const char* const end = begin + list.source_.size();
        // One scan of the whole buffer decides whether lines need their own NUL check; when the
        // file holds none, the per-line search is skipped.
        const bool hasNul = std::memchr(begin, '\0', size_t(end - begin)) != nullptr;
        const TDateTime reset = ResetDate();
        QByteArrayView prevHead;
        TSozcuk* prev = nullptr;
        qint64 lineNo = 0;

        // The bytes from the bad line's start to the end become UnreadTail, so a later save writes
        // them back unchanged after the records that were read.
        auto fail = [&](const char* lineStart, const QString& why) {
            list.ReadState = LexiconReadState::Partial;
            list.UnreadTail = QByteArray(lineStart, end - lineStart);
            list.UnreadLine = lineNo;
            // What was read is shown: the last record read closes its run.
            if (prev) {
                prev->SEC = true;
                prev->MODIFIED = false;
            }
            return Status::Fail(QStringLiteral("%1, line %2: %3").arg(fileName).arg(lineNo).arg(why));
        };

        for (const char* p = begin; p < end;) {
            // A line ends at CR LF, a lone CR or a lone LF.
            const auto* lf = static_cast<const char*>(std::memchr(p, '\n', size_t(end - p)));
            const char* stop = lf ? lf : end;
            // The CR search stops at the LF. In "a\r\nb", eol is the CR at offset 1; the next byte
            // is LF, so next skips both and the second line starts at offset 3. A lone CR advances
            // by one.
            const auto* cr = static_cast<const char*>(std::memchr(p, '\r', size_t(stop - p)));
            const char* eol = cr ? cr : stop;
            const char* next = eol;
            if (eol < end) next = (*eol == '\r' && eol + 1 < end && eol[1] == '\n') ? eol + 2 : eol + 1;
            const QByteArrayView line(p, eol - p);
            const char* lineStart = p;
            p = next;
            ++lineNo;
            // Progress is reported once every 65536 lines, as bytes consumed out of the buffer
            // size.
            if (progress && (lineNo & 0xFFFF) == 0) progress(p - begin, end - begin);

            if (hasNul && line.contains('\0')) return fail(lineStart, QStringLiteral("the line holds a NUL byte"));
            const auto* tab = static_cast<const char*>(std::memchr(line.data(), '\t', size_t(line.size())));
            const QByteArrayView head = tab ? QByteArrayView(line.data(), tab - line.data()) : QByteArrayView();
            // A run ends when the head word changes: with "cat", "cat", "dog" the second "cat"
            // closes its run. After an empty head (a line with no tab) no boundary is drawn, so
            // the next line is linked into that run.
            const bool newRun = !prevHead.isEmpty() && prevHead != head;
            if (newRun && prev) {
                prev->SEC = true;
                prev->MODIFIED = false;
            }
            // NextID advances only once the record is accepted, so a line that fails uses no ID.
            TSozcuk* r = list.ArenaRecord(list.NextID);
            r->bytes_ = line.data();
            r->nameLength_ = quint32(head.size());
            // Without a tab the whole line is the rest, and because TakeField finds no tab there
            // either, the meaning stays empty.
            QByteArrayView rest = tab ? line.sliced(head.size() + 1) : line;
            const QByteArrayView desc = TrimBlankBytes(TakeField(rest));
            if (!desc.isEmpty()) {
                // The meaning is kept as an offset from the line start plus a length, with blanks
                // trimmed at both ends. An empty meaning leaves these fields as ArenaRecord set
                // them.
                r->descOffset_ = quint32(desc.data() - line.data());
                r->descLength_ = quint32(desc.size());
            }
            if (mode == Full) {
                // The date and look-up fields are each cut at a tab. Everything after the fourth
                // tab of the line, including any further tabs, is read as the readings count.
                const QByteArrayView date = TakeField(rest);
                const QByteArrayView kez = TakeField(rest);
                QString why;
                if (!ReadDate(date, &r->TARIH)) why = InvalidDateTimeMessage(cp1254::decode(date));
                else if (!ReadInt(kez, &r->KEZ)) why = InvalidIntegerMessage(cp1254::decode(kez));
                else if (!ReadInt(rest, &r->REVISED)) why = InvalidIntegerMessage(cp1254::decode(rest));
                if (!why.isEmpty()) {
                    // The failed record goes back to the arena before failing, so it is neither in
                    // items_ nor linked from prev.
                    list.Destroy(r);
                    return fail(lineStart, why);
                }
            } else {
                // Only the date is set in this mode; look-ups and readings are not touched here.
                r->TARIH = reset;
            }
            const int direction = DirectionOf(line);
            // A section mark sets the direction of itself and of every following line until the
            // next mark; lines before the first mark keep -1.
            if (direction >= 0) currentDirection = qint8(direction);
            r->direction_ = currentDirection;
            // A mark line is never gathered, even when it has a meaning.
            r->gathered_ = !desc.isEmpty() && direction < 0;
            // Only records of the same run are chained through memoPrev_ and memoNext_; the first
            // record of a new run starts a fresh chain.
            if (prev && !newRun) {
                r->memoPrev_ = prev;
                prev->memoNext_ = r;
            }
            prevHead = head;
            prev = r;
            list.items_.push_back(r);
            ++list.NextID;
        }
        // The final record closes the last run. An empty file makes no records and still reads as
        // Complete.
        if (prev) prev->SEC = true;
        list.ReadState = LexiconReadState::Complete;
        list.UnreadTail.clear();
        list.UnreadLine = 0;
        return Status::Ok();
    }
};

Status LoadLexiconData(TSozcukList& list, const QByteArray& data, const QString& fileName, int mode,
                       const LexiconProgress& progress) {
    return LexiconReader(list, fileName, mode, progress).Read(data);
}

Status LoadLexiconBytes(TSozcukList& list, QByteArrayView data, const QString& fileName, int mode) {
    // toByteArray copies the view, so the list keeps bytes that outlive the caller's buffer.
    return LoadLexiconData(list, data.toByteArray(), fileName, mode, {});
}

Status LoadLexiconText(TSozcukList& list, const QString& fileName, int mode,
                       const LexiconProgress& progress) {
    if (!QFileInfo::exists(fileName)) {
        list.ReadState = LexiconReadState::Missing;
        list.SetFileHash(textfile::absentFileHash());  // a file made later is someone else's
        return Status::Fail(QStringLiteral("Cannot open %1: the file does not exist").arg(fileName));
    }
    QByteArray data;
    // A file that exists but cannot be read leaves the list empty and marked Unreadable, which
    // SaveLexiconText refuses to write over.
    if (Status s = textfile::readAll(fileName, &data); !s) {
        list.ReadState = LexiconReadState::Unreadable;
        return s;
    }
    const Status s = LoadLexiconData(list, data, fileName, mode, progress);
    LexiconReader::HashWhenAsked(list);  // the hash of these bytes, when a save first needs it
    return s;
}

Status CheckReadWholeAndUnchanged(const TSozcukList& list, const QString& fileName) {
    // Only a complete read goes on to re-read the file; Partial, Unreadable and Missing fail
    // without opening it.
    switch (list.ReadState) {
        case LexiconReadState::Complete: break;
        case LexiconReadState::Partial:
            return Status::Fail(QStringLiteral("%1, line %2: the reading stopped at this line when "
                                               "the dictionary was opened; the file was not written, "
                                               "so that line and the lines after it are not lost")
                                    .arg(fileName)
                                    .arg(list.UnreadLine));
        case LexiconReadState::Unreadable:
        case LexiconReadState::Missing:
            return Status::Fail(QStringLiteral("%1 was not read when the dictionary was opened; it "
                                               "was not written")
                                    .arg(fileName));
    }
    QByteArray now;
    if (Status s = textfile::readAll(fileName, &now); !s) return s;
    // The file's current contents are hashed and compared with the hash the list holds, so any
    // byte changed since opening fails with ChangedOnDisk.
    if (textfile::contentHash(now) != list.FileHash())
        return Status::Fail(QStringLiteral("%1 was changed by another program since it was read; "
                                           "open the dictionary again first")
                                .arg(fileName),
                            Status::Code::ChangedOnDisk);
    return Status::Ok();
}

// Writes a record's line from the bytes it was read from where it still has them.
struct LexiconWriter {
    explicit LexiconWriter(QByteArray& t) : text(t) {}
    QByteArray& text;
    // Starts at a value no real date takes, so the first record always formats its date; later
    // records with the same TARIH reuse lastDateText.
    TDateTime lastDate = -1e300;
    QByteArray lastDateText;

    // A text field trimmed of blanks; false when it holds a character the code page lacks.
    bool Text(bool own, const QString& value, QByteArrayView read) {
        // A field the record does not own is written from the bytes it was read from, trimmed as
        // on reading, so no encoding is done and it cannot fail.
        if (!own) {
            text += TrimBlankBytes(read);
            return true;
        }
        int bad = 0;
        // bad counts characters the code page lacks; any nonzero count makes Record, and then
        // LexiconTextBytes, fail.
        text += cp1254::encode(TrimBlanks(value), &bad);
        return bad == 0;
    }
    void Int(qint32 v) {
        // Sixteen bytes hold any qint32; the longest, "-2147483648", takes eleven.
        char buf[16];
        const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
        text.append(buf, end - buf);
    }
    bool Record(const TSozcuk* r) {
        // own_ is a bit mask, and texts_ is read only when the matching bit is set.
        const bool ownName = r->own_ & TSozcuk::HasName;
        const bool ownDesc = r->own_ & TSozcuk::HasDescription;
        if (!Text(ownName, ownName ? r->texts_->name : QString(),
                  QByteArrayView(r->bytes_, r->nameLength_)))
            return false;
        text += '\t';
        if (!Text(ownDesc, ownDesc ? r->texts_->description : QString(),
                  QByteArrayView(r->bytes_ + r->descOffset_, r->descLength_)))
            return false;
        text += '\t';
        if (r->TARIH != lastDate) {
            lastDate = r->TARIH;
            lastDateText = DateTimeToStr(r->TARIH).toLatin1();
        }
        text += lastDateText;
        text += '\t';
        Int(r->KEZ);
        text += '\t';
        Int(r->REVISED);
        // Lines always end with CR LF, whatever endings the file was read with.
        text += "\r\n";
        return true;
    }
};

Status LexiconTextBytes(const TSozcukList& list, QByteArray* out) {
    QByteArray text;
    // Reserves about the size of the file that was read, plus a few bytes per record and the
    // unread tail, so writing a mostly unchanged list seldom reallocates.
    text.reserve(list.source_.size() + qsizetype(list.Count()) * 4 + list.UnreadTail.size() + 64);
    LexiconWriter writer(text);
    for (int i = 0; i < list.Count(); ++i) {
        const TSozcuk* r = list.Items(i);
        // At the first record that cannot be encoded, the partly built text is dropped and *out is
        // left untouched.
        if (!writer.Record(r))
            return Status::Fail(
                QStringLiteral("Record %1 (\"%2\") holds characters that code page 1254 cannot "
                               "hold; the word file was not written")
                    .arg(r->ID)
                    .arg(r->NAME()));
    }
    text += list.UnreadTail;
    *out = std::move(text);
    return Status::Ok();
}

Status SaveLexiconText(const TSozcukList& list, const QString& fileName, bool overwriteChanged) {
    // Only Unreadable is refused here. A Partial list is written with its unread tail, and a
    // Missing one is passed on to writeKnownFile.
    if (list.ReadState == LexiconReadState::Unreadable)
        return Status::Fail(QStringLiteral("%1 was not written: it could not be read when the "
                                           "dictionary was opened, and saving would replace it "
                                           "with an empty word list")
                                .arg(fileName));
    QByteArray bytes;
    if (Status s = LexiconTextBytes(list, &bytes); !s) return s;
    // The hash held since reading goes along with the bytes, and overwriteChanged is passed
    // through unchanged.
    return textfile::writeKnownFile(fileName, bytes, list.FileHash(), overwriteChanged);
}

}  // namespace vorn
