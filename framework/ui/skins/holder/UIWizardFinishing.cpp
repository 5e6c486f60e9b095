/*
 * Applies the settings shared by many kinds of element to a view that has just been built: fonts,
 * tooltips, tip ids, command names, embedded properties, attachment, size and focus.
 * finishElementView runs these steps in a fixed order and ends by letting the controller accept,
 * replace or drop the view, so its result has to be used in place of the view passed in.
 * addCursorView is a separate step that needs a parent and a view whose frame is final.
 */
#include "ui/skins/holder/UIWizard.h"

#include "ui/application/tooltips/TipKeys.h"
#include "ui/controls/checkboxes/UCheckBoxBase.h"
#include "ui/controls/text/UTextDisplay.h"
#include "ui/graphics/text/UFont.h"
#include "ui/graphics/types/UColor.h"
#include "ui/graphics/values/UColorValue.h"
#include "ui/skins/description/UIDescription.h"
#include "ui/skins/elements/controls/generic/UIControlElement.h"
#include "ui/skins/elements/resources/UIPropertyElement.h"
#include "ui/skins/elements/texts/UITextElement.h"
#include "ui/skins/elements/resources/UPropertyCollection.h"
#include "ui/skins/holder/ViewBuildContext.h"
#include "ui/skins/registry/SkinClassCasts.h"
#include "ui/views/controller/IController.h"
#include "ui/views/controls/UControl.h"
#include "ui/views/cursor/UCursorView.h"
#include "ui/views/labels/ULabel.h"
#include "ui/views/view/UView.h"

#include <cstring>
#include <string>

namespace Quillmark {

namespace {

// "left|right" into its two parts; false unless there are exactly two.
bool splitCommand(const char8* text, std::string& category, std::string& name)
{
    // Null counts as empty text. "Edit|Copy" gives "Edit" and "Copy", while "Edit" and "A|B|C" are
    // refused and leave both outputs untouched. Empty parts are accepted, so "|Copy" succeeds with
    // an empty category.
    std::string command(text ? text : "");
    size_t bar = command.find('|');
    if (bar == std::string::npos || command.find('|', bar + 1) != std::string::npos)
        return false;
    category = command.substr(0, bar);
    name = command.substr(bar + 1);
    return true;
}

} // namespace
// The cursor is shown by an extra view laid over the same frame as a sibling, not by the view
// itself. Frame and attachment are copied at this moment, so both must be final before the call.
// The parent must not be null once a cursor is found.
void UIWizard::addCursorView(UView* parent, UView& view, const UIViewElement& element)
{
    const String cursorName = element.getCursor();
    if (cursorName.isEmpty() || !m_description)
        return;
    UCursor* cursor = m_description->getCursor(cursorName.narrowText());
    if (!cursor)
        return;
    auto* cursorView = new UCursorView(view.getFrame(), cursor, u"");
    cursorView->setAttach(view.getAttach());
    parent->addSubview(cursorView);
}

// Labels and check boxes take the font through different setters, and views of other classes are
// left alone here. Text displays get theirs in finishTextDisplay.
void UIWizard::applyElementFont(UView& view, const UIViewElement& element)
{
    UFont font;
    if (!element.getFont(font))
        return;
    if (view.isTypeOf("ULabel", true))
        static_cast<ULabel&>(view).setFont(font);
    else if (view.isTypeOf("UCheckBoxBase", true))
        static_cast<UCheckBoxBase&>(view).setTitleFont(font);
}

void UIWizard::collectEmbeddedProperties(UView& view, const UIElement& element)
{
    OPtr<UPropertyCollection> properties;
    for (int32 index = 0; index < element.countChildren(); ++index) {
        const UIElement* child = element.getChild(index);
        if (child->getKind() != UIPropertyElement::kKind)
            continue;
        const auto& property = static_cast<const UIPropertyElement&>(*child);
        if (!(property.style & UIPropertyElement::kEmbedded))
            continue;
        // The collection is created at the first embedded property, so a view without any gets no
        // "PropertyCollection" attribute.
        if (!properties)
            properties = adoptRef(new UPropertyCollection);
        properties->addProperty(property);
    }
    if (properties)
        view.attributes().setObject("PropertyCollection", properties.take(), kAttributeAdopt);
}

// The view must not be null, as it is used at once. The controller is asked last, so it sees the
// view with all the settings in place.
OPtr<UView> UIWizard::finishElementView(OPtr<UView> view, UIViewElement& element, ViewBuildContext& context)
{
    IController* controller = context.controller();
    if (view->isTypeOf("UTextDisplay", true))
        finishTextDisplay(*view, element, context);
    // Control elements and the kinds derived from them (the key command memo); any control
    // class, not only a plain control.
    UControl* control = SkinClassCasts::castToControl(view.get());
    if (element.isKindOf(UIControlElement::kKind) && control
        && static_cast<UIControlElement&>(element).isDefaultButton())
        control->setDefaultControl(true);
    applyElementFont(*view, element);
    const String tip = element.getTip();
    if (!tip.isEmpty())
        view->setTooltip(context.substitutedText(tip, true).wideText());
    applyTipKeyMode(*view, element);
    const String tipId = element.getTipId();
    if (!tipId.isEmpty())
        view->setTipexId(tipId.narrowText());
    std::string category;
    std::string name;
    const String command = element.getCommand();
    // The split happens before substitution, so a bar inside a variable's text cannot change where
    // the command is divided. Text that does not split sets neither attribute.
    if (splitCommand(command.narrowText(), category, name)) {
        view->attributes().setString("commandCategory", substituteVariables(category.c_str(), false), false);
        view->attributes().setString("commandName", substituteVariables(name.c_str(), false), false);
    }
    collectEmbeddedProperties(*view, element);
    if (element.attach)
        view->setAttach(uint16(element.attach));
    // Only an element without a size is fitted to its content, and this comes after the fonts have
    // been set.
    if (element.getSize().isEmpty())
        view->autoSize(0, 0);
    // noFocus wins over noRemoteFocus, and for the latter only the value 1 counts.
    if (element.noFocus)
        view->setWantsFocus(false);
    else if (element.noRemoteFocus == 1)
        view->setFlags(UView::kSkipFocusNavigation, true);
    if (!controller)
        return view;
    // There are three outcomes: the same view is returned as it is, another view replaces it, and
    // null makes the result null. In the last two cases the original is released when the
    // parameter goes away.
    UView* verified = controller->verifyView(view.get(), &element);
    // The same view already has its owner in the parameter, so adopting it again would release it
    // twice. A different view gets the extra reference that adoptRef then takes over.
    if (verified == view.get())
        return view;
    // The controller's own view, which the caller only borrows.
    if (verified)
        verified->addRef();
    return adoptRef(verified);
}

// The view must be a UTextDisplay, which the caller has tested. A plain control element offers
// only a literal "bgcolor"; text elements may also name scheme colours or a controller's colour
// value, and can carry a popup template.
void UIWizard::finishTextDisplay(UView& view, const UIViewElement& element, ViewBuildContext& context)
{
    auto& display = static_cast<UTextDisplay&>(view);
    UFont font;
    if (element.getFont(font))
        display.setFont(font);
    UColor color;
    if (element.getKind() == UIControlElement::kKind) {
        const char8* background = static_cast<const UIControlElement&>(element).getKeptText("bgcolor");
        if (background && *background && UColor::parse(background, color))
            display.setBackgroundColor(color);
        return;
    }
    if (!element.isKindOf(UITextElement::kKind))
        return;
    const auto& text = static_cast<const UITextElement&>(element);
    if (!text.bgColor.isEmpty()) {
        // A colour that resolves now is set once. Only if that fails is the text tried as the name
        // of a controller object, and a colour value found there is attached itself.
        if (resolveColor(text.bgColor.narrowText(), color))
            display.setBackgroundColor(color);
        else if (UColorValue* value = SkinClassCasts::castToColorValue(context.findControllerObject(text.bgColor, false)))
            display.setColorValue(value);
    }
    context.applyPopupTemplate(view, text.templateName, text.controllerId);
}

// Works only while automatic assignment is switched on. The tip id "off" disables it for this
// view, another id is left to finishElementView, and without an id the element's substituted name
// is used.
void UIWizard::applyTipKeyMode(UView& view, const UIViewElement& element)
{
    if (!isTipExAutoAssign())
        return;
    const String tipId = element.getTipId();
    if (!tipId.isEmpty()) {
        if (std::strcmp(tipId.narrowText(), "off") == 0)
            disableTipExAutoAssign(&view);
        return;
    }
    if (!element.getName().isEmpty())
        setTipExViewName(&view, substituteVariables(element.getName().narrowText(), false));
}

} // namespace Quillmark
