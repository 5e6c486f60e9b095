/*
 * Both methods go through the same section and key, so the point store() writes is the one
 * stored() later finds. A null section is tolerated: stored() answers null and store() writes
 * nothing.
 */
#include "ui/controls/dialogs/DialogLocation.h"

#include "base/core/object/OPtr.h"
#include "base/preferences/FDefaultPool.h"
#include "base/preferences/FDefaults.h"
#include "ui/graphics/types/UPoint.h"
#include "ui/views/window/UWindow.h"

namespace Quillmark {

UPoint* DialogLocation::stored() const
{
    FDefaults* section = FDefaultPool::global().getDefaults(m_section, 0, false);
    return section ? static_cast<UPoint*>(section->getObject(m_key, "UPoint")) : nullptr;
}

void DialogLocation::store(const UWindow& window) const
{
    FDefaults* section = FDefaultPool::global().getDefaults(m_section, 0, true);
    if (!section)
        return;
    OPtr<UPoint> position = adoptRef(new UPoint);
    window.getPosition(*position);
    // take() gives up the local reference, so the point now belongs to the section.
    section->setObject(m_key, position.take());
}

} // namespace Quillmark
