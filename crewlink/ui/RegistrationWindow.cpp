/*
 * Keeps the workgroup table in step with the document and turns clicks, drops, keys and combo
 * choices into calls on the document and the main window. updateTableWidget() matches the row
 * count to the member list and rewrites the cells with the table's signals blocked, so that
 * slotItemChanged() hears of edits and not of refreshes. A replacement by combo takes two slots:
 * slotItemPressed() notes the member under the mouse, and slotItemChanged() pairs it with the unit
 * the delegate has put on the cell. init() has to come first, since it sets the pointers the
 * others use.
 */
#include "ui/RegistrationWindow.h"

#include "document/CrewlinkDoc.h"
#include "ui/ButtonCells.h"
#include "ui/ExtensionTableWidgetItem.h"
#include "ui/MemberTableHost.h"
#include "ui/ModelIds.h"
#include "ui/PropertyDlg.h"
#include "ui/RegistrationItemDelegate.h"
#include "ui/RegistrationTableWidget.h"
#include "ui/TableMimeData.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QSignalBlocker>

namespace {

// Pixel widths in column order, from ActiveColumn to PropertyColumn; a new column needs its entry
// here and a higher ColumnCount.
constexpr int RegistrationColumnWidths[RegistrationWindow::ColumnCount] = { 47, 62, 219, 47, 60, 30 };
constexpr int FixedColumns[] = { RegistrationItemDelegate::ActiveColumn, RegistrationItemDelegate::Tmx1Column, RegistrationItemDelegate::IdentifyColumn,
    RegistrationItemDelegate::PropertyColumn };
constexpr int NoTmx1 = -1;

}

RegistrationWindow::RegistrationWindow(QWidget* parent)
    : QWidget(parent)
{
}

void RegistrationWindow::init(MemberTableHost* mainWindow, CrewlinkDoc* document, QTableWidget* table)
{
    // The pointers stay null in this case, which contextMenuEvent() checks for. With a document, a
    // second call would connect the slots again and make each signal act twice.
    if (document == nullptr)
        return;
    Q_ASSERT(mainWindow != nullptr && table != nullptr);
    m_mainWindow = mainWindow;
    m_document = document;
    m_table = table;
    m_table->setItemDelegate(new RegistrationItemDelegate(m_document, m_table));
    for (int column = 0; column < ColumnCount; ++column)
        m_table->horizontalHeader()->resizeSection(column, RegistrationColumnWidths[column]);
    for (const int column : FixedColumns)
        m_table->horizontalHeader()->setSectionResizeMode(column, QHeaderView::Fixed);
    updateTableWidget();
    connect(m_table, &QTableWidget::itemPressed, this, &RegistrationWindow::slotItemPressed);
    connect(m_table, &QTableWidget::itemChanged, this, &RegistrationWindow::slotItemChanged);
    connect(m_table, &QTableWidget::itemClicked, this, &RegistrationWindow::slotItemClicked);
    // A plain QTableWidget works too, but then no drops are reported.
    if (auto* dropTable = qobject_cast<RegistrationTableWidget*>(m_table))
        connect(dropTable, &RegistrationTableWidget::dropWorkgroupMembers, this, &RegistrationWindow::slotDropWorkgroupMembers);
    connectUpdates(true);
}

// slotItemChanged() switches the rebuild off while its question is open, because a rebuild would
// write the old unit back into the edited cell or delete the cell it still points to.
void RegistrationWindow::connectUpdates(bool connected)
{
    if (connected)
        connect(m_document, &CrewlinkDoc::signalUpdateTable, this, &RegistrationWindow::updateTableWidget);
    else
        disconnect(m_document, &CrewlinkDoc::signalUpdateTable, this, &RegistrationWindow::updateTableWidget);
}

void RegistrationWindow::appendRow()
{
    const QSignalBlocker blocker(m_table);
    const int row = m_table->rowCount();
    m_table->insertRow(row);
    for (int column = 0; column < ColumnCount; ++column) {
        // fillRow() asserts that each cell is of this type. The table takes ownership in setItem()
        // and deletes the cells with their row.
        auto* cell = new ExtensionTableWidgetItem;
        if (column == RegistrationItemDelegate::ActiveColumn || column == RegistrationItemDelegate::Tmx1Column)
            cell->setTextAlignment(Qt::AlignCenter);
        m_table->setItem(row, column, cell);
    }
}

void RegistrationWindow::updateTableWidget()
{
    const std::vector<WorkgroupMember> members = m_document->memberList(false);
    const int count = int(members.size());
    while (m_table->rowCount() < count)
        appendRow();
    // Rows are taken from the end, and the remaining ones are refilled by position: with five rows
    // and three members, rows 4 and 3 go and rows 0 to 2 are rewritten.
    while (m_table->rowCount() > count)
        m_table->removeRow(m_table->rowCount() - 1);
    {
        const QSignalBlocker blocker(m_table);
        for (int row = 0; row < count; ++row)
            fillRow(row, members[size_t(row)]);
    }
    m_mainWindow->showCompletenessHint();
    m_mainWindow->updateTrayState();
}

void RegistrationWindow::fillRow(int row, const WorkgroupMember& member)
{
    const ModelInfo* model = m_document->modelTable().findModel(member.modelID);
    const bool active = member.sessionFlag;
    const bool buttonsEnabled = active && member.modelID != ModelIds::Korvel;
    for (int column = 0; column < ColumnCount; ++column) {
        auto* cell = ExtensionTableWidgetItem::of(m_table->item(row, column));
        Q_ASSERT(cell != nullptr);
        // Each cell of the row carries the unit, so the slots can read the member from whichever
        // cell they are given.
        cell->setUnit(member.deviceID, member.modelID, member.scopeId);
        switch (column) {
        case RegistrationItemDelegate::ActiveColumn:
            // An unset cell also converts to 0, so without the validity test a new row of an
            // inactive member would keep no value at all.
            if (cell->data(Qt::DisplayRole).toInt() != int(active) || !cell->data(Qt::DisplayRole).isValid())
                cell->setData(Qt::DisplayRole, int(active));
            break;
        case RegistrationItemDelegate::AssignColumn: {
            QString slot;
            // An unknown model or a function without a slot name shows an empty text, also where
            // the row held another member before.
            if (model == nullptr || !model->slotName(member.functionID, slot))
                slot.clear();
            if (cell->text() != slot)
                cell->setText(slot);
            break;
        }
        case RegistrationItemDelegate::NameColumn:
            if (cell->text() != member.nickname())
                cell->setText(member.nickname());
            if (model != nullptr)
                cell->setIcon(QIcon(model->iconPath()));
            break;
        case RegistrationItemDelegate::Tmx1Column:
            cell->setData(Qt::DisplayRole, member.modelID == ModelIds::MasterUnit || member.modelID == ModelIds::FaderUnit ? int(member.tmx1State) : NoTmx1);
            ButtonCells::setCellEnabled(cell, buttonsEnabled);
            break;
        case RegistrationItemDelegate::IdentifyColumn:
            ButtonCells::setCellEnabled(cell, buttonsEnabled);
            break;
        default:
            break;
        }
    }
}

void RegistrationWindow::slotDropWorkgroupMembers(const TableMimeData* tableData, int dropRow)
{
    if (tableData == nullptr || tableData->units().size() != 1)
        return;
    const TableMimeData::Unit& unit = tableData->units().front();
    const auto* member = dropRow >= 0 ? ExtensionTableWidgetItem::of(m_table->item(dropRow, RegistrationItemDelegate::NameColumn)) : nullptr;
    QString message;
    // A refused interface question ends the drop without adding the unit. addMemberUI() is reached
    // when the drop hit no row or the member there does not accept the unit.
    if (member != nullptr && m_document->modelAcceptsReplace(unit.unitId, member->unitId(), message)) {
        if (unit.scope == member->scope() || m_mainWindow->confirmInterface(unit.scope))
            m_mainWindow->replaceFromDrop(unit.unitId, member->unitId());
        return;
    }
    m_mainWindow->addMemberUI();
}

bool RegistrationWindow::openPropertyFor(quint64 unitId)
{
    if (m_propertyDialogOpen || m_table->rowCount() == 0)
        return false;
    bool matched = false;
    for (int row = 0; row < m_table->rowCount(); ++row) {
        // slotItemClicked() returns only after the modal dialog has closed, and the table may have
        // been rebuilt meanwhile, so each pass reads the row count and the item afresh.
        QTableWidgetItem* item = m_table->item(row, RegistrationItemDelegate::PropertyColumn);
        const auto* cell = ExtensionTableWidgetItem::of(item);
        if (cell == nullptr || cell->unitId() != unitId)
            continue;
        activateWindow();
        slotItemClicked(item);
        matched = true;
    }
    return matched;
}

void RegistrationWindow::openProperties(quint64 unitId)
{
    bool found = false;
    const WorkgroupMember member = m_document->findAnyMember(unitId, false, &found);
    if (!found)
        return;
    // exec() runs its own event loop, in which openPropertyFor() can be called again; the flag
    // makes it return false until the dialog is closed.
    m_propertyDialogOpen = true;
    PropertyDlg dialog(this, member, false, m_document);
    if (dialog.exec() == QDialog::Accepted) {
        emit m_document->signalUpdateTable();
        // The member is a local object fetched before the dialog opened, so the entered name is
        // compared with the name at that time and an unchanged one causes no rename.
        if (dialog.m_nickname->text() != member.nickname())
            m_document->renameUnit(unitId, dialog.m_nickname->text());
    }
    m_propertyDialogOpen = false;
}

void RegistrationWindow::slotItemClicked(QTableWidgetItem* item)
{
    const auto* cell = ExtensionTableWidgetItem::of(item);
    // The property cell is handled before the enabled flag is looked at, so the dialog also opens
    // for members that are not active.
    if (cell != nullptr && item->column() == RegistrationItemDelegate::PropertyColumn) {
        openProperties(cell->unitId());
        return;
    }
    if (cell == nullptr || item->column() != RegistrationItemDelegate::IdentifyColumn)
        return;
    // Ctrl alone suppresses the identify call; Ctrl together with Shift is a different value and
    // does not.
    if (QApplication::keyboardModifiers() != Qt::ControlModifier && (item->flags() & Qt::ItemIsEnabled))
        m_document->identifyUnit(cell->unitId());
}

void RegistrationWindow::slotItemPressed(QTableWidgetItem* item)
{
    const auto* cell = ExtensionTableWidgetItem::of(item);
    if (cell == nullptr || item->column() != RegistrationItemDelegate::NameColumn)
        return;
    // Noted at the press because the delegate later overwrites the cell's unit with the chosen
    // one, after which the cell no longer tells which member is to be replaced.
    m_pressedId = cell->unitId();
    m_pressedScope = cell->scope();
}

void RegistrationWindow::slotItemChanged(QTableWidgetItem* item)
{
    auto* cell = ExtensionTableWidgetItem::of(item);
    if (cell == nullptr || item->column() != RegistrationItemDelegate::NameColumn)
        return;
    bool found = false;
    const WorkgroupMember member = m_document->findAnyMember(cell->unitId(), false, &found);
    // The cell already holds the chosen unit here. If member 10 on scope 1 was pressed and active
    // unit 20 on scope 2 chosen, the scopes differ and the user is asked; on consent
    // replaceFromCombo(20, 10) follows. An unknown or inactive unit goes through without the
    // question.
    if (found && member.sessionFlag && cell->scope() != m_pressedScope) {
        connectUpdates(false);
        const bool confirmed = m_mainWindow->confirmInterface(cell->scope());
        connectUpdates(true);
        if (!confirmed) {
            cell->setUnit(m_pressedId, cell->modelId(), m_pressedScope);
            return;
        }
    }
    m_mainWindow->replaceFromCombo(cell->unitId(), m_pressedId);
}

void RegistrationWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Delete)
        m_mainWindow->removeMemberUI();
}

void RegistrationWindow::contextMenuEvent(QContextMenuEvent* event)
{
    if (m_table == nullptr)
        return;
    // itemAt() expects viewport coordinates, which start below the header: with a header 25 pixels
    // high, a click at y 60 is looked up at y 35.
    const QPoint position(event->pos().x(), event->pos().y() - m_table->horizontalHeader()->height());
    if (m_table->itemAt(position) == nullptr)
        return;
    QMenu menu(this);
    const QAction* remove = menu.addAction(QStringLiteral("Remove from Workgroup"));
    // A menu closed without a choice returns null, which never equals the action, so nothing is
    // removed.
    if (menu.exec(event->globalPos()) == remove)
        m_mainWindow->removeMemberUI();
}
