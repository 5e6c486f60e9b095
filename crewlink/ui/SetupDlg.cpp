#include "ui/SetupDlg.h"

#include "document/CrewlinkDoc.h"
#include "ui/ModelIds.h"

#include <QRegExp>
#include <QRegExpValidator>
#include <QVariant>

namespace {

// The document's port texts are DAW A to C, then MAIN A to C; the form's rows alternate.
constexpr int PortOfRow[SetupUnitControls::KvmRows] = { 0, 3, 1, 4, 2, 5 };
constexpr quint16 UnitFunctions[Ui_SetupDlg::UnitCount] = { 64, 65, 66, 32 };

const QRegExp& addressPattern()
{
    static const QRegExp pattern(QStringLiteral("^(([1-9]?[0-9]|1[0-9]{2}|2[0-4][0-9]|25[0-5])\\.){3}([1-9]?[0-9]|1[0-9]{2}|2[0-4][0-9]|25[0-5])$"));
    return pattern;
}

const QRegExp& passcodePattern()
{
    static const QRegExp pattern(QStringLiteral("^[0-9]{4}$"));
    return pattern;
}

// Every printable ASCII character but the colon, and white space.
const QRegExp& kvmPattern()
{
    static const QRegExp pattern(QStringLiteral("([A-Z]|[a-z]|[0-9]|[\\s]|[!#$%&'*+,-./^_`{|}~;<=>?@]|[\\\"]|[\\(]|[\\)]|[\\[]|[\\]]|[\\\\])*"));
    return pattern;
}

bool isRefusedAddress(const QString& address)
{
    return address == QLatin1String("255.255.255.255") || address == QLatin1String("0.0.0.0");
}

// The item whose text is the value becomes current, else item 0.
void selectText(QComboBox* combo, const QString& text)
{
    const int index = combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    combo->setCurrentIndex(index >= 0 ? index : 0);
}

}

const QStringList& SetupDlg::subnetMasks()
{
    static const QStringList masks = [] {
        QStringList list;
        for (int prefix = 31; prefix >= 1; --prefix) {
            const quint32 mask = ~quint32(0) << (32 - prefix);
            list.push_back(QStringLiteral("%1.%2.%3.%4").arg(mask >> 24).arg((mask >> 16) & 0xff).arg((mask >> 8) & 0xff).arg(mask & 0xff));
        }
        list.push_back(QString());
        return list;
    }();
    return masks;
}

SetupDlg::SetupDlg(QWidget* parent, CrewlinkDoc* document)
    : QDialog(parent)
    , m_document(document)
{
    Q_ASSERT(document != nullptr);
    setupUi(this);
    setWindowIcon(QIcon(QStringLiteral(":/images/app_16.png")));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    for (int unit = 0; unit < UnitCount; ++unit) {
        const ModelInfo* model = document->modelTable().findModel(unit == MasterUnit ? ModelIds::MasterUnit : ModelIds::FaderUnit);
        QString name;
        if (model == nullptr || !model->slotName(UnitFunctions[unit], name))
            name.clear();
        tabWidget->setTabText(unit, name);
    }
    tabWidget->setCurrentIndex(0);
    for (SetupUnitControls& controls : units) {
        for (QLineEdit* edit : controls.kvm) {
            if (edit != nullptr)
                edit->setValidator(new QRegExpValidator(kvmPattern(), this));
        }
    }
    using Slot = void (SetupDlg::*)();
    const Slot modeSlots[UnitCount] = { &SetupDlg::slotJLU1IPSelectMode, &SetupDlg::slotJLU2IPSelectMode, &SetupDlg::slotJLU3IPSelectMode, &SetupDlg::slotJMUIPSelectMode };
    const Slot addressSlots[UnitCount] = { &SetupDlg::slotJLU1IPAddress, &SetupDlg::slotJLU2IPAddress, &SetupDlg::slotJLU3IPAddress, &SetupDlg::slotJMUIPAddress };
    const Slot maskSlots[UnitCount] = { &SetupDlg::slotJLU1SubnetMask, &SetupDlg::slotJLU2SubnetMask, &SetupDlg::slotJLU3SubnetMask, &SetupDlg::slotJMUSubnetMask };
    for (int unit = 0; unit < UnitCount; ++unit) {
        const SetupUnitControls& controls = units[size_t(unit)];
        connect(controls.dhcp, &QRadioButton::clicked, this, modeSlots[unit]);
        connect(controls.staticIp, &QRadioButton::clicked, this, modeSlots[unit]);
        connect(controls.ipAddress, &QLineEdit::editingFinished, this, addressSlots[unit]);
        connect(controls.subnetMask, &QLineEdit::editingFinished, this, maskSlots[unit]);
    }
    connect(tmx1_passcode, &QLineEdit::editingFinished, this, &SetupDlg::slotTMX1Passcode);
    connect(buttonBox, &QDialogButtonBox::accepted, this, &SetupDlg::slotAccept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void SetupDlg::enableNetwork(int unit, bool enabled)
{
    const SetupUnitControls& controls = units[size_t(unit)];
    for (QWidget* widget : { static_cast<QWidget*>(controls.dhcp), static_cast<QWidget*>(controls.staticIp), static_cast<QWidget*>(controls.ipAddress),
             static_cast<QWidget*>(controls.subnetMask) })
        widget->setEnabled(enabled);
}

void SetupDlg::disableNetworkSettings()
{
    m_subnetMask.clear();
    for (int unit = 0; unit < UnitCount; ++unit) {
        m_addresses[size_t(unit)].clear();
        units[size_t(unit)].ipAddress->clear();
        enableNetwork(unit, false);
    }
}

void SetupDlg::setUnitAddress(int unit, const QString& address)
{
    m_addresses[size_t(unit)] = address;
    units[size_t(unit)].ipAddress->setText(address);
    enableNetwork(unit, true);
}

void SetupDlg::setIPSelectMode(int mode)
{
    if (mode != 0 && mode != 1)
        return;
    for (const SetupUnitControls& controls : units)
        (mode == 0 ? controls.dhcp : controls.staticIp)->setChecked(true);
}

int SetupDlg::ipSelectMode() const
{
    return !units[0].dhcp->isChecked() && units[0].staticIp->isChecked() ? 1 : 0;
}

void SetupDlg::mirrorSelectMode(int unit)
{
    const SetupUnitControls& chosen = units[size_t(unit)];
    if (chosen.dhcp->isChecked())
        setIPSelectMode(0);
    else if (chosen.staticIp->isChecked())
        setIPSelectMode(1);
}

void SetupDlg::checkAddress(int unit)
{
    QLineEdit* edit = units[size_t(unit)].ipAddress;
    const QString text = edit->text();
    if ((!text.isEmpty() && !addressPattern().exactMatch(text)) || isRefusedAddress(text)) {
        edit->setText(m_addresses[size_t(unit)]);
        return;
    }
    m_addresses[size_t(unit)] = text;
}

void SetupDlg::setSubnetMask(const QString& mask)
{
    m_subnetMask = mask;
    for (const SetupUnitControls& controls : units)
        controls.subnetMask->setText(mask);
}

void SetupDlg::checkMask(int unit)
{
    QLineEdit* edit = units[size_t(unit)].subnetMask;
    if (!subnetMasks().contains(edit->text())) {
        edit->setText(m_subnetMask);
        return;
    }
    setSubnetMask(edit->text());
}

void SetupDlg::slotTMX1Passcode()
{
    const QString text = tmx1_passcode->text();
    if (!text.isEmpty() && !passcodePattern().exactMatch(text))
        tmx1_passcode->undo();
}

void SetupDlg::slotAccept()
{
    // Waits while another thread rebuilds the interface list.
    m_document->interfaces().interfaceListCount();
    accept();
}

void SetupDlg::setSerialSetupEntry(int unit, const SerialSetupEntry& entry)
{
    if (unit < 0 || unit >= UnitCount)
        return;
    const SetupUnitControls& controls = units[size_t(unit)];
    for (int row = 0; row < SetupUnitControls::KvmRows; ++row) {
        if (controls.kvm[size_t(row)] != nullptr)
            controls.kvm[size_t(row)]->setText(entry.ports[size_t(PortOfRow[row])]);
    }
    selectText(controls.bitRate, QString::number(entry.bitRate));
    selectText(controls.dataBits, QString::number(entry.dataBits));
    selectText(controls.stopBits, QVariant(entry.stopBits).toString());
    controls.parityBits->setCurrentIndex(entry.parity);
}

SerialSetupEntry SetupDlg::serialSetupEntry(int unit) const
{
    SerialSetupEntry entry;
    if (unit < 0 || unit >= UnitCount)
        return entry;
    const SetupUnitControls& controls = units[size_t(unit)];
    for (int row = 0; row < SetupUnitControls::KvmRows; ++row) {
        if (controls.kvm[size_t(row)] != nullptr)
            entry.ports[size_t(PortOfRow[row])] = controls.kvm[size_t(row)]->text();
    }
    entry.bitRate = controls.bitRate->currentText().toInt();
    entry.dataBits = controls.dataBits->currentText().toInt();
    entry.stopBits = controls.stopBits->currentText().toDouble();
    entry.parity = controls.parityBits->currentIndex();
    return entry;
}

void SetupDlg::setNetworkInterfaceNames(const QStringList& names)
{
    for (const QString& name : names)
        adapterComboBox->addItem(name);
}

void SetupDlg::setTMX1Targets(const QString& targetName, quint64 deviceId)
{
    tmx1_targetTMX1->clear();
    {
        std::lock_guard locker(m_document->lock());
        for (const auto& member : m_document->tmx1Members().memberPointers())
            tmx1_targetTMX1->addItem(member->realnickname(), QVariant::fromValue<quint64>(member->deviceID));
    }
    tmx1_targetTMX1->setEnabled(tmx1_targetTMX1->count() > 0);
    if (deviceId == 0)
        return;
    const int index = tmx1_targetTMX1->findData(QVariant::fromValue<quint64>(deviceId));
    if (index >= 0) {
        tmx1_targetTMX1->setCurrentIndex(index);
        return;
    }
    tmx1_targetTMX1->addItem(targetName, QVariant::fromValue<quint64>(deviceId));
    tmx1_targetTMX1->setCurrentIndex(tmx1_targetTMX1->count() - 1);
    tmx1_targetTMX1->setEnabled(true);
}

QString SetupDlg::tmx1TargetName() const
{
    return tmx1_targetTMX1->count() > 0 ? tmx1_targetTMX1->currentText() : QString();
}

quint64 SetupDlg::tmx1TargetDeviceId() const
{
    return tmx1_targetTMX1->count() > 0 ? tmx1_targetTMX1->currentData().value<quint64>() : 0;
}

QString SetupDlg::tmx1Passcode() const
{
    return tmx1_passcode->text();
}
