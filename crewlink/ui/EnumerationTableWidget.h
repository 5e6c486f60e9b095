#pragma once

#include <QPersistentModelIndex>
#include <QPoint>
#include <QTableWidget>

// The table of the units and DAW hosts seen on the LAN; rows are dragged from here into
// the workgroup. A press on a button cell holds it: leaving the cell pops the button up,
// and a drag that starts on it moves no row.
class EnumerationTableWidget : public QTableWidget {
    Q_OBJECT
public:
    explicit EnumerationTableWidget(QWidget* parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QTableWidgetItem* m_heldButton = nullptr;
    QPersistentModelIndex m_heldIndex;
    QPoint m_pressPosition;
};
