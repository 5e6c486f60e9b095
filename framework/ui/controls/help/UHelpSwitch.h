#pragma once

#include "base/core/string/String.h"
#include "ui/controls/switches/UTextSwitch.h"

namespace Quillmark {

class UBitmap;

// A text switch that shows the online help's topic of its help locator when switched on,
// and gives its locator to the window it joins, an empty one clearing the window's.
// Without an online help switching does nothing.
class UHelpSwitch : public UTextSwitch {
    QM_CLASS(UHelpSwitch, UTextSwitch)
public:
    // title null: the translated "Help". The switch is its value's target and no
    // dependent of it, so that a change reaches it once, at once.
    UHelpSwitch(const URect& frame, const char16* title, const char8* locator, UBitmap* bitmap);
    // The switch and the locator; no dependent of the shared value either.
    UHelpSwitch(const UHelpSwitch& other);
    UHelpSwitch& operator=(const UHelpSwitch&) = delete;

    [[nodiscard]] CmObject* clone() const override { return new UHelpSwitch(*this); }

    // Stores the locator and gives it to the switch's window when there is one.
    void setHelpLocator(const char8* locator);
    const char8* getHelpLocator() const { return m_locator.narrowText(); }

    // Switched on (the value changed to non-zero): shows the help of the locator, even an
    // empty one.
    void notify(CmObject* changed, int32 message) override;
    bool attached(UView* parent) override;

private:
    // The style of the help switch's text switch.
    static constexpr int32 kHelpSwitchStyle = 4;

    String m_locator;
};

} // namespace Quillmark
