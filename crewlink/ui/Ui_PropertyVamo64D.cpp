#include "ui/Ui_PropertyVamo64D.h"
#include "ui/RuxFormParts.h"

using namespace RuxForm;

namespace {

QFrame* sunkenLine(QWidget* parent, const char* name, const QRect& geometry)
{
    QFrame* frame = place(new QFrame(parent), name, geometry);
    frame->setFrameShape(QFrame::HLine);
    frame->setFrameShadow(QFrame::Sunken);
    return frame;
}

QLabel* statusLabel(QWidget* parent, const char* name, const QRect& geometry)
{
    return place(new QLabel(parent), name, geometry);
}

}

void Ui_PropertyVamo64D::setupUi(QWidget* widget)
{
    page(widget, "PropertyVamo64D", Width, Height);
    label = RuxForm::label(widget, "label", "Word Clock Source :", QRect(30, 30, 161, 16));
    m_wordClockSource = place(new QComboBox(widget), "m_wordClockSource", QRect(190, 28, 191, 22));
    groupBox = group(widget, "groupBox", "MADI 1-64", QRect(20, 70, 541, 381));
    label_2 = RuxForm::label(groupBox, "label_2", "SRC :", QRect(20, 30, 81, 16));
    m_src = place(new QComboBox(groupBox), "m_src", QRect(130, 28, 115, 21));
    label_3 = RuxForm::label(groupBox, "label_3", "Input :", QRect(50, 60, 51, 16));
    label_4 = RuxForm::label(groupBox, "label_4", "Clock Source", QRect(90, 80, 111, 16));
    m_inputClockSource = place(new QComboBox(groupBox), "m_inputClockSource", QRect(200, 80, 251, 22));
    label_5 = RuxForm::label(groupBox, "label_5", "Output :", QRect(50, 120, 71, 16));
    label_6 = RuxForm::label(groupBox, "label_6", "Clock Source", QRect(90, 140, 111, 16));
    m_outputClockSource = place(new QComboBox(groupBox), "m_outputClockSource", QRect(200, 140, 251, 22));
    line = sunkenLine(groupBox, "line", QRect(20, 180, 501, 3));
    label_7 = RuxForm::label(groupBox, "label_7", "Input Rate :", QRect(20, 200, 101, 21));
    m_inputFs = statusLabel(groupBox, "m_inputFs", QRect(130, 200, 91, 21));
    label_8 = RuxForm::label(groupBox, "label_8", "Rate", QRect(240, 200, 41, 20));
    m_inputRate = place(new QComboBox(groupBox), "m_inputRate", QRect(290, 200, 101, 22));
    line_2 = sunkenLine(groupBox, "line_2", QRect(20, 240, 501, 3));
    label_9 = RuxForm::label(groupBox, "label_9", "Status :", QRect(20, 260, 81, 16));
    label_10 = RuxForm::label(groupBox, "label_10", "Frame", QRect(180, 260, 131, 20));
    label_11 = RuxForm::label(groupBox, "label_11", "Channel", QRect(330, 260, 131, 20));
    label_11->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    line_3 = sunkenLine(groupBox, "line_3", QRect(180, 270, 291, 16));
    label_12 = RuxForm::label(groupBox, "label_12", "Input", QRect(120, 280, 51, 20));
    m_inputFrameStatus = statusLabel(groupBox, "m_inputFrameStatus", QRect(180, 280, 131, 21));
    m_inputChannelStatus = statusLabel(groupBox, "m_inputChannelStatus", QRect(330, 280, 131, 21));
    label_13 = RuxForm::label(groupBox, "label_13", "Output", QRect(120, 310, 61, 20));
    m_outputFrameStatus = statusLabel(groupBox, "m_outputFrameStatus", QRect(180, 310, 131, 21));
    m_outputChannelStatus = statusLabel(groupBox, "m_outputChannelStatus", QRect(330, 310, 131, 21));
    m_outputChannelStatus->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_outputFrame = place(new QComboBox(groupBox), "m_outputFrame", QRect(180, 340, 141, 22));
    m_outputChannel = place(new QComboBox(groupBox), "m_outputChannel", QRect(330, 340, 141, 22));
    label_14 = RuxForm::label(widget, "label_14", "Panel Lock :", QRect(30, 470, 111, 16));
    m_panelSwitchLock = place(new QComboBox(widget), "m_panelSwitchLock", QRect(150, 470, 115, 23));
}
