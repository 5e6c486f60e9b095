#pragma once

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QTableWidget>

// The form of the 16-channel digital I/O rack's page: the word clock selector above two
// AES/EBU blocks (channels 1-8 and 9-16), each with its dual wire and head-amp ID
// selectors and its input SRC table.
class Ui_PropertyRuxD16 {
public:
    static constexpr int Width = 581;
    static constexpr int Height = 410;

    QLabel* label = nullptr;
    QComboBox* m_wordClockSource = nullptr;
    QGroupBox* groupBox = nullptr;
    QLabel* label_2 = nullptr;
    QComboBox* m_digitalDualWire1_8 = nullptr;
    QLabel* label_3 = nullptr;
    QComboBox* m_Zelk81_8 = nullptr;
    QLabel* label_4 = nullptr;
    QTableWidget* m_digitalInput1_8 = nullptr;
    QGroupBox* groupBox_2 = nullptr;
    QLabel* label_5 = nullptr;
    QComboBox* m_digitalDualWire9_16 = nullptr;
    QLabel* label_6 = nullptr;
    QComboBox* m_Zelk89_16 = nullptr;
    QLabel* label_7 = nullptr;
    QTableWidget* m_digitalInput9_16 = nullptr;

    void setupUi(QWidget* page);
};

namespace Ui {
class PropertyRuxD16 : public Ui_PropertyRuxD16 { };
}
