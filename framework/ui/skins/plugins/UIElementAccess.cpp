#include "ui/skins/plugins/UIElementAccess.h"

#include "base/objects/containers/CmArray.h"
#include "base/objects/markup/FXmlAttribute.h"
#include "ui/skins/model/UIElement.h"
#include "ui/skins/model/UIViewElement.h"
#include "ui/skins/syntax/SkinAttributeReader.h"
#include "ui/skins/syntax/SkinAttributes.h"

namespace Quillmark {

tresult UIElementAccess::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IUIElementAccess>(iid, this, obj))
        return kResultOk;
    return FObject::queryInterface(iid, obj);
}

const char16* UIElementAccess::keep(const String& text)
{
    m_text = text;
    return m_text.wideText();
}

const char16* UIElementAccess::getName()
{
    return keep(m_element.getName());
}

const char16* UIElementAccess::getTitle()
{
    if (!m_element.isKindOf(UIViewElement::kKind))
        return keep(String(""));
    return keep(static_cast<UIViewElement&>(m_element).title);
}

const char16* UIElementAccess::getTip()
{
    if (!m_element.isKindOf(UIViewElement::kKind))
        return keep(String(""));
    return keep(static_cast<UIViewElement&>(m_element).getTip());
}

const char16* UIElementAccess::getAttribute(const char8* name)
{
    CmArray list(0, 10);
    list.setOwnership(CmContainer::kOwned);
    m_element.writeAttributes(list);
    FXmlAttribute* attribute = SkinAttributes::find(list, name);
    return keep(attribute ? attribute->value : String(""));
}

int32 UIElementAccess::getIntAttribute(const char8* name, int32 defaultValue)
{
    CmArray list(0, 10);
    list.setOwnership(CmContainer::kOwned);
    m_element.writeAttributes(list);
    return SkinAttributeReader(list).getIntAttribute(name, defaultValue);
}

int32 UIElementAccess::countProperties()
{
    return m_element.countProperties(nullptr);
}

const char8* UIElementAccess::getPropertyNameAt(int32 index)
{
    return m_element.getPropertyNameAt(index);
}

const char8* UIElementAccess::getPropertyValueAt(int32 index)
{
    return m_element.getPropertyValueAt(index);
}

const char8* UIElementAccess::getPropertyValue(const char8* name)
{
    return m_element.getPropertyValue(name, 0);
}

int32 UIElementAccess::getPropertyInt(const char8* name, int32 defaultValue)
{
    return m_element.getPropertyInt(name, defaultValue, 0);
}

bool UIElementAccess::getPropertyBool(const char8* name, bool defaultValue)
{
    return m_element.getPropertyBool(name, defaultValue, 0);
}

} // namespace Quillmark
