#pragma once

#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// The property dialog's form: name, version with the Update button, MAC address and
// status of one workgroup member, placed at fixed positions.
class Ui_PropertyDlg {
public:
    static constexpr int Width = 371;
    static constexpr int Height = 201;

    QPushButton* pushButton = nullptr;
    QPushButton* pushButton_2 = nullptr;
    QLineEdit* m_nickname = nullptr;
    QLabel* label = nullptr;
    QLabel* label_2 = nullptr;
    QLabel* m_version = nullptr;
    QPushButton* m_updateBtn = nullptr;
    QLabel* label_3 = nullptr;
    QLabel* m_macAddress = nullptr;
    QLabel* label_4 = nullptr;
    QLabel* m_status = nullptr;
    QFrame* line = nullptr;

    void setupUi(QDialog* dialog);
};

namespace Ui {
class PropertyDlg : public Ui_PropertyDlg { };
}
