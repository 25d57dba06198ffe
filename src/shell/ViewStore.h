#pragma once

#include <QByteArray>
#include <QDir>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "Status.h"

namespace vorn {

// ---------------------------------------------------------------------------------------------
// The view file: an INI file (UTF-8, the key-file syntax of GLib) with a section per component
// and a key per property, every value a text:
//
//   [ViewProps]                 the file's own section: its layout version
//   Version=1
//
//   [Tf_VornSozluk_00]
//   Width=1024
//   WindowState=wsNormal
//
// Escapes inside values are GLib's (\n, \t, \\, \s for a leading blank). Values that are not
// UTF-8 or hold an unknown escape are passed over when reading. Section and property names are
// plain: no brackets, no control characters, and for properties no '=' and no blank at either
// end; other names, and a component named "ViewProps", are neither read nor written (component
// and property names never have them).

class ViewProps {
public:
    struct Section {
        QString name;
        std::vector<std::pair<QString, QString>> values;  // property -> text, in order
        bool operator==(const Section&) const = default;
    };

    // nullptr when the file has no such value.
    const QString* value(const QString& section, const QString& key) const;
    // Adds the section and key at the end when new, else replaces the value in place.
    void set(const QString& section, const QString& key, const QString& text);

    const std::vector<Section>& sections() const { return sections_; }
    bool isEmpty() const { return sections_.empty(); }
    bool operator==(const ViewProps&) const = default;

private:
    std::vector<Section> sections_;
    QHash<QString, size_t> sectionIndex_;          // name -> position in sections_
    std::vector<QHash<QString, size_t>> keyIndex_;  // per section: key -> position in values
};

// Parses the view file. Failure: "<fileName>: <what GLib found>" (e.g. a line that is neither a
// section, a name=value pair nor a comment); out is then empty.
Status ParseViewProps(QByteArrayView bytes, const QString& fileName, ViewProps* out);
QByteArray ViewPropsBytes(const ViewProps& props);

// Texts of the values the store keeps. A value out of its range or of the wrong form reads as
// nothing (the control keeps what it has).
std::optional<int> ViewIntValue(QStringView text, int min, int max);
std::optional<bool> ViewBoolValue(QStringView text);  // "True"/"False" (any case), "1"/"0"
QString ViewBoolText(bool value);                     // "True"/"False"
// A comma-separated list of integers, each within [min, max]; "" is the empty list.
std::optional<QList<int>> ViewIntListValue(QStringView text, int min, int max);
// The columns a "HiddenColumns" value hides in a view of columnCount columns (0: not known yet).
// Refused (nothing) when it is no list of column numbers, or when it would hide every column:
// a view with no column shown has no header left to bring one back.
std::optional<QList<int>> ViewHiddenColumnsValue(QStringView text, int columnCount);
std::optional<QByteArray> ViewBytesValue(QStringView text);  // base64
QString ViewBytesText(QByteArrayView bytes);

// ---------------------------------------------------------------------------------------------
// Where a window keeps its view: workingFolder + "/IniSozluk/FormViews/" + className + "_" +
// number + "/" + fileName. The folder is created (with its parents); whether that worked goes to
// folderStatus ("Cannot create <folder>"), the name is returned either way.
QString ViewPropsFolder(const QString& fileName, const QString& className, int number,
                        Status* folderStatus = nullptr,
                        const QString& workingFolder = QDir::currentPath());

// Creates folder with all missing parents. Failure: "Cannot create <folder>".
Status EnsureFolder(const QString& folder);

// The item of a radio choice that the file stores as chosen (its "down" is true) and that this
// run does not offer: among the file's components that isItem accepts, the chosen one, when it
// is not in offered; "" when the stored choice is offered or none is stored.
QString StoredChoiceNotOffered(const ViewProps& file, const std::function<bool(const QString&)>& isItem,
                               const QStringList& offered);

// ---------------------------------------------------------------------------------------------
// The property store: which properties of which components are kept, and their values in the
// storage file. The window side registers its components and moves the values in and out of
// its widgets; a property a component does not have is simply passed over there.
class TViewPropsStore {
public:
    struct Entry {
        QString component;
        QStringList properties;
    };

    // A component registered again gets the new properties added to its entry.
    void registerProperties(const QString& component, const QStringList& properties);
    const std::vector<Entry>& entries() const { return entries_; }

    void setStorageName(const QString& fileName) { storageName_ = fileName; }
    const QString& storageName() const { return storageName_; }

    bool storageExists() const;
    // Reads the storage file. A missing file is no error (nothing to restore). On failure nothing
    // is restored.
    Status restore();
    // The stored text of a registered property, or nullptr (nothing stored, or not registered).
    const QString* storedValue(const QString& component, const QString& property) const;
    // The file as restore() read it, components of this run or not.
    const ViewProps& restored() const { return restored_; }

    // Writes the file anew, atomically: every registered property in registration order, with
    // the text read() gives; properties for which read() gives nothing are left out.
    using ReadProperty =
        std::function<std::optional<QString>(const QString& component, const QString& property)>;
    Status store(const ReadProperty& read);

private:
    bool isRegistered(const QString& component, const QString& property) const;

    std::vector<Entry> entries_;
    QString storageName_;
    ViewProps restored_;
};

}  // namespace vorn
