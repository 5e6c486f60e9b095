#pragma once

#include "crewlink/net/Opcode.h"

#include <QString>

namespace crewlink {

// A read request: file name and transfer mode; starts sending the file.
class OpcodeReadReq : public Opcode {
public:
    enum Mode { NetAscii = 0,
        Octet = 1,
        Mail = 2 };

    using Opcode::Opcode;

    int handle(const QByteArray& packet, Sender* sender) override;
    virtual int startTransfer(const QString& fileName, int mode, Sender* sender);

    // Reads name and mode of a request packet (the bytes behind the opcode); answers 0,
    // 1 for an empty name or 5 for an unknown mode.
    static int parse(const QByteArray& packet, QString& fileName, int& mode);
};

} // namespace crewlink
