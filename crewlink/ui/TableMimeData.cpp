#include "ui/TableMimeData.h"

#include "ui/ExtensionTableWidgetItem.h"

#include <QDrag>
#include <QTableWidget>

TableMimeData::TableMimeData(QVector<Unit> units)
    : m_units(std::move(units))
{
}

void TableMimeData::startRowDrag(QTableWidget* table)
{
    Q_ASSERT(table != nullptr);
    QVector<Unit> units;
    for (QTableWidgetItem* item : table->selectedItems()) {
        const ExtensionTableWidgetItem* cell = ExtensionTableWidgetItem::of(item);
        if (item->column() == 0 && cell != nullptr)
            units.push_back({ cell->unitId(), cell->modelId(), cell->scope() });
    }
    auto* drag = new QDrag(table);
    drag->setMimeData(new TableMimeData(std::move(units)));
    drag->exec(Qt::MoveAction);
}
