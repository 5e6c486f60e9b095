#pragma once

#include "base/objects/containers/CmArray.h"
#include "base/objects/object/CmObject.h"

namespace Quillmark {

class GEditModifiers;

// The categories of edit modifiers, owned. One pool, the global one, is where every part of
// the framework registers its categories: make a GEditModifiers, add its actions with their
// defaults, then add it here (or find the category and add actions to it). To test a
// gesture, find the category, take the action's combination and compare a non-zero one
// with the whole set of keys held. Main thread only.
class GEditModifierPool : public CmObject {
    QM_CMOBJECT_CLASS(GEditModifierPool, CmObject)
public:
    GEditModifierPool();
    // Clones every category.
    GEditModifierPool(const GEditModifierPool& other);
    GEditModifierPool& operator=(const GEditModifierPool&) = delete;

    [[nodiscard]] CmObject* clone() const override { return new GEditModifierPool(*this); }

    // The global pool, living until the process ends.
    static GEditModifierPool& global();
    // The combination of an action of a category in the global pool, 0 when either is
    // unknown.
    static int32 lookup(const char8* category, const char8* action);

    // Case-sensitive; null when missing.
    GEditModifiers* find(const char8* category) const;
    // Takes over the category. The first category added to the global pool after
    // enableEditModifierPreference registers the preference page under "Editing" with the
    // preferences manager, when there is one.
    void add(GEditModifiers* category);
    int32 count() const { return m_categories.count(); }
    GEditModifiers* at(int32 index) const;

    // One sub-tree per category, named after it.
    bool storeAttributes(FAttributes& attributes) override;
    // Restores the pool's categories from their sub-trees; others are ignored.
    bool restoreAttributes(FAttributes& attributes) override;

private:
    CmArray m_categories;
};

// Lets the next category added to the empty global pool register the preference page.
void enableEditModifierPreference();

} // namespace Quillmark
