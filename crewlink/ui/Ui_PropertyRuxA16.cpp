#include "ui/Ui_PropertyRuxA16.h"
#include "ui/RuxFormParts.h"

using namespace RuxForm;

void Ui_PropertyRuxA16::setupUi(QWidget* widget)
{
    page(widget, "PropertyRuxA16", Width, Height);
    label = RuxForm::label(widget, "label", "Word Clock Source :", WordClockLabel);
    m_wordClockSource = place(new QComboBox(widget), "m_wordClockSource", WordClockSelector);
    groupBox = group(widget, "groupBox", "Analog 1-8", QRect(BlockLeft, FirstBlockTop, BlockWidth, AnalogBlockHeight));
    label_2 = RuxForm::label(groupBox, "label_2", "Input :", InputLabel);
    m_analogInput1_8 = place(new QTableWidget(groupBox), "m_analogInput1_8", AnalogInputTable);
    label_3 = RuxForm::label(groupBox, "label_3", "Output :", OutputLabel);
    m_analogOutput1_8 = place(new QTableWidget(groupBox), "m_analogOutput1_8", OutputTable);
    const int secondTop = FirstBlockTop + AnalogBlockHeight + BlockGap;
    groupBox_2 = group(widget, "groupBox_2", "Analog 9-16", QRect(BlockLeft, secondTop, BlockWidth, AnalogBlockHeight));
    label_4 = RuxForm::label(groupBox_2, "label_4", "Input :", InputLabel);
    m_analogInput9_16 = place(new QTableWidget(groupBox_2), "m_analogInput9_16", AnalogInputTable);
    label_5 = RuxForm::label(groupBox_2, "label_5", "Output :", OutputLabel);
    m_analogOutput9_16 = place(new QTableWidget(groupBox_2), "m_analogOutput9_16", OutputTable);
}
