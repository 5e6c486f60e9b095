#pragma once

#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"
#include "base/core/string/String.h"
#include "base/objects/object/CmObject.h"
#include "base/runtime/valueobjects/IValue.h"
#include "base/runtime/valueobjects/IValueFormatter.h"
#include "base/runtime/valueobjects/IValueFormatterHost.h"

namespace Quillmark {

// The base of every value object, and itself the on/off value. A value tells its
// dependents of each change (message kChanged, or kEditingChanged, kMark25Changed, and
// kDestroyed as it goes) in the next idle pass, or at once when immediate; it tells its one
// target only through notifyTarget, which the IValue setters call. A value lives on the
// main thread.
//
// The target is borrowed, or owned when set so (the value then holds the reference the
// caller handed over). The formatter is always referenced.
class UValue : public CmObject, public IValue, public IValueFormatterHost {
    QM_CMOBJECT_CLASS(UValue, CmObject)
    QM_REFCOUNT_METHODS(CmObject)
public:
    // Messages to dependents.
    static constexpr int32 kChanged = 1;
    static constexpr int32 kDestroyed = 2;
    static constexpr int32 kEditingChanged = 4;
    static constexpr int32 kMark25Changed = 5;

    // The flags word: the kind in the low 4 bits, then these bits.
    static constexpr uint32 kKindMask = 0x0000000F;
    static constexpr uint32 kMuted = 0x00000010;
    static constexpr uint32 kOwnsTarget = 0x00000020;
    static constexpr uint32 kOn = 0x00000100;
    static constexpr uint32 kEnabled = 0x00000200;
    static constexpr uint32 kEditing = 0x00000400;
    static constexpr uint32 kNotifyOff = 0x00000800;
    static constexpr uint32 kImmediate = 0x00001000;
    static constexpr uint32 kEditNotify = 0x00002000;
    static constexpr uint32 kOption2 = 0x00004000;
    static constexpr uint32 kMark15 = 0x00008000;
    static constexpr uint32 kPlugEdit = 0x00010000;
    static constexpr uint32 kOption4 = 0x00020000;
    static constexpr uint32 kMark18 = 0x00040000;
    static constexpr uint32 kEndNotify = 0x00080000;
    static constexpr uint32 kOption8 = 0x00100000;
    static constexpr uint32 kUnlisted = 0x00200000;
    static constexpr uint32 kWrap = 0x00400000;
    static constexpr uint32 kEditCancelled = 0x00800000;
    static constexpr uint32 kMark24 = 0x01000000;
    static constexpr uint32 kMark25 = 0x02000000;

    // Kinds.
    static constexpr int32 kOnOffKind = 1;
    static constexpr int32 kIntegerKind = 2;
    static constexpr int32 kStringListKind = 3;
    // Values whose mouse wheel runs the other way.
    static constexpr int32 kReversedKind = 4;

    UValue();
    // Copies flags, tag, target and formatter; an owned target and the formatter get a
    // reference more. Dependents are not copied.
    UValue(const UValue& other);
    UValue& operator=(const UValue&) = delete;
    // Releases the formatter and an owned target, then tells the dependents kDestroyed at
    // once and forgets them with the changes still queued, so that an object made later at
    // the same address inherits none of them.
    ~UValue() override;

    tresult queryInterface(const FUID& iid, void** obj) override;

    // Releases an owned previous target; owns target (taking over the caller's reference)
    // when owned is true and target is not null.
    virtual void setTarget(CmObject* target, int32 tag, bool owned);
    virtual void setTag(int32 tag);
    virtual void setValue(int32 value);
    int32 getValue() override;
    int32 getMin() override;
    void setMin(int32 minimum) override;
    int32 getMax() override;
    void setMax(int32 maximum) override;
    // Clamps value into the range, or wraps it round the range when wrap is set.
    virtual int32 constrain(int32 value);
    virtual void setNormalized(float position);
    void setNotify(bool notify) override;
    virtual void setImmediate(bool immediate);
    virtual void decrement();
    virtual void increment();
    virtual void assign(UValue* other);
    virtual bool getDefault(int32& value);
    virtual bool setDefault(int32 value);
    // Tells the published value observer (unless unlisted) and the target.
    virtual void notifyTarget();
    virtual void beginEdit();
    virtual void endEdit(bool commit);
    virtual bool isEditNotify() { return hasFlag(kEditNotify); }
    virtual void setEditNotify(bool on) { changeFlag(kEditNotify, on, 0); }
    virtual bool isMark25() { return hasFlag(kMark25); }
    virtual void setMark25(bool on) { changeFlag(kMark25, on, kMark25Changed); }
    virtual bool isMark15() { return hasFlag(kMark15); }
    virtual void setMark15(bool on) { changeFlag(kMark15, on, 0); }
    virtual bool isMark18() { return hasFlag(kMark18); }
    virtual void setMark18(bool on) { changeFlag(kMark18, on, 0); }
    virtual bool isMark24() { return hasFlag(kMark24); }
    virtual void setMark24(bool on) { changeFlag(kMark24, on, 0); }
    bool isEditing() override { return hasFlag(kEditing); }
    virtual void setEditing(bool editing) { changeFlag(kEditing, editing, kEditingChanged); }
    virtual bool isWrap() { return hasFlag(kWrap); }
    // Only the integer and float kinds wrap.
    virtual void setWrap(bool wrap);
    // The text the value would show at position or value; nothing is told.
    virtual void textForNormalized(float position, String& text);
    virtual void textForValue(int32 value, String& text);
    virtual void toText(String& text);
    virtual void getDisplayText(String& text) { toText(text); }
    virtual void setKind(int32 kind);
    virtual int32 getKind() { return static_cast<int32>(m_flags & kKindMask); }

    // Flag bits without their own operation.
    uint32 flags() const { return m_flags; }
    void setFlags(uint32 bits, bool on) { m_flags = on ? (m_flags | bits) : (m_flags & ~bits); }

    // Adding a dependent clears muted.
    void addDependent(IDependent* dependent);

    // Asks the formatter for the text; false when there is none or it declined.
    bool formatText(String& text);
    // Asks the formatter to parse text; true when it consumed it.
    bool formatParse(const char16* text);

    // CmObject.
    void changed(int32 message) override;
    bool readFromStream(CmStreamContext& context) override;
    bool writeToStream(CmStreamContext& context) override;
    bool storeAttributes(FAttributes& attributes) override;
    bool restoreAttributes(FAttributes& attributes) override;
    [[nodiscard]] CmObject* clone() const override;

    // IValue.
    void getText(char16 text[kTextSize]) override;
    void setText(const char16* text) override;
    void applyValue(int32 value) override;
    void setPlugTarget(IPlugTargetHost* host, int32 tag) override;
    int32 getType() override { return kOnOff; }
    int32 getTag() override { return m_tag; }
    void setEnabled(bool enabled) override { changeFlag(kEnabled, enabled, kChanged); }
    bool isEnabled() override { return hasFlag(kEnabled); }
    void edit(bool begin) override;
    void getTextBuffer(char16* buffer, int32* length) override;
    void setTextNotify(const char16* text, bool notify) override;
    void setValueNotify(int32 value, bool notify) override;
    float getFloatValue() override { return static_cast<float>(getValue()); }
    void setFloatValue(float value, bool notify) override;
    float getFloatMin() override { return static_cast<float>(getMin()); }
    float getFloatMax() override { return static_cast<float>(getMax()); }
    void setFloatMin(float minimum) override { setMin(static_cast<int32>(minimum)); }
    void setFloatMax(float maximum) override { setMax(static_cast<int32>(maximum)); }
    float getNormalized() override;
    void setNormalized(float position, bool notify) override;
    CmObject* getTarget() override { return m_target; }
    bool resetToDefault() override;
    void setFloatDefault(float value) override;
    bool getFloatDefault(float* value) override;
    bool getFlag(int32 type) override;
    void setFlag(int32 type, bool on) override;

    // IValueFormatterHost.
    void setFormatter(IValueFormatter* formatter) override;
    IValueFormatter* getFormatter() override { return m_formatter; }

protected:
    bool hasFlag(uint32 bit) const { return (m_flags & bit) != 0; }
    // Sets or clears bit; sends message (unless 0) when it changed.
    void changeFlag(uint32 bit, bool on, int32 message);
    // The value as a double and back, for the text of another value (textForValue).
    virtual double heldValue() { return getValue(); }
    virtual void restoreHeldValue(double value) { setValue(static_cast<int32>(value)); }
    // Runs setTemporary with notification off, takes the text, and sets the value back.
    template<typename Setter>
    void textWith(Setter setTemporary, String& text);

private:
    // The on/off kind's text for state.
    static const char16* onOffText(bool on);
    IValue* valueInterface() { return this; }

    uint32 m_flags = kOnOffKind | kEnabled;
    int32 m_tag = 0;
    CmObject* m_target = nullptr;
    // The reference on the target when the value owns it (kOwnsTarget).
    OPtr<CmObject> m_ownedTarget;
    IPtr<IValueFormatter> m_formatter;
};

// The value's IValue with a reference added; null for null.
IValue* asIValue(UValue* value);

template<typename Setter>
void UValue::textWith(Setter setTemporary, String& text)
{
    bool wasOff = hasFlag(kNotifyOff);
    m_flags |= kNotifyOff;
    double held = heldValue();
    setTemporary();
    toText(text);
    restoreHeldValue(held);
    if (!wasOff)
        m_flags &= ~kNotifyOff;
}

} // namespace Quillmark
