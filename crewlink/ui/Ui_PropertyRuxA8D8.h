#pragma once

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QTableWidget>

// The form of the 8 analog plus 8 digital channel I/O rack's page: the word clock
// selector above the analog block (channels 1-8: input level and trim, output trim) and
// the AES/EBU block (channels 9-16: dual wire, head-amp ID, input SRC).
class Ui_PropertyRuxA8D8 {
public:
    static constexpr int Width = 581;
    static constexpr int Height = 490;

    QLabel* label = nullptr;
    QComboBox* m_wordClockSource = nullptr;
    QGroupBox* groupBox = nullptr;
    QLabel* label_2 = nullptr;
    QTableWidget* m_analogInput1_8 = nullptr;
    QLabel* label_3 = nullptr;
    QTableWidget* m_analogOutput1_8 = nullptr;
    QGroupBox* groupBox_2 = nullptr;
    QLabel* label_4 = nullptr;
    QComboBox* m_digitalDualWire9_16 = nullptr;
    QLabel* label_5 = nullptr;
    QComboBox* m_Zelk89_16 = nullptr;
    QLabel* label_6 = nullptr;
    QTableWidget* m_digitalInput9_16 = nullptr;

    void setupUi(QWidget* page);
};

namespace Ui {
class PropertyRuxA8D8 : public Ui_PropertyRuxA8D8 { };
}
