#pragma once

#include "net/SetupXmlReader.h"

#include <QWidget>

#include <QComboBox>
#include <QTableWidgetItem>

class PropertyDlg;
class QTableWidget;

// What the I/O rack property pages share. A page is made with its property dialog as
// parent, which keeps it disabled until the unit's first good setup-data reply (event 1009
// with result 0) arrives: the page then enables itself and fills its selectors and cells
// from the reply. What a reply fills is the unit's own state and is written nowhere, also
// where the page shows it in its own form ("bnc" as "BNC"). Every change the user makes
// goes to the unit at once as one setup_data write of one element through the dialog,
// unanswered. Focusing one of
// the page's tables opens the editor of its current cell. GUI thread only.
class PropertyRuxPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int SectionWidth = 58;
    static constexpr int SectionHeight = 32;
    static constexpr int ChannelsPerBlock = 8;
    static constexpr int PairsPerBlock = 4;
    // The rows of the pages' tables: input level (pairs) and trim, output trim, SRC (pairs).
    static constexpr int LevelRow = 0;
    static constexpr int InputTrimRow = 1;
    static constexpr int OutputTrimRow = 0;
    static constexpr int SrcRow = 0;

protected:
    explicit PropertyRuxPage(QWidget* parent);

    void customEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // The page's model's reply path and setup_data envelope, and the fill of its values.
    virtual QString setupDataPath() const = 0;
    virtual QString setupDataTemplate(const QString& body) const = 0;
    virtual void fill(const crewlink::SetupValues& values) = 0;

    // The dialog the page belongs to; null when the parent is none.
    PropertyDlg* dialog() const;
    // Wraps the value element and hands it to the dialog; nothing for a bare element name
    // or an empty text (no option at that index).
    void sendSetupData(const QString& element);

    // The page's table settings: section sizes, "Ch1"... headers from firstChannel, the
    // row names centred, every edit trigger, no selection; the page watches its focus.
    void prepareTable(QTableWidget* table, const QStringList& rows, int firstChannel);
    // The pair cells (four) in the even columns of the row, each over two columns, the odd
    // cells inert.
    static void placePairCells(QTableWidget* table, int row, QTableWidgetItem* cells);
    // One cell per column of the row (eight).
    static void placeChannelCells(QTableWidget* table, int row, QTableWidgetItem* cells);

    // Head-amp ID selectors (17 entries, "---" then 1 to 16) may be used only while DAW A
    // (the first registered member in function 0) and the page's own rack are online:
    // both with an open session and established, the rack's remote link too.
    bool headAmpChoiceAllowed() const;
    // The registered member's nickname; false when the id is not registered.
    bool registeredNickname(quint64 id, QString& nickname) const;
    // Asks whether an ID that the named rack holds may be taken from it.
    bool askTakeHeadAmpId(const QString& text, const QString& holder);

    // A reported sampling frequency of single rate, at which dual wire cannot be chosen.
    static bool isSingleRate(const QString& fs);
    // The value of the element in the reply, when it holds one.
    static bool valueOf(const crewlink::SetupValues& values, const QString& name, QString& value);
    // The selector's index from the reply's value of the element, when present.
    template<class ToIndex>
    static void fillSelector(const crewlink::SetupValues& values, const QString& name, QComboBox* selector, ToIndex toIndex);
    // The cell's content from the reply's value of the element, when present.
    template<class ToValue>
    static void fillCell(const crewlink::SetupValues& values, const QString& name, QTableWidgetItem& cell, ToValue toValue);

private:
    // Set while a reply fills the page: its changes are not the user's.
    bool m_filling = false;
};

template<class ToIndex>
void PropertyRuxPage::fillSelector(const crewlink::SetupValues& values, const QString& name, QComboBox* selector, ToIndex toIndex)
{
    QString value;
    if (valueOf(values, name, value))
        selector->setCurrentIndex(toIndex(value));
}

template<class ToValue>
void PropertyRuxPage::fillCell(const crewlink::SetupValues& values, const QString& name, QTableWidgetItem& cell, ToValue toValue)
{
    QString value;
    if (valueOf(values, name, value))
        cell.setData(Qt::DisplayRole, toValue(value));
}
