#pragma once

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>

// The form of the MADI and Dante interface's page: word clock source, the MADI block
// (SRC, input and output clock sources, input rate, input and output status, output frame
// and channels) and the panel lock.
class Ui_PropertyVamo64D {
public:
    static constexpr int Width = 581;
    static constexpr int Height = 495;

    QLabel* label = nullptr;
    QComboBox* m_wordClockSource = nullptr;
    QGroupBox* groupBox = nullptr;
    QLabel* label_2 = nullptr;
    QComboBox* m_src = nullptr;
    QLabel* label_3 = nullptr;
    QLabel* label_4 = nullptr;
    QComboBox* m_inputClockSource = nullptr;
    QLabel* label_5 = nullptr;
    QLabel* label_6 = nullptr;
    QComboBox* m_outputClockSource = nullptr;
    QFrame* line = nullptr;
    QLabel* label_7 = nullptr;
    QLabel* m_inputFs = nullptr;
    QLabel* label_8 = nullptr;
    QComboBox* m_inputRate = nullptr;
    QFrame* line_2 = nullptr;
    QLabel* label_9 = nullptr;
    QLabel* label_10 = nullptr;
    QLabel* label_11 = nullptr;
    QFrame* line_3 = nullptr;
    QLabel* label_12 = nullptr;
    QLabel* m_inputFrameStatus = nullptr;
    QLabel* m_inputChannelStatus = nullptr;
    QLabel* label_13 = nullptr;
    QLabel* m_outputFrameStatus = nullptr;
    QLabel* m_outputChannelStatus = nullptr;
    QComboBox* m_outputFrame = nullptr;
    QComboBox* m_outputChannel = nullptr;
    QLabel* label_14 = nullptr;
    QComboBox* m_panelSwitchLock = nullptr;

    void setupUi(QWidget* page);
};

namespace Ui {
class PropertyVamo64D : public Ui_PropertyVamo64D { };
}
