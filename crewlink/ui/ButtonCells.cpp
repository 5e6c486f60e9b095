/*
 * Tracks which button cell is held down and writes its state, 0 or 1, into the model, from which a
 * delegate then paints it with the static drawing functions. The mouse events of one press share
 * the remembered row and column.
 */
#include "ui/ButtonCells.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QEvent>
#include <QIcon>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTableWidgetItem>

namespace {

constexpr int IconSide = 16;

}

bool ButtonCells::takeEvent(QEvent* event, QAbstractItemModel* model, const QModelIndex& index)
{
    // A release ends the press wherever it lands, so this comes before the column check; otherwise
    // letting go over a text column would leave the press remembered.
    if (event->type() == QEvent::MouseButtonRelease) {
        m_pressed = false;
        m_pressedRow = -1;
        m_pressedColumn = -1;
    }
    if (!isButtonColumn(index.column()))
        return true;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        m_pressed = true;
        m_pressedRow = index.row();
        m_pressedColumn = index.column();
        model->setData(index, 1, Qt::DisplayRole);
        return true;
    case QEvent::MouseButtonRelease:
        model->setData(index, 0, Qt::DisplayRole);
        return true;
    case QEvent::MouseMove:
        // After a press in row 2, a move over row 3 changes nothing, and a move back onto row 2
        // sinks the button again.
        if (!m_pressed || index.row() != m_pressedRow || index.column() != m_pressedColumn)
            return false;
        model->setData(index, 1, Qt::DisplayRole);
        return true;
    default:
        return false;
    }
}

void ButtonCells::setCellEnabled(QTableWidgetItem* cell, bool enabled)
{
    // Changes the one flag and keeps the others, such as selectable.
    cell->setFlags(enabled ? cell->flags() | Qt::ItemIsEnabled : cell->flags() & ~Qt::ItemIsEnabled);
}

void ButtonCells::paintButton(QPainter* painter, const QRect& rect, const QString& iconPath, bool sunken, bool enabled)
{
    QStyleOptionButton button;
    button.rect = rect;
    button.icon = QIcon(iconPath);
    button.iconSize = QSize(IconSide, IconSide);
    button.state = sunken ? QStyle::State_Sunken : QStyle::State_Raised;
    if (enabled)
        button.state |= QStyle::State_Enabled;
    QApplication::style()->drawControl(QStyle::CE_PushButton, &button, painter);
}

void ButtonCells::paintCentredImage(QPainter* painter, const QRect& rect, const QString& imagePath, bool enabled)
{
    QPixmap pixmap(imagePath);
    if (!enabled)
        pixmap = QIcon(pixmap).pixmap(QSize(IconSide, IconSide), QIcon::Disabled, QIcon::Off);
    // Integer halves: a cell starting at 10 and 41 wide puts the square at 10 + 20 - 8 = 22.
    const QRect square(rect.left() + rect.width() / 2 - IconSide / 2, rect.top() + rect.height() / 2 - IconSide / 2, IconSide, IconSide);
    QApplication::style()->drawItemPixmap(painter, square, Qt::AlignCenter, pixmap);
}
