// crewlink's document acting on decoded presence: the input is a run of datagrams, each a
// flags byte (bit 0: heard on another interface than the selected one, bit 1: a presence
// sweep follows), a big-endian length of two bytes, then the datagram. Each is decoded as
// the listener decodes it and handed to a fresh document, whose lists must stay within
// their bound and find every member they list.
#include "document/CrewlinkDoc.h"
#include "model/EnumData.h"
#include "presence/Heartbeat.h"
#include "presence/PresenceRecord.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

constexpr std::uint8_t kOtherInterface = 1;
constexpr std::uint8_t kSweepAfter = 2;

bool listsAreSound(CrewlinkDoc& document)
{
    EnumData& seen = document.enumeratedMembers();
    if (seen.count() > EnumData::kMaxEntries)
        return false;
    for (WorkgroupData* list : { static_cast<WorkgroupData*>(&seen), &document.registeredMembers() }) {
        for (const auto& member : list->memberPointers()) {
            const WorkgroupMember* found = list->findMemberById(member->deviceID);
            if (found == nullptr || found->deviceID != member->deviceID)
                return false;
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static int argc = 1;
    static char name[] = "presence-fuzz";
    static char* argv[] = { name, nullptr };
    static QCoreApplication application(argc, argv);
    static const quint8 sender[16] = { 0xfe, 0x80 };
    CrewlinkDoc document(nullptr);
    const quint32 selected = document.interfaceList().interfaceListSelectedScope();
    std::size_t at = 0;
    while (at + 3 <= size) {
        const std::uint8_t flags = data[at];
        const std::size_t length = std::min<std::size_t>({ std::size_t(data[at + 1]) << 8 | data[at + 2],
            size - at - 3, std::size_t(Heartbeat::MaxDatagram) });
        const quint32 scope = (flags & kOtherInterface) ? selected + 1 : selected;
        document.onPresence(Heartbeat::decode(data + at + 3, int(length), sender, scope));
        if (flags & kSweepAfter)
            document.presenceSweep();
        at += 3 + length;
    }
    QCoreApplication::sendPostedEvents();
    if (!listsAreSound(document))
        std::abort();
    return 0;
}
