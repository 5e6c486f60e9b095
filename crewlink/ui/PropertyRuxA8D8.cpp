/*
 * Sends each edit of the clock, level, trim, SRC and dual wire settings to the unit as one
 * element, and fill() puts the unit's reply back into the same controls. The head amp ID of the
 * second half takes another path: it is read from the document's slots at construction, checked
 * against its present holder when changed, and handed to the document only by the destructor after
 * the dialog was accepted. The page therefore has to be destroyed while its PropertyDlg is still
 * whole. Slot lookups here hold the document's lock.
 */
#include "ui/PropertyRuxA8D8.h"
#include "ui/PropertyDlg.h"
#include "ui/PropertyRuxGainDelegate.h"
#include "ui/PropertyRuxSrcDelegate.h"
#include "ui/PropertyRuxTrimDelegate.h"
#include "ui/RuxOptionLists.h"

#include "document/CrewlinkDoc.h"

PropertyRuxA8D8::PropertyRuxA8D8(QWidget* parent)
    : PropertyRuxPage(parent)
{
    setupUi(this);
    prepareTable(m_analogInput1_8, { tr("Level"), tr("Trim") }, 1);
    prepareTable(m_analogOutput1_8, { tr("Trim") }, 1);
    // The digital block's column numbers start at 9, but its columns still count from 0 in the
    // slots below.
    prepareTable(m_digitalInput9_16, { tr("SRC") }, ChannelsPerBlock + 1);
    placePairCells(m_analogInput1_8, LevelRow, m_level);
    placeChannelCells(m_analogInput1_8, InputTrimRow, m_inputTrim);
    placeChannelCells(m_analogOutput1_8, OutputTrimRow, m_outputTrim);
    placePairCells(m_digitalInput9_16, SrcRow, m_src);
    m_wordClockSource->addItems(RuxOptionLists::a8d8WordClock());
    m_digitalDualWire9_16->addItems(RuxOptionLists::offOn());
    m_analogInput1_8->setItemDelegateForRow(LevelRow, new PropertyRuxGainDelegate(this));
    m_analogInput1_8->setItemDelegateForRow(InputTrimRow, new PropertyRuxTrimDelegate(this));
    m_analogOutput1_8->setItemDelegateForRow(OutputTrimRow, new PropertyRuxTrimDelegate(this));
    m_digitalInput9_16->setItemDelegateForRow(SrcRow, new PropertyRuxSrcDelegate(this));
    m_Zelk89_16->addItems(RuxOptionLists::headAmpIds());
    // Set before updateZelk8() is connected, so showing the stored slot never asks the user about
    // its holder.
    m_Zelk89_16->setCurrentIndex(documentSecondHalfSlot());
    connect(m_wordClockSource, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &PropertyRuxA8D8::updateWordClockSource);
    connect(m_analogInput1_8, &QTableWidget::cellChanged, this, &PropertyRuxA8D8::updateAnalogInput1_8);
    connect(m_analogOutput1_8, &QTableWidget::cellChanged, this, &PropertyRuxA8D8::updateAnalogOutput1_8);
    connect(m_digitalDualWire9_16, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &PropertyRuxA8D8::updateDigitalDualWire);
    connect(m_digitalInput9_16, &QTableWidget::cellChanged, this, &PropertyRuxA8D8::updateDigitalInput9_16);
    connect(m_Zelk89_16, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &PropertyRuxA8D8::updateZelk8);
    m_Zelk89_16->setEnabled(headAmpChoiceAllowed());
}

// The dialog deletes its page before its own destruction ends, so that its result is known.
PropertyRuxA8D8::~PropertyRuxA8D8()
{
    // Any result other than Accepted drops the choice, so trying out IDs in the selector changes
    // nothing in the document.
    if (dialog() != nullptr && dialog()->result() == QDialog::Accepted)
        dialog()->document()->assignRackSlots(dialog()->member().deviceID, 0, m_Zelk89_16->currentIndex());
}

// The result serves directly as an index of the selector, where 0 means no ID; it is also 0 when
// the page has no dialog. The lock is held until the method returns, so the slots cannot change
// under the lookup by code that takes the same lock.
int PropertyRuxA8D8::documentSecondHalfSlot() const
{
    if (dialog() == nullptr)
        return 0;
    CrewlinkDoc& document = *dialog()->document();
    std::lock_guard locker(document.lock());
    int first = 0;
    int second = 0;
    document.headAmpSlots().findRackSlots(dialog()->member().deviceID, first, second);
    return second;
}

void PropertyRuxA8D8::updateWordClockSource(int index)
{
    sendSetupData(m_model.clockSourceElement(index));
}

void PropertyRuxA8D8::updateAnalogInput1_8(int row, int column)
{
    if (column < 0 || column >= ChannelsPerBlock)
        return;
    // A level is stored once for each pair and sent for its first channel: column 6 reads
    // m_level[3] and sends channel 6, column 7 sends nothing.
    if (row == LevelRow && column % 2 == 0)
        sendSetupData(m_model.inputGainElement(column, m_level[column / 2].data(Qt::DisplayRole).toInt()));
    if (row == InputTrimRow)
        sendSetupData(m_model.trimElement(column, true, m_inputTrim[column].data(Qt::DisplayRole).toDouble()));
}

void PropertyRuxA8D8::updateAnalogOutput1_8(int row, int column)
{
    if (row != OutputTrimRow || column < 0 || column >= ChannelsPerBlock)
        return;
    sendSetupData(m_model.trimElement(column, false, m_outputTrim[column].data(Qt::DisplayRole).toDouble()));
}

void PropertyRuxA8D8::updateDigitalDualWire(int index)
{
    // Index 0 sends 0 and leaves the SRC table open to edits; another index sends 1 and disables
    // the table.
    sendSetupData(m_model.dualWireElement(0, index == 0 ? 0 : 1));
    m_digitalInput9_16->setEnabled(index == 0);
}

void PropertyRuxA8D8::updateDigitalInput9_16(int row, int column)
{
    // SRC also belongs to a pair: column 4 reads m_src[2], and odd columns are ignored.
    if (row != SrcRow || column < 0 || column >= ChannelsPerBlock || column % 2 != 0)
        return;
    sendSetupData(m_model.srcElement(column, m_src[column / 2].data(Qt::DisplayRole).toBool() ? 1 : 0));
}

void PropertyRuxA8D8::updateZelk8(int index)
{
    // Entry 0 takes no ID, so there is no holder to ask about.
    if (index == 0 || dialog() == nullptr)
        return;
    quint64 holder = 0;
    {
        CrewlinkDoc& document = *dialog()->document();
        // The lock covers only this lookup and is released at the end of the block, before the
        // user is asked, so it is not held while waiting for an answer. Entries start one above
        // the slots: entry 3 looks up slot 2.
        std::lock_guard locker(document.lock());
        holder = document.headAmpSlots().slotRack(index - 1);
    }
    QString nickname;
    // A free ID, or one whose holder has no registered nickname, is accepted without a question.
    if (holder == 0 || !registeredNickname(holder, nickname))
        return;
    if (askTakeHeadAmpId(tr("This ID is already used for %1.\n\nAre you sure you disconnect %1?"), nickname))
        return;
    // Without the blocker, setting the index back would call this slot again. The selector returns
    // to the slot stored in the document, not to a choice made earlier in this dialog.
    const QSignalBlocker blocker(m_Zelk89_16);
    m_Zelk89_16->setCurrentIndex(documentSecondHalfSlot());
}

void PropertyRuxA8D8::fill(const crewlink::SetupValues& values)
{
    const auto trim = [this](const QString& text) { return m_model.trimValue(text); };
    const auto offOn = [this](const QString& text) { return m_model.srcIndex(text); };
    fillSelector(values, m_model.clockSourceElement(-1), m_wordClockSource, [this](const QString& text) { return m_model.clockSourceIndex(text); });
    for (int pair = 0; pair < PairsPerBlock; ++pair)
        fillCell(values, m_model.srcElement(2 * pair, -1), m_src[pair], [&](const QString& text) { return offOn(text) != 0; });
    for (int channel = 0; channel < ChannelsPerBlock; ++channel)
        fillCell(values, m_model.trimElement(channel, true, PropertyRuxTrimDelegate::MinimumDb - 1), m_inputTrim[channel], trim);
    for (int channel = 0; channel < ChannelsPerBlock; ++channel)
        fillCell(values, m_model.trimElement(channel, false, PropertyRuxTrimDelegate::MinimumDb - 1), m_outputTrim[channel], trim);
    for (int pair = 0; pair < PairsPerBlock; ++pair)
        fillCell(values, m_model.inputGainElement(2 * pair, -1), m_level[pair], [this](const QString& text) { return m_model.inputGainIndex(text); });
    fillSelector(values, m_model.dualWireElement(0, -1), m_digitalDualWire9_16, [this](const QString& text) { return m_model.dualWireIndex(text); });
    QString fs;
    // Dual wire can be chosen only when the reported rate is not a single rate. A reply that
    // carries no rate leaves the selector's state as it was.
    if (valueOf(values, m_model.fsKey(), fs))
        m_digitalDualWire9_16->setEnabled(!isSingleRate(fs));
}
