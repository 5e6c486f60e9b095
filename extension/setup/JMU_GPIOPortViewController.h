#pragma once

#include "extension/setup/SetupController.h"
#include "extension/setup/SetupItemListener.h"

#include "base/core/object/OPtr.h"

#include <string>
#include <vector>

namespace JMU_HardwareSetup {

// The port page of the master window's GPIO tab: 32 input and 32 output rows of six menus
// ("in_target<r>", "in_functionA<r>", "in_functionB<r>", "in_device<r>", "in_port<r>",
// "in_terminal<r>", and "out_..." for outputs; tag = 6 (r - 1) + column, outputs from 192).
// A row's target (the host, a custom control or none) decides what its other menus offer;
// a device's model decides how many ports its menu lists. A choice is written at once into
// the row's GPIO setting; a change of any port, device model or custom-control name shows
// the page anew, and showing it writes nothing back. Made, then initialized, by the GPIO
// tab, which calls leaveGroups before letting it go; main thread only.
class GPIOPortViewController final : public SetupController {
public:
    static constexpr Quillmark::int32 kRowCount = 32;
    enum Column : Quillmark::int32 {
        kTarget = 0,
        kFunctionA = 1,
        kFunctionB = 2,
        kDevice = 3,
        kPort = 4,
        kTerminal = 5,
        kColumnCount = 6,
    };
    static constexpr Quillmark::int32 kOutputTags = kRowCount * kColumnCount;
    // The codes of the second function: one entry of a direction's list.
    struct Function {
        const Quillmark::char16* text;
        Quillmark::uint8 code;
    };

    // hostProduct: 1 for the Tessly host, which names the host target.
    GPIOPortViewController(Quillmark::IHostServiceDirectory* hostContext, Quillmark::uint16 hostProduct);

    // The values, reload, then the settings followed; the page takes changes from then on.
    // Always kResultOk.
    Quillmark::tresult initialize();
    void reload();
    void leaveGroups();

    static constexpr Quillmark::int32 tagOf(bool input, Quillmark::int32 row, Column column)
    {
        return (input ? 0 : kOutputTags) + row * kColumnCount + column;
    }
    // The second functions a direction offers, in menu order.
    static const std::vector<Function>& functions(bool input);

    // kResultFalse before initialize has ended and for a tag not of the page.
    Quillmark::tresult onValueChanged(Quillmark::int32 tag, Quillmark::IValue& value) override;

protected:
    ~GPIOPortViewController() override;

private:
    void addRowValues(bool input, Quillmark::int32 row);
    void refreshRow(bool input, Quillmark::int32 row);
    void refreshFunctions(bool input, Quillmark::int32 row, Quillmark::int32 target);
    void refreshDevice(bool input, Quillmark::int32 row, Quillmark::int32 target);
    // The menu of the tag given its choices, enabled or not, at position.
    void showMenu(Quillmark::int32 tag, const std::vector<std::u16string>& choices, bool enabled, Quillmark::int32 position);
    void writeColumn(bool input, Quillmark::int32 row, Column column, Quillmark::int32 position);

    const Quillmark::uint16 m_hostProduct;
    SetupItemListener m_listener;
    bool m_ready = false;
    bool m_refreshing = false;
};

} // namespace JMU_HardwareSetup
