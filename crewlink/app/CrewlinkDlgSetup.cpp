// The main window's setup command: fills the setup dialog from the document and, on OK,
// stores the values back, switches the network interface and sends the serial setups.
#include "app/CrewlinkDlg.h"

#include "document/CrewlinkDoc.h"
#include "presence/Heartbeat.h"
#include "ui/SetupDlg.h"

#include "app/CrewlinkCore.h"

void CrewlinkDlg::slotOpenSetupDlg()
{
    NetworkInterfaceList& interfaces = document()->interfaces();
    std::array<quint8, 16> address {};
    NetworkInterfaceEntry selected;
    if (interfaces.interfaceListAt(interfaces.interfaceListSelectedIndex(), selected))
        address = selected.address;
    interfaces.interfaceListRefresh();
    interfaces.interfaceListSelect(interfaces.interfaceListFindByAddress(address.data()));

    SetupDlg dialog(this, document());
    fillSetupDlg(dialog, address.data());
    if (dialog.exec() != QDialog::Accepted)
        return;
    takeSetupDlg(dialog, address);
}

void CrewlinkDlg::fillSetupDlg(SetupDlg& dialog, const quint8* address)
{
    CrewlinkDoc* doc = document();
    dialog.autoRegist->setChecked(doc->autoRegister.load());
    const std::vector<SerialSetupEntry> setups = doc->serialSetups();
    for (int unit = 0; unit < int(setups.size()); ++unit)
        dialog.setSerialSetupEntry(unit, setups[size_t(unit)]);
    dialog.tmx1_connection->setChecked(doc->tmx1Connection.load());
    dialog.setTMX1Targets(doc->tmx1Name, doc->tmx1TargetId.load());
    dialog.tmx1_passcode->setText(doc->tmx1PassCode);
    dialog.setIPSelectMode(doc->ipSelectMode);
    dialog.disableNetworkSettings();
    for (const WorkgroupMember& member : doc->memberList(false)) {
        if (!member.sessionFlag)
            continue;
        switch (member.functionID) {
        case 32: dialog.setJMUIPAddress(member.ipv4Address); break;
        case 64: dialog.setJLU1IPAddress(member.ipv4Address); break;
        case 65: dialog.setJLU2IPAddress(member.ipv4Address); break;
        case 66: dialog.setJLU3IPAddress(member.ipv4Address); break;
        default: break;
        }
    }
    dialog.setSubnetMask(doc->subnetMask);
    const NetworkInterfaceList& interfaces = doc->interfaces();
    QStringList names;
    int current = -1;
    for (int index = 0; index < interfaces.interfaceListCount(); ++index) {
        NetworkInterfaceEntry entry;
        interfaces.interfaceListAt(index, entry);
        names.push_back(entry.description);
        if (std::equal(entry.address.begin(), entry.address.end(), address))
            current = index;
    }
    dialog.setNetworkInterfaceNames(names);
    dialog.adapterComboBox->setCurrentIndex(current);
}

void CrewlinkDlg::takeSetupDlg(const SetupDlg& dialog, const std::array<quint8, 16>& address)
{
    CrewlinkDoc* doc = document();
    doc->autoRegister.store(dialog.autoRegist->isChecked());
    std::vector<SerialSetupEntry> setups = doc->serialSetups();
    for (int unit = 0; unit < int(setups.size()); ++unit)
        setups[size_t(unit)] = dialog.serialSetupEntry(unit);
    doc->setSerialSetups(std::move(setups));
    doc->tmx1Connection.store(dialog.tmx1_connection->isChecked());
    {
        std::lock_guard locker(doc->lock());
        doc->tmx1Name = dialog.tmx1TargetName();
        doc->tmx1TargetId.store(dialog.tmx1TargetDeviceId());
        doc->tmx1PassCode = dialog.tmx1Passcode();
        doc->ipSelectMode = quint16(dialog.ipSelectMode());
        for (const auto& member : doc->registeredMembers().memberPointers()) {
            if (!member->sessionFlag) {
                member->tmx1State = doc->tmx1Connection.load() ? 1 : 0;
                continue;
            }
            const int unit = member->functionID == 32 ? Ui_SetupDlg::MasterUnit : member->functionID - 64;
            if (unit < 0 || unit >= Ui_SetupDlg::UnitCount || !dialog.units[size_t(unit)].ipAddress->isEnabled())
                continue;
            const QString addresses[Ui_SetupDlg::UnitCount] = { dialog.jlu1IPAddress(), dialog.jlu2IPAddress(), dialog.jlu3IPAddress(), dialog.jmuIPAddress() };
            member->ipv4Address = addresses[unit];
        }
        doc->subnetMask = dialog.subnetMask();
    }
    NetworkInterfaceList& interfaces = doc->interfaces();
    const int chosen = dialog.adapterComboBox->currentIndex();
    if (interfaces.interfaceListCount() == 0 || chosen == -1)
        return;
    interfaces.interfaceListSelect(chosen);
    NetworkInterfaceEntry entry;
    if (!interfaces.interfaceListAt(chosen, entry))
        return;
    if (entry.address != address) {
        {
            std::lock_guard locker(doc->lock());
            doc->tmx1Members().clear();
        }
        m_core->restartHeartbeat([doc] { doc->disconnectAll(); });
    }
    doc->sendAllSerialSetups();
}
