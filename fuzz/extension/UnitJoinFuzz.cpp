// A unit connection's frames as the fuzzer chooses them, cut by their length fields: the
// first is the join, the others go to the joined connection's handling of session
// commands and packets, with the unit session's side of both.
#include "extension/net/RCSessionBase.h"
#include "extension/net/RCSessionRemote.h"
#include "extension/protocol/UnitFrames.h"
#include "platform/network/Socket.h"

#include <cstdint>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr std::uint64_t kFuzzUnitKey = 0x0011223344550030ull;

// A session without a listener that drops its pending connections where a real one would.
class FuzzSession : public RCSessionBase {
public:
    FuzzSession()
        : RCSessionBase(nullptr, kRemoteSession, 0, nullptr)
    {
    }
    ~FuzzSession() override { shutdown(); }
    void deleteAcceptPort(Quillmark::int32, Quillmark::int32) override { dropPendingConnections(); }
    void closePort(Quillmark::int32, Quillmark::uint16, Quillmark::int32) override { }
    void connectReply(Quillmark::int32, Quillmark::uint16, Quillmark::uint16) override { }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, ends) != 0)
        return 0;
    FuzzSession session;
    session.start();
    session.expectUnit(kFuzzUnitKey, 64, 1);
    {
        RCSessionRemote connection(&session);
        connection.open(std::make_unique<platform::Socket>(ends[0]));
        std::size_t offset = 0;
        while (size - offset >= std::size_t(UnitFrames::kEnvelopeLength)) {
            std::uint32_t total = UnitFrames::get32(data + offset + 4);
            if (total < std::uint32_t(UnitFrames::kEnvelopeLength) || total > size - offset)
                break;
            connection.onFrame(nullptr, data + offset, Quillmark::int32(total));
            offset += total;
        }
        // What the connection sends fails from here on, so that closing it does not wait.
        ::close(ends[1]);
        connection.close();
    }
    return 0;
}
