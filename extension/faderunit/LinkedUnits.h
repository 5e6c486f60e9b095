#pragma once

#include "extension/faderunit/SharedState.h"

#include "base/core/object/IPtr.h"
#include "base/core/object/Types.h"

#include <array>

namespace Quillmark {
class IHostServiceDirectory;
namespace TrackMixer {
class IConsoleDeviceService;
}
}

namespace JLU {

class JLU;

// The fader units present, by unit index 0-2 (not held), and the host's console-device
// registry they share. One per process, held by the device registry. Main thread only.
class LinkedUnits {
public:
    static constexpr Quillmark::int32 kUnitCount = SharedState::kUnitCount;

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

private:
    Quillmark::IPtr<Quillmark::TrackMixer::IConsoleDeviceService> m_registry;
    std::array<JLU*, kUnitCount> m_units {};
};

} // namespace JLU
