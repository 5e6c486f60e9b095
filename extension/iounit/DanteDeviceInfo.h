#pragma once

#include "base/core/object/Types.h"
#include "base/core/string/String.h"
#include "base/core/templates/TArray.h"
#include "base/core/templates/TDictionary.h"

namespace RUX {

// The source of one Dante receive channel: the source device's name and its channel
// number (the source channel's label, a decimal number counted from 1, minus 1; -1 for a
// label that is no number).
struct TxPortObject {
    Quillmark::int32 number { -1 };
    Quillmark::String name;
    bool flag { false };
};

// One Dante device as the Dante module reports it, with the sources of its receive
// channels. Owns its sources.
struct DanteDeviceInfo {
    // The module's device kinds that the I/O unit logic tells apart.
    static constexpr Quillmark::int32 kVirtualSoundcard = 2;
    static constexpr Quillmark::int32 kMakersCard = 3;
    static constexpr Quillmark::int32 kOtherDevice = 4;

    DanteDeviceInfo() = default;
    ~DanteDeviceInfo();
    DanteDeviceInfo(const DanteDeviceInfo&) = delete;
    DanteDeviceInfo& operator=(const DanteDeviceInfo&) = delete;

    // The source of receive channel index, or null.
    TxPortObject* source(Quillmark::int32 index);

    Quillmark::String name;
    Quillmark::int32 type { 0 };
    bool active { false };
    // The receive channels, 0 when not active.
    Quillmark::int32 channelCount { 0 };
    // Receive channel index -> its source, for the channels that have one.
    Quillmark::TDictionary<Quillmark::int32, TxPortObject*> channels;
};

// A rack's copy of the Dante device list; the rack owns the entries.
using DanteDeviceList = Quillmark::TArray<DanteDeviceInfo*>;

} // namespace RUX
