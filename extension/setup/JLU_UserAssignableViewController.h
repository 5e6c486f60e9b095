#pragma once

#include "extension/setup/JMU_UserAssignableBank.h"
#include "extension/setup/SetupController.h"

#include <array>
#include <memory>

namespace JLU_HardwareSetup {

// The fader window's user-assignable page: the keys F1 to F3 of each connected fader unit
// (position 1 to 3), each a category menu ("category<unit>_<key>"), a command menu
// ("command<unit>_<key>") and a repeat flag ("repeat<unit>_<key>") over the unit's item
// "UserAssignJLU<unit>", and the load and save of the units' settings file. The first
// position's keys are always there (they stand for the first unit, connected or not); the
// second's and third's, with their "connect_2nddev" and "connect_3rddev", only while those
// units are connected. The set of units is fixed when the page is built. Main thread only.
class UserAssignableViewController final : public SetupController {
public:
    static constexpr Quillmark::int32 kUnits = 3;
    static constexpr Quillmark::int32 kKeys = 3;
    using ConnectedUnits = std::array<bool, kUnits>;

    // The tags are the places of the page's table: the file buttons, nine per unit
    // (categories, commands, repeats of keys 1 to 3) and the two connect flags.
    enum Tag : Quillmark::int32 {
        kFileOpen = 0,
        kFileSave = 1,
        kFirstUnitTag = 2,
        kConnectSecond = 29,
        kConnectThird = 30,
    };
    static constexpr Quillmark::int32 categoryTag(Quillmark::int32 unit, Quillmark::int32 key)
    {
        return kFirstUnitTag + unit * 3 * kKeys + key;
    }
    static constexpr Quillmark::int32 commandTag(Quillmark::int32 unit, Quillmark::int32 key)
    {
        return categoryTag(unit, key) + kKeys;
    }
    static constexpr Quillmark::int32 repeatTag(Quillmark::int32 unit, Quillmark::int32 key)
    {
        return categoryTag(unit, key) + 2 * kKeys;
    }

    // connected: by position, which fader units are connected now.
    UserAssignableViewController(Quillmark::IHostServiceDirectory* hostContext, const ConnectedUnits& connected);

    // The values, then reload. Always kResultOk.
    Quillmark::tresult initialize();
    // Shows every shown unit's keys as the setup model holds them.
    void reload();
    // Asks for a settings file and loads the three units' items from it, then reloads; a
    // file the model cannot take is refused through an alert and changes nothing. Nothing
    // without setup model or file selector, or when the user cancels.
    void loadUserAssignableSettings();
    // Asks for a file and saves the three units' items into it, connected or not; a failed
    // save is told through an alert and leaves the old file.
    void saveUserAssignableSettings();

    // Whether the page shows the keys of the unit position (0 based).
    bool showsUnit(Quillmark::int32 unit) const { return m_rows[unit] != nullptr; }

    Quillmark::tresult onValueChanged(Quillmark::int32 tag, Quillmark::IValue& value) override;

private:
    void addUnitValues(Quillmark::int32 unit, const std::vector<const Quillmark::char16*>& categories);
    void setCategory(Quillmark::int32 key, Quillmark::int32 categoryPosition, Quillmark::int32 unit);
    void setCommand(Quillmark::int32 key, Quillmark::int32 commandPosition, Quillmark::int32 unit);
    // The key's command menu refilled and set to the key's command, without notification.
    void showCommand(Quillmark::int32 unit, Quillmark::int32 key);

    // By unit position; null for a unit that is not shown.
    std::array<std::unique_ptr<JMU_HardwareSetup::UserAssignableBank>, kUnits> m_rows;
};

} // namespace JLU_HardwareSetup
