/*
 * Writes a dictionary's looked-up words as a deck package: an SQLite collection in the schema
 * below, numbered WAV files, and a JSON media map, zipped together. WriteAnkiDeck drives it. It
 * fills a temporary folder with the collection and the sound files, then hands a packaging
 * callback to textfile::writeAtomicallyBy. The collection gets one col row holding JSON for
 * settings, note type, decks and options, then one note and one card per source note, all in one
 * transaction. The public helpers derive stable ids and guids from SHA-1, escape text into HTML
 * fields and strip it back for sort field and checksum, and give each sound a unique file name.
 */
#include "AnkiDeck.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtEndian>
#include <sqlite3.h>
#include <zip.h>

#include "TextFile.h"

namespace vorn::review {

namespace {

// Anki's collection schema 11 with its indexes, as Anki 2.1 creates it.
const char kAnkiSchema[] = R"sql(
CREATE TABLE col (
    id integer primary key, crt integer not null, mod integer not null, scm integer not null,
    ver integer not null, dty integer not null, usn integer not null, ls integer not null,
    conf text not null, models text not null, decks text not null, dconf text not null,
    tags text not null);
CREATE TABLE notes (
    id integer primary key, guid text not null, mid integer not null, mod integer not null,
    usn integer not null, tags text not null, flds text not null, sfld integer not null,
    csum integer not null, flags integer not null, data text not null);
CREATE TABLE cards (
    id integer primary key, nid integer not null, did integer not null, ord integer not null,
    mod integer not null, usn integer not null, type integer not null, queue integer not null,
    due integer not null, ivl integer not null, factor integer not null, reps integer not null,
    lapses integer not null, left integer not null, odue integer not null, odid integer not null,
    flags integer not null, data text not null);
CREATE TABLE revlog (
    id integer primary key, cid integer not null, usn integer not null, ease integer not null,
    ivl integer not null, lastIvl integer not null, factor integer not null, time integer not null,
    type integer not null);
CREATE TABLE graves (usn integer not null, oid integer not null, type integer not null);
CREATE INDEX ix_notes_usn on notes (usn);
CREATE INDEX ix_cards_usn on cards (usn);
CREATE INDEX ix_revlog_usn on revlog (usn);
CREATE INDEX ix_cards_nid on cards (nid);
CREATE INDEX ix_cards_sched on cards (did, queue, due);
CREATE INDEX ix_revlog_cid on revlog (cid);
CREATE INDEX ix_notes_csum on notes (csum);
)sql";

// The index of each name becomes the field's ord, so the order must match the field list
// WriteAnkiDeck joins for each note; the templates below refer to these exact names.
const QStringList kAnkiFields = {QStringLiteral("Word"),    QStringLiteral("Transcription"),
                                 QStringLiteral("Meaning"), QStringLiteral("Audio"),
                                 QStringLiteral("Dictionary"), QStringLiteral("Looked up")};

// The Audio placeholder receives either an empty field or the "[sound:name]" text built per note
// in WriteAnkiDeck.
const char kAnkiFront[] = "<div class=\"word\">{{Word}}</div>\n{{Audio}}";
const char kAnkiBack[] =
    "{{FrontSide}}\n<hr id=\"answer\">\n<div class=\"ipa\">{{Transcription}}</div>\n"
    "<div class=\"meaning\">{{Meaning}}</div>\n"
    "<div class=\"source\">{{Dictionary}} · {{Looked up}}</div>";
const char kAnkiCss[] =
    ".card { font-family: sans-serif; font-size: 20px; text-align: center; color: black; "
    "background-color: white; }\n"
    ".word { font-size: 36px; font-weight: bold; }\n"
    ".ipa { font-size: 24px; color: #555; }\n"
    ".meaning { margin-top: 12px; text-align: left; display: inline-block; }\n"
    ".source { margin-top: 16px; font-size: 12px; color: #888; }\n"
    ".nightMode .ipa { color: #bbb; } .nightMode .source { color: #999; }\n";

// The ids of one export: milliseconds, one a row, never below the export's time.
class AnkiIds {
public:
    // Each take returns the previous value plus one. With start 1700000000000, three notes get
    // 1700000000000, 1700000000001 and 1700000000002.
    explicit AnkiIds(qint64 start) : next_(start) {}
    qint64 take() { return next_++; }

private:
    qint64 next_;
};

// Hashes the UTF-8 bytes into a 20-byte digest; callers read its first 8 or 4 bytes as a
// big-endian integer.
QByteArray AnkiSha1(const QString& text) {
    return QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha1);
}

// Every field gets the same font and size. sortf 0 makes Word the sort field, which matches
// WriteAnkiDeck binding sfld to the stripped Word text.
QJsonObject AnkiNoteType(qint64 deckId, qint64 modSeconds) {
    QJsonArray fields;
    for (int i = 0; i < kAnkiFields.size(); ++i)
        fields.append(QJsonObject{{"name", kAnkiFields[i]},
                                  {"ord", i},
                                  {"sticky", false},
                                  {"rtl", false},
                                  {"font", "Arial"},
                                  {"size", 20},
                                  {"media", QJsonArray()}});
    const QJsonObject card{{"name", "Card 1"},
                           {"ord", 0},
                           {"qfmt", kAnkiFront},
                           {"afmt", kAnkiBack},
                           {"did", QJsonValue::Null},
                           {"bqfmt", ""},
                           {"bafmt", ""}};
    return QJsonObject{
        {"id", kAnkiNoteTypeId},
        {"name", kAnkiNoteTypeName},
        {"type", 0},
        {"mod", modSeconds},
        {"usn", -1},
        {"sortf", 0},
        {"did", deckId},
        {"tmpls", QJsonArray{card}},
        {"flds", fields},
        {"css", kAnkiCss},
        {"latexPre",
         "\\documentclass[12pt]{article}\n\\special{papersize=3in,5in}\n\\usepackage[utf8]{inputenc}\n"
         "\\usepackage{amssymb,amsmath}\n\\pagestyle{empty}\n\\setlength{\\parindent}{0in}\n"
         "\\begin{document}\n"},
        {"latexPost", "\\end{document}"},
        {"latexsvg", false},
        {"req", QJsonArray{QJsonArray{0, "any", QJsonArray{0}}}},
        {"tags", QJsonArray()},
        {"vers", QJsonArray()},
    };
}

// The four today counters start as [0, 0]. conf 1 ties each deck to the single option group that
// AnkiDeckOptions builds and WriteAnkiDeck stores under key "1".
QJsonObject AnkiDeckJson(qint64 id, const QString& name, qint64 modSeconds) {
    const QJsonArray zero{0, 0};
    return QJsonObject{{"id", id},
                       {"name", name},
                       {"mod", modSeconds},
                       {"usn", -1},
                       {"desc", ""},
                       {"dyn", 0},
                       {"conf", 1},
                       {"collapsed", false},
                       {"browserCollapsed", false},
                       {"extendNew", 0},
                       {"extendRev", 0},
                       {"newToday", zero},
                       {"revToday", zero},
                       {"lrnToday", zero},
                       {"timeToday", zero}};
}

QJsonObject AnkiDeckOptions() {
    return QJsonObject{
        {"id", 1},
        {"name", "Default"},
        {"mod", 0},
        {"usn", 0},
        {"dyn", false},
        {"maxTaken", 60},
        {"timer", 0},
        {"autoplay", true},
        {"replayq", true},
        {"new", QJsonObject{{"delays", QJsonArray{1, 10}},
                            {"ints", QJsonArray{1, 4, 0}},
                            {"initialFactor", 2500},
                            {"order", 1},
                            {"perDay", 20},
                            {"bury", false}}},
        {"rev", QJsonObject{{"perDay", 200},
                            {"ease4", 1.3},
                            {"ivlFct", 1},
                            {"maxIvl", 36500},
                            {"bury", false},
                            {"hardFactor", 1.2}}},
        {"lapse", QJsonObject{{"delays", QJsonArray{10}},
                              {"mult", 0},
                              {"minInt", 1},
                              {"leechFails", 8},
                              {"leechAction", 1}}},
    };
}

QByteArray AnkiJson(const QJsonObject& o) { return QJsonDocument(o).toJson(QJsonDocument::Compact); }

// A statement with its parameters bound by position; finalised when it goes.
class AnkiStatement {
public:
    // When preparing fails, SQLite leaves stmt_ null, so ok() turns false; callers check ok()
    // before binding. Length -1 reads sql up to its terminating NUL.
    AnkiStatement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
    // sqlite3_finalize on a null statement does nothing, so a failed prepare is also cleaned up
    // here.
    ~AnkiStatement() { sqlite3_finalize(stmt_); }
    AnkiStatement(const AnkiStatement&) = delete;
    AnkiStatement& operator=(const AnkiStatement&) = delete;
    bool ok() const { return stmt_ != nullptr; }
    void bind(int i, qint64 v) { sqlite3_bind_int64(stmt_, i, v); }
    void bind(int i, const QByteArray& utf8) {
        // SQLITE_TRANSIENT makes SQLite copy the bytes, so the temporary array made by the QString
        // overload may die as soon as bind returns.
        sqlite3_bind_text(stmt_, i, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    }
    void bind(int i, const QString& s) { bind(i, s.toUtf8()); }
    // Runs it and makes it ready for the next row.
    bool step() {
        // Reset and clear after every step let one prepared insert serve each row. A parameter
        // left unbound on the next row is NULL and fails the schema's not-null rule rather than
        // reusing the last value. Only SQLITE_DONE counts as success.
        const int rc = sqlite3_step(stmt_);
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
        return rc == SQLITE_DONE;
    }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

// The collection: an SQLite file in the export's private folder.
class AnkiCollection {
public:
    explicit AnkiCollection(const QString& file) {
        // sqlite3_open_v2 may hand back a handle even when it fails, which lets fail() read its
        // message; without a handle fail() reports out of memory. The constructor never throws, so
        // callers read error().
        if (sqlite3_open_v2(QFile::encodeName(file).constData(), &db_,
                            SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
            fail();
    }
    // After close() db_ is null, and closing a null handle does nothing, so the file is never
    // closed twice.
    ~AnkiCollection() { sqlite3_close(db_); }
    AnkiCollection(const AnkiCollection&) = delete;
    AnkiCollection& operator=(const AnkiCollection&) = delete;

    sqlite3* db() const { return db_; }
    bool exec(const char* sql) {
        // Once an error is recorded, later calls are skipped. A chain of exec calls therefore
        // stops at the first failure, keeps its message, and needs one check afterwards.
        if (!error_.isEmpty()) return false;
        if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) return fail();
        return true;
    }
    bool fail() {
        // Only the first message is kept. Returning false lets callers write return fail().
        if (error_.isEmpty())
            error_ = db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QStringLiteral("out of memory");
        return false;
    }
    // Closes the file; false when the last changes could not be written.
    bool close() {
        // db_ is cleared even when closing fails, so the destructor does not retry. The result
        // also reports any earlier error, such as a failed COMMIT whose exec result was not
        // checked.
        if (db_ && sqlite3_close(db_) != SQLITE_OK) fail();
        db_ = nullptr;
        return error_.isEmpty();
    }
    const QString& error() const { return error_; }

private:
    sqlite3* db_ = nullptr;
    QString error_;
};

// Splits on any line-break style, trims each line and drops blank ones before escaping. For
// example, "  a\r\n\r\n b " becomes "a<br>b".
QString AnkiMeaningText(const QString& meaning) {
    QStringList lines;
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
    for (const QString& line : meaning.split(breaks))
        if (!line.trimmed().isEmpty()) lines << line.trimmed();
    return AnkiFieldText(lines.join(QLatin1Char('\n')));
}

Status AnkiFailure(const QString& path, const QString& why) {
    return Status::Fail(QStringLiteral("Cannot write %1: %2").arg(path, why));
}

QString AnkiZipError(zip_t* archive) { return QString::fromUtf8(zip_strerror(archive)); }

}  // namespace

// Reads the first 8 bytes of SHA-1 of "deck", a unit separator and the name, takes them modulo
// 100000000000 and adds 1600000000000. The id therefore lies between 1600000000000 and
// 1699999999999, and the same name always gives the same id.
qint64 AnkiDeckId(const QString& dictionaryName) {
    const QByteArray h = AnkiSha1(QStringLiteral("deck\x1f") + dictionaryName);
    const quint64 v = qFromBigEndian<quint64>(h.constData());
    return 1600000000000 + qint64(v % 100000000000ULL);
}

// The hash input includes the dictionary name, so the same word from two dictionaries gets
// different guids while repeats from one dictionary match.
QString AnkiGuid(const QString& dictionaryName, const QString& word) {
    static const char table[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789!#$%&()*+,-./:;<=>?@[]^_`{|}~";
    constexpr quint64 base = sizeof(table) - 1;  // 91
    const QByteArray h = AnkiSha1(QStringLiteral("vorn\x1f") + dictionaryName + QChar(0x1f) + word);
    quint64 v = qFromBigEndian<quint64>(h.constData());
    QString guid;
    // Writes the 64-bit value in base 91, most significant digit first because each digit is
    // prepended. The do-while gives one character even for zero. Since 91^10 exceeds 2^64, a guid
    // has at most 10 characters. For example, v = 92 gives table[1] twice: "bb".
    do {
        guid.prepend(QLatin1Char(table[v % base]));
        v /= base;
    } while (v);
    return guid;
}

QString AnkiFieldText(const QString& text) {
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
    // toHtmlEscaped leaves the apostrophe alone, hence the separate replacement. Escaping happens
    // before <br> is inserted so the tags survive. For example, "a<b\nc" becomes "a&lt;b<br>c".
    QString out = text.toHtmlEscaped();
    out.replace(QLatin1Char('\''), QLatin1String("&#39;"));
    return out.replace(breaks, QStringLiteral("<br>"));
}

QString AnkiStripHtml(const QString& field) {
    static const QRegularExpression comments(QStringLiteral("<!--.*?-->"),
                                             QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression tags(QStringLiteral("<.*?>"),
                                         QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression entity(QStringLiteral("&(#[0-9]+|#[xX][0-9a-fA-F]+|[a-zA-Z]+);"));
    QString text = field;
    // Comments are removed before tags because a comment may contain '>'. "<!-- a>b -->" stripped
    // of tags first would leave "b -->". The lazy patterns remove each tag on its own.
    text.remove(comments).remove(tags);
    QString out;
    qsizetype from = 0;
    // Entities are decoded after tags are gone, so "&lt;b&gt;" ends up as the text "<b>" instead
    // of being removed as a tag.
    for (auto it = entity.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += QStringView(text).mid(from, m.capturedStart() - from);
        from = m.capturedEnd();
        const QString name = m.captured(1);
        char32_t code = 0;
        // A failed or overflowing toUInt gives 0, and unknown names keep code 0. Both fall into
        // the left-as-written case below, as does any value above 0x10FFFF.
        if (name.startsWith(QLatin1String("#x")) || name.startsWith(QLatin1String("#X")))
            code = char32_t(name.mid(2).toUInt(nullptr, 16));
        else if (name.startsWith(QLatin1Char('#')))
            code = char32_t(name.mid(1).toUInt());
        else if (name == QLatin1String("amp")) code = '&';
        else if (name == QLatin1String("lt")) code = '<';
        else if (name == QLatin1String("gt")) code = '>';
        else if (name == QLatin1String("quot")) code = '"';
        else if (name == QLatin1String("apos")) code = '\'';
        else if (name == QLatin1String("nbsp")) code = ' ';
        if (code == 0 || code > 0x10FFFF) out += m.captured(0);  // left as written
        else out += QString::fromUcs4(&code, 1);
    }
    out += QStringView(text).mid(from);
    // Besides the decoded nbsp, this also turns literal U+00A0 characters in the field into plain
    // spaces.
    return out.replace(QChar(0xA0), QLatin1Char(' '));
}

// Reads the first 4 bytes of SHA-1 of the stripped field as an unsigned big-endian value;
// WriteAnkiDeck widens it to qint64 so the stored number stays positive.
quint32 AnkiFieldChecksum(const QString& field) {
    return qFromBigEndian<quint32>(AnkiSha1(AnkiStripHtml(field)).constData());
}

QString AnkiSoundNames::take(const QString& dictionaryName, const QString& word) {
    // After NFC normalisation, each control character, whitespace and character of the listed set
    // becomes '_'. The dictionary name is never shortened.
    const auto safe = [](const QString& text) {
        QString out;
        for (QChar c : text.normalized(QString::NormalizationForm_C)) {
            if (c.category() == QChar::Other_Control || c.isSpace() ||
                QStringView(u"[]<>:\"/?*^\\|").contains(c))
                out += QLatin1Char('_');
            else
                out += c;
        }
        return out;
    };
    constexpr qsizetype kMaxBytes = 120;
    const QString head = QStringLiteral("vorn_") + safe(dictionaryName) + QLatin1Char('_');
    const QList<uint> letters = safe(word).toUcs4();
    // For dictionary "en" and word "cat", the head "vorn_en_" takes 8 bytes and ".wav" takes 4,
    // leaving 108 bytes for the word. The first call gives "vorn_en_cat.wav", and a later "cat" or
    // "Cat" gives "vorn_en_cat_2.wav".
    for (int n = 1;; ++n) {
        const QString tail = (n == 1 ? QString() : QStringLiteral("_%1").arg(n)) + QStringLiteral(".wav");
        // The word is cut at whole code points so the UTF-8 name stays within 120 bytes. If the
        // head alone leaves no room, the word is dropped and only the numeric suffix tells names
        // apart.
        const qsizetype room = kMaxBytes - head.toUtf8().size() - tail.toUtf8().size();
        QString body;
        qsizetype bytes = 0;
        for (uint u : letters) {
            const char32_t c = char32_t(u);
            const QString one = QString::fromUcs4(&c, 1);
            bytes += one.toUtf8().size();
            if (bytes > room) break;
            body += one;
        }
        const QString name = head + body + tail;
        // Names are compared in lower case, so names differing only in letter case count as taken.
        // The loop ends because each n gives a new suffix.
        if (!m_used.contains(name.toLower())) {
            m_used.insert(name.toLower());
            return name;
        }
    }
}

Status WriteAnkiDeck(const AnkiDeckSource& source, const QString& path, const DeckProgress& progress) {
    // The folder and every scratch file in it are removed when work goes out of scope, on each
    // return path.
    QTemporaryDir work;
    if (!work.isValid())
        return AnkiFailure(path, QStringLiteral("no temporary folder (%1)").arg(work.errorString()));
    // A positive nowMs fixes the export time; otherwise the clock is read. Both the ids and every
    // mod stamp derive from it.
    const qint64 now = source.nowMs > 0 ? source.nowMs : QDateTime::currentMSecsSinceEpoch();
    const qint64 nowSeconds = now / 1000;
    const QString name = source.dictionaryName;
    const QString caption = source.dictionaryCaption.trimmed().isEmpty()
                                ? name
                                : source.dictionaryCaption.trimmed();
    const qint64 deckId = AnkiDeckId(name);
    // The leading and trailing spaces surround the space-separated tag list stored in every note
    // row.
    const QString tags = QStringLiteral(" vorn %1 ").arg(name);

    // The collection.
    const QString collectionFile = work.filePath(QStringLiteral("collection.anki2"));
    // Declared outside the block because packaging still needs it after the collection is closed.
    QJsonObject mediaMap;
    {
        AnkiCollection col(collectionFile);
        // The collection is a scratch file packed only after a successful commit, so no journal
        // file is kept beside it.
        col.exec("PRAGMA journal_mode = OFF");
        col.exec(kAnkiSchema);
        col.exec("BEGIN");
        if (!col.error().isEmpty()) return AnkiFailure(path, col.error());

        // nextPos is count + 1 because the cards take due positions 1 to count below.
        const QJsonObject conf{{"activeDecks", QJsonArray{deckId}}, {"curDeck", deckId},
                               {"newSpread", 0},  {"collapseTime", 1200},
                               {"timeLim", 0},    {"estTimes", true},
                               {"dueCounts", true}, {"curModel", kAnkiNoteTypeId},
                               {"nextPos", source.count + 1}, {"sortType", "noteFld"},
                               {"sortBackwards", false}, {"addToCur", true}};
        const QJsonObject models{{QString::number(kAnkiNoteTypeId), AnkiNoteType(deckId, nowSeconds)}};
        QJsonObject defaultDeck = AnkiDeckJson(1, QStringLiteral("Default"), nowSeconds);
        // Three decks: Default with id 1, the parent, and the dictionary's deck, whose name is the
        // parent's name, "::" and the caption.
        const QJsonObject decks{
            {QStringLiteral("1"), defaultDeck},
            {QString::number(kAnkiParentDeckId), AnkiDeckJson(kAnkiParentDeckId, kAnkiParentDeck, nowSeconds)},
            {QString::number(deckId),
             AnkiDeckJson(deckId, kAnkiParentDeck + QStringLiteral("::") + caption, nowSeconds)}};
        const QJsonObject dconf{{QStringLiteral("1"), AnkiDeckOptions()}};
        {
            // The row gets id 1 and version 11 to match the schema. crt is bound in seconds, mod
            // and scm in milliseconds, and tags gets '{}'.
            AnkiStatement insert(col.db(),
                                 "INSERT INTO col VALUES (1, ?1, ?2, ?3, 11, 0, 0, 0, ?4, ?5, ?6, ?7, '{}')");
            if (!insert.ok()) return AnkiFailure(path, QString::fromUtf8(sqlite3_errmsg(col.db())));
            // crt is 04:00 local time on the local date of the export. An export at 15:20 gets
            // 04:00 of that day.
            const QDateTime created(QDateTime::fromSecsSinceEpoch(nowSeconds).date(), QTime(4, 0));
            insert.bind(1, created.toSecsSinceEpoch());
            insert.bind(2, now);
            insert.bind(3, now);
            insert.bind(4, AnkiJson(conf));
            insert.bind(5, AnkiJson(models));
            insert.bind(6, AnkiJson(decks));
            insert.bind(7, AnkiJson(dconf));
            if (!insert.step()) return AnkiFailure(path, QString::fromUtf8(sqlite3_errmsg(col.db())));
        }

        {  // the statements end before the collection is closed
            // Destroying these statements at the end of this block finalises them; sqlite3_close
            // reports busy while prepared statements remain, so closing would fail.
            AnkiStatement noteRow(col.db(),
                                  "INSERT INTO notes VALUES (?1, ?2, ?3, ?4, -1, ?5, ?6, ?7, ?8, 0, '')");
            AnkiStatement cardRow(col.db(),
                                  "INSERT INTO cards VALUES (?1, ?2, ?3, 0, ?4, -1, 0, 0, ?5, 0, 0, 0, 0, 0, "
                                  "0, 0, 0, '')");
            if (!noteRow.ok() || !cardRow.ok())
                return AnkiFailure(path, QString::fromUtf8(sqlite3_errmsg(col.db())));
            // Notes and cards keep separate sequences that both start at the export time; each
            // table's ids stay unique within that table.
            AnkiIds noteIds(now), cardIds(now);
            AnkiSoundNames soundNames;
            // Sound members are named 0, 1, 2 and so on with no gaps, which the packaging loop
            // depends on when it counts to mediaMap.size().
            int media = 0;
            for (qsizetype i = 0; i < source.count; ++i) {
                const AnkiNote note = source.note(i);
                QString sound;
                if (!note.wav.isEmpty()) {
                    const QString member = QString::number(media);
                    // Each note with a sound takes its own name, so two notes for one word get
                    // "_2" and so on rather than sharing a file.
                    const QString soundName = soundNames.take(name, note.word);
                    // A scratch file of the private folder: no need to replace it atomically.
                    QFile wav(work.filePath(member));
                    // A short write counts as failure, as does a failed flush.
                    if (!wav.open(QIODevice::WriteOnly) || wav.write(note.wav) != note.wav.size() ||
                        !wav.flush())
                        return AnkiFailure(path, wav.errorString());
                    mediaMap.insert(member, soundName);
                    ++media;
                    sound = QStringLiteral("[sound:%1]").arg(soundName);
                }
                // The escaped word feeds the field, the sort field and the checksum. Stripping
                // undoes the escaping, so "Tom & Jerry" is stored as "Tom &amp; Jerry" and sorts
                // as "Tom & Jerry".
                const QString word = AnkiFieldText(note.word);
                // The order matches kAnkiFields. The lookup count is plain digits and needs no
                // escaping.
                const QStringList fields{word,
                                         AnkiFieldText(note.transcription),
                                         AnkiMeaningText(note.meaning),
                                         sound,
                                         AnkiFieldText(caption),
                                         QString::number(note.lookups)};
                const qint64 nid = noteIds.take();
                noteRow.bind(1, nid);
                // The guid comes from the raw word, so escaping changes never change a note's
                // guid.
                noteRow.bind(2, AnkiGuid(name, note.word));
                noteRow.bind(3, kAnkiNoteTypeId);
                noteRow.bind(4, nowSeconds);
                noteRow.bind(5, tags);
                // Fields are joined with the 0x1f unit separator.
                noteRow.bind(6, fields.join(QChar(0x1f)));
                noteRow.bind(7, AnkiStripHtml(word));
                noteRow.bind(8, qint64(AnkiFieldChecksum(word)));
                if (!noteRow.step()) return AnkiFailure(path, QString::fromUtf8(sqlite3_errmsg(col.db())));
                cardRow.bind(1, cardIds.take());
                cardRow.bind(2, nid);
                cardRow.bind(3, deckId);
                cardRow.bind(4, nowSeconds);
                cardRow.bind(5, i + 1);  // new cards in the order of the notes
                if (!cardRow.step()) return AnkiFailure(path, QString::fromUtf8(sqlite3_errmsg(col.db())));
                // Reported after each note. The final call after packaging repeats (count, count),
                // so the last step is reported twice.
                if (progress) progress(i + 1, source.count);
            }
        }
        // This result is not read here; a failure is recorded in error_ and close() reports it.
        col.exec("COMMIT");
        if (!col.close()) return AnkiFailure(path, col.error());
    }

    // The package: libzip writes it under a hidden temporary name beside path, which is then
    // renamed over path, so that a failure leaves no half-written deck where the user wanted it.
    const QByteArray mediaJson = AnkiJson(mediaMap);
    // Returns an empty string on success and the reason otherwise.
    const auto writePackage = [&](const QString& temp) -> QString {
        int zipError = 0;
        zip_t* archive = zip_open(QFile::encodeName(temp).constData(), ZIP_TRUNCATE, &zipError);
        if (!archive) {
            // zip_open gives only an error code, which is turned into text through a zip_error_t.
            zip_error_t e;
            zip_error_init_with_code(&e, zipError);
            const QString why = QString::fromUtf8(zip_error_strerror(&e));
            zip_error_fini(&e);
            return why;
        }
        const auto addFile = [&](const QString& member, const QString& file, bool compress) {
            // libzip reads the file only at zip_close, so it must still exist then; it lives in
            // work until the function returns.
            zip_source_t* src = zip_source_file(archive, QFile::encodeName(file).constData(), 0, -1);
            if (!src) return false;
            const zip_int64_t index = zip_file_add(archive, member.toUtf8().constData(), src, ZIP_FL_ENC_UTF_8);
            // A source that was not added is still the caller's to free; an added one belongs to
            // the archive.
            if (index < 0) {
                zip_source_free(src);
                return false;
            }
            // Sounds are stored as they are: deflate saves little on samples and costs time.
            return zip_set_file_compression(archive, zip_uint64_t(index),
                                            compress ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 0) == 0;
        };
        // The collection is deflated. The media JSON keeps libzip's default compression method.
        bool added = addFile(QStringLiteral("collection.anki2"), collectionFile, true);
        if (added) {
            zip_source_t* src = zip_source_buffer(archive, mediaJson.constData(), zip_uint64_t(mediaJson.size()), 0);
            added = src && zip_file_add(archive, "media", src, ZIP_FL_ENC_UTF_8) >= 0;
            if (src && !added) zip_source_free(src);
        }
        for (int m = 0; added && m < mediaMap.size(); ++m)
            added = addFile(QString::number(m), work.filePath(QString::number(m)), false);
        // zip_close is where the archive is actually written. The message is read before
        // zip_discard frees the archive without writing it.
        if (!added || zip_close(archive) != 0) {
            const QString why = AnkiZipError(archive);
            zip_discard(archive);
            return why;
        }
        return {};
    };
    // Any failure Status from the atomic write is returned as it is.
    if (Status s = textfile::writeAtomicallyBy(path, writePackage); !s) return s;
    if (progress) progress(source.count, source.count);
    return Status::Ok();
}

}  // namespace vorn::review
