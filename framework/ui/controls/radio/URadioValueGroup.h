#pragma once

#include "base/core/object/OPtr.h"
#include "base/objects/containers/CmLinkedList.h"
#include "ui/views/controller/FController.h"

namespace Quillmark {

class UStringListValue;

// A radio group without views: a controller over on/off member values and an index value
// with one string per member. Turning a member on turns the others off and sets the
// index; setting the index turns that member on. A member counts as on when its value
// differs from its minimum.
class URadioValueGroup : public FController {
    QM_CLASS(URadioValueGroup, FController)
public:
    // The index value's tag; its target is the group.
    static constexpr int32 kIndexTag = 100;

    URadioValueGroup();
    URadioValueGroup(const URadioValueGroup&) = delete;
    URadioValueGroup& operator=(const URadioValueGroup&) = delete;
    ~URadioValueGroup() override;

    // Appends value (with a reference) and its name to the index's strings; an empty or
    // null name stands as the member's index in decimal.
    void addValue(UValue* value, const char16* name);
    int32 countMembers() const { return m_members.count(); }
    UStringListValue* getIndexValue() const { return m_indexValue; }

    // "index" answers the index value; a decimal number the member at that position;
    // anything else null.
    UValue* findValue(const char8* name) override;
    void notify(CmObject* sender, int32 message) override;

private:
    UValue* memberAt(int32 index) const;

    // Each member holds a reference (kShared).
    CmLinkedList m_members;
    OPtr<UStringListValue> m_indexValue;
};

} // namespace Quillmark
