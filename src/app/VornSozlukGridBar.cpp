// Tf_VornSozluk: the word grid's navigator bar (moving, appending a word, the information panel
// lbGridInfo) and the column menu of its header (hiding and showing columns).
#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QScopedValueRollback>
#include <QStyleOptionHeader>
#include <QTableView>
#include <QToolButton>

#include "InterfaceTexts.h"
#include "LayoutRules.h"
#include "WordGridDelegate.h"
#include "ProgramTexts.h"
#include "VornSozluk.h"
#include "Widgets.h"

namespace vorn {

// %1 is the current row counted from one, or 0 when there is none; %2 is the number of rows the
// filter shows.
VORN_TEXT(txtRecordOf, "Record %1 of %2");

// Each column as wide as its caption and what it holds: six digits of the id, a date, a check
// box; the meaning column takes the rest of the grid's width. Widths the user set (by dragging
// or from the view file) are kept.
void Tf_VornSozluk::ApplyDefaultColumnWidths() {
    QHeaderView* header = cxGrid->horizontalHeader();
    // The content table below is indexed by logical column, so a header with any other number of
    // sections is left as it is.
    if (header->count() != ItemCount) return;
    const QFontMetrics text = cxGrid->fontMetrics();
    // The padding added to each text column is twice the style's focus frame margin plus 10
    // pixels.
    const int pad = 2 * cxGrid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, cxGrid) + 10;
    const int check = cxGrid->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, cxGrid) + 12;
    // This is room for the delegate's two spin buttons plus 6 pixels, used by the times and
    // revised columns.
    const int spins = 2 * TWordGridDelegate::kSpinButtonWidth + 6;
    const int chars = text.averageCharWidth();
    // Entries follow the logical column order. For example, with an average character width of 7
    // and pad 14, the head word gets max(150, 126) = 150.
    const int content[ItemCount] = {
        text.horizontalAdvance(QStringLiteral("999999")) + pad,             // id
        std::max(150, 16 * chars + pad),                                     // head word
        text.horizontalAdvance(QStringLiteral("en2tr")) + pad,              // direction
        24 * chars + pad,                                                    // meaning: fills
        16 * chars + pad,                                                    // gathered meanings
        text.horizontalAdvance(QStringLiteral("00.00.0000 00:00:00")) + pad,  // date
        check,                                                               // select
        text.horizontalAdvance(QStringLiteral("9999")) + spins + pad,       // times
        TWordGridDelegate::kRegisterButtonWidth + 4,                         // register
        text.horizontalAdvance(QStringLiteral("9999")) + spins + pad,       // revised
        check,                                                               // modified
    };
    QList<int> shown;
    QList<ColumnNeed> needs;
    // Walking in visual order keeps shown and needs in the order the user sees, and hidden columns
    // are skipped.
    for (int visual = 0; visual < header->count(); ++visual) {
        const int item = header->logicalIndex(visual);
        if (header->isSectionHidden(item)) continue;
        QStyleOptionHeader opt;
        opt.initFrom(header);
        opt.section = item;
        opt.text = header->model()->headerData(item, Qt::Horizontal).toString();
        opt.fontMetrics = header->fontMetrics();
        // The caption is measured as the style sizes a header section, with the header's own font.
        const int caption =
            header->style()->sizeFromContents(QStyle::CT_HeaderSection, &opt, QSize(), header).width();
        shown << item;
        // Only the meaning column is marked to take the width that is left over.
        needs << ColumnNeed{caption, content[item], item == ItemDESCRIPTION};
    }
    // widths is read pairwise with shown, one entry per need in the same order.
    const QList<int> widths = DefaultColumnWidths(needs, cxGrid->viewport()->width());
    // While this is true, the resizes below do not count as widths the user set. The rollback
    // restores the earlier value when the scope ends.
    const QScopedValueRollback sizing(FSizingColumns, true);
    for (int i = 0; i < shown.size(); ++i) header->resizeSection(shown[i], widths[i]);
}

void Tf_VornSozluk::BuildGridNavigator(QWidget* parent) {
    cxGridNavigator = NavigatorBar<GridNavButton>(
        parent, "cxGridNavigator",
        {
            {GridNavButton::First, "gridFirst", "|<", "First record"},
            {GridNavButton::PriorPage, "gridPriorPage", "<<", "Prior page"},
            {GridNavButton::Prior, "gridPrior", "<", "Prior record"},
            {GridNavButton::Next, "gridNext", ">", "Next record"},
            {GridNavButton::NextPage, "gridNextPage", ">>", "Next page"},
            {GridNavButton::Last, "gridLast", ">|", "Last record"},
            {GridNavButton::Append, "gridAppend", "+", "Append record"},
        },
        [this](GridNavButton which) { GridNavigatorClick(which); });
    // The cast relies on NavigatorBar giving the bar a horizontal box layout.
    auto* row = static_cast<QHBoxLayout*>(cxGridNavigator->layout());
    lbGridInfo = new QLabel(cxGridNavigator);
    lbGridInfo->setObjectName(QStringLiteral("lbGridInfo"));
    // The label's text is built by code from Tx, not kept as a fixed caption.
    TInterfaceTexts::MarkDynamic(lbGridInfo, {QStringLiteral("text")});  // built from Tx
    row->addSpacing(8);
    row->addWidget(lbGridInfo);
    row->addStretch(1);

    // One handler serves every change of row count, row order or current row.
    const auto update = [this] { UpdateGridInfo(); };
    connect(FFilter, &QAbstractItemModel::modelReset, this, update);
    connect(FFilter, &QAbstractItemModel::layoutChanged, this, update);
    connect(FFilter, &QAbstractItemModel::rowsInserted, this, update);
    connect(FFilter, &QAbstractItemModel::rowsRemoved, this, update);
    connect(cxGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, update);

    QHeaderView* header = cxGrid->horizontalHeader();
    header->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(header, &QWidget::customContextMenuRequested, this, [this, header](const QPoint& pos) {
        QMenu* menu = GridColumnsMenu();
        // The menu is built anew for each request and freed once it closes; popup does not block.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(header->mapToGlobal(pos));
    });
    // The first text, for example "Record 0 of 0" when nothing is current yet.
    UpdateGridInfo();
}

void Tf_VornSozluk::UpdateGridInfo() {
    // Before BuildGridNavigator has made the label there is nothing to update.
    if (!lbGridInfo) return;
    // The English locale groups thousands with commas whatever the system locale is, giving
    // "Record 1,234 of 56,789".
    const QLocale numbers(QLocale::English);  // thousands ","
    const int count = FFilter->rowCount();
    const int current = cxGrid->currentIndex().isValid() ? cxGrid->currentIndex().row() + 1 : 0;
    lbGridInfo->setText(Tx(txtRecordOf)
                            .arg(numbers.toString(current), numbers.toString(count)));
}

void Tf_VornSozluk::GridNavigatorClick(GridNavButton button) {
    // Appending does not depend on the row count, so it is handled before the empty-grid return.
    if (button == GridNavButton::Append) {
        AppendWord();
        return;
    }
    const int count = FFilter->rowCount();
    if (count == 0) return;
    // With no current index, row() is -1 and becomes 0, so Next goes to row 1.
    const int current = std::max(0, cxGrid->currentIndex().row());
    const int column = std::max(0, cxGrid->currentIndex().column());
    // A page is the number of default-height rows that fit the viewport, and both divisor and
    // result are at least 1. For example, 400 px / 20 px gives 20.
    const int page = std::max(1, cxGrid->viewport()->height() /
                                     std::max(1, cxGrid->verticalHeader()->defaultSectionSize()));
    int target = current;
    switch (button) {
        case GridNavButton::First: target = 0; break;
        case GridNavButton::PriorPage: target = current - page; break;
        case GridNavButton::Prior: target = current - 1; break;
        case GridNavButton::Next: target = current + 1; break;
        case GridNavButton::NextPage: target = current + page; break;
        case GridNavButton::Last: target = count - 1; break;
        case GridNavButton::Append: break;
    }
    // Clamping keeps any step inside the rows. For example, current 5 with PriorPage and page 20
    // gives -15, which becomes row 0. count > 0 makes the range valid.
    const QModelIndex index = FFilter->index(std::clamp(target, 0, count - 1), column);
    cxGrid->setCurrentIndex(index);
    cxGrid->scrollTo(index);
}

void Tf_VornSozluk::AppendWord() {
    if (!FDataSource) return;
    // Written at the end of the file, so it belongs to the section the last line stands in.
    const int last = FDataSource->rowCount() - 1;
    const TSozcuk* before = FDataSource->Record(last);
    const QString section = before && !before->TRANSLANG().isEmpty() ? before->TRANSLANG()
                                                                        : G.DictionaryName;
    // GridEditReverted returns to this cell if the new word is dropped again.
    FBeforeAppend = cxGrid->currentIndex();
    const int row = FDataSource->AppendNewWord(section);
    const QModelIndex index = FFilter->mapFromSource(FDataSource->index(row, ItemNAME));
    // The new row may be hidden by the filter; then nothing is selected or edited.
    if (!index.isValid()) return;
    cxGrid->setCurrentIndex(index);
    cxGrid->scrollTo(index);
    cxGrid->setFocus();
    // Editing starts in the head word column of the new row.
    cxGrid->edit(index);
    MemoShowAdd(QStringLiteral("Append record ") + QString::number(FDataSource->Record(row)->ID));
}

void Tf_VornSozluk::GridEditReverted() {
    const QModelIndex current = cxGrid->currentIndex();
    // The method only goes on when DropEmptyNewWord removed the current row, mapped from filter to
    // source.
    if (!FDataSource || !current.isValid() ||
        !FDataSource->DropEmptyNewWord(FFilter->mapToSource(current).row()))
        return;
    const int count = FFilter->rowCount();
    // The target is the cell current before the append; failing that, the head word of the last
    // row; failing that, nothing.
    const QModelIndex back = FBeforeAppend.isValid() ? QModelIndex(FBeforeAppend)
                             : count > 0 ? FFilter->index(count - 1, ItemNAME) : QModelIndex();
    // Clearing it keeps a later revert from returning to a stale cell.
    FBeforeAppend = QPersistentModelIndex();
    if (!back.isValid()) return;
    cxGrid->setCurrentIndex(back);
    cxGrid->scrollTo(back);
    MemoShowAdd(QStringLiteral("Append record taken back"));
}

QMenu* Tf_VornSozluk::GridColumnsMenu() {
    QHeaderView* header = cxGrid->horizontalHeader();
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("GridColumnsMenu"));
    // The count is taken when the menu is built, which is fine because a new menu is made for each
    // popup.
    const int shown = header->count() - header->hiddenSectionCount();
    for (int visual = 0; visual < header->count(); ++visual) {
        const int item = header->logicalIndex(visual);
        // The header's caption, as the interface language has made it.
        QAction* a = menu->addAction(cxGrid->model()->headerData(item, Qt::Horizontal).toString());
        // The object name carries the logical column index, not the visual position.
        a->setObjectName(QStringLiteral("column%1").arg(item));
        a->setCheckable(true);
        a->setChecked(!header->isSectionHidden(item));
        // The last shown column stays: a grid without columns could not bring them back.
        a->setEnabled(header->isSectionHidden(item) || shown > 1);
        connect(a, &QAction::toggled, this, [this, header, item](bool on) {
            {
                // Hiding or showing a column is no width the user set: the default widths,
                // where they still hold, are worked out again for the columns now shown.
                const QScopedValueRollback sizing(FSizingColumns, true);
                header->setSectionHidden(item, !on);
                // A column shown again below the minimum size, for example at zero width, gets the
                // header's default size.
                if (on && header->sectionSize(item) < header->minimumSectionSize())
                    header->resizeSection(item, header->defaultSectionSize());
            }
            // This runs after the rollback has ended; ApplyDefaultColumnWidths sets FSizingColumns
            // again for its own resizes.
            if (FDefaultColumns) ApplyDefaultColumnWidths();
        });
    }
    return menu;
}

}  // namespace vorn
