#pragma once

// The texts of a window's widgets as translatable interface texts. Every text a widget or
// action shows (text, tool tip, status tip, title, window title, placeholder, tab text, the
// items of a fixed drop-down, the column captions of a grid) is registered under a stable name made of the object's name and
// the property: "AktifBekle.text", "bt_fontBig.toolTip", "tsTiming.tabText", "NumType.item2".
// A window other than the main one puts its own name first ("CloseDlg.OKBtn.text"); a
// trailing "_<number>" of an object name is dropped, so rows of the same button share a name.
//
// Texts that code sets at run time (status texts, captions built from data) are marked as
// dynamic and come from Tx() of ProgramTexts instead; data (words, file names, voices) is
// marked the same way.

#include <QPointer>
#include <QString>
#include <QStringList>
#include <vector>

#include "Localizer.h"

class QWidget;

namespace vorn {

class TInterfaceTexts {
public:
    // The listed properties of obj ("*" for all) show data or texts that code sets: they are
    // not registered and not overwritten.
    static void MarkDynamic(QObject* obj, const QStringList& properties = {QStringLiteral("*")});
    static bool IsDynamic(const QObject* obj, const QString& property);
    // obj's text comes from one of the program's custom resource strings (File, Exit, ...).
    static void MarkCustomCaption(QObject* obj, const QString& resourceName);
    static QString CustomCaption(const QObject* obj);

    struct Element {
        QPointer<QObject> obj;   // the widget or action (a tab: the tab widget)
        QPointer<QObject> page;  // a tab: its page
        QString property;        // "text", "toolTip", ..., "tabText", "item"
        int item = -1;           // a drop-down item
        QString name;
        QString original;        // the English text it was built with
        QString applied;         // what the last Apply() set
    };

    // Registers the texts of root and of everything it owns that are not registered yet.
    void Collect(QWidget* root);
    // Sets every registered text that code has not changed since to its text in the localizer's
    // active language (the original when it has none).
    void Apply(const TLocalizer& localizer);

    // The registered names with their English texts, sorted by name.
    std::vector<ResourceString> Strings() const;
    const std::vector<Element>& Elements() const { return elements_; }
    // "name: 'text one' / 'text two'" for each name registered with two different texts.
    const QStringList& Conflicts() const { return conflicts_; }

    // The name of a property of obj shown in the window rooted at root; empty when obj has no
    // object name.
    static QString NameOf(const QObject* obj, const QWidget* root, const QString& property);

    // Every text shown by root and what it owns (menus through the menu bar, tab texts, items of
    // drop-downs), with the name it would be registered under: what the translation test walks.
    struct ShownText {
        QPointer<QObject> obj;
        QString path;      // "Tf_VornSozluk_00/cxPageControl1/tsWords/AktifBekle"
        QString property;
        QString text;
        QString name;      // empty: the object has no name
        bool dynamic = false;
        QString custom;    // the custom resource string it comes from, if any
    };
    static std::vector<ShownText> ShownTexts(QWidget* root);

    // Whether a text is something to translate: it holds two letters in a row.
    static bool IsWords(const QString& text);

private:
    void Add(QObject* obj, QObject* page, const QString& property, int item, const QString& name,
             const QString& text);
    bool Has(const QObject* obj, const QObject* page, const QString& property, int item) const;
    std::vector<Element> elements_;
    QStringList conflicts_;
};

}  // namespace vorn
