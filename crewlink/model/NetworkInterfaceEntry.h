#pragma once

#include <QByteArray>
#include <QString>

#include <array>

// One IPv6 link-local address of a network adapter.
struct NetworkInterfaceEntry {
    quint64 macAddress = 0;
    quint32 scopeId = 0;
    std::array<quint8, 16> address {};
    QString description;
    QString friendlyName;
    // The numeric address text without its "%" scope suffix.
    QByteArray hostText;
};
