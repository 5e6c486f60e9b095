#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>

#include <array>

// The controls of one console unit's tab of the setup dialog. The master unit's tab has
// no MAIN rows: their line edits are null.
struct SetupUnitControls {
    static constexpr int KvmRows = 6;

    QWidget* tab = nullptr;
    // In row order: DAW A, MAIN A, DAW B, MAIN B, DAW C, MAIN C.
    std::array<QLineEdit*, KvmRows> kvm {};
    QComboBox* bitRate = nullptr;
    QComboBox* dataBits = nullptr;
    QComboBox* stopBits = nullptr;
    QComboBox* parityBits = nullptr;
    QRadioButton* dhcp = nullptr;
    QRadioButton* staticIp = nullptr;
    QLineEdit* ipAddress = nullptr;
    QLineEdit* subnetMask = nullptr;
};

// The setup dialog's form: the network interface, the auto-register flag and a tab per
// console unit (fader units 1 to 3, the master unit) with its KVM serial data, serial
// port and IPv4 settings, and the TMX1 tab. The controls carry the object names of the
// units' prefixes ("jlu1_KVM_Data_DAW_A", "jmu_RS232C_BitRate", ...).
class Ui_SetupDlg {
public:
    static constexpr int UnitCount = 4;
    static constexpr int MasterUnit = 3;

    QComboBox* adapterComboBox = nullptr;
    QCheckBox* autoRegist = nullptr;
    QTabWidget* tabWidget = nullptr;
    std::array<SetupUnitControls, UnitCount> units;
    QCheckBox* tmx1_connection = nullptr;
    QComboBox* tmx1_targetTMX1 = nullptr;
    QLineEdit* tmx1_passcode = nullptr;
    QDialogButtonBox* buttonBox = nullptr;

    void setupUi(QDialog* dialog);

private:
    QWidget* unitTab(QDialog* dialog, int unit);
    QWidget* tmx1Tab(QDialog* dialog);
};

namespace Ui {
class SetupDlg : public Ui_SetupDlg { };
}
