#pragma once

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QTableWidget>

// The form of the 16-channel analog I/O rack's page: the word clock selector above two
// analog blocks (channels 1-8 and 9-16), each an input table (level, trim) above an
// output table (trim).
class Ui_PropertyRuxA16 {
public:
    static constexpr int Width = 581;
    static constexpr int Height = 570;

    QLabel* label = nullptr;
    QComboBox* m_wordClockSource = nullptr;
    QGroupBox* groupBox = nullptr;
    QLabel* label_2 = nullptr;
    QTableWidget* m_analogInput1_8 = nullptr;
    QLabel* label_3 = nullptr;
    QTableWidget* m_analogOutput1_8 = nullptr;
    QGroupBox* groupBox_2 = nullptr;
    QLabel* label_4 = nullptr;
    QTableWidget* m_analogInput9_16 = nullptr;
    QLabel* label_5 = nullptr;
    QTableWidget* m_analogOutput9_16 = nullptr;

    void setupUi(QWidget* page);
};

namespace Ui {
class PropertyRuxA16 : public Ui_PropertyRuxA16 { };
}
