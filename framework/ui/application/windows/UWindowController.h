#pragma once

#include "base/core/object/IPtr.h"
#include "base/runtime/valueobjects/UIntValue.h"
#include "base/runtime/valueobjects/UStringValue.h"
#include "ui/views/controller/FController.h"

namespace Quillmark {

class UWindow;

// Gives skin controls the functions of its owner's window through the named values
// "window.minimize", "window.maximize", "window.close", "window.title" and
// "window.opacity"; each value has this controller as its target.
class UWindowController : public FController {
    QM_CLASS(UWindowController, FController)
public:
    // The tags of the values.
    enum ValueTag : int32 {
        kMinimizeTag = 0,
        kMaximizeTag = 1,
        kCloseTag = 2,
        kOpacityTag = 3,
    };

    // owner: the controller whose window it acts on; borrowed (the window controller
    // lives inside its owner), may be null.
    explicit UWindowController(IController* owner = nullptr);
    // Shares the owner; the copy holds copies of the five values, targeting it.
    UWindowController(const UWindowController& other);
    UWindowController& operator=(const UWindowController&) = delete;
    ~UWindowController() override;
    [[nodiscard]] CmObject* clone() const override { return new UWindowController(*this); }

    void setOwner(IController* owner) { m_owner = owner; }
    IController* getOwner() const { return m_owner; }
    // The desktop's first window whose window controller is the owner; null without one.
    UWindow* getWindow();

    // FController
    UValue* findValue(const char8* name) override;
    // The window's show state ("MsgWindowMaximized", "MsgWindowMinimized", "Before Open")
    // and title ("MsgWindowTitle") into the values.
    int32 handleMessage(FMessage& message) override;
    // A value changed: the window follows it where its style allows.
    void notify(CmObject* changed, int32 message) override;

private:
    // Makes this the target of the values.
    void targetValues();
    // The values follow the window's show state.
    void takeShowState(UWindow& window);

    OPtr<UValue> m_minimize;
    OPtr<UValue> m_maximize;
    OPtr<UValue> m_close;
    OPtr<UStringValue> m_title;
    OPtr<UIntValue> m_opacity;
    IController* m_owner;
};

} // namespace Quillmark
