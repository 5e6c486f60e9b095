#include "crewlink/net/SetupDataText.h"
#include "crewlink/net/SetupXmlReader.h"

#include <QProcess>
#include <QTemporaryFile>

#include <gtest/gtest.h>

// Failed expectations show texts as texts.
inline void PrintTo(const QString& text, std::ostream* stream)
{
    *stream << '"' << text.toStdString() << '"';
}

using namespace crewlink;

namespace {

// Whether xmllint accepts the text as well-formed XML; skipped without xmllint.
bool wellFormed(const QString& text)
{
    QTemporaryFile file;
    if (!file.open())
        return false;
    file.write(text.toUtf8());
    file.close();
    QProcess lint;
    lint.start(QStringLiteral("xmllint"), { QStringLiteral("--noout"), file.fileName() });
    return lint.waitForFinished(10000) && lint.exitStatus() == QProcess::NormalExit && lint.exitCode() == 0;
}

}

TEST(SetupDataText, MasterUnitEnvelopeWithDefaults)
{
    SetupDataText::Network network;
    EXPECT_EQ(SetupDataText::networkAndTmx1(SetupDataText::consoleRoot(16), network),
        QStringLiteral("<jmx-100><attribute><format_version><version value=\"1.00\"/></format_version></attribute><setup_data>"
                       "<network><ipv4_mode value=\"dhcp\"/><ipv4_addr value=\"255.255.255.255\"/><ipv4_net_mask value=\"255.255.255.255\"/></network>"
                       "<tmx1><tmx1_mode value=\"off\"/><device_id value=\"00.00.00.00.00.00.00.00\"/><passcode value=\"    \"/></tmx1>"
                       "</setup_data></jmx-100>"));
    network.hasMember = false;
    EXPECT_EQ(SetupDataText::networkAndTmx1(SetupDataText::consoleRoot(48), network),
        QStringLiteral("<jlx-100><attribute><format_version><version value=\"1.00\"/></format_version></attribute><setup_data/></jlx-100>"));
    EXPECT_EQ(SetupDataText::dottedDeviceId(0x001a2b3c4d5e6f70ull), QStringLiteral("00.1a.2b.3c.4d.5e.6f.70"));
}

TEST(SetupDataText, MarkupInTheValuesIsEscaped)
{
    if (QProcess::execute(QStringLiteral("xmllint"), { QStringLiteral("--version") }) != 0)
        GTEST_SKIP() << "xmllint is not installed";
    SetupDataText::Network network;
    network.staticAddress = true;
    network.tmx1Connection = true;
    network.subnetMask = QStringLiteral("255.<&>.0.0");
    network.passcode = QStringLiteral("a<b&c\"d'");
    network.ipv4Address = QStringLiteral("10.0.0.1\"/><x");
    const QString text = SetupDataText::networkAndTmx1(QStringLiteral("jmx-100"), network);
    EXPECT_TRUE(wellFormed(text)) << text.toStdString();
    SetupValues values;
    ASSERT_TRUE(readSetupXml(text.toLatin1(), QStringLiteral("jmx-100/setup_data"), &values));
    EXPECT_EQ(values.value(QStringLiteral("passcode")).first, network.passcode);
    EXPECT_EQ(values.value(QStringLiteral("ipv4_net_mask")).first, network.subnetMask);
    EXPECT_EQ(values.value(QStringLiteral("ipv4_addr")).first, network.ipv4Address);
    EXPECT_EQ(values.value(QStringLiteral("ipv4_mode")).first, QStringLiteral("static"));
    EXPECT_EQ(values.value(QStringLiteral("tmx1_mode")).first, QStringLiteral("on"));
    EXPECT_FALSE(values.contains(QStringLiteral("x")));
}

TEST(SetupDataText, SerialPortTexts)
{
    struct Case {
        int parity;
        double stopBits;
        const char* parityText;
        const char* stopText;
    };
    for (const Case& c : { Case { 1, 1.0, "even", "1" }, Case { 2, 1.5, "odd", "1.5" }, Case { 5, 2.0, "none", "2" }, Case { 0, 1.0, "none", "1" } }) {
        SetupDataText::SerialPort serial;
        serial.parity = c.parity;
        serial.stopBits = c.stopBits;
        serial.bitRate = 2400;
        const QString text = SetupDataText::serialPort(QStringLiteral("jlx-100"), serial);
        EXPECT_TRUE(text.contains(QStringLiteral("<parity value=\"%1\"/>").arg(QLatin1String(c.parityText)))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("<stop_bit value=\"%1\"/>").arg(QLatin1String(c.stopText)))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("<bit_rate value=\"2400\" unit=\"bps\"/><data_bit value=\"8\"/>")));
        EXPECT_FALSE(text.contains(QStringLiteral("network")));
    }
    SetupDataText::SerialPort withNetwork;
    withNetwork.withNetwork = true;
    EXPECT_TRUE(SetupDataText::serialPort(QStringLiteral("jmx-100"), withNetwork)
                    .endsWith(QStringLiteral("</serial_port><network><ipv4_addr value=\"0.0.0.0\"/></network></setup_data></jmx-100>")));
    EXPECT_EQ(SetupDataText::networkQuery(QStringLiteral("jlx-100")),
        QStringLiteral("<jlx-100><attribute><format_version><version value=\"1.00\"/></format_version></attribute>"
                       "<setup_data><network><ipv4_addr/></network></setup_data></jlx-100>"));
}

TEST(SetupXmlReader, ReadsTheValuesAfterThePath)
{
    struct Case {
        const char* name;
        const char* text;
        const char* path;
        bool stored;
        std::vector<std::tuple<const char*, const char*, const char*>> values;
    };
    const Case cases[] = {
        { "RootMismatch", "<jlx-100><setup_data><a value=\"1\"/></setup_data></jlx-100>", "jmx-100/setup_data", false, {} },
        { "ChildMismatch", "<jmx-100><other><a value=\"1\"/></other></jmx-100>", "jmx-100/setup_data", false, {} },
        { "SkipsSiblingsBeforeThePath", "<r><x><a value=\"0\"/></x><s><a value=\"1\" unit=\"dB\"/></s></r>", "r/s", true, { { "a", "1", "dB" } } },
        { "EmptyValueNotStored", "<r><s><a value=\"\"/><b value=\"2\"/></s></r>", "r/s", true, { { "b", "2", "" } } },
        { "LaterReplacesEarlier", "<r><s><a value=\"1\"/><a value=\"3\" unit=\"ms\"/></s></r>", "r/s", true, { { "a", "3", "ms" } } },
        { "ReadsPastTheMatchedElement", "<r><s><a value=\"1\"/></s><t><b value=\"2\"/></t></r>", "r/s", true, { { "a", "1", "" }, { "b", "2", "" } } },
        { "NothingStored", "<r><s><a/></s></r>", "r/s", false, {} },
        { "BrokenText", "<r><s><a value=\"1\"", "r/s", false, {} },
    };
    for (const Case& c : cases) {
        SetupValues values;
        EXPECT_EQ(readSetupXml(QByteArray(c.text), QString::fromLatin1(c.path), &values), c.stored) << c.name;
        EXPECT_EQ(values.size(), int(c.values.size())) << c.name;
        for (const auto& [name, value, unit] : c.values) {
            EXPECT_EQ(values.value(QString::fromLatin1(name)).first, QString::fromLatin1(value)) << c.name;
            EXPECT_EQ(values.value(QString::fromLatin1(name)).second, QString::fromLatin1(unit)) << c.name;
        }
    }
    EXPECT_FALSE(readSetupXml(QByteArray("<r><s><a value=\"1\"/></s></r>"), QStringLiteral("r/s"), nullptr));
}
