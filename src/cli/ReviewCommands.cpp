// vorn history and vorn review: a dictionary's history and its spaced review, found by the
// dictionary's name in the data folder the window program works in.
#include "ReviewCommands.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcessEnvironment>
#include <cstdio>

#include "DesktopStart.h"
#include "DictionaryData.h"
#include "Fsrs.h"
#include "ReviewSettings.h"
#include "ReviewStore.h"
#include "WordSearch.h"

namespace vorn::cli {

using namespace vorn::review;

namespace {

// The options of a command: --name value pairs and the plain arguments, in order.
struct Options {
    // The arguments that are not options, in the order given. The commands take the dictionary
    // name, and for --rate the word and the rating, from these by position.
    QStringList plain;
    QHash<QString, QString> values;
    // Stand-alone options as given, repeats included. reviewCommand requires exactly one, so
    // "--due --due" is wrong usage.
    QStringList flags;
    // has and value look at valued options only, keyed by the option text with its dashes, e.g.
    // has("--data").
    bool has(const char* name) const { return values.contains(QLatin1String(name)); }
    QString value(const char* name) const { return values.value(QLatin1String(name)); }
};

// valued: options that take a value; flags: options that stand alone. False for anything else.
bool ParseOptions(const QStringList& args, const QStringList& valued, const QStringList& flags,
                  Options* o) {
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        // Known options are checked before the "--" test, so they are never taken for unknown
        // ones.
        if (valued.contains(a)) {
            // A valued option at the end with no value, or one given a second time, fails the
            // whole parse: "--at" as the last argument, or "--at X --at Y", both end in usage.
            if (i + 1 >= args.size() || o->values.contains(a)) return false;
            // The next argument is taken as the value whatever it looks like, so "--data --at"
            // makes "--at" the data folder.
            o->values.insert(a, args[++i]);
        } else if (flags.contains(a)) {
            o->flags << a;
        } else if (a.startsWith(QLatin1String("--"))) {
            // An unknown "--" option fails the parse. A single-dash argument such as "-x" still
            // counts as plain.
            return false;
        } else {
            o->plain << a;
        }
    }
    return true;
}

QString DataFolder(const Options& o) {
    // --data wins. Otherwise the folder is chosen the same way the window program chooses it, from
    // where this executable lives and from the environment.
    if (o.has("--data")) return o.value("--data");
    return desktop::ChooseDataFolder(desktop::ProbeProgramPlace(QCoreApplication::applicationDirPath()),
                                     QProcessEnvironment::systemEnvironment())
        .workingFolder;
}

void Warn(const QStringList& problems) {
    // Problems are only reported, one line each, and never stop the command.
    for (const QString& p : problems) std::fprintf(stderr, "vorn: %s\n", p.toUtf8().constData());
}

// The trace date as local wall-clock ISO 8601 (no zone: it is local time).
QString LocalIso(TDateTime t) {
    // Whole seconds, with no zone suffix.
    return ToQDateTime(t).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
}

QStringList Meanings(const TSozcuk* r) {
    // A missing record gives no meanings. Empty pieces are skipped, so a memo "a\r\rb\r" gives two
    // meanings.
    return r ? r->MemoSTR().split(QLatin1Char('\r'), Qt::SkipEmptyParts) : QStringList();
}

QString TsvEscape(QString s) {
    // The backslash is doubled first, so the backslashes added by the later replacements are not
    // doubled again. A tab becomes \t while a literal backslash-t becomes \\t, and the two stay
    // apart.
    s.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    s.replace(QLatin1Char('\t'), QLatin1String("\\t"));
    s.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    return s.replace(QLatin1Char('\r'), QLatin1String("\\r"));
}

QString CsvField(const QString& s) {
    // Only fields holding a comma, quote or line break are quoted, with inner quotes doubled: say
    // "hi" becomes "say ""hi""" in the cell.
    if (!s.contains(QLatin1Char(',')) && !s.contains(QLatin1Char('"')) &&
        !s.contains(QLatin1Char('\n')) && !s.contains(QLatin1Char('\r')))
        return s;
    return QLatin1Char('"') + QString(s).replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}

Status ReadTime(const Options& o, QDateTime* at) {
    if (!o.has("--at")) {
        // Whole seconds: the files keep times to the second.
        *at = QDateTime::currentDateTimeUtc();
        // Rebuilding the time from hour, minute and second drops the milliseconds.
        at->setTime(QTime(at->time().hour(), at->time().minute(), at->time().second()));
        return Status::Ok();
    }
    *at = ParseIsoTime(o.value("--at"));
    // An unparsable --at fails with the text as given. Nothing is rated or listed with an invalid
    // time.
    if (!at->isValid())
        return Status::Fail(QStringLiteral("--at: \"%1\" is not an ISO 8601 time such as "
                                           "2025-01-04T09:00:00Z")
                                .arg(o.value("--at")));
    return Status::Ok();
}

// The history word (or card) the user means: exactly, else ignoring case.
QString FindWord(const QString& word, const QStringList& history, const ReviewStore& store) {
    // An exact card or history word is used as given. Otherwise the word is compared by its
    // upper-case key, first under the general case rules and then under the Turkish ones,
    // searching the history before the cards. The first hit is returned, in its stored spelling.
    // An empty result means no match.
    if (store.Find(word) || history.contains(word)) return word;
    for (CaseRules rules : {CaseRules::General, CaseRules::Turkish}) {
        const QString key = UpperKey(word, rules);
        for (const QString& w : history)
            if (UpperKey(w, rules) == key) return w;
        for (const Card& c : store.cards())
            if (UpperKey(c.word, rules) == key) return c.word;
    }
    return {};
}

// The options the window keeps in its view file, each replaced by the command line's.
Status ReadSettings(const DictionaryData& dict, const Options& o, SchedulerSettings* settings) {
    QStringList problems;
    // The stored settings are read first, and a failure to read them stops the command. The
    // problems found in them are only warned about.
    if (Status s = ReadStoredReviewSettings(dict.info().dataFolder, settings, &problems); !s) return s;
    Warn(problems);
    if (o.has("--retention")) {
        bool ok = false;
        settings->retention = o.value("--retention").toDouble(&ok);
        if (!ok)
            return Status::Fail(QStringLiteral("--retention: \"%1\" is not a number").arg(o.value("--retention")));
    }
    if (o.has("--steps")) {
        if (Status s = ParseSteps(o.value("--steps"), &settings->learningSteps); !s)
            return Status::Fail(QStringLiteral("--steps: ") + s.message());
    }
    if (o.has("--relearning-steps")) {
        if (Status s = ParseSteps(o.value("--relearning-steps"), &settings->relearningSteps); !s)
            return Status::Fail(QStringLiteral("--relearning-steps: ") + s.message());
    }
    if (o.has("--new-per-day")) {
        bool ok = false;
        // Zero is accepted, giving no new cards a day. A negative value or a non-number fails.
        settings->newPerDay = o.value("--new-per-day").toInt(&ok);
        if (!ok || settings->newPerDay < 0)
            return Status::Fail(QStringLiteral("--new-per-day: \"%1\" is not a number of cards")
                                    .arg(o.value("--new-per-day")));
    }
    // Each option was checked alone; Check then judges the settings as a whole, overrides
    // included.
    return settings->Check();
}

int RateWord(const DictionaryData& dict, ReviewStore& store, const Options& o, const QString& word,
             const QString& ratingText) {
    // Rating, settings, time and word are all checked before the store is touched. A failure at
    // any of them leaves the files unchanged.
    Rating rating;
    if (!ParseRating(ratingText, &rating))
        return fail(QStringLiteral("\"%1\" is not a rating (again, hard, good or easy)").arg(ratingText));
    SchedulerSettings settings;
    if (Status s = ReadSettings(dict, o, &settings); !s) return fail(s.message());
    QDateTime at;
    if (Status s = ReadTime(o, &at); !s) return fail(s.message());
    const QString found = FindWord(word, dict.history(), store);
    if (found.isEmpty())
        return fail(QStringLiteral("\"%1\" is neither in the history of %2 nor a card")
                        .arg(word, dict.info().name));
    // A word with no card yet starts as a fresh card bearing that word. Otherwise its stored card
    // is copied and rated.
    Card card;
    card.word = found;
    if (const Card* c = store.Find(found)) card = *c;
    const Scheduler::Outcome outcome = Scheduler(settings).Rate(card, rating, at);
    // The outcome is applied and saved before anything is printed, so a printed line means the
    // card was saved.
    store.Apply(outcome);
    if (Status s = store.Save(); !s) return fail(s.message());
    const Card& c = outcome.card;
    // Output columns: word, state, stability and difficulty to four decimals, and the due time.
    out(QStringLiteral("%1\t%2\t%3\t%4\t%5\n")
            .arg(c.word, StateName(c.state), QString::number(c.stability, 'f', 4),
                 QString::number(c.difficulty, 'f', 4), IsoTime(c.due)));
    return 0;
}

int ListDue(const DictionaryData& dict, const ReviewStore& store, const Options& o) {
    SchedulerSettings settings;
    if (Status s = ReadSettings(dict, o, &settings); !s) return fail(s.message());
    QDateTime at;
    if (Status s = ReadTime(o, &at); !s) return fail(s.message());
    // The history is passed along with the store, so words without a card can be among those due.
    const DueCards due = FindDue(store, dict.history(), settings, at);
    for (const Card& c : due.all())
        out(QStringLiteral("%1\t%2\t%3\n").arg(c.word, StateName(c.state), c.due.isValid() ? IsoTime(c.due) : QString()));
    // stdout is flushed before the note on stderr, so the two appear in order on a terminal.
    std::fflush(stdout);
    // Nothing due is still success, exit status 0. The note on stderr tells when the next card is
    // due, if any is.
    if (due.all().isEmpty())
        std::fprintf(stderr, "vorn: nothing is due at %s%s\n", qPrintable(IsoTime(at)),
                     due.nextDue.isValid()
                         ? qPrintable(QStringLiteral("; the next card is due at ") + IsoTime(due.nextDue))
                         : "");
    return 0;
}

}  // namespace

int historyCommand(const QStringList& args) {
    Options o;
    // The command takes exactly one plain argument, the dictionary name.
    if (!ParseOptions(args, {QStringLiteral("--format"), QStringLiteral("--data")}, {}, &o) ||
        o.plain.size() != 1)
        return usage();
    // The format is checked before the dictionary is opened, so a wrong --format fails without
    // touching any file.
    const QString format = o.has("--format") ? o.value("--format") : QStringLiteral("tsv");
    if (format != QLatin1String("tsv") && format != QLatin1String("csv") && format != QLatin1String("json"))
        return fail(QStringLiteral("--format: \"%1\" is not tsv, csv or json").arg(format));
    DictionaryData dict;
    if (Status s = dict.Open(DataFolder(o), o.plain[0]); !s) return fail(s.message());
    ReviewStore store;
    if (Status s = store.Load(dict.info().historyFolder(), dict.info().name); !s) return fail(s.message());
    Warn(store.problems());

    const QStringList columns = {QStringLiteral("word"),    QStringLiteral("times"),
                                 QStringLiteral("date"),    QStringLiteral("revised"),
                                 QStringLiteral("meaning"), QStringLiteral("state"),
                                 QStringLiteral("due")};
    QJsonArray json;
    // TSV and CSV start with a header row. CSV lines end in CRLF. JSON rows are collected and
    // printed as one array at the end.
    if (format == QLatin1String("tsv")) out(columns.join(QLatin1Char('\t')) + QLatin1Char('\n'));
    if (format == QLatin1String("csv")) out(columns.join(QLatin1Char(',')) + QLatin1String("\r\n"));
    for (const HistoryWord& h : dict.HistoryWords()) {
        const Card* card = store.Find(h.word);
        const TSozcuk* r = h.record;
        // A word without a card is shown as New, with an empty due time.
        const QString state = StateName(card ? card->state : CardState::New);
        const QString due = card && card->due.isValid() ? IsoTime(card->due) : QString();
        const QStringList meanings = Meanings(r);
        if (format == QLatin1String("json")) {
            QJsonObject row{{QStringLiteral("word"), h.word},
                            {QStringLiteral("meaning"), meanings.join(QLatin1Char('\n'))},
                            {QStringLiteral("state"), state}};
            // A history word without a record gets null times, date and revised in JSON, and empty
            // cells in the text formats.
            row.insert(QStringLiteral("times"), r ? QJsonValue(r->KEZ) : QJsonValue());
            row.insert(QStringLiteral("date"), r ? QJsonValue(LocalIso(r->TARIH)) : QJsonValue());
            row.insert(QStringLiteral("revised"), r ? QJsonValue(r->REVISED) : QJsonValue());
            row.insert(QStringLiteral("due"), due.isEmpty() ? QJsonValue() : QJsonValue(due));
            json.append(row);
            continue;
        }
        const QStringList cells = {h.word,
                                   r ? QString::number(r->KEZ) : QString(),
                                   r ? LocalIso(r->TARIH) : QString(),
                                   r ? QString::number(r->REVISED) : QString(),
                                   meanings.join(QLatin1Char('\n')),
                                   state,
                                   due};
        QStringList shown;
        for (const QString& c : cells) shown << (format == QLatin1String("tsv") ? TsvEscape(c) : CsvField(c));
        out(format == QLatin1String("tsv") ? shown.join(QLatin1Char('\t')) + QLatin1Char('\n')
                                           : shown.join(QLatin1Char(',')) + QLatin1String("\r\n"));
    }
    if (format == QLatin1String("json")) out(QString::fromUtf8(QJsonDocument(json).toJson()));
    std::fflush(stdout);
    return 0;
}

int reviewCommand(const QStringList& args) {
    Options o;
    const QStringList valued = {QStringLiteral("--at"),    QStringLiteral("--retention"),
                                QStringLiteral("--steps"), QStringLiteral("--relearning-steps"),
                                QStringLiteral("--new-per-day"), QStringLiteral("--data")};
    const QStringList flags = {QStringLiteral("--due"), QStringLiteral("--rate")};
    // Exactly one of --due and --rate must be given. Every valued option is accepted with either.
    if (!ParseOptions(args, valued, flags, &o) || o.flags.size() != 1) return usage();
    const bool rate = o.flags[0] == QLatin1String("--rate");
    // --due: DICT; --rate: DICT WORD RATING.
    if (o.plain.size() != (rate ? 3 : 1)) return usage();
    DictionaryData dict;
    if (Status s = dict.Open(DataFolder(o), o.plain[0]); !s) return fail(s.message());
    ReviewStore store;
    if (Status s = store.Load(dict.info().historyFolder(), dict.info().name); !s) return fail(s.message());
    Warn(store.problems());
    // The dictionary and its review store are loaded before dispatch; both paths share them.
    return rate ? RateWord(dict, store, o, o.plain[1], o.plain[2]) : ListDue(dict, store, o);
}

}  // namespace vorn::cli
