#pragma once

#include "base/runtime/valueobjects/UValueProxy.h"

namespace Quillmark {

// A lighter proxy that only mirrors its target value: reads, writes and changes go through
// as for UValueProxy, but the alias keeps its own report target and tag whatever the target
// value has.
class UAliasValue : public UValueProxy {
    QM_CMOBJECT_CLASS(UAliasValue, UValueProxy)
public:
    UAliasValue() = default;
    // Stands for other's target value, keeping other's report target and tag.
    UAliasValue(const UAliasValue& other);
    UAliasValue& operator=(const UAliasValue&) = delete;
    // Drops the target value and tells the dependents (queued unless immediate).
    ~UAliasValue() override;

    // Replaces the target value and tells the dependents (queued unless immediate); the same
    // value again does nothing.
    void setValueObject(UValue* value) override;
    using UValueProxy::setValueObject;
    // Sets them on the target value only.
    void setTargetBoth(CmObject* target, int32 tag) override;
    // The alias's own tag only.
    void setTag(int32 tag) override { UValue::setTag(tag); }
    [[nodiscard]] CmObject* clone() const override { return new UAliasValue(*this); }

protected:
    bool mirrorsReportTarget() const override { return false; }
};

} // namespace Quillmark
