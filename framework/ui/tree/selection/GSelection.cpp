/*
 * Holds a selection's owner, notification flag and item count, and carries a change from
 * reportChange through the deferred update to updateDone, which hands it to the owner.
 */
#include "ui/tree/selection/GSelection.h"

#include "ui/tree/viewer/GViewer.h"

namespace Quillmark {

// Abstract: known to the registry by its base, not creatable.
MetaClass GSelection::metaClassRecord { "GSelection", nullptr, nullptr, &CmContainer::metaClassRecord };

GSelection::GSelection(GViewer* owner)
    : m_owner(owner)
{
}

GSelection::GSelection(const GSelection& other)
    : CmContainer(other)
    , m_owner(other.m_owner)
    , m_flags(other.m_flags)
{
    // The count is copied here but the items are copied by the subclass, and the two have to
    // agree.
    m_size = other.m_size;
}

bool GSelection::setNotify(bool on)
{
    bool was = isNotifying();
    if (on == was)
        return was;
    if (!on) {
        m_flags &= ~kNotifies;
        return was;
    }
    m_flags |= kNotifies;
    changed(kSelectionChanged);
    return was;
}

void GSelection::updateDone(int32 message)
{
    if (m_owner)
        m_owner->notify(this, message);
}

void GSelection::reportChange()
{
    if (isNotifying())
        deferUpdate(kSelectionChanged);
}

} // namespace Quillmark
