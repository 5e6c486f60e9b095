#pragma once

#include "base/core/string/String.h"
#include "base/objects/object/CmObject.h"
#include "ui/graphics/text/UFont.h"
#include "ui/views/controls/IPlatformControl.h"

#include <optional>

namespace Quillmark {

class UDrawPort;
class UPlatformControl;
class UScheme;
class URect;

// The common base of the native controls: a child of the window that holds its owner,
// drawn by the framework into the window, with its own place, title, enabled and
// visible state, keyboard focus and font. The platform window routes the user's clicks
// on it to onClicked. The owner holds the one reference and releases it when the view
// leaves its tree.
class MsControl : public CmObject, public IPlatformControl {
    QM_CLASS(MsControl, CmObject)
    QM_REFCOUNT_METHODS(CmObject)
public:
    // rect in window coordinates; the title is the owner's name.
    MsControl(UPlatformControl& owner, const Rect& rect);
    MsControl& operator=(const MsControl&) = delete;
    ~MsControl() override;

    tresult queryInterface(const FUID& iid, void** obj) override;
    // A control of the same kind with the same owner, place, title, font and state. It owns
    // nothing of its source's: the owner still holds the source, the keyboard focus stays
    // with it, and a press or gesture of the source is not copied.
    [[nodiscard]] CmObject* clone() const override { return new MsControl(*this); }

    virtual void setFont(const UFont& font);
    // The user clicked the control.
    virtual void onClicked() { }

    // Mouse input the platform window routes to the control, in window coordinates. A
    // press on an enabled, visible control is tracked; releasing it over the control
    // clicks it. True when the control took the event.
    virtual bool mouseDown(const Point& p);
    virtual bool mouseMove(const Point& p);
    virtual bool mouseUp(const Point& p);
    // Pressed and the mouse over the control: a button shows itself pushed in.
    bool isPressed() const { return m_pressed && m_pressInside; }

    // IPlatformControl.
    void setText(const char16* text) override;
    void setEnabled(int32 flags) override;
    void valueChanged(UValue*) override { }
    void setRect(const Rect& rect) override;
    void invalidate() override;
    void setFocus() override;
    void releaseFocus() override;
    void styleChanged() override { }
    // Nothing shows while the control is hidden; the kinds draw their faces.
    void paint(UDrawPort& port) override;

    UPlatformControl& getOwner() const { return m_owner; }
    const Rect& getRect() const { return m_rect; }
    const String& getText() const { return m_text; }
    bool isEnabled() const { return m_enabled; }
    bool isVisible() const { return m_visible; }
    bool hasFocus() const { return focusedControl() == this; }
    // Null until a font was set.
    const UFont* getFont() const { return m_font ? &*m_font : nullptr; }

    // The native control that holds the keyboard focus, or null.
    static MsControl* focusedControl();

protected:
    MsControl(const MsControl& other);

    // The face of the control in its owner's client coordinates, with the owner's scheme.
    virtual void paintFace(UDrawPort&, UScheme&, const URect&) { }
    // The owner follows the native focus: it takes the focus when the native control
    // gains it, and the desktop drops it when the native control loses it.
    static void syncFocus(UPlatformControl& owner, bool gained);
    // A click sets the owner's value to value: the pointer's place and the primary button
    // become the controller's last mouse event, the owner takes the focus when it can, then
    // the value is set and its target told.
    void pushValue(int32 value);
    // Invalidates the control's area in its window.
    void invalidateArea(const Rect& rect);

private:
    UPlatformControl& m_owner;
    Rect m_rect;
    String m_text;
    std::optional<UFont> m_font;
    bool m_enabled = true;
    bool m_visible = true;
    bool m_pressed = false;
    bool m_pressInside = false;
};

} // namespace Quillmark
