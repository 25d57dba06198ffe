#pragma once

// A data folder for the review tests: the shipped dictionary table, an en2tr word file and its
// history file, as given.

#include <QDir>
#include <QFile>
#include <QtTest>

#include "TextFile.h"

namespace vorn::test {

inline void MakeDataFolder(const QString& folder, const QByteArray& wordFile, const QByteArray& history) {
    QDir().mkpath(folder + "/LexiconData");
    QDir().mkpath(folder + "/History");
    QVERIFY(QFile::copy(VORN_SOURCE_DIR "/data/LexiconData/LexiconList.dat",
                        folder + "/LexiconData/LexiconList.dat"));
    QVERIFY(textfile::writeAtomically(folder + "/LexiconData/en2tr.txt", wordFile).ok());
    QVERIFY(textfile::writeAtomically(folder + "/History/hist_en2tr.txt", history).ok());
}

}  // namespace vorn::test
