/*
 * Press, move and release work together through the held cell and the press position. A press on
 * an identify or property cell records that cell, and until the release forgets it, moves can only
 * lift its button; without a held cell, a left-button move past the platform's drag distance
 * starts a row drag.
 */
#include "ui/EnumerationTableWidget.h"

#include "ui/EnumerationItemDelegate.h"
#include "ui/TableMimeData.h"

#include <QApplication>
#include <QMouseEvent>

EnumerationTableWidget::EnumerationTableWidget(QWidget* parent)
    : QTableWidget(parent)
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setFocusPolicy(Qt::StrongFocus);
}

void EnumerationTableWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_pressPosition = event->pos();
    QTableWidgetItem* item = itemAt(event->pos());
    if (item != nullptr && (item->column() == EnumerationItemDelegate::IdentifyColumn || item->column() == EnumerationItemDelegate::PropertyColumn)) {
        // Later calls only compare this pointer and never follow it. The persistent index turns
        // invalid if an update removes the row, which keeps the move handler from writing to it.
        m_heldButton = item;
        m_heldIndex = indexFromItem(item);
    }
    QTableWidget::mousePressEvent(event);
}

void EnumerationTableWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (m_heldButton != nullptr) {
        if (m_heldIndex.isValid() && itemAt(event->pos()) != m_heldButton)
            model()->setData(m_heldIndex, 0, Qt::DisplayRole);
    } else if ((event->buttons() & Qt::LeftButton) && (event->pos() - m_pressPosition).manhattanLength() >= QApplication::startDragDistance()) {
        TableMimeData::startRowDrag(this);
    }
    QTableWidget::mouseMoveEvent(event);
}

void EnumerationTableWidget::mouseReleaseEvent(QMouseEvent* event)
{
    m_heldButton = nullptr;
    m_heldIndex = QPersistentModelIndex();
    // Column -1 names no cell, so a release over empty space leaves the table with no current
    // cell.
    if (itemAt(event->pos()) == nullptr && parentWidget() != nullptr)
        setCurrentCell(0, -1);
    QTableWidget::mouseReleaseEvent(event);
}
