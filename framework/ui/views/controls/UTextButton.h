#pragma once

#include "ui/views/controls/UPlatformControl.h"
#include "ui/views/input/UKeyCode.h"

namespace Quillmark {

// The push button: its title is the view's name; Return or Enter performs the value's
// maximum. It can be its dialog's default button and carry a shortcut key. Made with an
// empty frame, it sizes itself to its title.
class UTextButton : public UPlatformControl {
    QM_CMOBJECT_CLASS(UTextButton, UPlatformControl)
public:
    UTextButton();
    // value null: an integer value 0..100.
    UTextButton(const URect& frame, UValue* value, const char16* title, uint32 style);
    UTextButton(const UTextButton& other) = default;
    UTextButton& operator=(const UTextButton&) = delete;

    [[nodiscard]] CmObject* clone() const override { return new UTextButton(*this); }

    // "Wheel" is left to the views around the button.
    int32 handleMessage(FMessage& message) override;
    bool onKeyDown(const UKeyCode& key) override;
    // The title's width (at least the scheme's button size); the attach bits decide which
    // edge stays. The arguments are not used.
    bool autoSize(int32 extraWidth, int32 extraHeight) override;

    // The default-button highlight, passed on to the native button.
    void setDefault(bool isDefault) override;
    bool isDefault() override { return m_defaultHighlight; }
    bool canBeDefault() override { return true; }
    // False while no key is set.
    bool getKeyCode(UKeyCode& key) override;
    bool setKeyCode(const UKeyCode& key) override;

private:
    bool m_defaultHighlight = false;
    UKeyCode m_shortcut;
};

} // namespace Quillmark
