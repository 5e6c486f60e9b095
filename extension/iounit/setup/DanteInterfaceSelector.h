#pragma once

#include "base/core/object/Types.h"
#include "base/core/string/String.h"

#include <vector>

namespace Quillmark {
class IHostServiceDirectory;
class IValue;
class PValueContainer;
}

namespace Dante {
class IHandler2;
class INotification;
}

namespace RUX_HardwareSetup {

// The Dante strip that the direct-monitoring page and the MADI and Dante interface's page
// share: the option menu "interfacename" naming the computer's Dante interface through which
// the units are reached, and the push values "identify" and "reload". The list follows the
// host's audio driver and the Dante module's devices; the choice is stored on every rack and
// MADI and Dante interface, and a choice made elsewhere shows within a poll interval. The
// page makes the values through its container (addValues), connects the strip to the Dante
// module with its listener when it initializes, hands it its value changes and idle calls,
// tells it when the module stops, and disconnects it in its teardown. Main thread only.
class DanteInterfaceSelector {
public:
    // The list offers at most this many of the card's interfaces.
    static constexpr Quillmark::int32 kMaxNames = 14;
    static constexpr Quillmark::uint32 kPollMs = 500;
    // The device kinds of the Dante module: a virtual sound card and a device of the card.
    static constexpr Quillmark::int32 kSoundcardDevice = 2;
    static constexpr Quillmark::int32 kCardDevice = 3;

    // What a value change was to the strip.
    enum Change { kNotStrip,
        kHandled,
        kInterfaceChosen };

    // The three values under the tags first, first + 1 and first + 2.
    void addValues(Quillmark::PValueContainer& values, Quillmark::int32 firstTag);
    // Reaches the Dante module through the host's class registry and, with it, registers the
    // listener; then reads the stored interface name.
    void connect(Quillmark::IHostServiceDirectory* hostContext, Dante::INotification* listener);
    // Removes the listener from the module while the strip still has it.
    void disconnect(Dante::INotification* listener);
    // The module stopped (its announcement 0x10000000 with value 0): not called again.
    void forgetHandler() { m_handler = nullptr; }
    // Whether the event is the module's announcement that it stopped.
    static bool isModuleStop(Quillmark::int32 code, Quillmark::int64 value);

    // Chooses the shown interface from the driver kind and the stored name, and stores the
    // outcome on the units without persisting it.
    void refreshInterfaceList();
    // Fills "interfacename" from the driver kind and the module's devices.
    void fillList();
    // The strip's reaction to a change of one of its values after the page became ready.
    Change valueChanged(Quillmark::int32 tag, Quillmark::IValue& value);
    // Once per idle call: after kPollMs (or when the clock went back), a stored name that
    // differs from the strip's is taken and the list refreshed. True when the interval
    // passed, for the page's own work of the same step.
    bool poll(Quillmark::uint32 now);

    Dante::IHandler2* handler() const { return m_handler; }
    const Quillmark::String& interfaceName() const { return m_interfaceName; }
    const std::vector<Quillmark::String>& listTexts() const { return m_texts; }

private:
    Quillmark::IValue* value(Quillmark::int32 offset) const;
    void enable(Quillmark::int32 offset, bool enabled) const;
    void giveList(Quillmark::int32 index);
    // The card's interfaces by name, sorted, at most kMaxNames.
    std::vector<Quillmark::String> cardNames() const;
    bool isHandlerDevice(const Quillmark::String& name) const;
    Quillmark::int32 countCardDevices() const;

    Quillmark::PValueContainer* m_values = nullptr;
    Quillmark::int32 m_firstTag = 0;
    Dante::IHandler2* m_handler = nullptr;
    Quillmark::String m_interfaceName;
    std::vector<Quillmark::String> m_texts;
    Quillmark::uint32 m_lastPoll = 0;
    bool m_polled = false;
    // While the strip sets the list's index itself.
    bool m_filling = false;
};

} // namespace RUX_HardwareSetup
