/*
 * Keeps a table that is handed in through init() in step with the document's list of seen units.
 * updateTableWidget() runs once from init() and again on each document signal, fits the row count
 * to the list and stamps every cell with its unit's identity. A click then finds its unit through
 * the stamp of the clicked cell. init() has to run with a document first, because the update and
 * click slots use m_document and m_table unchecked.
 */
#include "ui/EnumerationWindow.h"

#include "document/CrewlinkDoc.h"
#include "ui/EnumerationItemDelegate.h"
#include "ui/ExtensionTableWidgetItem.h"
#include "ui/MemberTableHost.h"
#include "ui/ModelIds.h"
#include "ui/PropertyDlg.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMenu>
#include <QSignalBlocker>
#include <QTableWidget>

namespace {

constexpr int EnumerationColumnWidths[EnumerationWindow::ColumnCount] = { 350, 60, 25, 30 };

}

EnumerationWindow::EnumerationWindow(QWidget* parent)
    : QWidget(parent)
{
}

void EnumerationWindow::init(MemberTableHost* mainWindow, CrewlinkDoc* document, QTableWidget* table)
{
    if (document == nullptr)
        return;
    Q_ASSERT(mainWindow != nullptr && table != nullptr);
    m_mainWindow = mainWindow;
    m_document = document;
    m_table = table;
    // A view does not take ownership of its delegate, so the table is also made its parent and
    // deletes it.
    m_table->setItemDelegate(new EnumerationItemDelegate(m_table));
    connect(m_table, &QTableWidget::itemClicked, this, &EnumerationWindow::slotItemClicked);
    for (int column = 0; column < ColumnCount; ++column)
        m_table->horizontalHeader()->resizeSection(column, EnumerationColumnWidths[column]);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    updateTableWidget();
    connect(m_document, &CrewlinkDoc::signalUpdateTable, this, &EnumerationWindow::updateTableWidget);
}

void EnumerationWindow::appendRow()
{
    // This silences the table widget's own signals, such as cellChanged, while the cells go in.
    // The model's signals still reach the view, so the new row is laid out.
    const QSignalBlocker blocker(m_table);
    const int row = m_table->rowCount();
    m_table->insertRow(row);
    for (int column = 0; column < ColumnCount; ++column)
        m_table->setItem(row, column, new ExtensionTableWidgetItem);
}

void EnumerationWindow::updateTableWidget()
{
    const std::vector<WorkgroupMember> members = m_document->memberList(true);
    const int count = int(members.size());
    // Existing rows are reused and only the difference is added or removed at the end: with 5 rows
    // and 3 members, rows 4 and 3 go and rows 0 to 2 are refilled.
    while (m_table->rowCount() < count)
        appendRow();
    while (m_table->rowCount() > count)
        m_table->removeRow(m_table->rowCount() - 1);

    const quint32 selectedScope = m_document->interfaceList().interfaceListSelectedScope();
    const QSignalBlocker blocker(m_table);
    for (int row = 0; row < count; ++row) {
        const WorkgroupMember& member = members[size_t(row)];
        const bool onSelected = member.scopeId == selectedScope;
        for (int column = 0; column < ColumnCount; ++column) {
            auto* cell = ExtensionTableWidgetItem::of(m_table->item(row, column));
            Q_ASSERT(cell != nullptr);
            // Stamped on every pass, since a reused row may now show another unit.
            cell->setUnit(member.deviceID, member.modelID, member.scopeId);
            if (column == NameColumn) {
                if (cell->text() != member.nickname())
                    cell->setText(member.nickname());
                if (const ModelInfo* model = m_document->modelTable().findModel(member.modelID))
                    cell->setIcon(QIcon(model->iconPath()));
                // Units seen through another interface than the selected one stay listed, but in
                // gray.
                cell->setForeground(onSelected ? Qt::black : Qt::gray);
            } else if (column == EnumerationItemDelegate::IdentifyColumn) {
                ButtonCells::setCellEnabled(cell, member.modelID != ModelIds::Korvel);
            } else if (column == EnumerationItemDelegate::OwnerColumn) {
                cell->setData(Qt::DisplayRole, member.kind == WorkgroupMember::KindOwnedElsewhere ? 1 : 0);
                ButtonCells::setCellEnabled(cell, onSelected);
            }
        }
    }
}

void EnumerationWindow::slotItemClicked(QTableWidgetItem* item)
{
    const ExtensionTableWidgetItem* cell = ExtensionTableWidgetItem::of(item);
    if (cell != nullptr && item->column() == EnumerationItemDelegate::PropertyColumn) {
        // A copy of the seen unit's record, whose name cannot be edited here.
        PropertyDlg dialog(this, m_document->findAnyMember(cell->unitId(), true), true, m_document);
        dialog.exec();
        return;
    }
    if (cell == nullptr || item->column() != EnumerationItemDelegate::IdentifyColumn)
        return;
    // The test is for Ctrl alone: Ctrl+click does nothing, while Ctrl+Shift+click still identifies
    // the unit.
    if (QApplication::keyboardModifiers() != Qt::ControlModifier && (item->flags() & Qt::ItemIsEnabled))
        m_document->identifyUnit(cell->unitId());
}

void EnumerationWindow::contextMenuEvent(QContextMenuEvent* event)
{
    if (m_table == nullptr)
        return;
    // itemAt() expects viewport coordinates, which start below the header: with a header 24 high,
    // a click at y 30 looks up y 6. This holds as long as the table sits at the top left of this
    // widget.
    const QPoint position(event->pos().x(), event->pos().y() - m_table->horizontalHeader()->height());
    QTableWidgetItem* item = m_table->itemAt(position);
    if (item == nullptr || item->row() < 0)
        return;
    QMenu menu(this);
    const QAction* add = menu.addAction(QStringLiteral("Add to Workgroup"));
    // exec() returns null when the menu is dismissed, so nothing is added then. The item found
    // above only decides whether the menu appears; addMemberUI() is not told which unit it was.
    if (menu.exec(event->globalPos()) == add)
        m_mainWindow->addMemberUI();
}
