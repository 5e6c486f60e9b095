#pragma once

#include "extension/setup/SetupController.h"
#include "extension/setup/SetupWindowManager.h"

#include "host/core/Host.h"

#include "base/runtime/valueobjects/IValue.h"
#include "platform/tests/support/XvfbServer.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

// What the tests of the units' setup windows share: the display, the controller tree a window
// was made with, and the values' texts.
namespace SetupWindowTests {

// One display for the setup windows of the test program, started before the first window;
// DISPLAY names it.
inline TestSupport::XvfbServer& setupWindowDisplay()
{
    static TestSupport::XvfbServer xvfb(1024, 768);
    setenv("DISPLAY", xvfb.display().c_str(), 1);
    return xvfb;
}

// The controller tree (of the class Root) a manager's window was made with, kept by wrapping
// the manager's own maker. One manager at a time.
template<class Root>
struct KeptRoot {
    static void install(SetupWindowManager& manager)
    {
        own = manager.getRootControllerFactory();
        manager.setRootControllerFactory(&make);
    }
    static Quillmark::IPlugController* make(SetupWindowManager& manager)
    {
        Quillmark::IPlugController* made = own(manager);
        last = static_cast<Root*>(static_cast<SetupController*>(made));
        return made;
    }

    static inline Root* last = nullptr;
    static inline SetupWindowManager::RootControllerFactory own = nullptr;
};

inline std::u16string textOf(Quillmark::IValue* value)
{
    Quillmark::char16 text[Quillmark::IValue::kTextSize] = {};
    value->getText(text);
    return text;
}

// The text of each of a list value's entries; the value keeps its own.
inline std::vector<std::u16string> choicesOf(Quillmark::IValue* value)
{
    const Quillmark::int32 kept = value->getValue();
    std::vector<std::u16string> texts;
    for (Quillmark::int32 i = value->getMin(); i <= value->getMax(); ++i) {
        value->setValueNotify(i, false);
        texts.push_back(textOf(value));
    }
    value->setValueNotify(kept, false);
    return texts;
}

inline Quillmark::IValue* valueOf(const SetupController& controller, const Quillmark::char8* name)
{
    return controller.getValues().valueObjectByName(name);
}

// True when the host showed an alert.
inline bool alerted(hostsim::Host& host)
{
    const std::vector<std::string>& lines = host.record().lines();
    return std::any_of(lines.begin(), lines.end(), [](const std::string& line) { return line.starts_with("alert "); });
}

} // namespace SetupWindowTests
