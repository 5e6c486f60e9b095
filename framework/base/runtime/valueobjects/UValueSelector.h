#pragma once

#include "base/core/object/IPtr.h"
#include "base/objects/containers/CmArray.h"
#include "base/runtime/valueobjects/UValueProxy.h"

namespace Quillmark {

class UIntValue;

// A proxy whose target value is chosen from a list of values by an integer index value: the
// choice at the index, or none for an index outside the list.
class UValueSelector : public UValueProxy {
    QM_CLASS(UValueSelector, UValueProxy)
public:
    // An index value of range 0..1 and no choices.
    UValueSelector();
    // Shares other's index value and holds the same choices.
    UValueSelector(const UValueSelector& other);
    UValueSelector& operator=(const UValueSelector&) = delete;
    ~UValueSelector() override;

    // Appends value (a reference is added); the index value's maximum becomes the last
    // choice's index.
    void addChoice(UValue* value);
    // The value that picks the choice; no reference added.
    UIntValue* getIndexValue() const { return m_indexValue; }

    // A change of the index value picks the choice; the target value is heard as by the proxy.
    void notify(CmObject* changed, int32 message) override;
    [[nodiscard]] CmObject* clone() const override { return new UValueSelector(*this); }

private:
    IPtr<UIntValue> m_indexValue;
    CmArray m_choices { 0, 10 };
};

} // namespace Quillmark
