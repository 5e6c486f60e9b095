// The TFTP server's reading of request packets (the bytes behind the opcode).
#include "crewlink/net/OpcodeReadReq.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QByteArray packet(reinterpret_cast<const char*>(data), static_cast<int>(size));
    QString name;
    int mode = -1;
    int error = crewlink::OpcodeReadReq::parse(packet, name, mode);
    if (error == 0 && (name.isEmpty() || mode < 0 || mode > 2))
        std::abort();
    if (error != 0 && error != 1 && error != 5)
        std::abort();
    return 0;
}
