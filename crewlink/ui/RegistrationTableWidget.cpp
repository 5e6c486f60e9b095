/*
 * Handles presses, row drags and drops on the workgroup table. A press records the item and its
 * index; later moves either reset a button cell the mouse has left or start a row drag, and the
 * release forgets both. An incoming drag is accepted on entry, while its source and data are
 * checked on each move, which also marks the row under the mouse. A drop is reported through
 * dropWorkgroupMembers, and the change of the workgroup is left to the receiver.
 */
#include "ui/RegistrationTableWidget.h"

#include "document/CrewlinkDoc.h"
#include "ui/EnumerationTableWidget.h"
#include "ui/ExtensionTableWidgetItem.h"
#include "ui/TableMimeData.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QMouseEvent>

RegistrationTableWidget::RegistrationTableWidget(QWidget* parent)
    : QTableWidget(parent)
{
    setAcceptDrops(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
}

void RegistrationTableWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_pressPosition = event->pos();
    m_heldItem = itemAt(event->pos());
    // The persistent index turns invalid when its row is removed, so mouseMoveEvent() compares the
    // raw item pointer only while the pressed row still exists.
    m_heldIndex = m_heldItem != nullptr ? QPersistentModelIndex(indexFromItem(m_heldItem)) : QPersistentModelIndex();
    QTableWidget::mousePressEvent(event);
}

void RegistrationTableWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (m_heldItem != nullptr && m_heldIndex.isValid()) {
        if (m_heldIndex.column() == IdentifyColumn || m_heldIndex.column() == PropertyColumn) {
            if (itemAt(event->pos()) != m_heldItem)
                model()->setData(m_heldIndex, 0, Qt::DisplayRole);
        } else if ((event->buttons() & Qt::LeftButton) && (event->pos() - m_pressPosition).manhattanLength() >= QApplication::startDragDistance()) {
            // The Manhattan length adds both directions: with a start distance of 10, a move by 6
            // and 5 pixels gives 11 and starts the drag, while 4 and 5 give 9 and do not.
            TableMimeData::startRowDrag(this);
        }
    }
    QTableWidget::mouseMoveEvent(event);
}

void RegistrationTableWidget::mouseReleaseEvent(QMouseEvent* event)
{
    m_heldItem = nullptr;
    m_heldIndex = QPersistentModelIndex();
    QTableWidget::mouseReleaseEvent(event);
}

void RegistrationTableWidget::dragEnterEvent(QDragEnterEvent* event)
{
    m_dragging = true;
    event->acceptProposedAction();
}

void RegistrationTableWidget::dragMoveEvent(QDragMoveEvent* event)
{
    if (!m_dragging)
        return;
    const TableMimeData* data = TableMimeData::of(event->mimeData());
    // A drag from another application has no source object, so the cast gives null and the drag is
    // ignored.
    if (qobject_cast<EnumerationTableWidget*>(event->source()) == nullptr || data == nullptr) {
        event->ignore();
        return;
    }
    showDropTarget(*data, event->pos());
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

void RegistrationTableWidget::showDropTarget(const TableMimeData& data, const QPoint& position)
{
    const QTableWidgetItem* item = itemAt(position);
    if (item == nullptr || data.units().size() != 1 || m_document == nullptr)
        return;
    const auto* member = ExtensionTableWidgetItem::of(this->item(item->row(), NameColumn));
    if (member == nullptr)
        return;
    QString message;
    const bool replaceable = m_document->modelAcceptsReplace(data.units().front().unitId, member->unitId(), message);
    // Clear still moves the current cell but leaves no row selected, which shows that the unit
    // cannot replace this member.
    const auto flags = replaceable ? QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows : QItemSelectionModel::Clear;
    setCurrentItem(this->item(item->row(), 0), flags);
}

void RegistrationTableWidget::dragLeaveEvent(QDragLeaveEvent* event)
{
    m_dragging = false;
    viewport()->update();
    QTableWidget::dragLeaveEvent(event);
}

// QTableWidget's own dropEvent() is not called, as it would write the dragged data into the cells.
void RegistrationTableWidget::dropEvent(QDropEvent* event)
{
    m_dragging = false;
    if (qobject_cast<EnumerationTableWidget*>(event->source()) != nullptr && event->source() != this)
        dropUnits(TableMimeData::of(event->mimeData()), event->pos());
    event->acceptProposedAction();
}

void RegistrationTableWidget::dropUnits(const TableMimeData* data, const QPoint& position)
{
    if (data == nullptr)
        return;
    const QTableWidgetItem* item = itemAt(position);
    // Row -1 reports a drop outside the rows, which RegistrationWindow takes as adding a member.
    emit dropWorkgroupMembers(data, item != nullptr ? item->row() : -1);
}
