#pragma once

#include <QString>

namespace crewlink {

// The setup_data texts that the sessions build for the console units. Every value is
// written by an XML writer, so a passcode, mask or address holding markup characters
// arrives escaped.
class SetupDataText {
public:
    struct Network {
        bool staticAddress = false;
        QString ipv4Address;
        QString subnetMask;
        bool tmx1Connection = false;
        quint64 tmx1TargetId = 0;
        QString passcode;
        // False when the document no longer has the member: only the envelope is sent.
        bool hasMember = true;
    };
    struct SerialPort {
        int bitRate = 19200;
        int dataBits = 8;
        double stopBits = 1.0;
        int parity = 0;
        // With network: the member's address text follows the serial-port settings.
        bool withNetwork = false;
        QString ipv4Address;
    };

    // The root element of a console unit's texts: "jmx-100" for the master unit, else
    // "jlx-100".
    static QString consoleRoot(quint16 modelId);
    // The query of the unit's address.
    static QString networkQuery(const QString& modelName);
    static QString networkAndTmx1(const QString& rootName, const Network& network);
    static QString serialPort(const QString& modelName, const SerialPort& serial);
    // The device id as eight dotted pairs of lower-case hex digits.
    static QString dottedDeviceId(quint64 id);
    static QString parityText(int parity);
};

} // namespace crewlink
