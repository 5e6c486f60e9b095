#pragma once

#include "base/core/string/String.h"
#include "ui/views/controls/UTextButton.h"

namespace Quillmark {

// A push button that shows the online help's topic of its help locator when pressed, or,
// without one, the topic of its window. It hands its locator to the window it joins, so
// that F1 there opens the same topic. Without an online help a press does nothing.
class UHelpButton : public UTextButton {
    QM_CLASS(UHelpButton, UTextButton)
public:
    // title null: the translated "Help". The button is its value's target and no
    // dependent of it, so that a press reaches it once, at once.
    UHelpButton(const URect& frame, const char16* title, const char8* locator);
    // The button and the locator; the copy shares the value as the original's copy does
    // and is no dependent of it either.
    UHelpButton(const UHelpButton& other);
    UHelpButton& operator=(const UHelpButton&) = delete;

    [[nodiscard]] CmObject* clone() const override { return new UHelpButton(*this); }

    // Stores the locator and gives it to the button's window when there is one.
    void setHelpLocator(const char8* locator);
    const char8* getHelpLocator() const { return m_locator.narrowText(); }

    // A press (the value changed to non-zero) shows the help.
    void notify(CmObject* changed, int32 message) override;
    // A non-empty locator becomes the window's.
    bool attached(UView* parent) override;

private:
    String m_locator;
};

} // namespace Quillmark
