#pragma once

#include "extension/panel/widgets/BitmapLoader.h"

#include "base/core/object/IPtr.h"
#include "base/objects/object/CmObject.h"

class KIV_Model;
class NumKeyPopup;

namespace Quillmark {
class IHostServiceDirectory;
class UDrawDevice;
class URect;
struct UKeyCode;
struct UPoint;
} // namespace Quillmark

// One page of the numeric keypad popup, the page of one keypad mode: no view, but the
// popup's input and drawing for that mode. The popup attaches the page it draws (the page
// then follows the unit's "NumericPad" setting, whose change closes the popup) and detaches it
// when it stops.
//
// Rules of use: the popup owns its pages and calls build once after constructing one. Main
// thread only.
class NumKeyPopupView : public Quillmark::CmObject, public BitmapLoader {
    QM_CLASS(NumKeyPopupView, CmObject)
public:
    static constexpr const Quillmark::char8* kNumericPadMessage = "NumericPad";

    NumKeyPopupView(Quillmark::IHostServiceDirectory* hostContext, KIV_Model* model, NumKeyPopup* popup);
    ~NumKeyPopupView() override;

    virtual void build() { }
    // Input from the popup; the base takes it and does nothing.
    virtual bool onMouseDown(Quillmark::UPoint&) { return true; }
    virtual bool onMouseUp(Quillmark::UPoint&) { return true; }
    virtual bool onMouseMove(Quillmark::UPoint&) { return true; }
    virtual bool onKeyDown(const Quillmark::UKeyCode&) { return true; }
    virtual bool onKeyUp(const Quillmark::UKeyCode&) { return true; }
    // Draws the page into the popup's picture of the panel's size.
    virtual void draw(Quillmark::UDrawDevice& device, const Quillmark::URect& update) = 0;
    // The popup chose this page for the input.
    virtual void enter() { }
    // The keypad mode changed while this page had the input.
    virtual void modeChanged() { }
    // Reads the "NumericPad" setting and follows its changes.
    virtual void attach();
    virtual void detach();
    virtual void requestOpen();
    virtual void requestClose();

    // "NumericPad" (the setting changed) closes the popup.
    Quillmark::int32 handleMessage(Quillmark::FMessage& message) override;

    bool isAttached() const { return m_attached; }
    Quillmark::uint8 numericPadMode() const { return m_numericPadMode; }

protected:
    Quillmark::IHostServiceDirectory* hostContext() const { return m_hostContext; }
    KIV_Model* model() const { return m_model.get(); }
    NumKeyPopup* popup() const { return m_popup; }
    // Keypad LED 1 ('-'), 2 ('+') or 3 ('.') takes state, sent only when it changes.
    void setKeyLed(Quillmark::int32 led, Quillmark::uint8 state);
    // The close of the pages whose entries light the '-' and '+' LEDs: the popup closes with
    // its fade and both LEDs go dark.
    void closeDimmingSignLeds();

private:
    Quillmark::IHostServiceDirectory* m_hostContext;
    Quillmark::IPtr<KIV_Model> m_model;
    NumKeyPopup* m_popup;
    Quillmark::uint8 m_numericPadMode = 0;
    bool m_attached = false;
};
