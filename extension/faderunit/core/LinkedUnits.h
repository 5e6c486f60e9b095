#pragma once

#include "extension/faderunit/core/SharedState.h"

#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"
#include "base/core/object/Types.h"

#include <array>

namespace Quillmark {
class IHostServiceDirectory;
namespace TrackMixer {
class IConsoleDevice;
class IConsoleDeviceService;
}
}

namespace JLU {

class JLU;

// The fader units present, by unit index 0-2 (not held), and the host's console-device
// registry they share, with the console device of each unit index and the links between
// them. One per process, held by the device registry. Main thread only.
class LinkedUnits {
public:
    static constexpr Quillmark::int32 kUnitCount = SharedState::kUnitCount;
    static constexpr const Quillmark::char8* kConsoleDeviceFormat = "VORDA Sumdeck-%d";
    static constexpr const Quillmark::char8* kConsoleDeviceOwner = "JLU";
    // The host object of the extension setup, which holds each unit's monitor.
    static constexpr const Quillmark::char8* kExtensionSetupObject = "VORDA Setup";

    // The process's record, or null before create.
    static LinkedUnits* instance();
    // Makes the process's record and takes the registry from the host context when it has
    // none yet.
    static LinkedUnits& create(Quillmark::IHostServiceDirectory* hostContext);
    static void destroyInstance();

    Quillmark::TrackMixer::IConsoleDeviceService* registry() const { return m_registry.get(); }
    // Null for an index outside 0-2 or an absent unit.
    JLU* unit(Quillmark::int32 unitIndex) const;
    void setUnit(Quillmark::int32 unitIndex, JLU* unit);

    // The process record's registry; null before create.
    static Quillmark::TrackMixer::IConsoleDeviceService* consoleDeviceService();
    // The console device of the unit index from the registry, made when missing; null
    // without the registry or for an index outside 0 to 2.
    static Quillmark::OPtr<Quillmark::TrackMixer::IConsoleDevice> consoleDeviceOf(Quillmark::int32 unitIndex);
    // Links the console device of the unit with those of the other linked units while the
    // unit is linked, else makes it stand alone.
    static void updateLinks(Quillmark::int32 unitIndex);
    // The lowest (highest) unit index present and linked; 0 when none is.
    static Quillmark::int32 firstLinkedUnit();
    static Quillmark::int32 lastLinkedUnit();

private:
    // The first (last) unit index present and linked, counted from index 0 (2); 0 when none is.
    static Quillmark::int32 linkedEdgeUnit(bool first);

    Quillmark::IPtr<Quillmark::TrackMixer::IConsoleDeviceService> m_registry;
    std::array<JLU*, kUnitCount> m_units {};
};

} // namespace JLU
