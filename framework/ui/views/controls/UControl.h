#pragma once

#include "base/core/object/IPtr.h"
#include "ui/views/view/UView.h"

namespace Quillmark {

class CmObject;
class UValue;

// The view that shows and edits one value object. The control is a dependent of its
// value and follows it: on each change it takes the value's enabled state, gives up the
// window's focus when the value is disabled, and redraws. Several controls may share one
// value. The style bits mean nothing here; each kind of control defines its own.
//
// The control holds one reference to its value, which is never null.
class UControl : public UView {
    QM_CLASS(UControl, UView)
public:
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
    // The shortcut key; controls without one answer false.
    virtual bool getKeyCode(UKeyCode&) { return false; }
    virtual bool setKeyCode(const UKeyCode&) { return false; }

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

private:
    void follow(UValue* value);
    void valueChanged();
    void valueDestroyed();

    IPtr<UValue> m_value;
    uint32 m_style = 0;
};

} // namespace Quillmark
