#pragma once

#include "base/core/object/IPtr.h"
#include "base/runtime/valueobjects/IValueProxy.h"
#include "base/runtime/valueobjects/UValue.h"

namespace Quillmark {

// A value that stands for another one, its target value, which can be exchanged at any
// time: reads and writes go to the target value, and the target value's changes reach the
// proxy's dependents, so that a control bound to the proxy follows whatever it stands for.
// The proxy takes over the target value's report target and tag. Without a target value it
// reads as an off on/off value with the range 0..1 and ignores writes.
//
// The proxy is its target value's dependent and, unless made uncounted, holds a reference to it. It never tells the
// published value observer itself (kUnlisted); its target value does.
class UValueProxy : public UValue, public IValueProxy {
    QM_CMOBJECT_CLASS(UValueProxy, UValue)
    QM_REFCOUNT_METHODS(UValue)
public:
    // No target value, tag -1.
    UValueProxy();
    // Stands for other's target value, with its report target and tag; tag 0 without one.
    UValueProxy(const UValueProxy& other);
    UValueProxy& operator=(const UValueProxy&) = delete;
    // Drops the target value with the report target and tells the dependents.
    ~UValueProxy() override;

    tresult queryInterface(const FUID& iid, void** obj) override;

    // A value that stands for this proxy (itself, or through other proxies) is refused.
    // The same value again copies its report target and tag when either changed (and tells
    // the dependents then); another value (or null) replaces the target value, takes its
    // report target and tag and tells the dependents.
    virtual void setValueObject(UValue* value);
    // Sets the report target and tag of the proxy and of the target value, and tells the
    // dependents.
    virtual void setTargetBoth(CmObject* target, int32 tag);
    // No reference added.
    UValue* getValueObject() override { return m_targetValue; }
    // Through a chain of proxies to the innermost value; null when the chain ends empty.
    virtual UValue* resolveValue();

    // Hears the target value: kDestroyed empties the proxy, any other message goes on to the
    // proxy's dependents at once.
    void notify(CmObject* changed, int32 message) override;

    // UValue, passed to the target value.
    void setTag(int32 tag) override;
    void setValue(int32 value) override;
    int32 getValue() override;
    int32 getMin() override;
    void setMin(int32 minimum) override;
    int32 getMax() override;
    void setMax(int32 maximum) override;
    int32 constrain(int32 value) override;
    void setNormalized(float position) override;
    using UValue::setNormalized;
    // Applied to the proxy's own flag as well.
    void setNotify(bool notify) override;
    void setImmediate(bool immediate) override;
    void decrement() override;
    void increment() override;
    void assign(UValue* other) override;
    bool getDefault(int32& value) override;
    bool setDefault(int32 value) override;
    // Tells the proxy's report target, carrying the target value's edit-cancelled mark.
    void notifyTarget() override;
    void beginEdit() override;
    void endEdit(bool commit) override;
    bool isEditNotify() override;
    void setEditNotify(bool on) override;
    // True without a target value.
    bool isMark15() override;
    void setMark15(bool on) override;
    bool isMark24() override;
    void setMark24(bool on) override;
    bool isEditing() override;
    void setEditing(bool editing) override;
    bool isWrap() override;
    void setWrap(bool wrap) override;
    void toText(String& text) override;
    void getDisplayText(String& text) override;
    void setKind(int32 kind) override;
    int32 getKind() override;
    [[nodiscard]] CmObject* clone() const override { return new UValueProxy(*this); }

    // IValue, passed to the target value.
    void setText(const char16* text) override;
    void setTextNotify(const char16* text, bool notify) override;
    // Also tells the proxy's report target when the target value has none of its own.
    void applyValue(int32 value) override;
    int32 getType() override;
    void setEnabled(bool enabled) override;
    bool isEnabled() override;
    float getFloatValue() override;
    void setFloatValue(float value, bool notify) override;
    float getFloatMin() override;
    float getFloatMax() override;
    void setFloatMin(float minimum) override;
    void setFloatMax(float maximum) override;
    float getNormalized() override;
    bool resetToDefault() override;
    void setFloatDefault(float value) override;
    bool getFloatDefault(float* value) override;
    bool getFlag(int32 type) override;
    void setFlag(int32 type, bool on) override;

    // IValueProxy.
    void setValueObject(FUnknown* object) override;
    IValue* getResolvedValue() override;

protected:
    // Whether the proxy holds a reference to its target value.
    enum class Holding { kCounted,
        kUncounted };

    // No target value, tag -1.
    explicit UValueProxy(Holding holding);

    UValue* targetValue() const { return m_targetValue; }

    // A copy of other's UValue state without a target value; the kind takes the target.
    explicit UValueProxy(const UValue& other);

    // True when value is this proxy or stands for it through a chain of proxies: a proxy
    // that stood for itself would read and write round the chain for ever.
    bool leadsBackHere(UValue* value) const;
    // Replaces the target value: the dependency and the reference move to value. A value
    // that leads back here is refused and nothing changes.
    void exchangeTargetValue(UValue* value);
    // Takes the target value's report target and tag; true when either differed.
    bool copyReportTarget();
    // Whether the proxy takes over the target value's report target and tag.
    virtual bool mirrorsReportTarget() const { return true; }
    // Tells the dependents kChanged: at once on the main thread, else queued.
    void tellDependents();

private:
    UValue* m_targetValue = nullptr;
    bool m_countsTarget = true;
};

} // namespace Quillmark
