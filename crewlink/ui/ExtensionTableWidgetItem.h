#pragma once

#include <QTableWidgetItem>

// A cell of the enumeration and registration tables. Every cell of a row carries the
// identity of the row's unit, so cells find their unit through it, never through the
// row number, which a rebuild may give to another unit.
class ExtensionTableWidgetItem : public QTableWidgetItem {
public:
    ExtensionTableWidgetItem() = default;
    ~ExtensionTableWidgetItem() override;

    void setUnit(quint64 unitId, quint16 modelId, quint32 scope)
    {
        m_unitId = unitId;
        m_modelId = modelId;
        m_scope = scope;
    }
    quint64 unitId() const { return m_unitId; }
    quint16 modelId() const { return m_modelId; }
    quint32 scope() const { return m_scope; }

    // The cell as an item of this kind, or null.
    static ExtensionTableWidgetItem* of(QTableWidgetItem* item) { return dynamic_cast<ExtensionTableWidgetItem*>(item); }

private:
    quint64 m_unitId = 0;
    quint16 m_modelId = 0;
    quint32 m_scope = 0;
};
