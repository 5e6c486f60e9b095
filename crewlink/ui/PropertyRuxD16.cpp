/*
 * Ties the selectors and SRC tables of two eight-channel blocks to the unit and to the document's
 * head-amp slots. Word clock, dual wire and SRC changes go to the model, which builds the element,
 * and on to sendSetupData; replies come back through fill, which sets the same widgets while the
 * base class holds back writes. Head-amp IDs take another path: updateZelk8 keeps them in the
 * working copy, and the destructor passes both selectors' indices on.
 */
#include "ui/PropertyRuxD16.h"
#include "ui/PropertyDlg.h"
#include "ui/PropertyRuxSrcDelegate.h"
#include "ui/RuxOptionLists.h"

#include "document/CrewlinkDoc.h"

PropertyRuxD16::PropertyRuxD16(QWidget* parent)
    : PropertyRuxPage(parent)
{
    setupUi(this);
    prepareTable(m_digitalInput1_8, { tr("SRC") }, 1);
    prepareTable(m_digitalInput9_16, { tr("SRC") }, ChannelsPerBlock + 1);
    placePairCells(m_digitalInput1_8, SrcRow, &m_src[0]);
    placePairCells(m_digitalInput9_16, SrcRow, &m_src[PairsPerBlock]);
    m_wordClockSource->addItems(RuxOptionLists::d16WordClock());
    for (QComboBox* dualWire : { m_digitalDualWire1_8, m_digitalDualWire9_16 })
        dualWire->addItems(RuxOptionLists::offOn());
    for (QTableWidget* input : { m_digitalInput1_8, m_digitalInput9_16 })
        input->setItemDelegateForRow(SrcRow, new PropertyRuxSrcDelegate(this));
    if (dialog() != nullptr) {
        CrewlinkDoc& document = *dialog()->document();
        std::lock_guard locker(document.lock());
        m_slots = document.headAmpSlots();
    }
    int first = 0;
    int second = 0;
    m_slots.findRackSlots(rackId(), first, second);
    for (QComboBox* headAmp : { m_Zelk81_8, m_Zelk89_16 })
        headAmp->addItems(RuxOptionLists::headAmpIds());
    m_Zelk81_8->setCurrentIndex(first);
    m_Zelk89_16->setCurrentIndex(second);
    // Connected once lists, cells and stored IDs are in place, so that the set-up above neither
    // writes to the unit nor edits the slots.
    connect(m_wordClockSource, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &PropertyRuxD16::updateWordClockSource);
    connect(m_digitalDualWire1_8, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &PropertyRuxD16::updateDigitalDualWire1_8);
    connect(m_digitalInput1_8, &QTableWidget::cellChanged, this, &PropertyRuxD16::updateDigitalInput1_8);
    connect(m_digitalDualWire9_16, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &PropertyRuxD16::updateDigitalDualWire9_16);
    connect(m_digitalInput9_16, &QTableWidget::cellChanged, this, &PropertyRuxD16::updateDigitalInput9_16);
    for (QComboBox* headAmp : { m_Zelk81_8, m_Zelk89_16 })
        connect(headAmp, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &PropertyRuxD16::updateZelk8);
    const bool allowed = headAmpChoiceAllowed();
    m_Zelk81_8->setEnabled(allowed);
    m_Zelk89_16->setEnabled(allowed);
}

// The dialog deletes its page before its own destruction ends, so that its result is known.
PropertyRuxD16::~PropertyRuxD16()
{
    if (dialog() != nullptr && dialog()->result() == QDialog::Accepted)
        dialog()->document()->assignRackSlots(rackId(), m_Zelk81_8->currentIndex(), m_Zelk89_16->currentIndex());
}

quint64 PropertyRuxD16::rackId() const
{
    // 0 also stands for a free slot, so comparing a holder with this ID must rule out 0.
    return dialog() != nullptr ? dialog()->member().deviceID : 0;
}

void PropertyRuxD16::updateWordClockSource(int index)
{
    sendSetupData(m_model.clockSourceElement(index));
}

void PropertyRuxD16::updateDigitalDualWire1_8(int index)
{
    sendSetupData(m_model.dualWireElement(0, index == 0 ? 0 : 1));
    // Also reached while a reply is filled in: the write is then dropped, but the table still
    // follows the selector.
    m_digitalInput1_8->setEnabled(index == 0);
}

void PropertyRuxD16::updateDigitalDualWire9_16(int index)
{
    sendSetupData(m_model.dualWireElement(ChannelsPerBlock, index == 0 ? 0 : 1));
    m_digitalInput9_16->setEnabled(index == 0);
}

void PropertyRuxD16::updateDigitalInput1_8(int row, int column)
{
    writeSrc(row, column, 0);
}

void PropertyRuxD16::updateDigitalInput9_16(int row, int column)
{
    writeSrc(row, column, PairsPerBlock);
}

void PropertyRuxD16::writeSrc(int row, int column, int firstPair)
{
    // Pair cells sit in the even columns. Column 6 of the second table is pair 4 + 3 = 7, which
    // gives zero-based channel 14, the one headed Ch15.
    if (row != SrcRow || column < 0 || column >= ChannelsPerBlock || column % 2 != 0)
        return;
    const int pair = firstPair + column / 2;
    sendSetupData(m_model.srcElement(2 * pair, m_src[pair].data(Qt::DisplayRole).toBool() ? 1 : 0));
}

void PropertyRuxD16::updateZelk8(int index)
{
    auto* changed = qobject_cast<QComboBox*>(sender());
    if (changed == nullptr)
        return;
    QComboBox* other = changed == m_Zelk81_8 ? m_Zelk89_16 : m_Zelk81_8;
    quint64 holder = index != 0 ? m_slots.slotRack(index - 1) : 0;
    // The working copy dates from the making of the page, so a slot it shows as free is looked up
    // again in the document, where another rack may have got it since. Selector index 5 is slot 4.
    if (index != 0 && holder == 0 && dialog() != nullptr) {
        CrewlinkDoc& document = *dialog()->document();
        std::lock_guard locker(document.lock());
        holder = document.headAmpSlots().slotRack(index - 1);
    }
    QString nickname;
    if (holder == rackId() && holder != 0) {
        // With block 1-8 on ID 3, choosing 3 for block 9-16 sets the first selector to "---". That
        // re-enters this slot with index 0 and stores 0 and 3; the outer call then stores the same
        // pair again.
        if (other->currentIndex() == index)
            other->setCurrentIndex(0);
    } else if (holder != 0 && registeredNickname(holder, nickname)
        && !askTakeHeadAmpId(tr("This ID is already used for %1.\nAre you sure you disconnect %1?"), nickname)) {
        // After a No, m_slots still holds the pair from before the change. The blocker keeps the
        // restoring from running this slot again.
        int first = 0;
        int second = 0;
        m_slots.findRackSlots(rackId(), first, second);
        const QSignalBlocker blocker(changed);
        changed->setCurrentIndex(changed == m_Zelk81_8 ? first : second);
        return;
    }
    m_slots.setRackSlots(rackId(), m_Zelk81_8->currentIndex(), m_Zelk89_16->currentIndex());
}

void PropertyRuxD16::fill(const crewlink::SetupValues& values)
{
    // Elements built with index -1 serve as the names to look up in the reply.
    fillSelector(values, m_model.clockSourceElement(-1), m_wordClockSource, [this](const QString& text) { return m_model.clockSourceIndex(text); });
    for (int pair = 0; pair < int(std::size(m_src)); ++pair)
        fillCell(values, m_model.srcElement(2 * pair, -1), m_src[pair], [this](const QString& text) { return m_model.srcIndex(text); });
    const auto dualWire = [this](const QString& text) { return m_model.dualWireIndex(text); };
    fillSelector(values, m_model.dualWireElement(0, -1), m_digitalDualWire1_8, dualWire);
    fillSelector(values, m_model.dualWireElement(ChannelsPerBlock, -1), m_digitalDualWire9_16, dualWire);
    QString fs;
    // Without a rate in the reply the dual-wire selectors stay as they are; 48000 disables them,
    // 96000 enables them.
    if (!valueOf(values, m_model.fsKey(), fs))
        return;
    m_digitalDualWire1_8->setEnabled(!isSingleRate(fs));
    m_digitalDualWire9_16->setEnabled(!isSingleRate(fs));
}
