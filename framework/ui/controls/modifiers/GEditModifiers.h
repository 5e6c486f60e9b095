#pragma once

#include "base/core/string/String.h"
#include "base/objects/attributes/FAttributeList.h"
#include "base/objects/object/CmObject.h"

namespace Quillmark {

// A category of edit modifiers: named actions, each with the modifier combination (Shift 1,
// Alt 2, Ctrl 4, Meta 8; 0 unassigned) that switches a gesture into that variant. Actions
// are kept in name order whatever the order they were added in. A gesture compares a
// non-zero combination with the whole set of keys held. Main thread only.
class GEditModifiers : public CmObject {
    QM_CMOBJECT_CLASS(GEditModifiers, CmObject)
public:
    GEditModifiers() = default;
    explicit GEditModifiers(const char8* name);
    GEditModifiers(const GEditModifiers& other);
    GEditModifiers& operator=(const GEditModifiers&) = delete;

    [[nodiscard]] CmObject* clone() const override { return new GEditModifiers(*this); }

    const String& name() const { return m_name; }

    // Sets the action's combination, adding the action when it is missing.
    void addAction(const char8* action, int32 modifiers);
    // 0 for an unknown action.
    int32 getModifiers(const char8* action) const;
    int32 countActions() const { return m_actions.count(); }
    // Null out of range.
    const char8* getActionName(int32 index) const;
    // 0 out of range.
    int32 getModifiersAt(int32 index) const;
    // False out of range.
    bool setModifiersAt(int32 index, int32 modifiers);
    // The index of another action than except with the same non-zero combination, or -1.
    int32 findOtherWith(int32 modifiers, int32 except) const;
    // Two actions share one non-zero combination.
    bool hasConflicts() const;

    // One text attribute per action: the modifier text, or "none" for 0.
    bool storeAttributes(FAttributes& attributes) override;
    // Takes the combinations of the actions the tree names; when that would give two actions
    // one combination, the category stays as it was. Always true.
    bool restoreAttributes(FAttributes& attributes) override;

    static constexpr const char8* kNone = "none";

private:
    String m_name;
    FStringIDAttributeList m_actions;
};

} // namespace Quillmark
