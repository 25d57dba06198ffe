#include "WordFileReadAhead.h"

#include <QFileInfo>

#include "QivGlobals.h"
#include "TableFiles.h"

namespace vorn {

WordFileReadAhead::~WordFileReadAhead() {
    if (reading_.valid()) reading_.wait();
}

void WordFileReadAhead::Start(const QString& fileName, int mode) {
    if (reading_.valid()) reading_.wait();
    fileName_ = fileName;
    mode_ = mode;
    reading_ = std::async(std::launch::async, [fileName, mode] {
        Read r;
        r.list = std::make_unique<TSozcukList>();
        const QFileInfo before(fileName);
        r.size = before.size();
        r.modified = before.lastModified();
        r.status = LoadLexiconText(*r.list, fileName, mode);
        return r;
    });
}

void WordFileReadAhead::Wait() const {
    if (reading_.valid()) reading_.wait();
}

std::unique_ptr<TSozcukList> WordFileReadAhead::Take(const QString& fileName, int mode) {
    if (!reading_.valid()) return nullptr;
    Read r = reading_.get();
    if (fileName != fileName_ || mode != mode_ || !r.status) return nullptr;
    const QFileInfo now(fileName);
    if (now.size() != r.size || now.lastModified() != r.modified) return nullptr;
    return std::move(r.list);
}

QString FirstDictionaryWordFile(const QString& programDir) {
    LexionListTable table;
    if (!LoadLexionListDat(table, programDir + QStringLiteral("/LexiconData/LexiconList.dat"))) return {};
    for (int r = 0; r < table.rowCount(); ++r) {
        if (!table.value(r, u"Active").toBool()) continue;
        Globals g;
        if (g.SetFileNames(table.text(r, u"Name"))) return g.LexiconFileName;  // a plain name
    }
    return {};
}

}  // namespace vorn
