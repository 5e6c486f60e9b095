// The workgroup connection's checks and dispatch of VKWP messages: the first byte chooses
// the connection's session type, the rest is cut into frames by their length fields as
// the frame reader hands them over.
#include "extension/net/KIV_Communication.h"
#include "extension/net/KWSession.h"
#include "extension/net/KWSessionRemote.h"
#include "extension/net/NetworkSetup.h"
#include "extension/net/SystemNetworkInterfaceSource.h"
#include "extension/protocol/UnitFrames.h"

#include "base/core/object/OPtr.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    Quillmark::OPtr<KIV_Communication> core
        = Quillmark::adoptRef(new KIV_Communication(NetworkSetup::kLumbra, SystemNetworkInterfaceSource::instance(), false));
    Quillmark::OPtr<KWSession> session = Quillmark::adoptRef(new KWSession(core.get(), 1, nullptr));
    KWSessionRemote connection(core.get(), nullptr, session.get());
    connection.setSessionType(static_cast<KWSessionRemote::SessionType>(data[0] % 3));
    const std::uint8_t* frame = data + 1;
    std::size_t rest = size - 1;
    while (rest >= std::size_t(UnitFrames::kEnvelopeLength)) {
        std::size_t total = UnitFrames::get32(frame + 4);
        if (total < std::size_t(UnitFrames::kEnvelopeLength) || total > rest)
            total = rest;
        connection.onFrame(nullptr, frame, static_cast<int>(total));
        frame += total;
        rest -= total;
    }
    return 0;
}
