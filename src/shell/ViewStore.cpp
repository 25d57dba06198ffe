/*
 * Reads and writes a window's view file as GLib key-file text, and keeps the stored property texts
 * between a restore and a store. ParseViewProps loads the bytes into a GKeyFile and copies each
 * accepted section and key into ViewProps, whose hash indexes map names to positions while its
 * vectors keep file order; ViewPropsBytes goes the other way and writes the header section first.
 * TViewPropsStore holds the registered components and properties: restore() fills the restored
 * copy, storedValue() answers only for registered pairs, and store() asks the caller for each
 * registered value and writes the file atomically. The value helpers turn stored texts back into
 * typed values and refuse malformed ones.
 */
#include <glib.h>

#include "ViewStore.h"

#include <QFileInfo>
#include <memory>

#include "TextFile.h"

namespace vorn {

namespace {

// The deleters below free the GLib key file, strings and string arrays on every return path, early
// failures included.
struct KeyFileFree {
    void operator()(GKeyFile* kf) const { g_key_file_free(kf); }
};
using KeyFile = std::unique_ptr<GKeyFile, KeyFileFree>;

struct GFree {
    void operator()(void* p) const { g_free(p); }
};
using GString_ = std::unique_ptr<gchar, GFree>;

struct StrvFree {
    void operator()(gchar** v) const { g_strfreev(v); }
};
using GStrv_ = std::unique_ptr<gchar*, StrvFree>;

QString fromUtf8(const char* s) { return QString::fromUtf8(s); }

// The file's first section, written before the components' sections. GLib checks an "Encoding"
// key in the first section of a file, so no component may come first; it also marks the layout.
constexpr char kHeaderSection[] = "ViewProps";
// Written on every save; reading skips the whole header section, so this version is not checked
// when a file is loaded.
constexpr char kHeaderVersionKey[] = "Version";
constexpr char kHeaderVersion[] = "1";

// Names the store reads and writes: section and property names without brackets, control
// characters and (for properties) '=' or blanks at either end. GLib takes a little more (locale
// suffixes such as "Name[de]"); such keys are passed over so that what is read can be written.
bool isStoreName(const QString& name, bool property) {
    if (name.isEmpty()) return false;
    if (property && (name.front() == u' ' || name.back() == u' ')) return false;
    for (QChar c : name) {
        // A '[' or ']' would read as a section header or locale suffix. 0x7f (DEL) is refused
        // together with the control characters below 0x20.
        if (c == u'[' || c == u']' || c.unicode() < 0x20 || c.unicode() == 0x7f) return false;
        if (property && c == u'=') return false;
    }
    return true;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// ViewProps

const QString* ViewProps::value(const QString& section, const QString& key) const {
    // Two lookups: the section name gives one position that indexes both sections_ and keyIndex_,
    // and the key then gives the position in that section's values. The returned pointer points
    // into the vectors, so a later set() that adds a key may move it.
    const auto s = sectionIndex_.constFind(section);
    if (s == sectionIndex_.cend()) return nullptr;
    const auto k = keyIndex_[*s].constFind(key);
    return k == keyIndex_[*s].cend() ? nullptr : &sections_[*s].values[*k].second;
}

void ViewProps::set(const QString& section, const QString& key, const QString& text) {
    auto s = sectionIndex_.constFind(section);
    // A new section takes the next position, and sections_ and keyIndex_ grow together so that one
    // position indexes both; they must stay the same length.
    if (s == sectionIndex_.cend()) {
        s = sectionIndex_.insert(section, sections_.size());
        sections_.push_back({section, {}});
        keyIndex_.emplace_back();
    }
    Section& target = sections_[*s];
    const auto k = keyIndex_[*s].constFind(key);
    // An existing key keeps its place in the order, so replacing a value never reorders the file.
    if (k != keyIndex_[*s].cend()) {
        target.values[*k].second = text;
        return;
    }
    // The index is recorded before emplace_back, so size() is the new element's position: the
    // third key of a section gets 2.
    keyIndex_[*s].insert(key, target.values.size());
    target.values.emplace_back(key, text);
}

Status ParseViewProps(QByteArrayView bytes, const QString& fileName, ViewProps* out) {
    *out = {};
    KeyFile kf(g_key_file_new());
    GError* error = nullptr;
    if (!g_key_file_load_from_data(kf.get(), bytes.data(), gsize(bytes.size()), G_KEY_FILE_NONE,
                                   &error)) {
        // If GLib fails without setting error, the text "unreadable" is reported instead.
        const QString why = error ? fromUtf8(error->message) : QStringLiteral("unreadable");
        g_clear_error(&error);
        return Status::Fail(QStringLiteral("%1: %2").arg(fileName, why));
    }
    ViewProps props;
    // Groups arrive in file order, so sections_ keeps that order; the header and names isStoreName
    // refuses are skipped.
    GStrv_ groups(g_key_file_get_groups(kf.get(), nullptr));
    for (gchar** g = groups.get(); g && *g; ++g) {
        const QString section = fromUtf8(*g);
        if (!isStoreName(section, false) || section == QLatin1String(kHeaderSection)) continue;
        GStrv_ keys(g_key_file_get_keys(kf.get(), *g, nullptr, nullptr));
        for (gchar** k = keys.get(); k && *k; ++k) {
            const QString key = fromUtf8(*k);
            if (!isStoreName(key, true)) continue;
            // g_key_file_get_string undoes GLib's escapes, so the stored text holds real newlines
            // and tabs.
            GString_ value(g_key_file_get_string(kf.get(), *g, *k, &error));
            if (!value || error) {  // not UTF-8, or a broken escape: this value only is passed over
                g_clear_error(&error);
                continue;
            }
            props.set(section, key, fromUtf8(value.get()));
        }
    }
    *out = std::move(props);
    return Status::Ok();
}

QByteArray ViewPropsBytes(const ViewProps& props) {
    KeyFile kf(g_key_file_new());
    // Set before any component, so it becomes the file's first group.
    g_key_file_set_string(kf.get(), kHeaderSection, kHeaderVersionKey, kHeaderVersion);
    for (const ViewProps::Section& s : props.sections()) {
        // The same names ParseViewProps skips are skipped here, so a written file reads back to
        // the same props. A component named like the header would otherwise merge its keys into
        // the header section.
        if (!isStoreName(s.name, false) || s.name == QLatin1String(kHeaderSection)) continue;
        const QByteArray group = s.name.toUtf8();
        for (const auto& [k, v] : s.values) {
            if (!isStoreName(k, true)) continue;
            g_key_file_set_string(kf.get(), group.constData(), k.toUtf8().constData(),
                                  v.toUtf8().constData());
        }
    }
    gsize length = 0;
    // A null result becomes an empty byte array.
    GString_ data(g_key_file_to_data(kf.get(), &length, nullptr));
    return data ? QByteArray(data.get(), qsizetype(length)) : QByteArray();
}

std::optional<int> ViewIntValue(QStringView text, int min, int max) {
    bool ok = false;
    // Base 10 only, with blanks trimmed: " 42 " reads as 42, while "0x2A" and "42px" are refused.
    // A number outside [min, max] also counts as no value.
    const int v = text.trimmed().toInt(&ok, 10);
    if (!ok || v < min || v > max) return std::nullopt;
    return v;
}

std::optional<QList<int>> ViewIntListValue(QStringView text, int min, int max) {
    QList<int> out;
    // Text made only of blanks is also the empty list, not a failure.
    if (text.trimmed().isEmpty()) return out;
    // One bad part refuses the whole list: "1, 2,x" gives nothing, and "1, 2" gives {1, 2} because
    // each part is trimmed. A trailing comma leaves an empty part, which toInt refuses.
    for (QStringView part : text.split(u',')) {
        const std::optional<int> v = ViewIntValue(part, min, max);
        if (!v) return std::nullopt;
        out << *v;
    }
    return out;
}

std::optional<QList<int>> ViewHiddenColumnsValue(QStringView text, int columnCount) {
    auto hidden = ViewIntListValue(text, 0, 1000);
    // With the column count unknown (0 or less), the list is taken as it stands.
    if (!hidden || columnCount <= 0) return hidden;
    // One column left shown is enough. With 3 columns, {0, 2} is kept and {0, 1, 2} reaches the
    // end and is refused. Numbers of columns the view does not have are never counted toward
    // hiding.
    for (int column = 0; column < columnCount; ++column)
        if (!hidden->contains(column)) return hidden;
    return std::nullopt;
}

std::optional<bool> ViewBoolValue(QStringView text) {
    const QStringView t = text.trimmed();
    // Case is ignored only for the words: "TRUE" reads as true, while "01" and "yes" read as
    // nothing.
    if (t.compare(u"true", Qt::CaseInsensitive) == 0 || t == u"1") return true;
    if (t.compare(u"false", Qt::CaseInsensitive) == 0 || t == u"0") return false;
    return std::nullopt;
}

QString ViewBoolText(bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); }

std::optional<QByteArray> ViewBytesValue(QStringView text) {
    // toLatin1 turns characters outside Latin-1 into '?', which the decoder then refuses. Any bad
    // character or padding gives nothing rather than partial bytes.
    const auto decoded = QByteArray::fromBase64Encoding(text.trimmed().toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) return std::nullopt;
    return *decoded;
}

QString ViewBytesText(QByteArrayView bytes) {
    return QString::fromLatin1(bytes.toByteArray().toBase64());
}

QString StoredChoiceNotOffered(const ViewProps& file, const std::function<bool(const QString&)>& isItem,
                               const QStringList& offered) {
    // The first section in file order that isItem accepts and whose "down" reads true decides; a
    // "down" that is no bool counts as false.
    for (const ViewProps::Section& s : file.sections()) {
        if (!isItem(s.name)) continue;
        const QString* down = file.value(s.name, QStringLiteral("down"));
        if (down && ViewBoolValue(*down).value_or(false)) return offered.contains(s.name) ? QString() : s.name;
    }
    return {};
}

// ---------------------------------------------------------------------------------------------
// Folders

Status EnsureFolder(const QString& folder) {
    // mkpath makes every missing parent; its failure is the only one reported.
    if (QFileInfo(folder).isDir() || QDir().mkpath(folder)) return Status::Ok();
    return Status::Fail(QStringLiteral("Cannot create ") + QDir::toNativeSeparators(folder));
}

QString ViewPropsFolder(const QString& fileName, const QString& className, int number,
                        Status* folderStatus, const QString& workingFolder) {
    // For example, workingFolder "/w", className "TfMain", number 2 and fileName "view.ini" give
    // "/w/IniSozluk/FormViews/TfMain_2/view.ini".
    const QString folder = workingFolder + QStringLiteral("/IniSozluk/FormViews/") + className +
                           u'_' + QString::number(number);
    Status st = EnsureFolder(folder);
    // With folderStatus null, a failure to create the folder is dropped here.
    if (folderStatus) *folderStatus = std::move(st);
    return folder + u'/' + fileName;
}

// ---------------------------------------------------------------------------------------------
// TViewPropsStore

void TViewPropsStore::registerProperties(const QString& component, const QStringList& properties) {
    // Linear search over entries_, which keeps registration order; store() writes in that order.
    for (Entry& e : entries_) {
        if (e.component != component) continue;
        for (const QString& p : properties)
            if (!e.properties.contains(p)) e.properties << p;
        return;
    }
    // A new component's properties are stored as given, duplicates included.
    entries_.push_back({component, properties});
}

bool TViewPropsStore::isRegistered(const QString& component, const QString& property) const {
    for (const Entry& e : entries_)
        if (e.component == component) return e.properties.contains(property);
    return false;
}

bool TViewPropsStore::storageExists() const {
    // An empty name counts as no file, and isFile is false for a folder of that name.
    return !storageName_.isEmpty() && QFileInfo(storageName_).isFile();
}

Status TViewPropsStore::restore() {
    // Cleared first: a missing file or a failed read leaves nothing from an earlier restore.
    restored_ = {};
    if (!QFileInfo::exists(storageName_)) return Status::Ok();
    QByteArray bytes;
    Status st = textfile::readAll(storageName_, &bytes);
    if (!st) return st;
    // The native-separator path names the file in parse errors.
    return ParseViewProps(bytes, QDir::toNativeSeparators(storageName_), &restored_);
}

const QString* TViewPropsStore::storedValue(const QString& component, const QString& property) const {
    // Unregistered pairs are hidden even when the file holds them; restored() still shows them.
    return isRegistered(component, property) ? restored_.value(component, property) : nullptr;
}

Status TViewPropsStore::store(const ReadProperty& read) {
    if (storageName_.isEmpty()) return Status::Fail(QStringLiteral("No file to store the view in"));
    // Built fresh from the registered entries only, so sections of the old file that this run did
    // not register are gone after writing.
    ViewProps props;
    for (const Entry& e : entries_) {
        for (const QString& p : e.properties) {
            if (std::optional<QString> text = read(e.component, p)) props.set(e.component, p, *text);
        }
    }
    return textfile::writeAtomically(storageName_, ViewPropsBytes(props));
}

}  // namespace vorn
