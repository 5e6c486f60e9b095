#pragma once

#include "ui/ButtonCells.h"

#include <QStyledItemDelegate>

class CrewlinkDoc;
class QTableWidget;

// Draws the workgroup table's online, TMX1, identify and property cells, presses its
// buttons, and edits the name column with a combo of the units that may take the
// member's place. For a while after a choice (6 s) no new combo opens, so that the
// choice is carried out before the next one.
class RegistrationItemDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int ActiveColumn = 0;
    static constexpr int AssignColumn = 1;
    static constexpr int NameColumn = 2;
    static constexpr int Tmx1Column = 3;
    static constexpr int IdentifyColumn = 4;
    static constexpr int PropertyColumn = 5;
    static constexpr int ReplaceHoldMs = 6000;

    RegistrationItemDelegate(CrewlinkDoc* document, QTableWidget* table);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option, const QModelIndex& index) override;

    bool isReplacementPending() const { return m_replacementPending; }
    // The hold after a choice; tests shorten it.
    void setReplaceHoldMs(int milliseconds) { m_replaceHoldMs = milliseconds; }

public slots:
    void slotAssignComboActivated(int index);
    void slotAssignComboCurrentIndexChanged(int index);
    void slotTimeoutReplaceAssign();

private:
    CrewlinkDoc* m_document;
    QTableWidget* m_table;
    ButtonCells m_buttons { IdentifyColumn, PropertyColumn };
    bool m_replacementPending = false;
    int m_replaceHoldMs = ReplaceHoldMs;
};
