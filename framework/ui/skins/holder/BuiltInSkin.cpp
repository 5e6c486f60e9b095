/*
 * Parses a built-in description into a holder when one is first asked for, and chooses between
 * that holder and the current one by template name.
 */
#include "ui/skins/holder/BuiltInSkin.h"

#include "platform/system/Assert.h"
#include "ui/skins/description/UIDescription.h"

#include <cstring>

namespace Quillmark {

BuiltInSkin::BuiltInSkin(const char8* description)
    : m_description(description)
{
    QM_ASSERT(description, "a built-in skin needs its description text");
}

UIWizard& BuiltInSkin::holder()
{
    if (m_holder)
        return *m_holder;
    // With no current holder, the constructor of UIWizard makes the new one current; the saved
    // null then undoes that.
    UIWizard* current = UIWizard::current();
    m_holder = adoptRef(new UIWizard);
    // A holder made here must not become the one that view building uses.
    UIWizard::setCurrent(current);
    // The length comes from strlen(), so the description text must end with a null character.
    m_holder->loadDescriptionFromText(m_description, int32(std::strlen(m_description)));
    return *m_holder;
}

UIWizard& BuiltInSkin::holderWith(const char8* templateName)
{
    UIWizard* current = currentWith(templateName);
    return current ? *current : holder();
}

UIWizard* BuiltInSkin::currentWith(const char8* templateName)
{
    UIWizard* current = UIWizard::current();
    UIDescription* description = current ? current->getDescription() : nullptr;
    // A missing holder, description or template all give null, which sends holderWith() to the
    // built-in holder.
    return description && description->findTemplate(templateName) ? current : nullptr;
}

void BuiltInSkin::release() { m_holder = nullptr; }

} // namespace Quillmark
