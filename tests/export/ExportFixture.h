#pragma once

// A small word table with the awkward cases (Turkish letters, a tab and a quote in a meaning,
// meanings on several lines, a word never looked up) and runners for the independent readers
// the export tests check the files with.

#include <QJsonDocument>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

#include "ExportTable.h"

namespace vorn::test {

using namespace vorn::exporting;

inline ExportTable SmallTable() {
    const QList<ExportColumn> columns = {
        {"id", CellKind::Integer, 40},     {"Word", CellKind::Text, 150},
        {"Memo", CellKind::Text, 35},      {"Date", CellKind::Date, 110},
        {"Select", CellKind::Boolean, 25}, {"Times", CellKind::Integer, 50}};
    QList<QVariantList> rows;
    rows << QVariantList{qint64(1), QStringLiteral("çiğdem"), QStringLiteral("crocus\rsafran çiçeği"),
                         EncodeDateTime(2007, 6, 5, 8, 9, 10), true, qint64(4)};
    rows << QVariantList{qint64(2), QStringLiteral("quote"),
                         QStringLiteral("say \"hi\"\tand <b>wave</b> & go"), 0.0, false, qint64(0)};
    rows << QVariantList{qint64(3), QStringLiteral("İstanbul"), QStringLiteral("ŞŞ ğü öç ı"),
                         EncodeDateTime(2001, 1, 1), true, qint64(-7)};
    rows << QVariantList{qint64(4), QString(), QVariant(), QVariant(), QVariant(), QVariant()};
    return ExportTable::FromRows(QStringLiteral("Vorn Dictionary Word Records"), columns, rows);
}

// What each row of SmallTable holds as text (dates as dd.mm.yyyy[ hh:nn:ss], booleans
// True/False, the memo's line breaks as LF, empty cells empty).
inline QList<QStringList> SmallTableText() {
    return {{"id", "Word", "Memo", "Date", "Select", "Times"},
            {"1", "çiğdem", "crocus\nsafran çiçeği", "05.06.2007 08:09:10", "True", "4"},
            {"2", "quote", "say \"hi\"\tand <b>wave</b> & go", "", "False", "0"},
            {"3", "İstanbul", "ŞŞ ğü öç ı", "01.01.2001", "True", "-7"},
            {"4", "", "", "", "", ""}};
}

inline const QString kPython = QStringLiteral("/usr/bin/python3");

// Runs a Python script with the arguments; its standard output, parsed as JSON.
inline QJsonDocument RunPython(const QString& script, const QStringList& args) {
    QProcess p;
    p.start(kPython, QStringList{QStringLiteral("-c"), script} + args);
    if (!p.waitForFinished(120000) || p.exitCode() != 0) {
        qWarning().noquote() << "python failed:" << p.readAllStandardError();
        return {};
    }
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(p.readAllStandardOutput(), &error);
    if (error.error != QJsonParseError::NoError) qWarning() << "python output:" << error.errorString();
    return doc;
}

inline QList<QStringList> ToRows(const QJsonDocument& doc) {
    QList<QStringList> rows;
    for (const QJsonValue& row : doc.array()) {
        QStringList cells;
        for (const QJsonValue& c : row.toArray()) cells << c.toString();
        rows << cells;
    }
    return rows;
}

inline bool HasTool(const QString& name) { return !QStandardPaths::findExecutable(name).isEmpty(); }

inline QString RunTool(const QString& program, const QStringList& args, int* exitCode = nullptr) {
    QProcess p;
    p.start(program, args);
    p.waitForFinished(180000);
    if (exitCode) *exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace vorn::test
