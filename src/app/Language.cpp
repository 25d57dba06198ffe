// Tf_VornSozluk_00: the interface language (the localizer, the Language menu, the translation
// of the window's texts, the "User Translation" table) and the window's view kept between runs.
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QFileInfo>
#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QLibraryInfo>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableView>
#include <QTranslator>
#include <QTreeView>

#include "LocalizationRes.h"
#include "ProgramTexts.h"
#include "QivWindow.h"
#include "ReviewSettings.h"
#include "TranslationTable.h"
#include "VornSozluk00.h"
#include "Widgets.h"

namespace vorn {

namespace {
VORN_TEXT(txtLayoutNotSaved, "The window's layout could not be saved: ");
}  // namespace

namespace {
VORN_TEXT(txtLocalLanguage, "Local language : ");
// Component names of the Language menu's items: the built-in texts, and "Language_<locale id>".
constexpr char kLanguageOriginalItem[] = "LanguageOriginal";
constexpr char kLanguageItemPrefix[] = "Language_";
}  // namespace

QMenu* Tf_VornSozluk_00::LanguageMenu() const { return findChild<QMenu*>(QStringLiteral("Language1")); }

Status Tf_VornSozluk_00::Localizer_params(const QString& fileName) {
    cxLocalizer1->setFileName(fileName);
    const Status s = cxLocalizer1->activate();
    cxLocalizer1->setLanguageByLocaleId(1036);
    return s;
}

void Tf_VornSozluk_00::BuildUserTranslationGrid() {
    dxMemData2 = new TTranslationTable(cxLocalizer1, this);
    dxMemData2->setObjectName(QStringLiteral("dxMemData2"));
    cxGrid1DBTableView3 = new QTreeView(cxGrid1);
    cxGrid1DBTableView3->setObjectName(QStringLiteral("cxGrid1DBTableView3"));
    cxGrid1DBTableView3->setModel(dxMemData2);
    cxGrid1DBTableView3->setColumnHidden(TTranslationTable::ProductName, true);
    cxGrid1DBTableView3->setAlternatingRowColors(true);
    cxGrid1DBTableView3->setUniformRowHeights(false);
    cxGrid1DBTableView3->setEditTriggers(QAbstractItemView::DoubleClicked |
                                         QAbstractItemView::SelectedClicked |
                                         QAbstractItemView::EditKeyPressed);
    cxGrid1DBTableView3->header()->resizeSection(TTranslationTable::ResourceStringName, 220);
    cxGrid1DBTableView3->header()->resizeSection(TTranslationTable::OriginalValue, 300);
    cxGrid1DBTableView3->header()->resizeSection(TTranslationTable::ResourceStringValue, 300);
    cxGrid1->addTab(cxGrid1DBTableView3, QStringLiteral("User Translation"));
    connect(dxMemData2, &TTranslationTable::valueRefused, this,
            [this](const QString& message) { ShowError(message); });
    connect(dxMemData2, &QAbstractItemModel::modelReset, this,
            [this] { cxGrid1DBTableView3->expandAll(); });
}

void Tf_VornSozluk_00::BuildLanguageMenu() {
    QMenu* menu = LanguageMenu();
    if (!menu) return;
    menu->clear();
    delete FLanguageGroup;
    FLanguageGroup = new QActionGroup(this);
    FLanguageGroup->setObjectName(QStringLiteral("LanguageGroup"));
    FLanguageGroup->setExclusive(true);
    QList<QAction*> items;
    for (int tag = -1; tag < cxLocalizer1->languageCount(); ++tag) {
        const QString caption = tag < 0 ? TLocalizer::englishName() : cxLocalizer1->language(tag).displayName;
        auto* item = new QAction(EscapeAccelerators(caption), menu);
        item->setObjectName(tag < 0 ? QLatin1String(kLanguageOriginalItem)
                                    : QLatin1String(kLanguageItemPrefix) +
                                          QString::number(cxLocalizer1->language(tag).localeId));
        item->setCheckable(true);
        item->setProperty("tag", tag);
        TInterfaceTexts::MarkDynamic(item);  // the languages' own names
        FLanguageGroup->addAction(item);
        menu->addAction(item);
        connect(item, &QAction::triggered, this, [this, item] { LanguageItemClick(item); });
        items << item;
    }
    if (cxLocalizer1->languageCount() == 0) return;
    const int system = FEnv.systemLanguageId >= 0 ? FEnv.systemLanguageId : SystemLocaleId();
    cxLocalizer1->setLanguageByLocaleId(system);
    items[cxLocalizer1->languageIndex() + 1]->trigger();
}

void Tf_VornSozluk_00::LanguageItemClick(QAction* item) {
    FViewProps.ClearKeptValues();  // the user's choice replaces one kept from an earlier run
    item->setChecked(true);
    cxLocalizer1->setLanguageIndex(item->property("tag").toInt());
    if (TStatusPanel* p = StatusPanel(3)) p->setText(Tx(txtLocalLanguage) + cxLocalizer1->languageDisplayName());
}

void Tf_VornSozluk_00::RegisterInterfaceTexts() {
    FInterfaceTexts.Collect(this);
    std::vector<ResourceString> strings = FInterfaceTexts.Strings();
    for (ResourceString& s : ProgramTextStrings()) strings.push_back(std::move(s));
    FRegistry->registerProduct(QString::fromUtf8(kInterfaceTextsProduct), std::move(strings));
}

void Tf_VornSozluk_00::TranslationChanged() {
    if (TStatusPanel* p = StatusPanel(3)) p->setText(Tx(txtLocalLanguage) + cxLocalizer1->languageDisplayName());
    // The captions that come from the program's custom strings.
    const auto caption = [this](const char* object, const char* resource) {
        const QString text = cxLocalizer1->text(QLatin1String(resource));
        if (auto* menu = findChild<QMenu*>(QLatin1String(object))) menu->menuAction()->setText(text);
        else if (auto* action = findChild<QAction*>(QLatin1String(object))) action->setText(text);
        else if (auto* button = findChild<QPushButton*>(QLatin1String(object))) button->setText(text);
    };
    caption("miFile", res::sFile1);
    caption("miExit", res::sClose1);
    caption("miAbout", res::sHelp);
    caption("Language1", res::sLanguage1);
    caption("btnIzle", res::sView);

    RegisterInterfaceTexts();
    FInterfaceTexts.Apply(*cxLocalizer1);
    RetranslateDynamicTexts();
    LoadQtTranslation();

    dxMemData2->Refill();
    FitLocalizationCaptions();
    ReloadHelpText();
}

// The help text in the interface language ("VornYardim_<locale id>.txt") where the program has
// one, else the English "VornYardim.txt".
QString Tf_VornSozluk_00::HelpFileName() const {
    const QString english = Tf_VornSozluk::HelpFileName();
    const int index = cxLocalizer1 ? cxLocalizer1->languageIndex() : -1;
    if (index < 0) return english;
    const QString own = QFileInfo(english).path() +
                        QStringLiteral("/VornYardim_%1.txt").arg(cxLocalizer1->language(index).localeId);
    return QFileInfo::exists(own) ? own : english;
}

// The lists of the Localization page are sized to their contents once; their captions change
// with the language and the look's padding.
void Tf_VornSozluk_00::FitLocalizationCaptions() {
    for (QTableView* view : {cxGrid1DBTableView1, cxGrid1DBTableView2})
        if (view) WidenColumnsToCaptions(view->horizontalHeader());
}

void Tf_VornSozluk_00::LookAndFeelChanged() {
    Tf_VornSozluk::LookAndFeelChanged();
    FitLocalizationCaptions();
}

// Qt's own texts (the buttons of message boxes, the file dialog) follow the chosen language
// where Qt has a translation of it.
void Tf_VornSozluk_00::LoadQtTranslation() {
    if (FQtTranslator) {
        QCoreApplication::removeTranslator(FQtTranslator.get());
        FQtTranslator.reset();
    }
    const int index = cxLocalizer1->languageIndex();
    if (index < 0) return;
    const QString locale = LocaleNameOf(cxLocalizer1->language(index).localeId);
    if (locale.isEmpty()) return;
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QLocale(locale), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return;
    QCoreApplication::installTranslator(translator.get());
    FQtTranslator = std::move(translator);
}

void Tf_VornSozluk_00::WindowCreated(QWidget*) {
    if (FInterfaceTexts.Elements().empty()) return;  // before the first showing
    RegisterInterfaceTexts();
    FInterfaceTexts.Apply(*cxLocalizer1);
}

// --- view persistence ------------------------------------------------------------------------

namespace {
// Long enough to be read, short enough not to stand in the way: the program works on.
constexpr int kViewFolderWarningMs = 6000;
}  // namespace

void Tf_VornSozluk_00::RestoreViewProps() {
    Status folder, read;
    QString file;
    {
        const QSignalBlocker quiet(edNumber);  // a restored number is not read out
        file = FViewProps.RegisterViewProps(QLatin1String(review::kMainWindowViewClass),
                                            review::kMainWindowViewNumber, &folder, &read,
                                            QDir::currentPath());
    }
    RemoveStaleTemporaries({QFileInfo(file).path()});  // beside the view file
    // Said briefly: the program works on, only its layout will not be kept.
    if (!folder) Dialogs().ShowTimedWarning(this, folder.message(), kViewFolderWarningMs);
    if (!read) ShowError(read.message());
    KeepLanguageChoice();
    // A dictionary that is no longer active has no entry: the first one stays the choice.
    if (FDictionaryGroup && !FDictionaryGroup->checkedAction() && !FDictionaryGroup->actions().isEmpty())
        FDictionaryGroup->actions().first()->setChecked(true);
    // The voice chosen last is the one that speaks.
    if (cbVoices->currentIndex() >= 0) cbVoicesChange();
}

// A language chosen in an earlier run that this run's language file does not offer (the file is
// missing, unreadable or without it) stays the stored choice until the user picks a language.
void Tf_VornSozluk_00::KeepLanguageChoice() {
    if (!FLanguageGroup) return;
    QStringList offered;
    for (const QAction* a : FLanguageGroup->actions()) offered << a->objectName();
    const QString kept = StoredChoiceNotOffered(
        FViewProps.Store().restored(),
        [](const QString& name) {
            return name == QLatin1String(kLanguageOriginalItem) || name.startsWith(QLatin1String(kLanguageItemPrefix));
        },
        offered);
    if (kept.isEmpty()) return;
    for (const QString& item : offered) FViewProps.KeepStoredValue(item, QStringLiteral("down"), ViewBoolText(false));
    FViewProps.KeepStoredValue(kept, QStringLiteral("down"), ViewBoolText(true));
}

Status Tf_VornSozluk_00::StoreViewProps() {
    if (FViewProps.Store().storageName().isEmpty()) return Status::Ok();  // never shown
    return FViewProps.StoreViewProps();
}

QStringList Tf_VornSozluk_00::SaveForSessionEnd() {
    QStringList errors = Tf_VornSozluk::SaveForSessionEnd();
    if (Status s = StoreViewProps(); !s) errors << Tx(txtLayoutNotSaved) + s.message();
    return errors;
}

void Tf_VornSozluk_00::AfterFormClose() {
    // A view that cannot be written is said, and the closing goes on.
    if (Status s = StoreViewProps(); !s)
        ShowError(Tx(txtLayoutNotSaved) + s.message());
}

}  // namespace vorn
