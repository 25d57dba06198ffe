#include "LexiconText.h"

#include <QFileInfo>

#include "Cp1254.h"
#include "QivGlobals.h"
#include "QivSozlUtils.h"
#include "TextFile.h"

namespace vorn {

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

namespace {

// Splits off the text before the next tab. Without a tab the field is empty and rest stays.
QStringView takeField(QStringView& rest) {
    const qsizetype tab = rest.indexOf(u'\t');
    if (tab < 0) return {};
    const QStringView field = rest.first(tab);
    rest = rest.sliced(tab + 1);
    return field;
}

}  // namespace

Status LoadLexiconBytes(TSozcukList& list, QByteArrayView data, const QString& fileName, int mode) {
    const auto lines = textfile::splitLines(data, /*nulEndsText=*/false);
    QString prevHead, direction, gathered;
    TSozcuk* prev = nullptr;
    const TDateTime reset = ResetDate();

    auto fail = [&](size_t lineIndex, const QString& why) {
        list.ReadState = LexiconReadState::Partial;
        list.UnreadTail = data.sliced(lines[lineIndex].data() - data.data()).toByteArray();
        // What was read is shown: the last record read closes its run.
        if (prev) {
            prev->SEC = true;
            prev->MODIFIED = false;
        }
        return Status::Fail(QStringLiteral("%1, line %2: %3").arg(fileName).arg(lineIndex + 1).arg(why));
    };

    for (size_t li = 0; li < lines.size(); ++li) {
        const QByteArrayView raw = lines[li];
        if (raw.contains('\0')) return fail(li, QStringLiteral("the line holds a NUL byte"));
        const QString line = cp1254::decode(raw);
        const QStringView lineView(line);

        const qsizetype firstTab = lineView.indexOf(u'\t');
        const QStringView head = firstTab < 0 ? QStringView() : lineView.first(firstTab);
        if (!prevHead.isEmpty() && prevHead != head) {
            if (prev) {
                prev->SEC = true;
                prev->MODIFIED = false;
            }
            gathered.clear();
        }
        auto rec = list.NewRecord();
        const QString prefix = TrimBlanks(lineView.left(5));
        rec->NAME = head.toString();
        QStringView rest = firstTab < 0 ? lineView : lineView.sliced(firstTab + 1);
        rec->DESCRIPTION = TrimBlanks(takeField(rest));
        if (mode == Full) {
            const QStringView date = takeField(rest);
            if (!StrToDateTime(date, &rec->TARIH)) return fail(li, InvalidDateTimeMessage(date));
            const QStringView kez = takeField(rest);
            if (!StrToInt32(kez, &rec->KEZ)) return fail(li, InvalidIntegerMessage(kez));
            if (!StrToInt32(rest, &rec->REVISED)) return fail(li, InvalidIntegerMessage(rest));
        } else {
            rec->TARIH = reset;
            rec->KEZ = 0;
            rec->REVISED = 0;
        }
        rec->SEC = false;
        const bool isMark = IsDirectionCode(prefix);
        if (isMark) direction = prefix;
        rec->TRANSLANG = direction;
        if (!rec->DESCRIPTION.isEmpty() && !isMark) {
            gathered += QLatin1Char('\r');
            gathered += rec->DESCRIPTION;
        }
        rec->MemoSTR = gathered;
        prevHead = rec->NAME;
        prev = rec.get();
        list.Add(std::move(rec));
    }
    if (prev) prev->SEC = true;
    list.ReadState = LexiconReadState::Complete;
    list.UnreadTail.clear();
    return Status::Ok();
}

Status LoadLexiconText(TSozcukList& list, const QString& fileName, int mode) {
    if (!QFileInfo::exists(fileName)) {
        list.ReadState = LexiconReadState::Missing;
        return Status::Fail(QStringLiteral("Cannot open %1: the file does not exist").arg(fileName));
    }
    QByteArray data;
    if (Status s = textfile::readAll(fileName, &data); !s) {
        list.ReadState = LexiconReadState::Unreadable;
        return s;
    }
    list.FileHash = textfile::contentHash(data);
    return LoadLexiconBytes(list, data, fileName, mode);
}

Status LexiconTextBytes(const TSozcukList& list, QByteArray* out) {
    QByteArray text;
    text.reserve(qsizetype(list.Count()) * 48 + list.UnreadTail.size());
    for (int i = 0; i < list.Count(); ++i) {
        const TSozcuk* r = list.Items(i);
        const QString line = TrimBlanks(r->NAME) + QLatin1Char('\t') + TrimBlanks(r->DESCRIPTION) +
                             QLatin1Char('\t') + DateTimeToStr(r->TARIH) + QLatin1Char('\t') +
                             QString::number(r->KEZ) + QLatin1Char('\t') +
                             QString::number(r->REVISED);
        int bad = 0;
        text += cp1254::encode(line, &bad);
        if (bad > 0)
            return Status::Fail(
                QStringLiteral("Record %1 (\"%2\") holds characters that code page 1254 cannot "
                               "hold; the word file was not written")
                    .arg(r->ID)
                    .arg(r->NAME));
        text += "\r\n";
    }
    text += list.UnreadTail;
    *out = std::move(text);
    return Status::Ok();
}

Status SaveLexiconText(const TSozcukList& list, const QString& fileName, bool overwriteChanged) {
    if (list.ReadState == LexiconReadState::Unreadable)
        return Status::Fail(QStringLiteral("%1 was not written: it could not be read when the "
                                           "dictionary was opened, and saving would replace it "
                                           "with an empty word list")
                                .arg(fileName));
    QByteArray bytes;
    if (Status s = LexiconTextBytes(list, &bytes); !s) return s;
    return textfile::writeKnownFile(fileName, bytes, list.FileHash, overwriteChanged);
}

}  // namespace vorn
