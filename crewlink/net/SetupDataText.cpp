/*
 * Builds the setup_data texts as XML without an XML declaration. Each text starts with the same
 * envelope from SetupWriter: a root element, the format version and an open setup_data element.
 * The builder then adds its sections, and finish() closes what is still open and returns the text.
 * Empty addresses, masks and passcodes get fallback texts instead of being left out.
 */
#include "crewlink/net/SetupDataText.h"

#include <QVariant>
#include <QXmlStreamWriter>

namespace crewlink {

namespace {

constexpr quint16 MasterUnitModel = 16;
const QString NoAddress = QStringLiteral("255.255.255.255");
const QString NoSerialAddress = QStringLiteral("0.0.0.0");
const QString BlankPasscode = QStringLiteral("    ");

// A text of one root element with the format version, whose setup_data element the
// caller fills.
class SetupWriter {
public:
    explicit SetupWriter(const QString& rootName)
        : m_writer(&m_text)
    {
        m_writer.writeStartElement(rootName);
        m_writer.writeStartElement(QStringLiteral("attribute"));
        m_writer.writeStartElement(QStringLiteral("format_version"));
        value(QStringLiteral("version"), QStringLiteral("1.00"));
        m_writer.writeEndElement();
        m_writer.writeEndElement();
        // Stays open so that the caller's elements land inside it; finish() closes it together
        // with the root.
        m_writer.writeStartElement(QStringLiteral("setup_data"));
    }

    void start(const QString& name) { m_writer.writeStartElement(name); }
    void end() { m_writer.writeEndElement(); }
    void value(const QString& name, const QString& value, const QString& unit = {})
    {
        // Attributes written after writeEmptyElement() still belong to that element.
        m_writer.writeEmptyElement(name);
        m_writer.writeAttribute(QStringLiteral("value"), value);
        if (!unit.isEmpty())
            m_writer.writeAttribute(QStringLiteral("unit"), unit);
    }
    void empty(const QString& name) { m_writer.writeEmptyElement(name); }

    QString finish()
    {
        // Closes every element still open, so a caller that adds nothing still gets a complete
        // text.
        m_writer.writeEndDocument();
        // The writer ends the document with a line break, which the units do not expect.
        if (m_text.endsWith(QLatin1Char('\n')))
            m_text.chop(1);
        return m_text;
    }

private:
    // m_writer writes into m_text, so m_text must be declared, and thereby constructed, first.
    QString m_text;
    QXmlStreamWriter m_writer;
};

QString orDefault(const QString& text, const QString& fallback)
{
    return text.isEmpty() ? fallback : text;
}

}

QString SetupDataText::consoleRoot(quint16 modelId)
{
    return modelId == MasterUnitModel ? QStringLiteral("jmx-100") : QStringLiteral("jlx-100");
}

QString SetupDataText::networkQuery(const QString& modelName)
{
    SetupWriter writer(modelName);
    writer.start(QStringLiteral("network"));
    // The element carries no value attribute, so readSetupXml() would store nothing for it.
    writer.empty(QStringLiteral("ipv4_addr"));
    writer.end();
    return writer.finish();
}

QString SetupDataText::networkAndTmx1(const QString& rootName, const Network& network)
{
    SetupWriter writer(rootName);
    if (!network.hasMember)
        return writer.finish();
    writer.start(QStringLiteral("network"));
    // Address and mask are written in dhcp mode as well, and the tmx1 section below is written
    // even when the connection is off.
    writer.value(QStringLiteral("ipv4_mode"), network.staticAddress ? QStringLiteral("static") : QStringLiteral("dhcp"));
    writer.value(QStringLiteral("ipv4_addr"), orDefault(network.ipv4Address, NoAddress));
    writer.value(QStringLiteral("ipv4_net_mask"), orDefault(network.subnetMask, NoAddress));
    writer.end();
    writer.start(QStringLiteral("tmx1"));
    writer.value(QStringLiteral("tmx1_mode"), network.tmx1Connection ? QStringLiteral("on") : QStringLiteral("off"));
    writer.value(QStringLiteral("device_id"), dottedDeviceId(network.tmx1TargetId));
    writer.value(QStringLiteral("passcode"), orDefault(network.passcode, BlankPasscode));
    writer.end();
    return writer.finish();
}

QString SetupDataText::serialPort(const QString& modelName, const SerialPort& serial)
{
    SetupWriter writer(modelName);
    writer.start(QStringLiteral("serial_port"));
    writer.value(QStringLiteral("bit_rate"), QString::number(serial.bitRate), QStringLiteral("bps"));
    writer.value(QStringLiteral("data_bit"), QString::number(serial.dataBits));
    // QVariant gives the shortest form of the double: 1.0 becomes "1" and 1.5 becomes "1.5".
    writer.value(QStringLiteral("stop_bit"), QVariant(serial.stopBits).toString());
    writer.value(QStringLiteral("parity"), parityText(serial.parity));
    writer.end();
    if (serial.withNetwork) {
        writer.start(QStringLiteral("network"));
        // An unknown address has its own fallback here, different from the one in
        // networkAndTmx1().
        writer.value(QStringLiteral("ipv4_addr"), orDefault(serial.ipv4Address, NoSerialAddress));
        writer.end();
    }
    return writer.finish();
}

QString SetupDataText::dottedDeviceId(quint64 id)
{
    // Zero-padding to 16 digits lets the loop cut eight full pairs: 0x1a2b gives
    // 00.00.00.00.00.00.1a.2b, and 0 gives eight times 00.
    const QString digits = QStringLiteral("%1").arg(id, 16, 16, QLatin1Char('0'));
    QStringList pairs;
    for (int i = 0; i < digits.size(); i += 2)
        pairs.push_back(digits.mid(i, 2));
    return pairs.join(QLatin1Char('.'));
}

QString SetupDataText::parityText(int parity)
{
    switch (parity) {
    case 1:
        return QStringLiteral("even");
    case 2:
        return QStringLiteral("odd");
    // Covers 0, the default in SerialPort, and every other number.
    default:
        return QStringLiteral("none");
    }
}

} // namespace crewlink
