/*
 * Keeps an owned list of commands under one name and a title translated from it. Lookup by name is
 * a linear scan that goes through the bounds-checked index accessor, so an unknown name ends in
 * null rather than a bad read.
 */
#include "ui/application/commands/GCommandCategory.h"

#include "base/objects/text/TranslationTable.h"
#include "ui/application/commands/GCommand.h"

namespace Quillmark {

QM_REGISTER_CLASS(GCommandCategory, &CmObject::metaClassRecord);

GCommandCategory::GCommandCategory(const char8* name)
    : m_name(name ? name : "")
{
    // The name is widened in a copy because the translation takes wide text; m_name stays as
    // given.
    String wideName(m_name);
    wideName.toWideString();
    m_title.assign(TranslationTable::translateText(wideName.wideText()));
    // Makes the list release its commands when they are removed.
    m_commands.setOwnership(CmContainer::kOwned);
}

GCommandCategory::GCommandCategory(const GCommandCategory& other)
    : CmObject(other)
    , m_name(other.m_name)
    , m_title(other.m_title)
{
    m_commands.copyFrom(other.m_commands);
}

int32 GCommandCategory::compare(const CmObject* other) const
{
    // Null or an object of another class compares like a category with an empty name.
    const auto* category = other && other->isTypeOf("GCommandCategory", true) ? static_cast<const GCommandCategory*>(other) : nullptr;
    return m_name.compare(category ? ConstString(category->m_name) : ConstString(""));
}

GCommand* GCommandCategory::commandAt(int32 index) const
{
    if (index < 0 || index >= m_commands.count())
        return nullptr;
    return static_cast<GCommand*>(m_commands.at(index));
}

GCommand* GCommandCategory::findCommand(const char8* name) const
{
    int32 index = indexOfCommand(name);
    return index < 0 ? nullptr : commandAt(index);
}

int32 GCommandCategory::indexOfCommand(const char8* name) const
{
    ConstString wanted(name ? name : "");
    // Scans in insertion order, so of two commands with the same name the earlier one is found.
    for (int32 i = 0; i < m_commands.count(); ++i) {
        if (commandAt(i)->getName().compare(wanted) == 0)
            return i;
    }
    return -1;
}

void GCommandCategory::addCommand(GCommand* command)
{
    m_commands.add(command);
}

bool GCommandCategory::removeCommand(GCommand* command)
{
    return m_commands.remove(command);
}

} // namespace Quillmark
