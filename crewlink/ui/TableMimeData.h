#pragma once

#include <QMimeData>
#include <QVector>

class QTableWidget;

// The payload of a row drag between the two tables and out of the registration table.
// It registers no MIME format, so only drags of this program are recognised, by type.
// It carries the dragged units' identities, copied when the drag starts: the tables
// rebuild every 2.2 s and may delete the items a running drag started from.
class TableMimeData : public QMimeData {
    Q_OBJECT
public:
    struct Unit {
        quint64 unitId = 0;
        quint16 modelId = 0;
        quint32 scope = 0;
    };

    explicit TableMimeData(QVector<Unit> units);

    const QVector<Unit>& units() const { return m_units; }

    // The payload of a drop event, or null when the drop comes from elsewhere.
    static const TableMimeData* of(const QMimeData* data) { return qobject_cast<const TableMimeData*>(data); }

    // Drags the selected rows of the table (their column 0 cells) as a move.
    static void startRowDrag(QTableWidget* table);

private:
    QVector<Unit> m_units;
};
