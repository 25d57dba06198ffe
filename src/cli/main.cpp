// vorn: the command-line companion of Vorn Sözlük. Reads and writes the program's own files the
// way the program does. Output is UTF-8; errors go to stderr and give a non-zero exit code.
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <unistd.h>

#include "Cp1254.h"
#include "DesktopStart.h"
#include "DictdImport.h"
#include "DictionaryData.h"
#include "EspeakSynth.h"
#include "HistoryDeck.h"
#include "LexiconText.h"
#include "MemTable.h"
#include "QivSayiTL.h"
#include "ReviewCommands.h"
#include "TableFiles.h"
#include "TextFile.h"
#include "WordNetImport.h"
#include "WordRecorder.h"
#include "WordSearch.h"

using namespace vorn;
using namespace vorn::cli;

namespace {

// Describes every command main dispatches. usage prints it to stderr and --help prints it to
// stdout.
const char kUsage[] =
    "usage: vorn COMMAND ARGUMENTS...\n"
    "  vorn dump FILE [--mode 0|1]          the records of a word file, one line each\n"
    "  vorn lookup FILE TEXT                the best match of TEXT among the shown words\n"
    "  vorn numwords en|tr|de|es NUMBER     a number in words\n"
    "  vorn table dump FILE.dat             the dictionary table as tab-separated text\n"
    "  vorn table write TEXT FILE.dat       a dictionary table from tab-separated text\n"
    "  vorn import-dictd INDEX DICT OUT --code CODE   a dictd dictionary as a word file\n"
    "  vorn import-wordnet OUT [--from FOLDER] [--table FILE.dat]\n"
    "                                       WordNet (default /usr/share/wordnet) as an en2en\n"
    "                                       word file; --table adds the dictionary \"en2en\"\n"
    "                                       to a dictionary table\n"
    "  vorn history DICT [--format tsv|csv|json]\n"
    "                                       the history of dictionary DICT, newest first, with\n"
    "                                       times, date, revised, meaning, card state and due time\n"
    "  vorn review DICT --due [--at TIME] [--new-per-day N]\n"
    "                                       the cards due at TIME (default now), one a line\n"
    "  vorn review DICT --rate WORD again|hard|good|easy [--at TIME] [--retention R]\n"
    "                  [--steps \"1m 10m\"] [--relearning-steps \"10m\"]\n"
    "                                       rates a card: prints word, state, stability,\n"
    "                                       difficulty and due time\n"
    "    (history and review take --data DIR, the data folder; TIME is ISO 8601)\n"
    "  vorn anki DICT -o FILE.apkg [--audio] [--min-lookups N] [--data DIR]\n"
    "                                       the history of dictionary DICT as an Anki deck\n"
    "  vorn --help | --version\n"
    "Exit status: 0 done, 1 failed (or no match for lookup), 2 wrong usage. See vorn(1).\n";

// Writes text as UTF-8 a piece at a time, so a field of a hundred megabytes is never copied whole
// again (memory stays a small multiple of the file); with escapeCr a carriage return is "\r".
void outPiecewise(QStringView text, bool escapeCr = false) {
    // 65536 UTF-16 units a piece, so each temporary string and its UTF-8 bytes stay bounded
    // whatever the text's size.
    constexpr qsizetype kPiece = qsizetype(1) << 16;
    qsizetype at = 0;
    while (at < text.size()) {
        qsizetype n = std::min(kPiece, text.size() - at);
        // A piece never ends on the first half of a surrogate pair, except at the very end of the
        // text. With a pair at units 65535 and 65536, the first piece takes 65535 units and the
        // pair starts the next piece, since half a pair converted alone does not give its
        // character.
        if (at + n < text.size() && text[at + n - 1].isHighSurrogate()) --n;  // keep pairs whole
        QString piece = text.mid(at, n).toString();
        // Escaping piece by piece is exact, because a carriage return is a single unit and is
        // never split.
        if (escapeCr) piece.replace(QLatin1Char('\r'), QLatin1String("\\r"));
        const QByteArray bytes = piece.toUtf8();
        std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
        at += n;
    }
}

int dump(const QStringList& args) {
    int mode = Full;
    QString file;
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--mode") && i + 1 < args.size()) {
            const QString m = args[++i];
            if (m != QLatin1String("0") && m != QLatin1String("1"))
                return fail(QStringLiteral("--mode takes 0 or 1, not \"%1\"").arg(m));
            mode = m.toInt();
        } else if (file.isEmpty()) {
            file = args[i];
        } else {
            return usage();
        }
    }
    if (file.isEmpty()) return usage();
    TSozcukList list;
    // The load status is kept rather than returned at once. The records that were read are still
    // dumped, and a failure is reported after them, with exit status 1.
    const Status s = LoadLexiconText(list, file, mode);
    // Each text field is written followed by a tab. A row holds ID, name, language, description,
    // memo, then date, the select flag as 1 or 0, times and revised.
    const auto field = [](const QString& text, bool escapeCr = false) {
        outPiecewise(text, escapeCr);
        std::fputc('\t', stdout);
    };
    for (int i = 0; i < list.Count(); ++i) {
        const TSozcuk* r = list.Items(i);
        // Field by field: each long text is made, written and let go before the next.
        out(QString::number(r->ID) + QLatin1Char('\t'));
        field(r->NAME());
        field(r->TRANSLANG());
        field(r->DESCRIPTION());
        // Carriage returns in the memo become \r, so each record stays on one line.
        field(r->MemoSTR(), true);
        out(QStringLiteral("%1\t%2\t%3\t%4\n")
                .arg(DateTimeToStrFull(r->TARIH), QLatin1String(r->SEC ? "1" : "0"))
                .arg(r->KEZ)
                .arg(r->REVISED));
    }
    std::fflush(stdout);
    return s ? 0 : fail(s.message());
}

int lookup(const QStringList& args) {
    // Exactly a word file and the text to look for.
    if (args.size() != 2) return usage();
    TSozcukList list;
    if (Status s = LoadLexiconText(list, args[0], Full); !s) return fail(s.message());
    // Each word under the case rules of its own language, as in the window.
    const QString dictionaryName = QFileInfo(args[0]).baseName();
    SearchRows rows;
    std::vector<const TSozcuk*> shown;
    for (int i = 0; i < list.Count(); ++i) {
        const TSozcuk* r = list.Items(i);
        // Only records with SEC set are searched. shown keeps them in the same order as rows, so a
        // row index from findBest maps back to its record.
        if (!r->SEC) continue;
        shown.push_back(r);
        rows.append(r->NAME(), CaseRulesForWord(r->TRANSLANG(), dictionaryName));
    }
    const int row = rows.findBest(args[1], rows.size(), -1, [](int i) { return i; });
    // No match exits with 1 and no message, as the usage text says.
    if (row < 0) return 1;
    out(QStringLiteral("%1\t%2\n").arg(shown[size_t(row)]->ID).arg(shown[size_t(row)]->NAME()));
    return 0;
}

int numwords(const QStringList& args) {
    if (args.size() != 2) return usage();
    using Converter = QString (*)(double, const QString&, const QString&, Status*);
    Converter conv = nullptr;
    if (args[0] == QLatin1String("en")) conv = NumberToWordsEN;
    else if (args[0] == QLatin1String("tr")) conv = NumberToWordsTR;
    else if (args[0] == QLatin1String("de")) conv = NumberToWordsDE;
    else if (args[0] == QLatin1String("es")) conv = NumberToWordsES;
    else return fail(QStringLiteral("unknown language \"%1\" (en, tr, de or es)").arg(args[0]));
    double value = 0;
    // The number is parsed and then checked against the limit before any conversion. Either
    // failure exits with 1.
    if (Status s = ParseNumber(args[1], &value); !s) return fail(s.message());
    if (Status s = CheckNumberLimit(value); !s) return fail(s.message());
    Status error;
    const QString words = conv(value, QStringLiteral(" "), QStringLiteral(" "), &error);
    // The converter reports its own failure through error, even though it still returns a string.
    if (!error) return fail(error.message());
    out(words + QLatin1Char('\n'));
    return 0;
}

// The columns tableDump writes, in this order, and the list named in tableWrite's error for an
// unknown header.
const QStringList kStoredFields = {
    QStringLiteral("Name"),          QStringLiteral("Description"),   QStringLiteral("Active"),
    QStringLiteral("Lang_ID_pr"),    QStringLiteral("Lang_ID_sr"),    QStringLiteral("Voice_pr_name"),
    QStringLiteral("Voice_sr_name"),
};

int tableDump(const QString& file) {
    LexionListTable table;
    // As in dump, rows that were read are still written, and a failed load is reported after them.
    const Status s = LoadLexionListDat(table, file);
    out(kStoredFields.join(QLatin1Char('\t')) + QLatin1Char('\n'));
    for (int r = 0; r < table.rowCount(); ++r) {
        QStringList cells;
        for (const QString& f : kStoredFields) {
            const QVariant v = table.value(r, f);
            // A null value gives an empty cell, Active is written as 1 or 0, and every other value
            // as its text.
            if (v.isNull()) cells << QString();
            else if (f == QLatin1String("Active")) cells << QLatin1String(v.toBool() ? "1" : "0");
            else cells << v.toString();
        }
        out(cells.join(QLatin1Char('\t')) + QLatin1Char('\n'));
    }
    std::fflush(stdout);
    return s ? 0 : fail(s.message());
}

int tableWrite(const QString& textFile, const QString& datFile) {
    QFile f(textFile);
    if (!f.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("Cannot open %1: %2").arg(textFile, f.errorString()));
    const QByteArray data = f.readAll();
    const auto lines = textfile::splitLines(data, false);
    if (lines.empty()) return fail(QStringLiteral("%1, line 1: no header line").arg(textFile));
    LexionListTable table;
    QList<int> columns;
    for (const QString& name : QString::fromUtf8(lines[0]).split(QLatin1Char('\t'))) {
        // Each name is trimmed before lookup, but the error message shows it as written.
        const int field = table.fieldIndex(name.trimmed());
        if (field < 0 || table.fields()[field].kind != MemTable::Kind::Stored)
            return fail(QStringLiteral("%1, line 1: \"%2\" is not a stored field of the "
                                       "dictionary table (%3)")
                            .arg(textFile, name, kStoredFields.join(QLatin1String(", "))));
        columns << field;
    }
    for (size_t li = 1; li < lines.size(); ++li) {
        // Blank lines are skipped, but their numbers still count in the messages.
        if (lines[li].isEmpty()) continue;
        const QStringList cells = QString::fromUtf8(lines[li]).split(QLatin1Char('\t'));
        if (cells.size() > columns.size())
            return fail(QStringLiteral("%1, line %2: %3 values for %4 columns")
                            .arg(textFile).arg(li + 1).arg(cells.size()).arg(columns.size()));
        // The row is appended before its cells are checked. Any failure returns before saving, so
        // a half-filled row never reaches the file.
        const int row = table.appendRow();
        for (int c = 0; c < cells.size(); ++c) {
            const MemTable::Field& field = table.fields()[columns[c]];
            const QString& v = cells[c];
            // An empty cell leaves the field unset. For a Boolean field that is not the same as 0.
            if (v.isEmpty()) continue;
            if (field.type == MemTable::Type::Boolean && v != QLatin1String("0") &&
                v != QLatin1String("1"))
                return fail(QStringLiteral("%1, line %2: %3 is written as 1 or 0, not \"%4\"")
                                .arg(textFile).arg(li + 1).arg(field.name, v));
            if (field.name == QLatin1String("Name")) {
                if (Status s = CheckDictionaryName(v); !s)
                    return fail(QStringLiteral("%1, line %2: %3").arg(textFile).arg(li + 1).arg(s.message()));
            }
            // An over-long string is only warned about here and is still stored as given.
            if (field.type == MemTable::Type::String && v.size() > field.size)
                std::fprintf(stderr, "vorn: %s, line %zu: %s cut to %d characters\n",
                             qPrintable(textFile), li + 1, qPrintable(field.name), field.size);
            table.setValue(row, columns[c], field.type == MemTable::Type::Boolean
                                                 ? QVariant(v == QLatin1String("1"))
                                                 : QVariant(v));
        }
    }
    // Nothing is written unless every line passed.
    if (Status s = SaveLexionListDat(table, datFile); !s) return fail(s.message());
    return 0;
}

// "what: 42%" on stderr while it changes, only when stderr is a terminal; a line break at the end.
class TerminalProgress {
public:
    // Output is drawn only when file descriptor 2 is a terminal, so redirected stderr gets no
    // progress lines.
    explicit TerminalProgress(const char* what) : what_(what), on_(::isatty(2) == 1) {}
    ~TerminalProgress() { Done(); }
    void operator()(qint64 done, qint64 total) {
        // A zero total counts as done: 1 of 3 gives 33, and 0 of 0 gives 100.
        const int percent = total > 0 ? int(done * 100 / total) : 100;
        // Redraws only when the percentage changes. The leading \r overwrites the same line.
        if (!on_ || percent == last_) return;
        last_ = percent;
        std::fprintf(stderr, "\r%s: %3d%%", what_, percent);
        std::fflush(stderr);
    }
    void Done() {
        // The line break is written once, and only if something was drawn. Resetting last_ keeps
        // the destructor from adding a second one after an explicit Done.
        if (on_ && last_ >= 0) std::fputc('\n', stderr);
        last_ = -1;
    }

private:
    const char* what_;
    bool on_;
    // -1 means nothing is drawn yet, so the first call always draws.
    int last_ = -1;
};

int importDictd(const QStringList& args) {
    QStringList files;
    QString code;
    for (int i = 0; i < args.size(); ++i) {
        // --code needs a value. Every other argument is a file: the index, the dictionary and the
        // output, in that order.
        if (args[i] == QLatin1String("--code") && i + 1 < args.size()) code = args[++i];
        else files << args[i];
    }
    if (files.size() != 3 || code.isEmpty()) return usage();
    TSozcukList list;
    DictdImportReport report;
    TerminalProgress progress("reading the dictionary");
    // std::ref hands the importer this very object, so it updates the shared percentage state and
    // not a copy.
    if (Status s = ImportDictd(files[0], files[1], code, list, &report, std::ref(progress)); !s)
        return fail(s.message());
    // The progress line is ended before the summary is written, so the summary starts on a line of
    // its own.
    progress.Done();
    if (Status s = SaveLexiconText(list, files[2]); !s) return fail(s.message());
    std::fprintf(stderr, "vorn: %d entries, %d senses written to %s; %d characters replaced\n",
                 report.entries, report.senses, qPrintable(files[2]), report.replaced);
    return 0;
}

// Adds (or replaces) the row of the dictionary `name` in a dictionary table file.
Status addToTable(const QString& datFile, const QString& name, const QString& caption,
                  const QString& languageId) {
    LexionListTable table;
    if (QFileInfo::exists(datFile)) {
        if (Status s = LoadLexionListDat(table, datFile); !s) return s;
    } else {
        // absentFileHash marks the table as one that had no file, for the save.
        table.fileHash = textfile::absentFileHash();  // a table made meanwhile is not replaced
    }
    int row = -1;
    // With duplicate names the loop keeps the last matching row, and only that row is updated.
    for (int r = 0; r < table.rowCount(); ++r)
        if (table.text(r, u"Name") == name) row = r;
    if (row < 0) row = table.appendRow();
    table.setValue(row, u"Name", name);
    table.setValue(row, u"Description", caption);
    table.setValue(row, u"Active", true);
    // Both language ids are set to the same value, for a dictionary whose words and meanings share
    // one language.
    table.setValue(row, u"Lang_ID_pr", languageId);
    table.setValue(row, u"Lang_ID_sr", languageId);
    return SaveLexionListDat(table, datFile);
}

int importWordNet(const QStringList& args) {
    QString out, from = QStringLiteral("/usr/share/wordnet"), tableFile;
    for (int i = 0; i < args.size(); ++i) {
        // --from and --table need a value. The first other argument is the output file, and any
        // further one is wrong usage.
        if (args[i] == QLatin1String("--from") && i + 1 < args.size()) from = args[++i];
        else if (args[i] == QLatin1String("--table") && i + 1 < args.size()) tableFile = args[++i];
        else if (out.isEmpty()) out = args[i];
        else return usage();
    }
    if (out.isEmpty()) return usage();
    TSozcukList list;
    WordNetImportReport report;
    TerminalProgress progress("reading WordNet");
    if (Status s = ImportWordNet(from, list, &report, std::ref(progress)); !s) return fail(s.message());
    progress.Done();
    if (Status s = SaveLexiconText(list, out); !s) return fail(s.message());
    // The table is touched only after the word file has been saved.
    if (!tableFile.isEmpty()) {
        if (Status s = addToTable(tableFile, QStringLiteral("en2en"), QStringLiteral("WordNet English"),
                                  QStringLiteral("409"));
            !s)
            return fail(s.message());
    }
    std::fprintf(stderr, "vorn: %d head words, %d senses written to %s; %d characters replaced\n",
                 report.headWords, report.senses, qPrintable(out), report.replaced);
    return 0;
}

// vorn anki DICT -o FILE.apkg [--audio] [--min-lookups N] [--data DIR]
int anki(const QStringList& args) {
    QString name, file, dataFolder, minText;
    bool audio = false;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        const bool valued = a == QLatin1String("-o") || a == QLatin1String("--min-lookups") ||
                            a == QLatin1String("--data");
        // -o, --min-lookups and --data need a following value. A missing one is wrong usage.
        if (valued && i + 1 >= args.size()) return usage();
        if (a == QLatin1String("-o")) file = args[++i];
        else if (a == QLatin1String("--min-lookups")) minText = args[++i];
        else if (a == QLatin1String("--data")) dataFolder = args[++i];
        else if (a == QLatin1String("--audio")) audio = true;
        else if (name.isEmpty() && !a.startsWith(QLatin1Char('-'))) name = a;
        else return usage();
    }
    if (name.isEmpty() || file.isEmpty()) return usage();
    int minLookups = 0;
    // isNull tells an absent option from an empty one: without --min-lookups the minimum is 0,
    // while --min-lookups "" fails as not a number.
    if (!minText.isNull()) {
        bool ok = false;
        minLookups = minText.toInt(&ok);
        if (!ok || minLookups < 0)
            return fail(QStringLiteral("--min-lookups: \"%1\" is not a number of look-ups").arg(minText));
    }
    // The data folder the window program works in, unless given.
    if (dataFolder.isEmpty())
        dataFolder = desktop::ChooseDataFolder(desktop::ProbeProgramPlace(QCoreApplication::applicationDirPath()),
                                               QProcessEnvironment::systemEnvironment())
                         .workingFolder;
    review::DictionaryData data;
    if (Status s = data.Open(dataFolder, name); !s) return fail(s.message());
    const review::DictionaryInfo& dict = data.info();
    const QList<review::DeckWord> words = review::HistoryDeckWords(
        data.history(), [&data](const QString& w) { return data.Find(w); }, dict.name, minLookups);

    // Each word spoken in its language's voice of the dictionary, ahead of the deck writer: its
    // transcription always, its sound with --audio.
    QString noSpeech;
    std::unique_ptr<WordRecorder> recorder;
    review::WordSpeaker speak;
    // Without speech, available gives the reason. The deck is still written, but without
    // transcriptions or sounds.
    if (WordRecorder::available(&noSpeech)) {
        recorder = std::make_unique<WordRecorder>();
        // Index 0 is the primary language's voice and 1 the secondary's. Each word takes the one
        // its secondary flag picks.
        const QString voices[2] = {WordRecorder::voiceFor(dict.voicePr, dict.langPr),
                                   WordRecorder::voiceFor(dict.voiceSr, dict.langSr)};
        QList<WordRecorder::Planned> plan;
        for (const review::DeckWord& w : words) plan << WordRecorder::Planned{w.word, voices[w.secondary ? 1 : 0]};
        // The plan follows the order of words. speak ignores its argument and takes
        // recorder->next() each time, so results pair with words only by order, and the deck
        // writer must ask once per word, in that order.
        recorder->plan(plan);
        speak = [&recorder, audio](const review::DeckWord&) -> review::WordSound {
            const RecordedWord r = recorder->next();
            // Without --audio, or when no samples came out, the note gets only the transcription.
            if (!audio || r.samples.isEmpty()) return {r.ipa, {}};
            return {r.ipa, WavBytes(r.samples, EspeakSynth::sampleRate())};
        };
    } else {
        std::fprintf(stderr, "vorn: the deck has no transcriptions or sounds: %s\n", qPrintable(noSpeech));
    }
    TerminalProgress progress("writing the deck");
    if (Status s = review::WriteAnkiDeck(review::HistoryDeckSource(dict.name, dict.caption, words, speak), file,
                                         std::ref(progress));
        !s)
        return fail(s.message());
    progress.Done();
    // Every history word becomes a note, so the count is the number of words.
    std::fprintf(stderr, "vorn: %lld notes written to %s\n", qlonglong(words.size()), qPrintable(file));
    return 0;
}

}  // namespace

namespace vorn::cli {

void out(const QString& s) { std::fputs(s.toUtf8().constData(), stdout); }

// Always returns 1, so a command can end with return fail(...).
int fail(const QString& s) {
    std::fprintf(stderr, "vorn: %s\n", s.toUtf8().constData());
    return 1;
}

// Wrong usage: the usage on stderr, exit status 2.
int usage() {
    // Exit status 2 marks wrong usage, apart from 1 for failure.
    std::fputs(kUsage, stderr);
    return 2;
}

}  // namespace vorn::cli

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // The first argument is the command, and the rest go to it unchanged.
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty()) return usage();
    const QString cmd = args.takeFirst();
    if (cmd == QLatin1String("--help") || cmd == QLatin1String("-h")) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (cmd == QLatin1String("--version") || cmd == QLatin1String("-V")) {
        // VORN_VERSION is a string literal joined into the message at build time.
        std::fputs("vorn (Vorn Sözlük) " VORN_VERSION "\n", stdout);
        return 0;
    }
    if (cmd == QLatin1String("dump")) return dump(args);
    if (cmd == QLatin1String("lookup")) return lookup(args);
    if (cmd == QLatin1String("numwords")) return numwords(args);
    if (cmd == QLatin1String("import-dictd")) return importDictd(args);
    if (cmd == QLatin1String("import-wordnet")) return importWordNet(args);
    if (cmd == QLatin1String("history")) return historyCommand(args);
    if (cmd == QLatin1String("review")) return reviewCommand(args);
    if (cmd == QLatin1String("anki")) return anki(args);
    // table needs a subcommand, and then an exact count: dump takes one file, write two. Anything
    // else, like any unknown command, ends in usage with status 2.
    if (cmd == QLatin1String("table") && !args.isEmpty()) {
        const QString sub = args.takeFirst();
        if (sub == QLatin1String("dump") && args.size() == 1) return tableDump(args[0]);
        if (sub == QLatin1String("write") && args.size() == 2) return tableWrite(args[0], args[1]);
    }
    return usage();
}
