#include "WordNetImport.h"

#include <QDir>
#include <QMap>

#include "Cp1254.h"
#include "LexiconText.h"
#include "TextFile.h"

namespace vorn {

namespace {

const char* Abbreviation(const QString& part) {
    if (part == QLatin1String("noun")) return "(n.) ";
    if (part == QLatin1String("verb")) return "(v.) ";
    if (part == QLatin1String("adj")) return "(adj.) ";
    return "(adv.) ";
}

// The gloss of the synset at offset in a data file: the text after " | " on its line.
Status Gloss(const WordNetPart& part, qint64 offset, const QString& where, QByteArrayView* out) {
    const QByteArray& d = part.data;
    if (offset < 0 || offset >= d.size())
        return Status::Fail(QStringLiteral("%1: the synset offset %2 lies beyond the end of data.%3")
                                .arg(where).arg(offset).arg(part.name));
    qsizetype end = d.indexOf('\n', offset);
    if (end < 0) end = d.size();
    const QByteArrayView line(d.constData() + offset, end - offset);
    // A synset line starts with its own offset, eight digits.
    const QByteArray own = QByteArray::number(offset).rightJustified(8, '0');
    if (!line.startsWith(own))
        return Status::Fail(QStringLiteral("%1: data.%2 holds no synset at offset %3")
                                .arg(where, part.name).arg(offset));
    const qsizetype bar = line.indexOf("| ");
    *out = bar < 0 ? QByteArrayView() : line.sliced(bar + 2).trimmed();
    return Status::Ok();
}

}  // namespace

Status ImportWordNetParts(const std::vector<WordNetPart>& parts, TSozcukList& list,
                          WordNetImportReport* report,
                          const ImportProgress& progress) {
    WordNetImportReport rep;
    // Lemma -> its meanings in order (parts of speech in the order given).
    QMap<QByteArray, QList<QString>> senses;
    std::vector<std::vector<QByteArrayView>> lines;
    qint64 total = 0, done = 0;
    for (const WordNetPart& part : parts) {
        lines.push_back(textfile::splitLines(part.index, false));
        total += qint64(lines.back().size());
    }
    for (size_t p = 0; p < parts.size(); ++p) {
        const WordNetPart& part = parts[p];
        const char* abbreviation = Abbreviation(part.name);
        for (size_t li = 0; li < lines[p].size(); ++li) {
            if (progress && (++done & 0x3FFF) == 0) progress(done, total);
            const QByteArrayView line = lines[p][li];
            if (line.isEmpty() || line.startsWith(' ')) continue;  // the licence text at the top
            const QString where = QStringLiteral("index.%1, line %2").arg(part.name).arg(li + 1);
            // lemma pos synset_cnt p_cnt [ptr_symbol...] sense_cnt tagsense_cnt offset...
            const QList<QByteArray> f = line.trimmed().toByteArray().split(' ');
            bool ok = false;
            const int synsets = f.size() > 2 ? f[2].toInt(&ok) : 0;
            const int pointers = ok && f.size() > 3 ? f[3].toInt(&ok) : 0;
            const qsizetype first = 4 + pointers + 2;
            if (!ok || synsets < 1 || pointers < 0 || first + synsets != f.size())
                return Status::Fail(where + QStringLiteral(": not an index line (lemma, part of "
                                                           "speech, counts, synset offsets)"));
            QList<QString>& meanings = senses[f[0]];
            for (int k = 0; k < synsets; ++k) {
                const qint64 offset = f[first + k].toLongLong(&ok);
                QByteArrayView gloss;
                if (!ok) return Status::Fail(where + QStringLiteral(": a synset offset is no number"));
                if (Status s = Gloss(part, offset, where, &gloss); !s) return s;
                int bad = 0;
                QString meaning = QLatin1String(abbreviation) + QString::fromUtf8(gloss);
                meaning = cp1254::decode(cp1254::encode(meaning, &bad));
                rep.replaced += bad;
                meanings << meaning;
            }
        }
    }
    if (progress) progress(total, total);

    const auto add = [&](const QString& head, const QString& meaning) {
        AddImportedRecord(list, head, meaning);
    };
    add(QStringLiteral("en2en"), QString());
    for (auto it = senses.cbegin(); it != senses.cend(); ++it) {
        int bad = 0;
        const QString head =
            cp1254::decode(cp1254::encode(QString::fromUtf8(it.key()).replace(u'_', u' '), &bad));
        rep.replaced += bad;
        for (const QString& m : it.value()) add(head, m);
        ++rep.headWords;
        rep.senses += int(it.value().size());
    }
    if (report) *report = rep;
    return Status::Ok();
}

Status ImportWordNet(const QString& folder, TSozcukList& list, WordNetImportReport* report,
                     const ImportProgress& progress) {
    std::vector<WordNetPart> parts;
    for (const char* name : {"noun", "verb", "adj", "adv"}) {
        WordNetPart part;
        part.name = QLatin1String(name);
        const QDir dir(folder);
        if (Status s = textfile::readAll(dir.filePath(QStringLiteral("index.") + part.name), &part.index); !s)
            return s;
        if (Status s = textfile::readAll(dir.filePath(QStringLiteral("data.") + part.name), &part.data); !s)
            return s;
        parts.push_back(std::move(part));
    }
    return ImportWordNetParts(parts, list, report, progress);
}

}  // namespace vorn
