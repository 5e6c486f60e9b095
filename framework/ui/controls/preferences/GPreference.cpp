/*
 * Holds what a preference entry has in common: its title, its sort key and the section and key it
 * is stored under. bind or setKey sets the names, and isBound, storageName and tipId are derived
 * from them.
 */
#include "ui/controls/preferences/GPreference.h"

#include "ui/views/environment/IViewApplication.h"
#include "ui/views/scheme/UScheme.h"
#include "ui/views/view/UView.h"

namespace Quillmark {

QM_REGISTER_CLASS(GPreference, &CmObject::metaClassRecord);

GPreference::GPreference(const char16* title)
    : m_title(title ? title : u"")
{
}

OPtr<UView> GPreference::createEditor(const URect&) { return nullptr; }

UScheme* GPreference::currentScheme()
{
    IViewApplication* application = viewApplication();
    return UScheme::resolve(application ? application->getCurrentScheme() : nullptr);
}

bool GPreference::bind(const char8* section, const char8* key)
{
    m_section.assign(section ? section : "");
    m_key.assign(key ? key : "");
    // False tells that nothing was stored; subclasses call this first and then write their own
    // value.
    return false;
}

bool GPreference::storageName(String& name) const
{
    if (m_key.isEmpty())
        return false;
    // No separator is put in: "UValueBox" and "Mouse Mode" give "UValueBoxMouse Mode".
    name.assign(m_section);
    name.append(m_key);
    return true;
}

void GPreference::setKey(const char8* key)
{
    // Without a section isBound is false, while storageName still works from the key.
    m_section.assign("");
    m_key.assign(key ? key : "");
}

bool GPreference::tipId(String& id) const
{
    if (m_key.isEmpty())
        return false;
    id.assign(kTipIdPrefix);
    if (!m_section.isEmpty()) {
        id.append(m_section);
        id.append("/");
    }
    id.append(m_key);
    return true;
}

} // namespace Quillmark
