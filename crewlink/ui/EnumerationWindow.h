#pragma once

#include <QWidget>

class CrewlinkDoc;
class MemberTableHost;
class QTableWidget;
class QTableWidgetItem;

// The lower list of the main window: the units and DAW hosts seen on the LAN and not
// registered, the document's enumerated list. It rebuilds its table on the document's
// signalUpdateTable(); its identify cells make a unit identify itself, and its context
// menu adds a unit to the workgroup.
class EnumerationWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr int NameColumn = 0;
    static constexpr int ColumnCount = 4;

    explicit EnumerationWindow(QWidget* parent = nullptr);

    // Does nothing without a document.
    void init(MemberTableHost* mainWindow, CrewlinkDoc* document, QTableWidget* table);

public slots:
    void updateTableWidget();
    void slotItemClicked(QTableWidgetItem* item);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void appendRow();

    CrewlinkDoc* m_document = nullptr;
    QTableWidget* m_table = nullptr;
    MemberTableHost* m_mainWindow = nullptr;
};
