#include "ui/controls/modifiers/GEditModifiers.h"

#include "base/core/runtime/Assert.h"
#include "base/objects/attributes/FAttributes.h"
#include "ui/application/controller/UController.h"

#include <vector>

namespace Quillmark {

QM_REGISTER_CLASS(GEditModifiers, &CmObject::metaClassRecord);

GEditModifiers::GEditModifiers(const char8* name)
    : m_name(name ? name : "")
{
}

GEditModifiers::GEditModifiers(const GEditModifiers& other)
    : CmObject(other)
    , m_name(other.m_name)
{
    for (int32 i = 0; i < other.countActions(); ++i)
        addAction(other.getActionName(i), other.getModifiersAt(i));
}

void GEditModifiers::addAction(const char8* action, int32 modifiers)
{
    QM_ASSERT(action && *action, "an edit-modifier action needs a name");
    m_actions.setInt(action, modifiers);
}

int32 GEditModifiers::getModifiers(const char8* action) const
{
    int64 value = 0;
    return action && m_actions.getInt(action, value) ? int32(value) : 0;
}

const char8* GEditModifiers::getActionName(int32 index) const
{
    FStringIDAttribute* entry = index >= 0 ? m_actions.at(index) : nullptr;
    return entry ? entry->getName().narrowText() : nullptr;
}

int32 GEditModifiers::getModifiersAt(int32 index) const
{
    FStringIDAttribute* entry = index >= 0 ? m_actions.at(index) : nullptr;
    return entry ? int32(entry->getInt()) : 0;
}

bool GEditModifiers::setModifiersAt(int32 index, int32 modifiers)
{
    FStringIDAttribute* entry = index >= 0 ? m_actions.at(index) : nullptr;
    if (!entry)
        return false;
    entry->setInt(modifiers);
    return true;
}

int32 GEditModifiers::findOtherWith(int32 modifiers, int32 except) const
{
    if (modifiers == 0)
        return -1;
    for (int32 i = 0; i < countActions(); ++i) {
        if (i != except && getModifiersAt(i) == modifiers)
            return i;
    }
    return -1;
}

bool GEditModifiers::hasConflicts() const
{
    for (int32 i = 0; i < countActions(); ++i) {
        if (findOtherWith(getModifiersAt(i), i) >= 0)
            return true;
    }
    return false;
}

bool GEditModifiers::storeAttributes(FAttributes& attributes)
{
    for (int32 i = 0; i < countActions(); ++i) {
        int32 modifiers = getModifiersAt(i);
        String text = modifiers != 0 ? UController::getModifierText(modifiers) : String(kNone);
        attributes.setString(getActionName(i), text, true);
    }
    return true;
}

bool GEditModifiers::restoreAttributes(FAttributes& attributes)
{
    std::vector<int32> before;
    for (int32 i = 0; i < countActions(); ++i)
        before.push_back(getModifiersAt(i));
    for (int32 i = 0; i < countActions(); ++i) {
        String text;
        if (attributes.getString(getActionName(i), text))
            setModifiersAt(i, UController::parseModifierText(text.narrowText()));
    }
    if (!hasConflicts())
        return true;
    // The actions stay the same, so putting the combinations back by index restores them.
    for (int32 i = 0; i < countActions(); ++i)
        setModifiersAt(i, before[size_t(i)]);
    return true;
}

} // namespace Quillmark
