#include "ui/Ui_SetupDlg.h"

#include <QCoreApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

QString setupText(const char* text)
{
    return QCoreApplication::translate("SetupDlg", text);
}

constexpr int DialogWidth = 418;
constexpr int DialogHeight = 680;
constexpr int DialogMinimumWidth = 320;
constexpr int KvmMaxLength = 256;
constexpr int AddressMaxWidth = 150;
constexpr int PasscodeMaxWidth = 60;
constexpr int PasscodeLength = 4;

const char* const UnitPrefixes[Ui_SetupDlg::UnitCount] = { "jlu1_", "jlu2_", "jlu3_", "jmu_" };
const char* const KvmLabels[SetupUnitControls::KvmRows] = { "DAW A", "MAIN A", "DAW B", "MAIN B", "DAW C", "MAIN C" };
const char* const KvmNames[SetupUnitControls::KvmRows] = { "KVM_Data_DAW_A", "KVM_Data_Main_A", "KVM_Data_DAW_B", "KVM_Data_Main_B", "KVM_Data_DAW_C",
    "KVM_Data_Main_C" };

template<typename Widget>
Widget* named(Widget* widget, const char* prefix, const char* name)
{
    widget->setObjectName(QLatin1String(prefix) + QLatin1String(name));
    return widget;
}

QComboBox* comboOf(QWidget* parent, const char* prefix, const char* name, const QStringList& items)
{
    auto* combo = named(new QComboBox(parent), prefix, name);
    combo->setEditable(false);
    combo->addItems(items);
    return combo;
}

}

void Ui_SetupDlg::setupUi(QDialog* dialog)
{
    dialog->setObjectName(QStringLiteral("SetupDlg"));
    dialog->resize(DialogWidth, DialogHeight);
    dialog->setMinimumWidth(DialogMinimumWidth);
    dialog->setMaximumHeight(DialogHeight);
    QFont font;
    font.setFamily(QStringLiteral("Arial"));
    dialog->setFont(font);
    dialog->setWindowTitle(setupText("Setup"));
    auto* layout = new QVBoxLayout(dialog);

    auto* adapterBox = new QGroupBox(setupText("Network Interface"), dialog);
    auto* adapterLayout = new QHBoxLayout(adapterBox);
    adapterComboBox = new QComboBox(adapterBox);
    adapterComboBox->setObjectName(QStringLiteral("adapterComboBox"));
    adapterComboBox->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    adapterLayout->addWidget(adapterComboBox);
    layout->addWidget(adapterBox);

    autoRegist = new QCheckBox(setupText("Auto Register"), dialog);
    autoRegist->setObjectName(QStringLiteral("autoRegist"));
    layout->addWidget(autoRegist);

    tabWidget = new QTabWidget(dialog);
    tabWidget->setObjectName(QStringLiteral("tabWidget"));
    for (int unit = 0; unit < UnitCount; ++unit)
        tabWidget->addTab(unitTab(dialog, unit), unit < 2 ? setupText(unit == 0 ? "Tab 1" : "Tab 2") : setupText("Page"));
    tabWidget->addTab(tmx1Tab(dialog), setupText("TMX1"));
    tabWidget->setCurrentIndex(0);
    layout->addWidget(tabWidget);

    buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, dialog);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    layout->addWidget(buttonBox);

    QWidget::setTabOrder(buttonBox, adapterComboBox);
    QWidget::setTabOrder(adapterComboBox, autoRegist);
    QWidget::setTabOrder(autoRegist, tabWidget);
    QWidget* previous = tabWidget;
    for (const SetupUnitControls& controls : units) {
        for (QWidget* next : { static_cast<QWidget*>(controls.kvm[0]), static_cast<QWidget*>(controls.kvm[1]), static_cast<QWidget*>(controls.kvm[2]),
                 static_cast<QWidget*>(controls.kvm[3]), static_cast<QWidget*>(controls.kvm[4]), static_cast<QWidget*>(controls.kvm[5]),
                 static_cast<QWidget*>(controls.bitRate), static_cast<QWidget*>(controls.dataBits), static_cast<QWidget*>(controls.stopBits),
                 static_cast<QWidget*>(controls.parityBits) }) {
            if (next == nullptr)
                continue;
            QWidget::setTabOrder(previous, next);
            previous = next;
        }
    }
}

QWidget* Ui_SetupDlg::unitTab(QDialog* dialog, int unit)
{
    const char* prefix = UnitPrefixes[unit];
    SetupUnitControls& controls = units[size_t(unit)];
    controls.tab = new QWidget(dialog);
    auto* layout = new QVBoxLayout(controls.tab);

    auto* kvmBox = new QGroupBox(setupText("KVM Serial Data"), controls.tab);
    auto* kvmLayout = new QFormLayout(kvmBox);
    for (int row = 0; row < SetupUnitControls::KvmRows; ++row) {
        // The master unit has DAW A to DAW C only.
        if (unit == MasterUnit && row % 2 == 1)
            continue;
        auto* edit = named(new QLineEdit(kvmBox), prefix, KvmNames[row]);
        edit->setMaxLength(KvmMaxLength);
        kvmLayout->addRow(setupText(KvmLabels[row]), edit);
        controls.kvm[size_t(row)] = edit;
    }
    layout->addWidget(kvmBox);

    auto* serialBox = new QGroupBox(setupText("RS232C Parameters"), controls.tab);
    auto* serialLayout = new QFormLayout(serialBox);
    controls.bitRate = comboOf(serialBox, prefix, "RS232C_BitRate", { "4800", "9600", "19200", "38400", "57600", "115200" });
    controls.dataBits = comboOf(serialBox, prefix, "RS232C_DataBits", { "7", "8" });
    controls.stopBits = comboOf(serialBox, prefix, "RS232C_StopBits", { "1", "2" });
    controls.parityBits = comboOf(serialBox, prefix, "RS232C_ParityBits", { "NONE", "EVEN", "ODD" });
    serialLayout->addRow(setupText("Bit Rate[bps]"), controls.bitRate);
    serialLayout->addRow(setupText("Data Bits"), controls.dataBits);
    serialLayout->addRow(setupText("Stop Bits"), controls.stopBits);
    serialLayout->addRow(setupText("Parity Bits"), controls.parityBits);
    layout->addWidget(serialBox);

    auto* addressBox = new QGroupBox(setupText("IP Address"), controls.tab);
    auto* addressLayout = new QVBoxLayout(addressBox);
    auto* modeRow = new QHBoxLayout;
    modeRow->addWidget(new QLabel(setupText("IP Select Mode"), addressBox));
    controls.dhcp = named(new QRadioButton(setupText("DHCP"), addressBox), prefix, "DHCP");
    controls.staticIp = named(new QRadioButton(setupText("Static"), addressBox), prefix, "Static_IP");
    controls.dhcp->setChecked(true);
    modeRow->addWidget(controls.dhcp);
    modeRow->addWidget(controls.staticIp);
    addressLayout->addLayout(modeRow);
    auto* staticBox = new QGroupBox(setupText("Static IP"), addressBox);
    auto* staticLayout = new QFormLayout(staticBox);
    controls.ipAddress = named(new QLineEdit(staticBox), prefix, "IP_Address");
    controls.subnetMask = named(new QLineEdit(staticBox), prefix, "Subnet_Mask");
    controls.ipAddress->setMaximumWidth(AddressMaxWidth);
    controls.subnetMask->setMaximumWidth(AddressMaxWidth);
    staticLayout->addRow(setupText("IP Address"), controls.ipAddress);
    staticLayout->addRow(setupText("Subnet Mask"), controls.subnetMask);
    addressLayout->addWidget(staticBox);
    layout->addWidget(addressBox);
    layout->addStretch();
    return controls.tab;
}

QWidget* Ui_SetupDlg::tmx1Tab(QDialog* dialog)
{
    auto* tab = new QWidget(dialog);
    auto* layout = new QVBoxLayout(tab);
    auto* box = new QGroupBox(setupText("TMX1 Connection Setting"), tab);
    auto* form = new QFormLayout(box);
    tmx1_connection = new QCheckBox(box);
    tmx1_connection->setObjectName(QStringLiteral("tmx1_connection"));
    tmx1_targetTMX1 = new QComboBox(box);
    tmx1_targetTMX1->setObjectName(QStringLiteral("tmx1_targetTMX1"));
    tmx1_passcode = new QLineEdit(box);
    tmx1_passcode->setObjectName(QStringLiteral("tmx1_passcode"));
    tmx1_passcode->setMaximumWidth(PasscodeMaxWidth);
    tmx1_passcode->setMaxLength(PasscodeLength);
    tmx1_passcode->setEchoMode(QLineEdit::Password);
    form->addRow(setupText("TMX1 Connection"), tmx1_connection);
    form->addRow(setupText("Target TMX1"), tmx1_targetTMX1);
    form->addRow(setupText("Passcode"), tmx1_passcode);
    layout->addWidget(box);
    layout->addStretch();
    return tab;
}
