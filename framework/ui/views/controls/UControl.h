#pragma once

#include "base/core/object/IPtr.h"
#include "ui/views/view/UView.h"

namespace Quillmark {

class CmObject;
class FMessage;
class UValue;

// The view that shows and edits one value object. The control is a dependent of its
// value and follows it: on each change it takes the value's enabled state, gives up the
// window's focus when the value is disabled, and redraws. Several controls may share one
// value. The style bits mean nothing here; each kind of control defines its own.
//
// The control holds one reference to its value, which is never null.
//
// Beyond holding the value a control steps it with the mouse wheel, turns it over on the
// keyboard's "Hit", opens the popup of a skin template on a click that no subview takes,
// shows the command it is bound to in its tool tip and tells the host which value it
// automates. Those settings live in the view's attributes under the names below.
class UControl : public UView {
    QM_CLASS(UControl, UView)
public:
    // Attribute names.
    static constexpr const char8* kCommandCategory = "commandCategory";
    static constexpr const char8* kCommandName = "commandName";
    static constexpr const char8* kPopupTemplateName = "popupTemplateName";
    static constexpr const char8* kPopupTemplateController = "popupTemplateController";
    static constexpr const char8* kPopupTemplateCreateController = "popupTemplateCreateController";
    static constexpr const char8* kDefaultControl = "StdDefControl";
    // The edit-modifier entry whose mask makes a primary click the reset gesture.
    static constexpr const char8* kResetModifierSet = "Controls";
    static constexpr const char8* kResetModifierEntry = "Reset to Default Value";
    // A range at least this wide moves continuously with the wheel; a narrower one steps.
    static constexpr int32 kContinuousWheelRange = 150;
    // The axes of a "Wheel" message.
    static constexpr int64 kVerticalAxis = 1;
    static constexpr int64 kHorizontalAxis = 2;

    // A control on a new integer value 0..100 that it does not yet follow.
    UControl();
    // value may be null (a new integer value 0..100 takes its place); name may be null.
    UControl(const URect& frame, const char16* name, UValue* value, uint32 style);
    // Shares the source's value and follows it too.
    UControl(const UControl& other);
    UControl& operator=(const UControl&) = delete;
    ~UControl() override;

    [[nodiscard]] CmObject* clone() const override { return new UControl(*this); }

    // Changes of the value (UValue::kChanged) and its destruction (UValue::kDestroyed).
    void notify(CmObject* sender, int32 message) override;

    // Follows value (null: a new integer value 0..100) from now on; in an open window
    // the value then announces a change so that its controls refresh.
    virtual void setValueObject(UValue* value);
    // Marks the control as its dialog's default button; this base only redraws.
    virtual void setDefault(bool isDefault);
    virtual bool isDefault() { return false; }
    virtual bool canBeDefault() { return false; }
    // These forward to the value as they are.
    virtual void setValue(int32 value);
    virtual int32 getValue();
    virtual int32 getMin();
    virtual void setMin(int32 minimum);
    virtual int32 getMax();
    virtual void setMax(int32 maximum);
    virtual int32 constrain(int32 value);
    virtual void setStyle(uint32 style) { m_style = style; }
    virtual uint32 getStyle() { return m_style; }
    // The value's target (not owned by the value) and tag.
    virtual void setTarget(CmObject* target, int32 tag);
    virtual void setTag(int32 tag);
    virtual int32 getTag();
    // False for a control that only displays.
    virtual bool isValueControl() { return true; }
    // False for a control that the mouse passes through to what lies under it.
    virtual bool isInteractive() { return true; }
    // The shortcut key; controls without one answer false.
    virtual bool getKeyCode(UKeyCode&) { return false; }
    virtual bool setKeyCode(const UKeyCode&) { return false; }

    // Interaction (UControlInteraction.cpp).
    // "Wheel", "FocusHit" and the "Interpret" of the bound command that opens the popup;
    // every other message is not handled (0).
    int32 handleMessage(FMessage& message) override;
    // The subviews first; a click that none takes opens the popup.
    bool onMouseDown(UPoint& p) override;
    // The view's own tip, else a key bound to the control's command.
    bool hasTooltip() override;
    // getTooltipAt at the mouse position.
    String& getTooltip(String& out) override;
    // The tip the window controller (or else the value's target) gives for where, else the
    // bound command's title and keys, else the view's own tip.
    String& getTooltipAt(String& out, const UPoint& where);
    // True when both the category and the name of the bound command are set.
    bool getCommand(String& category, String& name) override;
    // The value object (or the value the window controller maps it to) and its name; with
    // check only for a control that edits its value.
    bool getAutomationValue(const UPoint& where, bool check, UValue*& value, String& name) override;
    // Enables or disables the value: every control on it follows.
    void setControlsEnabled(bool on) override { setValueEnabled(on); }

    // Marks the control as its dialog's default control, when it can be one.
    void setDefaultControl(bool on);
    bool isDefaultControl() const;
    // A primary click with exactly the modifiers of the reset entry.
    bool isResetGesture();
    // On the reset gesture the value goes back to its default; true when it did.
    bool resetOnGesture();
    // Tells a value target that listens for clicks of the click and the modifiers held.
    void notifyTargetClick();
    // The modifier mask of an edit-modifier entry (set name, entry name), 0 when there is no
    // such entry. The layer that keeps the edit modifiers installs it; without it no click
    // is a reset gesture.
    using ModifierLookup = int32 (*)(const char8* setName, const char8* entryName);
    static void setModifierLookup(ModifierLookup lookup);

    // Popup (UControlPopup.cpp).
    // name null or empty removes the popup; controller (shared) and the class of a
    // controller to create for each popup may be null.
    void setPopupTemplate(const char8* name, CmObject* controller, const char8* createControllerClass);
    // Null without a popup.
    const char8* getPopupTemplateName() const;
    // Builds the template and runs it as a popup or a modal dialog at the control's top
    // right corner; false when it could not be shown.
    bool openPopup();

    // Borrowed.
    UValue* getValueObject() const { return m_value; }
    void setValueEnabled(bool enabled);
    bool isValueEnabled();
    // setStyle with the bits set or cleared, only when that changes the style.
    void addStyle(uint32 bits);
    void removeStyle(uint32 bits);

protected:
    // Invalidates the whole client area.
    void invalidateAll();
    // Moves the value by a "Wheel" message whatever its axis: continuously over a wide
    // range, else one step; 0 when the value is disabled or on/off.
    int32 applyWheel(FMessage& message);
    // The text of an attribute; empty when it is missing.
    String attributeText(const char8* name) const;

private:
    void follow(UValue* value);
    void valueChanged();
    void valueDestroyed();

    IPtr<UValue> m_value;
    uint32 m_style = 0;
};

} // namespace Quillmark
