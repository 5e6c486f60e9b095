#pragma once

#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"
#include "base/objects/object/CmObject.h"
#include "ui/application/controller/IKeyHandler.h"

namespace Quillmark {

class UIntValue;
class UPopupWindow;
class UTimer;
class UValue;

// The number popup: a small borderless popup with an optional caption and a large number
// display; digits typed on the main keys or the numeric pad build the number, Backspace or
// Del takes the last digit away, Return or Enter accepts, Esc cancels, and a timer accepts
// when the user stops typing (when the number may be accepted).
class UPopupInput {
public:
    UPopupInput() = delete;

    // Flag: the number may be accepted only while it is above 0 (the value is disabled
    // while it is 0).
    static constexpr int32 kAboveZero = 0x1;
    // The window layer's time-outs: before the first digit and after each digit.
    static constexpr int32 kInitialTimeout = 2500;
    static constexpr int32 kDigitTimeout = 700;
    static constexpr int32 kAskDisplayWidth = 65;

    // The key logic of one open popup: a key handler of the application controller, asked
    // before anything else, for as long as the object lives. It holds the value and the
    // popup (until the popup closes) and owns its timer.
    class NumberInput : public CmObject, public IKeyHandler {
        QM_REFCOUNT_METHODS(CmObject)
    public:
        const char8* getClassName() const override { return kClassName; }
        bool isTypeOf(const char8* name, bool askBaseClass) const override;
        static constexpr const char8* kClassName = "UPopupInput::NumberInput";

        // A timer only for an initial timeout above 0; with kAboveZero a value of 0 is
        // disabled at once.
        NumberInput(UIntValue* value, UPopupWindow* popup, int32 flags, int32 initialTimeout, int32 digitTimeout);
        // Shares value, popup and timer; the copy is no key handler.
        NumberInput(const NumberInput& other);
        NumberInput& operator=(const NumberInput&) = delete;
        ~NumberInput() override;

        tresult queryInterface(const FUID& iid, void** obj) override;
        [[nodiscard]] CmObject* clone() const override { return new NumberInput(*this); }
        // "Timer" accepts when the value is enabled and closes the popup.
        int32 handleMessage(FMessage& message) override;

        // Digits, Return, Enter, Esc, Backspace and Del; other keys are left to others.
        bool onKeyDown(const UKeyCode& key) override;
        bool onKeyUp(const UKeyCode&) override { return false; }

        bool isAccepted() const { return m_accepted; }
        // Borrowed; null without a timer.
        UTimer* getTimer() const { return m_timer.get(); }
        // Null once the popup closed.
        UPopupWindow* getPopup() const { return m_popup; }

    private:
        void appendDigit(int32 digit);
        void removeDigit();
        void finish(bool accepted);
        void restartTimer(int32 milliseconds);

        IPtr<UIntValue> m_value;
        IPtr<UPopupWindow> m_popup;
        IPtr<UTimer> m_timer;
        int32 m_initialTimeout;
        int32 m_digitTimeout;
        int32 m_flags;
        bool m_accepted = false;
        bool m_registered = false;
    };

    // The popup over value: the caption (may be null) and the number display of
    // displayWidth, in the application's default scheme; centred when it opens.
    static OPtr<UPopupWindow> createNumberPopup(UValue* value, const char16* caption, int32 displayWidth);
    // Runs a number popup on value; true when it ran and the number was accepted.
    static bool runNumberPopup(UIntValue* value, const char16* caption, int32 displayWidth, int32 flags,
        int32 initialTimeout, int32 digitTimeout);
    // A number from 0 to the largest int32; true with the number when it was accepted.
    static bool askNumber(int32& number, const char16* caption, int32 flags, int32 initialTimeout, int32 digitTimeout);
};

} // namespace Quillmark
