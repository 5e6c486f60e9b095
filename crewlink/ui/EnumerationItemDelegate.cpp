/*
 * Paints the button and image cells of a table from their display data and leaves the other
 * columns to the base delegate. Mouse events go to ButtonCells first, whose change of the model
 * data leads to the next painting.
 */
#include "ui/EnumerationItemDelegate.h"

#include "ui/CellImages.h"

EnumerationItemDelegate::EnumerationItemDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
{
}

void EnumerationItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The same number serves two purposes: for the button columns it means held down, for
    // OwnerColumn it picks the admin image.
    const bool pressed = index.data(Qt::DisplayRole).toInt() != 0;
    const bool enabled = (index.flags() & Qt::ItemIsEnabled) != 0;
    switch (index.column()) {
    case IdentifyColumn:
        ButtonCells::paintButton(painter, option.rect, pressed ? CellImages::identifyOn() : CellImages::identifyOff(), pressed, enabled);
        return;
    case PropertyColumn:
        ButtonCells::paintButton(painter, option.rect, pressed ? CellImages::propertyOn() : CellImages::propertyOff(), pressed, enabled);
        return;
    case OwnerColumn:
        ButtonCells::paintCentredImage(painter, option.rect, pressed ? CellImages::admin() : CellImages::notAdmin(), enabled);
        return;
    default:
        QStyledItemDelegate::paint(painter, option, index);
    }
}

bool EnumerationItemDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option, const QModelIndex& index)
{
    // False here ends the handling, so the base class sees only events that ButtonCells lets
    // through.
    if (!m_buttons.takeEvent(event, model, index))
        return false;
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}
