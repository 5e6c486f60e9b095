#pragma once

#include "base/runtime/valueobjects/UValueProxy.h"

namespace Quillmark {

// The proxy the desktop hands out for the value of the control under the mouse. The value
// belongs to that control, so the proxy holds it without a reference and relies on its
// dependency to hear when the value is destroyed. It takes over the value's report target
// and tag when it starts to stand for it. Class name and type test are UValueProxy's.
class UMouseValueProxy : public UValueProxy {
public:
    // Stands for value (may be null).
    explicit UMouseValueProxy(UValue* value);
    UMouseValueProxy(const UMouseValueProxy&) = delete;
    UMouseValueProxy& operator=(const UMouseValueProxy&) = delete;
    // Leaves the value's dependents and clears the report target.
    ~UMouseValueProxy() override;

    // The value it stands for already: nothing. Otherwise the old value is left, the new
    // one's report target and tag are taken over and the dependents are told.
    void setValueObject(UValue* value) override;
    using UValueProxy::setValueObject;
};

} // namespace Quillmark
