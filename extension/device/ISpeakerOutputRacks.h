#pragma once

#include "base/core/object/Types.h"

class CR_Device;

namespace Quillmark {
class IHostValueStore;
}

// The I/O racks that carry the control room's selected speaker output, as the touch panel
// asks for them: how many carry it, whether the output's port arrangement is one the racks
// process, their bass-management switch, and the switch's state kept in the host's store.
// The racks are collected anew at every call, so that a rack that went is never written to.
//
// Rules of use: the module gives the panel one object that outlives every page. Main thread
// only.
class ISpeakerOutputRacks {
public:
    virtual Quillmark::int32 countRacks(CR_Device& controlRoom) = 0;
    virtual bool isMultichannel(CR_Device& controlRoom) = 0;
    // Switches the bass management of every rack on or off; the number of racks told.
    virtual Quillmark::int32 switchBassManagement(CR_Device& controlRoom, bool on) = 0;
    // The stored switch, 0 without a store or an entry; and its storing (nothing without a
    // store).
    virtual Quillmark::int32 storedBassManagement(Quillmark::IHostValueStore* store) = 0;
    virtual void storeBassManagement(Quillmark::IHostValueStore* store, Quillmark::int32 on) = 0;

protected:
    ~ISpeakerOutputRacks() = default;
};
