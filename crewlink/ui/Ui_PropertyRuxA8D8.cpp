#include "ui/Ui_PropertyRuxA8D8.h"
#include "ui/RuxFormParts.h"

using namespace RuxForm;

void Ui_PropertyRuxA8D8::setupUi(QWidget* widget)
{
    page(widget, "PropertyRuxA8D8", Width, Height);
    label = RuxForm::label(widget, "label", "Word Clock Source :", WordClockLabel);
    m_wordClockSource = place(new QComboBox(widget), "m_wordClockSource", WordClockSelector);
    groupBox = group(widget, "groupBox", "Analog 1-8", QRect(BlockLeft, FirstBlockTop, BlockWidth, AnalogBlockHeight));
    label_2 = RuxForm::label(groupBox, "label_2", "Input :", InputLabel);
    m_analogInput1_8 = place(new QTableWidget(groupBox), "m_analogInput1_8", AnalogInputTable);
    label_3 = RuxForm::label(groupBox, "label_3", "Output :", OutputLabel);
    m_analogOutput1_8 = place(new QTableWidget(groupBox), "m_analogOutput1_8", OutputTable);
    const int secondTop = FirstBlockTop + AnalogBlockHeight + BlockGap;
    groupBox_2 = group(widget, "groupBox_2", "AES/EBU 9-16", QRect(BlockLeft, secondTop, BlockWidth, DigitalBlockHeight));
    label_4 = RuxForm::label(groupBox_2, "label_4", "Dual Wire :", DualWireLabel);
    m_digitalDualWire9_16 = place(new QComboBox(groupBox_2), "m_digitalDualWire9_16", DualWireSelector);
    label_5 = RuxForm::label(groupBox_2, "label_5", "Zelk8 :", HeadAmpLabel);
    m_Zelk89_16 = place(new QComboBox(groupBox_2), "m_Zelk89_16", HeadAmpSelector);
    label_6 = RuxForm::label(groupBox_2, "label_6", "Input :", DigitalInputLabel);
    m_digitalInput9_16 = place(new QTableWidget(groupBox_2), "m_digitalInput9_16", DigitalInputTable);
}
