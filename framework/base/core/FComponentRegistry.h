#pragma once

#include "base/core/FComponentDescription.h"
#include "base/foundation/CmLinkedList.h"

namespace Quillmark {

// The catalogue of creatable component classes of this module, registered while the
// module starts: found by category and index, by category and name, or by class id, and
// asked to create instances. The components of one category lie next to each other, sorted
// by name.
class FComponentRegistry {
public:
    // The module's registry, made on first use.
    static FComponentRegistry& instance();

    FComponentRegistry();
    FComponentRegistry(const FComponentRegistry&) = delete;
    FComponentRegistry& operator=(const FComponentRegistry&) = delete;

    bool registerComponent(const char8* category, const char8* name, int32 cardinality,
        FComponentDescription::CreateFunction create, const FUID* classId);
    // Takes over the description and puts it at its sorted place.
    bool addComponent(FComponentDescription* description);
    // False when no component has the class id.
    bool removeComponent(const FUID& classId);

    int32 countComponents(const char8* category) const;
    // The index-th component of the category; null when there are fewer.
    FComponentDescription* findComponent(const char8* category, int32 index) const;
    // The component of the category whose name matches, ignoring ASCII case.
    FComponentDescription* findComponentByName(const char8* category, const char8* name) const;
    FComponentDescription* findComponentByCID(const FUID& classId) const;

    // A new instance of the component found (one reference for the caller), or null.
    [[nodiscard]] FUnknown* createInstance(FUnknown* context, const char8* category, int32 index);
    [[nodiscard]] FUnknown* createInstanceByName(FUnknown* context, const char8* category,
        const char8* name);
    [[nodiscard]] FUnknown* createInstanceByCID(FUnknown* context, const FUID& classId);

private:
    // Calls visit for every component of the category in order until it answers true;
    // answers that component, or null.
    template<typename Visit>
    FComponentDescription* findInCategory(const char8* category, Visit visit) const;

    CmLinkedList m_components;
};

} // namespace Quillmark
