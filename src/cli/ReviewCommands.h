#pragma once

#include <QStringList>

namespace vorn::cli {

// Standard output and the two failure forms every command shares (main.cpp).
void out(const QString& s);
int fail(const QString& s);  // "vorn: <s>" on stderr, exit status 1
int usage();                 // the usage on stderr, exit status 2

// vorn history DICT [--format tsv|csv|json] [--data DIR]
int historyCommand(const QStringList& args);
// vorn review DICT --due [--at TIME] [--new-per-day N] [--data DIR]
// vorn review DICT --rate WORD again|hard|good|easy [--at TIME] [--retention R]
//                  [--steps STEPS] [--relearning-steps STEPS] [--data DIR]
int reviewCommand(const QStringList& args);

}  // namespace vorn::cli
