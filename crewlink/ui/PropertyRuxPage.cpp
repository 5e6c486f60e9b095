/*
 * Carries setup data between the unit and a rack page. A good reply is parsed under the derived
 * page's path and given to its fill; the change signals this raises reach the page's slots too,
 * and m_filling stops sendSetupData from returning them to the unit. The rest serves the derived
 * pages: the layout of tables and cells, and the head-amp checks, which read the document's
 * members under its lock.
 */
#include "ui/PropertyRuxPage.h"
#include "ui/PropertyDlg.h"

#include "document/CrewlinkDoc.h"

#include "net/HandedOffEvent.h"
#include "net/HardwareSetupReplyEvent.h"

#include <QComboBox>
#include <QEvent>
#include <QHeaderView>
#include <QMessageBox>
#include <QTableWidget>

PropertyRuxPage::PropertyRuxPage(QWidget* parent)
    : QWidget(parent)
{
}

void PropertyRuxPage::customEvent(QEvent* event)
{
    receiveHandedOffEvent(event);
    if (event->type() != crewlink::HardwareSetupReplyEvent::kType)
        return;
    const auto* reply = static_cast<crewlink::HardwareSetupReplyEvent*>(event);
    // A failed reply changes nothing: a page that is still disabled stays so.
    if (reply->result != 0)
        return;
    setEnabled(true);
    crewlink::SetupValues values;
    crewlink::readSetupXml(reply->text, setupDataPath(), &values);
    // Selectors and cells emit their change signals within fill, so the flag has to span the whole
    // call.
    m_filling = true;
    fill(values);
    m_filling = false;
}

bool PropertyRuxPage::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        // There is no current item until a cell has become current. The event still goes on to the
        // table afterwards.
        if (auto* table = qobject_cast<QTableWidget*>(watched); table != nullptr && table->currentItem() != nullptr)
            table->editItem(table->currentItem());
    }
    return QWidget::eventFilter(watched, event);
}

PropertyDlg* PropertyRuxPage::dialog() const
{
    return qobject_cast<PropertyDlg*>(parentWidget());
}

void PropertyRuxPage::sendSetupData(const QString& element)
{
    if (m_filling || !element.contains(QLatin1String(" value=")) || dialog() == nullptr)
        return;
    dialog()->sendSetupData(setupDataTemplate(element), nullptr, false);
}

void PropertyRuxPage::prepareTable(QTableWidget* table, const QStringList& rows, int firstChannel)
{
    // The counts come first, because Qt ignores header items for sections that do not exist. A
    // firstChannel of 9 gives Ch9 to Ch16.
    table->setRowCount(int(rows.size()));
    table->setColumnCount(ChannelsPerBlock);
    QStringList columns;
    for (int column = 0; column < ChannelsPerBlock; ++column)
        columns.append(QStringLiteral("Ch%1").arg(firstChannel + column));
    table->setHorizontalHeaderLabels(columns);
    for (int row = 0; row < rows.size(); ++row) {
        auto* header = new QTableWidgetItem(rows.at(row));
        header->setTextAlignment(Qt::AlignCenter);
        table->setVerticalHeaderItem(row, header);
    }
    table->horizontalHeader()->setDefaultSectionSize(SectionWidth);
    table->verticalHeader()->setDefaultSectionSize(SectionHeight);
    table->horizontalHeader()->setHighlightSections(false);
    table->verticalHeader()->setHighlightSections(false);
    table->setEditTriggers(QAbstractItemView::AllEditTriggers);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The form sizes each table to its sections: nothing to scroll.
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->installEventFilter(this);
}

// Needs a table that prepareTable has sized. The cells are members of the page: they are destroyed
// before the child tables, and a QTableWidgetItem leaves its table when destroyed, so the table
// does not delete them. Pair 3 covers columns 6 and 7.
void PropertyRuxPage::placePairCells(QTableWidget* table, int row, QTableWidgetItem* cells)
{
    for (int pair = 0; pair < PairsPerBlock; ++pair) {
        table->setSpan(row, 2 * pair, 1, 2);
        table->setItem(row, 2 * pair, &cells[pair]);
        auto* inert = new QTableWidgetItem;
        inert->setFlags(Qt::NoItemFlags);
        table->setItem(row, 2 * pair + 1, inert);
    }
}

void PropertyRuxPage::placeChannelCells(QTableWidget* table, int row, QTableWidgetItem* cells)
{
    for (int column = 0; column < ChannelsPerBlock; ++column)
        table->setItem(row, column, &cells[column]);
}

bool PropertyRuxPage::valueOf(const crewlink::SetupValues& values, const QString& name, QString& value)
{
    const auto found = values.constFind(name);
    if (found == values.constEnd())
        return false;
    value = found->first;
    return true;
}

// The answer holds for the moment of the call; PropertyRuxD16 asks once, in its constructor.
bool PropertyRuxPage::headAmpChoiceAllowed() const
{
    constexpr quint16 DawAFunction = 0;
    constexpr quint32 Established = 3;
    if (dialog() == nullptr)
        return false;
    CrewlinkDoc& document = *dialog()->document();
    // Held to the end, since the pointers below refer to the document's own members.
    std::lock_guard locker(document.lock());
    const WorkgroupData& registered = document.registeredMembers();
    const WorkgroupMember* dawA = nullptr;
    // The first member in function 0 decides; a later one is not tried, even when the first is
    // offline.
    for (const auto& member : registered.memberPointers()) {
        if (member->functionID == DawAFunction) {
            dawA = member.get();
            break;
        }
    }
    const WorkgroupMember* rack = registered.findMemberById(dialog()->member().deviceID);
    return dawA != nullptr && dawA->activeSession() != nullptr && linkState(dawA->unitState) == Established
        && rack != nullptr && rack->activeSession() != nullptr && linkState(rack->unitState) == Established
        && linkState(rack->remoteState) == Established;
}

// May be called only on a page that has a dialog. The nickname is copied while the lock is held,
// and stays untouched when the ID is unknown.
bool PropertyRuxPage::registeredNickname(quint64 id, QString& nickname) const
{
    CrewlinkDoc& document = *dialog()->document();
    std::lock_guard locker(document.lock());
    const WorkgroupMember* member = document.registeredMembers().findMemberById(id);
    if (member == nullptr)
        return false;
    nickname = member->nickname();
    return true;
}

bool PropertyRuxPage::askTakeHeadAmpId(const QString& text, const QString& holder)
{
    // The holder's name replaces each %1 in the text. No is the default button, so Enter takes
    // nothing away.
    return QMessageBox::question(this, QStringLiteral("VORDA Crew Link"), text.arg(holder), QMessageBox::Yes | QMessageBox::No,
               QMessageBox::No)
        == QMessageBox::Yes;
}

bool PropertyRuxPage::isSingleRate(const QString& fs)
{
    // Compared as exact text: another value, such as 96000, leaves dual wire open to choice.
    return fs == QLatin1String("44100") || fs == QLatin1String("48000");
}
