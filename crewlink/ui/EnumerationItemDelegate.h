#pragma once

#include "ui/ButtonCells.h"

#include <QStyledItemDelegate>

// Draws the enumeration table's identify and property buttons (columns 1 and 3) and its
// ownership icon (column 2), and presses the buttons.
class EnumerationItemDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int IdentifyColumn = 1;
    static constexpr int OwnerColumn = 2;
    static constexpr int PropertyColumn = 3;

    explicit EnumerationItemDelegate(QObject* parent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option, const QModelIndex& index) override;

private:
    ButtonCells m_buttons { IdentifyColumn, PropertyColumn };
};
