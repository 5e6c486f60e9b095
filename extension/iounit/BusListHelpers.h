#pragma once

#include "extension/iounit/DirectMonitorInfo.h"

namespace Quillmark {
class FUnknown;
}

namespace RUX {

class ITQ16D_Device;

// The record and list helpers of a rack's direct-monitoring bus lists that the list
// operations and the project notifications share: the record of another list that stands
// for the same bus, moving records between the default list and a project's list as
// projects come and go, and binding a project's records to its host channels. A record of
// type 0 belongs to a project's list, any other to the default list. They change only the
// rack's own lists. Main thread only.
class BusListHelpers {
public:
    explicit BusListHelpers(ITQ16D_Device& rack)
        : m_rack(rack)
    {
    }

    // Deletes the records of the list and the list; nothing for null.
    static void deleteBusList(BusList* list);
    // The first record of the list the record belongs to (the project's for type 0) that
    // stands for the same bus: strictly the same channel, name and speaker text, else the
    // same name, class name, speaker text and channel with unchanged ports. The record
    // itself may be the answer for type 0.
    bool findTwinRecord(Quillmark::FUnknown* project, DirectMonitorInfo& record, DirectMonitorInfo*& twin, bool strict);
    // Takes the first record of the same bus whose ports are unchanged out of its list and
    // deletes it; in a project's list neither the record itself nor a bus bound to a
    // channel.
    void removeTwinRecord(Quillmark::FUnknown* project, DirectMonitorInfo& record);
    // A deactivated project's output buses that fit move, as copies without a channel, into
    // the default list.
    void carryProjectBuses(Quillmark::FUnknown* project);
    // The default list's records (only the type-1 ones with controlRoomOnly) are copied
    // into the project's list, output buses bound to the project's channels; then the
    // default list's output buses are deleted.
    void adoptDefaultBuses(Quillmark::FUnknown* project, bool controlRoomOnly);
    // Binds the project's records to its channels, a record without a channel dropping out
    // with its twin.
    void resolveProjectBuses(Quillmark::FUnknown* project);

private:
    // The list the record belongs to, or null.
    BusList* listOf(Quillmark::FUnknown* project, const DirectMonitorInfo& record);

    ITQ16D_Device& m_rack;
};

} // namespace RUX
