#include "ui/views/switching/UExchangeableView.h"

#include "base/runtime/messages/FMessage.h"
#include "base/runtime/valueobjects/UStringListValue.h"
#include "ui/views/controller/IController.h"
#include "ui/views/animation/UFadeAnimation.h"
#include "ui/views/controls/IControlPopups.h"
#include "ui/views/environment/IViewDesktop.h"
#include "ui/views/switching/ContentSizing.h"
#include "ui/views/view/IContentFittingView.h"

namespace Quillmark {

UExchangeableView::UExchangeableView(UTemplateList* templates, const URect& frame, UValue* value, uint32 style,
    IController* controller)
    : UControl(frame, nullptr, valueOrNew(value).get(), style)
    , m_controller(controller)
    , m_templates(templates)
{
    fillTitles();
}

OPtr<UValue> UExchangeableView::valueOrNew(UValue* value)
{
    if (!value)
        return adoptRef<UValue>(new UStringListValue);
    value->addRef();
    return adoptRef(value);
}

// A string-list value shows the list's titles, refilled without notifications when its
// count differs from the list's.
void UExchangeableView::fillTitles()
{
    UValue* value = getValueObject();
    if (!m_templates || !value->isTypeOf("UStringListValue", true))
        return;
    auto* strings = static_cast<UStringListValue*>(value);
    if (strings->countStrings() == m_templates->countEntries())
        return;
    strings->setNotify(false);
    strings->removeAll();
    for (int32 i = 0; i < m_templates->countEntries(); ++i)
        strings->addString(m_templates->getTitle(i));
    strings->setNotify(true);
}

void UExchangeableView::notify(CmObject* sender, int32 message)
{
    if (sender != getValueObject() || message != UValue::kChanged) {
        UControl::notify(sender, message);
        return;
    }
    if (!(getStyle() & kAlwaysActive))
        setEnabled(getValueObject()->isEnabled());
    exchange();
}

int32 UExchangeableView::handleMessage(FMessage& message)
{
    if (message.isMessage("Wheel"))
        return 0;
    return UControl::handleMessage(message);
}

bool UExchangeableView::attached(UView* parent)
{
    if (getSubviewCount() == 0)
        exchange();
    return UControl::attached(parent);
}

void UExchangeableView::exchange()
{
    IViewDesktop* desktop = viewDesktop();
    UView* focus = desktop ? desktop->getFocusView() : nullptr;
    bool focusInside = focus && focus->isDescendantOf(this);
    const char8* name = m_templates ? m_templates->getTemplateName(getValueObject()->getValue()) : nullptr;
    IControlPopups* builder = controlPopups();
    OPtr<UView> child = name && *name && builder ? builder->createView(name, m_controller) : OPtr<UView>();
    // The picture before the exchange fades into the new one.
    if (child && (getStyle() & kAnimated))
        fadeViewWhenAnimating(this, kSwitchMs);
    removeAll();
    if (!child)
        return;
    UView* shown = child.get();
    placeChild(child.take());
    uint32 style = getStyle();
    UView* parent = getParent();
    if ((style & kRequestParentResize) && parent && isWindowOpen())
        requestParentResize(*parent, *shown);
    if (style & kNotifyParentsOnResize)
        notifyAncestors();
    if (!focusInside)
        return;
    if (UView* next = findFirstFocusable(0))
        desktop->setFocus(next);
}

// A parent that can fit itself to its content does so from now on, even among several
// subviews, before it gets the new child's size.
void UExchangeableView::requestParentResize(UView& parent, UView& child)
{
    OPtr<IContentFittingView> fitting = adoptRef(queryInterfaceOf<IContentFittingView>(static_cast<CmObject*>(&parent)));
    if (fitting)
        fitting->fitToContent();
    parent.resizeSubview(&child, URect(child.getFrame()), true);
}

// Takes over the caller's reference to child.
void UExchangeableView::placeChild(UView* child)
{
    if (!(getStyle() & kResizeToChild)) {
        child->setSize(URect(0, 0, getWidth(), getHeight()), true);
        child->setAttach(kAttachMask);
        addSubview(child);
        return;
    }
    addSubview(child);
    sizeToContent(*this, getStyle() & kResizeParents);
}

void UExchangeableView::notifyAncestors()
{
    FMessage message("DescendantResized");
    message.setObject("DescendantView", this, false);
    for (UView* ancestor = getParent(); ancestor; ancestor = ancestor->getParent())
        if (ancestor->handleMessage(message) == -1)
            return;
}

} // namespace Quillmark
