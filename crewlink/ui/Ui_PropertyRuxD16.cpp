#include "ui/Ui_PropertyRuxD16.h"
#include "ui/RuxFormParts.h"

using namespace RuxForm;

void Ui_PropertyRuxD16::setupUi(QWidget* widget)
{
    page(widget, "PropertyRuxD16", Width, Height);
    label = RuxForm::label(widget, "label", "Word Clock Source :", WordClockLabel);
    m_wordClockSource = place(new QComboBox(widget), "m_wordClockSource", WordClockSelector);
    groupBox = group(widget, "groupBox", "AES/EBU 1-8", QRect(BlockLeft, FirstBlockTop, BlockWidth, DigitalBlockHeight));
    label_2 = RuxForm::label(groupBox, "label_2", "Dual Wire :", DualWireLabel);
    m_digitalDualWire1_8 = place(new QComboBox(groupBox), "m_digitalDualWire1_8", DualWireSelector);
    label_3 = RuxForm::label(groupBox, "label_3", "Zelk8 :", HeadAmpLabel);
    m_Zelk81_8 = place(new QComboBox(groupBox), "m_Zelk81_8", HeadAmpSelector);
    label_4 = RuxForm::label(groupBox, "label_4", "Input :", DigitalInputLabel);
    m_digitalInput1_8 = place(new QTableWidget(groupBox), "m_digitalInput1_8", DigitalInputTable);
    const int secondTop = FirstBlockTop + DigitalBlockHeight + BlockGap;
    groupBox_2 = group(widget, "groupBox_2", "AES/EBU 9-16", QRect(BlockLeft, secondTop, BlockWidth, DigitalBlockHeight));
    label_5 = RuxForm::label(groupBox_2, "label_5", "Dual Wire :", DualWireLabel);
    m_digitalDualWire9_16 = place(new QComboBox(groupBox_2), "m_digitalDualWire9_16", DualWireSelector);
    label_6 = RuxForm::label(groupBox_2, "label_6", "Zelk8 :", HeadAmpLabel);
    m_Zelk89_16 = place(new QComboBox(groupBox_2), "m_Zelk89_16", HeadAmpSelector);
    label_7 = RuxForm::label(groupBox_2, "label_7", "Input :", DigitalInputLabel);
    m_digitalInput9_16 = place(new QTableWidget(groupBox_2), "m_digitalInput9_16", DigitalInputTable);
}
