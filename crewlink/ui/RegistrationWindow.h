#pragma once

#include <QWidget>

class CrewlinkDoc;
class MemberTableHost;
class QTableWidget;
class QTableWidgetItem;
class TableMimeData;
class WorkgroupMember;

// The upper list of the main window: the workgroup, the document's registered list, with
// each member's online state, function, name, TMX1 link and buttons. It rebuilds on the
// document's signalUpdateTable(). Units dropped on it are registered or replace a member,
// the name combo replaces or swaps members, and the Delete key and the context menu
// remove the selected ones.
class RegistrationWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr int ColumnCount = 6;

    explicit RegistrationWindow(QWidget* parent = nullptr);

    // Does nothing without a document.
    void init(MemberTableHost* mainWindow, CrewlinkDoc* document, QTableWidget* table);
    // Opens the member's property dialog, unless one from this window is open; true when
    // a row of the member was found.
    bool openPropertyFor(quint64 unitId);

public slots:
    void updateTableWidget();
    void slotDropWorkgroupMembers(const TableMimeData* tableData, int dropRow);
    void slotItemClicked(QTableWidgetItem* item);
    void slotItemChanged(QTableWidgetItem* item);
    void slotItemPressed(QTableWidgetItem* item);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void appendRow();
    void fillRow(int row, const WorkgroupMember& member);
    void connectUpdates(bool connected);
    void openProperties(quint64 unitId);

    CrewlinkDoc* m_document = nullptr;
    QTableWidget* m_table = nullptr;
    MemberTableHost* m_mainWindow = nullptr;
    quint64 m_pressedId = 0;
    quint32 m_pressedScope = 0;
    bool m_propertyDialogOpen = false;
};
