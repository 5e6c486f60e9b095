#include "NetNamespace.h"
#include "WindowTestSupport.h"

#include "document/CrewlinkDoc.h"
#include "ui/SetupDlg.h"

#include <QRegExpValidator>
#include <QTest>

namespace {

// The setup dialog on a document of its own, on the test's display.
class SetupDialog {
public:
    SetupDialog()
    {
        ready = gui.isReady();
        if (!ready)
            return;
        document = std::make_unique<CrewlinkDoc>(&window);
        dialog = std::make_unique<SetupDlg>(nullptr, document.get());
    }
    ~SetupDialog()
    {
        dialog.reset();
        document.reset();
    }

    // Types the text into the line edit, replacing what it holds, and leaves it.
    static void enter(QLineEdit* edit, const QString& text)
    {
        edit->selectAll();
        edit->del();
        QTest::keyClicks(edit, text);
        emit edit->editingFinished();
    }

    GuiApplication gui;
    bool ready = false;
    QObject window;
    std::unique_ptr<CrewlinkDoc> document;
    std::unique_ptr<SetupDlg> dialog;
};

}

TEST(SetupDialog, AddressesAndMasksKeepTheirLastAcceptedValue)
{
    RUN_IN_NET_NAMESPACE();
    SetupDialog t;
    ASSERT_TRUE(t.ready);
    SetupDlg& d = *t.dialog;
    EXPECT_EQ(d.tabWidget->tabText(0), QStringLiteral("FADER 1"));
    EXPECT_EQ(d.tabWidget->tabText(3), QStringLiteral("MASTER"));
    EXPECT_EQ(d.tabWidget->tabText(4), QStringLiteral("TMX1"));
    d.disableNetworkSettings();
    EXPECT_FALSE(d.units[1].ipAddress->isEnabled());
    d.setJLU1IPAddress(QStringLiteral("10.0.0.1"));
    EXPECT_TRUE(d.units[0].ipAddress->isEnabled());
    EXPECT_FALSE(d.units[1].ipAddress->isEnabled());

    struct Case {
        const char* typed;
        const char* kept;
    };
    for (const Case& c : { Case { "192.168.01.1", "10.0.0.1" }, Case { "0.0.0.0", "10.0.0.1" }, Case { "255.255.255.255", "10.0.0.1" },
             Case { "10.0.0.256", "10.0.0.1" }, Case { "192.168.1.20", "192.168.1.20" }, Case { "", "" } }) {
        SetupDialog::enter(d.units[0].ipAddress, QString::fromLatin1(c.typed));
        EXPECT_EQ(d.units[0].ipAddress->text(), QString::fromLatin1(c.kept)) << c.typed;
        EXPECT_EQ(d.jlu1IPAddress(), QString::fromLatin1(c.kept)) << c.typed;
    }

    d.setJMUIPAddress(QStringLiteral("10.0.0.9"));
    d.setSubnetMask(QStringLiteral("255.255.0.0"));
    for (const Case& c : { Case { "255.255.255.0", "255.255.255.0" }, Case { "255.255.255.255", "255.255.255.0" }, Case { "255.0.255.0", "255.255.255.0" },
             Case { "0.0.0.0", "255.255.255.0" }, Case { "128.0.0.0", "128.0.0.0" }, Case { "", "" } }) {
        SetupDialog::enter(d.units[Ui_SetupDlg::MasterUnit].subnetMask, QString::fromLatin1(c.typed));
        EXPECT_EQ(d.subnetMask(), QString::fromLatin1(c.kept)) << c.typed;
        for (const SetupUnitControls& unit : d.units)
            EXPECT_EQ(unit.subnetMask->text(), QString::fromLatin1(c.kept)) << c.typed;
    }
    EXPECT_EQ(SetupDlg::subnetMasks().size(), 32);

    // One IP select mode for all four units.
    EXPECT_EQ(d.ipSelectMode(), 0);
    d.units[2].staticIp->setEnabled(true);
    d.units[2].staticIp->click();
    for (const SetupUnitControls& unit : d.units)
        EXPECT_TRUE(unit.staticIp->isChecked());
    EXPECT_EQ(d.ipSelectMode(), 1);
}

TEST(SetupDialog, SerialDataPasscodeAndTmx1Targets)
{
    RUN_IN_NET_NAMESPACE();
    SetupDialog t;
    ASSERT_TRUE(t.ready);
    SetupDlg& d = *t.dialog;

    // The KVM fields take printable ASCII but the colon, at most 256 characters.
    QLineEdit* kvm = d.units[0].kvm[0];
    int position = 0;
    QString text = QStringLiteral("a:b");
    EXPECT_EQ(kvm->validator()->validate(text, position), QValidator::Invalid);
    text = QStringLiteral("caf\u00e9");
    EXPECT_EQ(kvm->validator()->validate(text, position), QValidator::Invalid);
    text = QStringLiteral("PORT 1\\r\\n!\"#$%&'()*+,-./;<=>?@[\\]^_`{|}~");
    EXPECT_EQ(kvm->validator()->validate(text, position), QValidator::Acceptable);
    kvm->setText(QString(300, QLatin1Char('x')));
    EXPECT_EQ(kvm->text().size(), 256);

    SerialSetupEntry entry;
    entry.ports = { QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("ma"), QStringLiteral("mb"), QStringLiteral("mc") };
    entry.bitRate = 2400;
    entry.parity = 2;
    entry.stopBits = 2.0;
    d.setSerialSetupEntry(1, entry);
    EXPECT_EQ(d.units[1].bitRate->currentText(), QStringLiteral("4800"));
    EXPECT_EQ(d.units[1].parityBits->currentText(), QStringLiteral("ODD"));
    EXPECT_EQ(d.units[1].kvm[1]->text(), QStringLiteral("ma"));
    const SerialSetupEntry back = d.serialSetupEntry(1);
    EXPECT_EQ(back.bitRate, 4800);
    EXPECT_EQ(back.stopBits, 2.0);
    EXPECT_EQ(back.ports, entry.ports);
    entry.parity = 7;
    d.setSerialSetupEntry(Ui_SetupDlg::MasterUnit, entry);
    const SerialSetupEntry master = d.serialSetupEntry(Ui_SetupDlg::MasterUnit);
    EXPECT_EQ(master.parity, -1);
    EXPECT_EQ(master.ports[0], QStringLiteral("a"));
    EXPECT_TRUE(master.ports[3].isEmpty() && master.ports[4].isEmpty() && master.ports[5].isEmpty());
    d.setSerialSetupEntry(4, entry);

    for (const auto& [typed, kept] : { std::pair { "123", "" }, std::pair { "12a4", "" }, std::pair { "1234", "1234" } }) {
        d.tmx1_passcode->clear();
        QTest::keyClicks(d.tmx1_passcode, QString::fromLatin1(typed));
        emit d.tmx1_passcode->editingFinished();
        EXPECT_EQ(d.tmx1Passcode(), QString::fromLatin1(kept)) << typed;
    }

    d.setTMX1Targets(QString(), 0);
    EXPECT_FALSE(d.tmx1_targetTMX1->isEnabled());
    EXPECT_EQ(d.tmx1TargetName(), QString());
    EXPECT_EQ(d.tmx1TargetDeviceId(), 0u);
    d.setTMX1Targets(QStringLiteral("stored matrix"), 0x0a0000000009'0080);
    EXPECT_TRUE(d.tmx1_targetTMX1->isEnabled());
    EXPECT_EQ(d.tmx1_targetTMX1->count(), 1);
    EXPECT_EQ(d.tmx1TargetName(), QStringLiteral("stored matrix"));
    EXPECT_EQ(d.tmx1TargetDeviceId(), 0x0a0000000009'0080u);
}

TEST(SetupDialog, LooksAsTheGoldenImage)
{
    RUN_IN_NET_NAMESPACE();
    SetupDialog t;
    ASSERT_TRUE(t.ready);
    SetupDlg& d = *t.dialog;
    d.setNetworkInterfaceNames({ QStringLiteral("v0"), QStringLiteral("v1") });
    d.adapterComboBox->setCurrentIndex(0);
    d.autoRegist->setChecked(true);
    d.disableNetworkSettings();
    d.setJLU1IPAddress(QStringLiteral("192.168.0.11"));
    d.setSubnetMask(QStringLiteral("255.255.255.0"));
    SerialSetupEntry entry;
    entry.ports[0] = QStringLiteral("DAW A PORT");
    d.setSerialSetupEntry(0, entry);
    d.show();
    ASSERT_TRUE(processUntil([&] { return d.isVisible(); }));
    expectGolden(&d, QStringLiteral("crewlink_setup_dialog"));
}
