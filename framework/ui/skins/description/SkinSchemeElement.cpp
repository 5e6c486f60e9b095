/*
 * Shows a skin element and its children to a colour scheme through the ISchemeElement interface,
 * reading and changing the element itself instead of a copy. Asking an element of another kind for
 * a colour, group or size gives a fixed default. The wrappers for children are a cache that is
 * dropped whenever children are added or removed here, so a pointer from getChild must not be kept
 * across such a call.
 */
#include "ui/skins/description/SkinSchemeElement.h"

#include "ui/graphics/text/UFont.h"
#include "ui/graphics/types/UColor.h"
#include "ui/skins/elements/styles/UIColorElement.h"
#include "ui/skins/elements/styles/UIFontElement.h"
#include "ui/skins/elements/styles/UISizeElement.h"
#include "ui/skins/syntax/SkinSyntax.h"

namespace Quillmark {

namespace {

const UColor& opaqueBlack()
{
    // The caller gets a reference, so the fallback colour needs static storage; a local one would
    // dangle.
    static const UColor black;
    return black;
}

} // namespace

SkinSchemeElement::SkinSchemeElement(UIElement& element)
    : m_element(element)
{
}

SkinSchemeElement::~SkinSchemeElement() = default;

int32 SkinSchemeElement::getKind() { return m_element.getKind(); }

const char8* SkinSchemeElement::getName() { return m_element.getName().narrowText(); }

int32 SkinSchemeElement::countChildren() { return m_element.countChildren(); }

ISchemeElement* SkinSchemeElement::getChild(int32 index)
{
    if (index < 0 || index >= m_element.countChildren())
        return nullptr;
    // The whole list is wrapped at once when the counts differ: with three children and none
    // cached, a request for index 2 builds three wrappers.
    if (m_children.size() != size_t(m_element.countChildren())) {
        m_children.clear();
        for (int32 at = 0; at < m_element.countChildren(); ++at)
            m_children.push_back(std::make_unique<SkinSchemeElement>(*m_element.getChild(at)));
    }
    return m_children[size_t(index)].get();
}

const UColor& SkinSchemeElement::getColorValue()
{
    if (m_element.getKind() != UIColorElement::kKind)
        return opaqueBlack();
    return static_cast<UIColorElement&>(m_element).value;
}

const char8* SkinSchemeElement::getGroupKeywords()
{
    uint32 group = m_element.getKind() == UIColorElement::kKind ? static_cast<UIColorElement&>(m_element).group : 0;
    if (group == 0)
        return nullptr;
    // Formatted into a member because the returned pointer must outlive this call; the next
    // formatted group overwrites it.
    m_groupKeywords.assign("");
    SkinSyntax::formatGroup(int32(group), m_groupKeywords);
    return m_groupKeywords.narrowText();
}

int32 SkinSchemeElement::getSizeValue()
{
    return m_element.getKind() == UISizeElement::kKind ? static_cast<UISizeElement&>(m_element).value : 0;
}

bool SkinSchemeElement::readFont(UFont& font) { return m_element.getFont(font); }

int32 SkinSchemeElement::removeChildrenOfKind(int32 kind)
{
    // The wrappers refer to the child elements, so they go before those elements are deleted.
    m_children.clear();
    TArray<UIElement*> taken;
    int32 removed = m_element.removeChildrenOfKind(kind, taken);
    for (UIElement* child : taken)
        delete child;
    return removed;
}

void SkinSchemeElement::add(UIElement* child, const char8* name)
{
    if (!child)
        return;
    child->setName(String(name));
    m_children.clear();
    // The child is complete by now and is not touched afterwards, since a failing addChild may
    // destroy it.
    m_element.addChild(child);
}

void SkinSchemeElement::addColorElement(const char8* name, const UColor& color)
{
    auto* element = new UIColorElement;
    element->value = color;
    add(element, name);
}

void SkinSchemeElement::addSizeElement(const char8* name, int32 value)
{
    auto* element = new UISizeElement;
    element->value = value;
    add(element, name);
}

void SkinSchemeElement::addFontElement(const char8* name, const UFont& font)
{
    auto* element = new UIFontElement;
    element->setFont(font);
    add(element, name);
}

} // namespace Quillmark
