/*
 * Gives code that builds a view from one skin element its lookups for values, bitmaps, colors,
 * text and default sizes. Requests go to the holder, its description and scheme, or the
 * controller, which may be null. The element's own value is resolved once and kept, while the
 * other lookups ask again on every call.
 */
#include "ui/skins/holder/ViewBuildContext.h"

#include "base/runtime/valueobjects/UValue.h"
#include "ui/graphics/types/UColor.h"
#include "ui/skins/description/UIDescription.h"
#include "ui/skins/holder/UIWizard.h"
#include "ui/skins/model/UIViewElement.h"
#include "ui/skins/registry/SkinClassCasts.h"
#include "ui/views/controller/IController.h"
#include "ui/views/controls/UControl.h"
#include "ui/views/scheme/UScheme.h"

namespace Quillmark {

ViewBuildContext::ViewBuildContext(UIWizard& holder, UIElement& element, IController* controller)
    : m_holder(holder)
    , m_element(element)
    , m_controller(controller)
{
}

ViewBuildContext::~ViewBuildContext() = default;

UIDescription* ViewBuildContext::description() const { return m_holder.findDescription(); }

UScheme* ViewBuildContext::scheme() const { return m_holder.getDefaultScheme(); }

UValue* ViewBuildContext::value()
{
    if (m_valueBound)
        return m_value.get();
    // Set before the lookup, so a name that resolves to nothing or to another type is not looked
    // up again; later calls return the same null.
    m_valueBound = true;
    OPtr<CmObject> found = m_holder.resolveValue(m_element.getName().narrowText(), m_controller);
    if (found && found->isTypeOf("UValue", true))
        m_value = adoptRef(static_cast<UValue*>(found.take()));
    return m_value.get();
}

OPtr<UValue> ViewBuildContext::resolvedValue(const FString& name) const
{
    if (name.isEmpty())
        return nullptr;
    OPtr<CmObject> found = m_holder.resolveValue(name.narrowText(), m_controller);
    if (!found || !found->isTypeOf("UValue", true))
        return nullptr;
    // The reference that found held passes to the caller, unlike in controllerValue(), which
    // returns a plain pointer.
    return adoptRef(static_cast<UValue*>(found.take()));
}

// Returns the holder's pointer as it is; the methods here that use it copy the text into a String
// or FString first.
const char8* ViewBuildContext::substitute(const char8* text, bool translate) const
{
    return m_holder.substituteVariables(text, translate);
}

String ViewBuildContext::substitutedText(const FString& text, bool translate) const
{
    return UIWizard::wideViewText(String(substitute(text.narrowText(), translate)));
}

UBitmap* ViewBuildContext::findSkinBitmap(const FString& name, bool substitute) const
{
    UIDescription* skin = description();
    if (name.isEmpty() || !skin)
        return nullptr;
    if (!substitute)
        return skin->getBitmap(name.narrowText());
    // The bool parameter hides the method of the same name, so this-> is needed to call it.
    const FString substituted(this->substitute(name.narrowText(), false));
    return skin->getBitmap(substituted.narrowText());
}

CmObject* ViewBuildContext::findControllerObject(const FString& name, bool substitute) const
{
    if (!m_controller || name.isEmpty())
        return nullptr;
    if (!substitute)
        return m_controller->getObject(name.narrowText());
    const FString substituted(this->substitute(name.narrowText(), false));
    return m_controller->getObject(substituted.narrowText());
}

UValue* ViewBuildContext::controllerValue(const FString& name) const
{
    CmObject* object = findControllerObject(name, true);
    return object && object->isTypeOf("UValue", true) ? static_cast<UValue*>(object) : nullptr;
}

bool ViewBuildContext::resolveColor(const char8* name, UColor& color) const { return m_holder.resolveColor(name, color); }

URect ViewBuildContext::defaultSizedRect(const UIViewElement& element, int32 widthMetric, int32 heightMetric) const
{
    URect rect(element.getSize());
    UScheme* inForce = scheme();
    if (!inForce)
        return rect;
    // Each side is filled in on its own, and just when it is exactly 0: with left 10, width 0 and
    // a metric of 80, right becomes 90, while a height of 20 is kept.
    if (element.width == 0)
        rect.right = rect.left + inForce->getMetric(widthMetric);
    if (element.height == 0)
        rect.bottom = rect.top + inForce->getMetric(heightMetric);
    return rect;
}

void ViewBuildContext::applyPopupTemplate(UView& view, const FString& name, const FString& controllerClass) const
{
    UControl* control = SkinClassCasts::castToControl(&view);
    if (name.isEmpty() || !control)
        return;
    // The cast gives null when there is no controller or it is not a CmObject, and the template
    // name is still passed on with that null.
    control->setPopupTemplate(name.narrowText(), dynamic_cast<CmObject*>(m_controller), controllerClass.narrowText());
}

} // namespace Quillmark
