// Vorn Sözlük: the window program. Started with its own folder as the working directory, it
// opens the first active dictionary of LexiconData/LexiconList.dat and shows its words.
#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QMainWindow>
#include <QMessageBox>
#include <QSortFilterProxyModel>
#include <QStatusBar>
#include <QTableView>

#include "LexiconText.h"
#include "MemTable.h"
#include "QivGlobals.h"
#include "QivSozlUtils.h"
#include "TableFiles.h"
#include "WordListModel.h"

using namespace vorn;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vorn Sözlük"));
    SetFormatSettings();

    Globals globals;
    LanguageTable languages;
    LexionListTable dictionaries(&languages);
    TSozcukList words;

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Vorn sözlük"));
    auto* view = new QTableView(&window);
    auto* model = new WordListModel(&words, &window);
    auto* shown = new QSortFilterProxyModel(&window);
    shown->setSourceModel(model);
    shown->setFilterKeyColumn(ItemSEC);
    shown->setFilterRole(Qt::EditRole);
    shown->setFilterFixedString(QStringLiteral("true"));
    view->setModel(shown);
    view->verticalHeader()->setDefaultSectionSize(22);
    window.setCentralWidget(view);
    window.resize(1000, 700);

    QStringList errors;
    if (Status s = LoadLanguageList(languages, QStringLiteral("LexiconData/LanguageList.txt")); !s)
        errors << s.message();
    const QString tableFile =
        QCoreApplication::applicationDirPath() + QStringLiteral("/LexiconData/LexiconList.dat");
    if (Status s = LoadLexionListDat(dictionaries, tableFile); !s) errors << s.message();
    for (int r = 0; r < dictionaries.rowCount(); ++r) {
        if (!dictionaries.value(r, u"Active").toBool()) continue;
        const QString name = dictionaries.text(r, u"Name");
        if (Status s = globals.SetFileNames(name); !s) {
            errors << s.message();
            continue;
        }
        globals.DictionaryCaption = dictionaries.text(r, u"Description");
        model->beginReset();
        const Status s = LoadLexiconText(words, globals.LexiconFileName, Full);
        model->endReset();
        if (!s) errors << s.message();
        window.setWindowTitle(QStringLiteral("Vorn sözlük  [ %1 ]  ").arg(globals.DictionaryCaption));
        window.statusBar()->showMessage(QStringLiteral("  Lexicon DataBase :  ") + globals.LexiconFileName);
        break;
    }
    window.show();
    if (!errors.isEmpty())
        QMessageBox::critical(&window, QApplication::applicationName(), errors.join(QLatin1Char('\n')));
    return app.exec();
}
