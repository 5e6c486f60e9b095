/*
 * Carries settings both ways between four tables, a clock selector and the unit. An edit arrives
 * as cellChanged, goes through writeInput() or writeOutput(), which turn table and column into a
 * channel, and leaves as one setup element. fill() takes the opposite way and puts the values of
 * the unit's reply into the same member items. Trims have an item for each channel, levels one for
 * each pair of channels.
 */
#include "ui/PropertyRuxA16.h"
#include "ui/PropertyRuxGainDelegate.h"
#include "ui/PropertyRuxTrimDelegate.h"
#include "ui/RuxOptionLists.h"

PropertyRuxA16::PropertyRuxA16(QWidget* parent)
    : PropertyRuxPage(parent)
{
    setupUi(this);
    const QStringList inputRows { tr("Level"), tr("Trim") };
    const QStringList outputRows { tr("Trim") };
    prepareTable(m_analogInput1_8, inputRows, 1);
    prepareTable(m_analogOutput1_8, outputRows, 1);
    prepareTable(m_analogInput9_16, inputRows, 9);
    prepareTable(m_analogOutput9_16, outputRows, 9);
    placePairCells(m_analogInput1_8, LevelRow, &m_level[0]);
    placeChannelCells(m_analogInput1_8, InputTrimRow, &m_inputTrim[0]);
    placeChannelCells(m_analogOutput1_8, OutputTrimRow, &m_outputTrim[0]);
    // The second block uses the upper half of each array: channels 9 to 16 start at m_inputTrim[8]
    // and m_level[4].
    placePairCells(m_analogInput9_16, LevelRow, &m_level[PairsPerBlock]);
    placeChannelCells(m_analogInput9_16, InputTrimRow, &m_inputTrim[ChannelsPerBlock]);
    placeChannelCells(m_analogOutput9_16, OutputTrimRow, &m_outputTrim[ChannelsPerBlock]);
    m_wordClockSource->addItems(RuxOptionLists::a16WordClock());
    for (QTableWidget* input : { m_analogInput1_8, m_analogInput9_16 }) {
        input->setItemDelegateForRow(LevelRow, new PropertyRuxGainDelegate(this));
        input->setItemDelegateForRow(InputTrimRow, new PropertyRuxTrimDelegate(this));
    }
    for (QTableWidget* output : { m_analogOutput1_8, m_analogOutput9_16 })
        output->setItemDelegateForRow(OutputTrimRow, new PropertyRuxTrimDelegate(this));
    // Connected only after the cells and the selector are set up, so that filling them here sends
    // nothing to the unit.
    connect(m_wordClockSource, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &PropertyRuxA16::updateWordClockSource);
    connect(m_analogInput1_8, &QTableWidget::cellChanged, this, &PropertyRuxA16::updateAnalogInput1_8);
    connect(m_analogOutput1_8, &QTableWidget::cellChanged, this, &PropertyRuxA16::updateAnalogOutput1_8);
    connect(m_analogInput9_16, &QTableWidget::cellChanged, this, &PropertyRuxA16::updateAnalogInput9_16);
    connect(m_analogOutput9_16, &QTableWidget::cellChanged, this, &PropertyRuxA16::updateAnalogOutput9_16);
}

void PropertyRuxA16::updateWordClockSource(int index)
{
    sendSetupData(m_model.clockSourceElement(index));
}

void PropertyRuxA16::updateAnalogInput1_8(int row, int column)
{
    writeInput(row, column, 0);
}

void PropertyRuxA16::updateAnalogOutput1_8(int row, int column)
{
    writeOutput(row, column, 0);
}

void PropertyRuxA16::updateAnalogInput9_16(int row, int column)
{
    writeInput(row, column, ChannelsPerBlock);
}

void PropertyRuxA16::updateAnalogOutput9_16(int row, int column)
{
    writeOutput(row, column, ChannelsPerBlock);
}

// Channels count from 0 across both blocks: column 2 of the 9-16 table is channel 8 + 2 = 10,
// whose level is m_level[5]. A level belongs to a pair and is addressed by the pair's first
// channel, so a change in an odd column of the level row sends nothing.
void PropertyRuxA16::writeInput(int row, int column, int firstChannel)
{
    if (column < 0 || column >= ChannelsPerBlock)
        return;
    const int channel = firstChannel + column;
    if (row == LevelRow && column % 2 == 0)
        sendSetupData(m_model.inputGainElement(channel, m_level[channel / 2].data(Qt::DisplayRole).toInt()));
    if (row == InputTrimRow)
        sendSetupData(m_model.trimElement(channel, true, m_inputTrim[channel].data(Qt::DisplayRole).toDouble()));
}

void PropertyRuxA16::writeOutput(int row, int column, int firstChannel)
{
    // The output tables have the trim row alone; another row or a column outside the block is
    // ignored.
    if (row != OutputTrimRow || column < 0 || column >= ChannelsPerBlock)
        return;
    const int channel = firstChannel + column;
    sendSetupData(m_model.trimElement(channel, false, m_outputTrim[channel].data(Qt::DisplayRole).toDouble()));
}

void PropertyRuxA16::fill(const crewlink::SetupValues& values)
{
    const auto trim = [this](const QString& text) { return m_model.trimValue(text); };
    // The elements built in this method only name what to look up in values. Index -1 and a trim
    // one below the minimum stand for no real setting, so the builders that write a setting also
    // find it in the reply.
    fillSelector(values, m_model.clockSourceElement(-1), m_wordClockSource, [this](const QString& text) { return m_model.clockSourceIndex(text); });
    for (int channel = 0; channel < int(std::size(m_inputTrim)); ++channel)
        fillCell(values, m_model.trimElement(channel, true, PropertyRuxTrimDelegate::MinimumDb - 1), m_inputTrim[channel], trim);
    for (int channel = 0; channel < int(std::size(m_outputTrim)); ++channel)
        fillCell(values, m_model.trimElement(channel, false, PropertyRuxTrimDelegate::MinimumDb - 1), m_outputTrim[channel], trim);
    for (int pair = 0; pair < int(std::size(m_level)); ++pair)
        fillCell(values, m_model.inputGainElement(2 * pair, -1), m_level[pair], [this](const QString& text) { return m_model.inputGainIndex(text); });
}
