#pragma once

#include <QPersistentModelIndex>
#include <QPoint>
#include <QTableWidget>

class CrewlinkDoc;
class TableMimeData;

// The workgroup table: the drop target of units dragged from the enumeration table and
// the source of rows dragged out of the workgroup. While a unit is dragged over it, a
// row is selected only when its member may be replaced by the unit.
class RegistrationTableWidget : public QTableWidget {
    Q_OBJECT
public:
    static constexpr int NameColumn = 2;
    static constexpr int IdentifyColumn = 4;
    static constexpr int PropertyColumn = 5;

    explicit RegistrationTableWidget(QWidget* parent = nullptr);

    void setDocument(CrewlinkDoc* document) { m_document = document; }

    // What a drag of enumeration rows does over the table and on a drop at the position;
    // the drag handlers call them once they have checked the drag's source.
    void showDropTarget(const TableMimeData& data, const QPoint& position);
    void dropUnits(const TableMimeData* data, const QPoint& position);

signals:
    void dropWorkgroupMembers(const TableMimeData* tableData, int dropRow);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QTableWidgetItem* m_heldItem = nullptr;
    QPersistentModelIndex m_heldIndex;
    bool m_dragging = false;
    CrewlinkDoc* m_document = nullptr;
    QPoint m_pressPosition;
};
