#pragma once

#include "model/SerialSetupEntry.h"
#include "ui/Ui_SetupDlg.h"

#include <QDialog>
#include <QStringList>

class CrewlinkDoc;

// The modal "Setup" dialog: the network interface, automatic registration, the console
// units' KVM serial data, serial ports and IPv4 settings, and the TMX1 connection. It only
// edits: the main window fills it before exec() and reads it after OK. A refused entry
// silently gets its last accepted value back; the IP select mode and the subnet mask are
// one setting for all four units.
class SetupDlg : public QDialog, public Ui::SetupDlg {
    Q_OBJECT
public:
    SetupDlg(QWidget* parent, CrewlinkDoc* document);

    void disableNetworkSettings();
    void setJLU1IPAddress(const QString& address) { setUnitAddress(0, address); }
    void setJLU2IPAddress(const QString& address) { setUnitAddress(1, address); }
    void setJLU3IPAddress(const QString& address) { setUnitAddress(2, address); }
    void setJMUIPAddress(const QString& address) { setUnitAddress(MasterUnit, address); }
    QString jlu1IPAddress() const { return m_addresses[0]; }
    QString jlu2IPAddress() const { return m_addresses[1]; }
    QString jlu3IPAddress() const { return m_addresses[2]; }
    QString jmuIPAddress() const { return m_addresses[MasterUnit]; }
    void setIPSelectMode(int mode);
    int ipSelectMode() const;
    void setSubnetMask(const QString& mask);
    QString subnetMask() const { return m_subnetMask; }
    void setSerialSetupEntry(int unit, const SerialSetupEntry& entry);
    SerialSetupEntry serialSetupEntry(int unit) const;
    void setNetworkInterfaceNames(const QStringList& names);
    void setTMX1Targets(const QString& targetName, quint64 deviceId);
    QString tmx1TargetName() const;
    quint64 tmx1TargetDeviceId() const;
    QString tmx1Passcode() const;

    // The masks a unit may take: the contiguous ones from /31 to /1, and the empty text.
    static const QStringList& subnetMasks();

public slots:
    void slotJLU1IPSelectMode() { mirrorSelectMode(0); }
    void slotJLU2IPSelectMode() { mirrorSelectMode(1); }
    void slotJLU3IPSelectMode() { mirrorSelectMode(2); }
    void slotJMUIPSelectMode() { mirrorSelectMode(MasterUnit); }
    void slotJLU1IPAddress() { checkAddress(0); }
    void slotJLU2IPAddress() { checkAddress(1); }
    void slotJLU3IPAddress() { checkAddress(2); }
    void slotJMUIPAddress() { checkAddress(MasterUnit); }
    void slotJLU1SubnetMask() { checkMask(0); }
    void slotJLU2SubnetMask() { checkMask(1); }
    void slotJLU3SubnetMask() { checkMask(2); }
    void slotJMUSubnetMask() { checkMask(MasterUnit); }
    void slotTMX1Passcode();
    void slotAccept();

private:
    void setUnitAddress(int unit, const QString& address);
    void enableNetwork(int unit, bool enabled);
    void mirrorSelectMode(int unit);
    void checkAddress(int unit);
    void checkMask(int unit);

    CrewlinkDoc* m_document;
    std::array<QString, UnitCount> m_addresses;
    QString m_subnetMask;
};
