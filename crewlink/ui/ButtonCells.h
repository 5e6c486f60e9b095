#pragma once

#include <QModelIndex>
#include <QString>

class QAbstractItemModel;
class QEvent;
class QPainter;
class QRect;
class QTableWidgetItem;

// The push-button cells of the two tables: a cell's display data is its pressed state
// (0 or 1). A press sets it, a release clears it, and a move back onto the pressed cell
// sets it again; the tables pop a button up when the cursor leaves it.
class ButtonCells {
public:
    ButtonCells(int firstColumn, int secondColumn)
        : m_firstColumn(firstColumn)
        , m_secondColumn(secondColumn)
    {
    }

    bool isButtonColumn(int column) const { return column == m_firstColumn || column == m_secondColumn; }

    // The delegate's editorEvent for the button columns: false when the event must not
    // reach the base class.
    bool takeEvent(QEvent* event, QAbstractItemModel* model, const QModelIndex& index);

    static void setCellEnabled(QTableWidgetItem* cell, bool enabled);

    // Draws a push button with a 16 x 16 icon, without a widget.
    static void paintButton(QPainter* painter, const QRect& rect, const QString& iconPath, bool sunken, bool enabled);
    // Draws the image centred in a 16 x 16 square in the middle of the cell, its disabled
    // form for a disabled cell.
    static void paintCentredImage(QPainter* painter, const QRect& rect, const QString& imagePath, bool enabled);

private:
    int m_firstColumn;
    int m_secondColumn;
    bool m_pressed = false;
    int m_pressedRow = -1;
    int m_pressedColumn = -1;
};
