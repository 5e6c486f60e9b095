/*
 * Turns user input and framework messages into changes of a control's value, into its popup and
 * into tool tips, and finds the value and name that automation uses. Wheel, focus-hit and action
 * messages enter through handleMessage; a mouse press goes to the base view first and then to the
 * popup. The control's command is held as category and name attributes, which the action match and
 * the tool tips both read. For tool tips, value mapping and names it also asks the window
 * controller or the value's target by message. The modifier lookup is one pointer shared by all
 * controls.
 */
#include "ui/views/controls/UControl.h"

#include "base/core/object/OPtr.h"
#include "base/objects/text/CmString.h"
#include "base/runtime/actions/GAction.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/IMessageReceiver.h"
#include "base/runtime/valueobjects/IValueClickListener.h"
#include "base/runtime/valueobjects/UValue.h"
#include "ui/views/controller/IController.h"
#include "ui/views/environment/IViewCommands.h"
#include "ui/views/environment/IViewEventController.h"
#include "ui/views/input/UKeyCode.h"
#include "ui/views/window/UWindow.h"

#include <algorithm>
#include <cmath>

namespace Quillmark {

namespace {

UControl::ModifierLookup modifierLookup = nullptr;

// The wheel's steps of the normalized position, plain and with Shift.
constexpr float kWheelStep = 0.01f;
constexpr float kFineWheelStep = 0.002f;

// Without an event controller no modifier counts as held, so the wheel takes its plain step.
int32 currentModifiers()
{
    IViewEventController* controller = viewEventController();
    return controller ? controller->getModifierState() : 0;
}

// The window controller of the control's window when it is a CmObject.
CmObject* windowControllerOf(UView& view)
{
    UWindow* window = view.getWindow();
    return window ? CmObject::fromInterface(window->getWindowController()) : nullptr;
}

} // namespace

// Applies to all controls at once; with null, isResetGesture answers false.
void UControl::setModifierLookup(ModifierLookup lookup)
{
    modifierLookup = lookup;
}

// A missing attribute and one without text both give an empty string, so callers need to test only
// isEmpty.
String UControl::attributeText(const char8* name) const
{
    FStringIDAttribute* entry = find(name);
    const char16* text = entry ? entry->getString16() : nullptr;
    return String(text ? text : u"");
}

// Messages

int32 UControl::handleMessage(FMessage& message)
{
    if (message.isMessage("Wheel")) {
        if (message.getInt("Axis") == kHorizontalAxis)
            return 0;
        return applyWheel(message);
    }
    if (message.isMessage("FocusHit")) {
        if (!m_value->isEnabled())
            return 0;
        // A value at neither end goes to the minimum: over 0 to 10, 0 becomes 10, while 4 and 10
        // become 0.
        m_value->applyValue(m_value->getValue() == m_value->getMin() ? m_value->getMax() : m_value->getMin());
        return 1;
    }
    if (!message.isMessage("Interpret"))
        return 0;
    CmObject* object = message.getObject("Action");
    if (!object || !object->isTypeOf("GAction", true) || !getPopupTemplateName())
        return 0;
    auto* action = static_cast<GAction*>(object);
    String category = attributeText(kCommandCategory);
    String name = attributeText(kCommandName);
    if (category.isEmpty() || name.isEmpty())
        return 0;
    // Both parts must match, case included; any other action returns 0 and stays unhandled.
    if (action->getCategory().compare(category, ConstString::kCaseSensitive) != 0
        || action->getName().compare(name, ConstString::kCaseSensitive) != 0)
        return 0;
    // The control is pressed only while openPopup runs, and the action counts as handled whatever
    // openPopup returns.
    setPressed(true);
    openPopup();
    setPressed(false);
    return 1;
}

int32 UControl::applyWheel(FMessage& message)
{
    if (!m_value->isEnabled() || m_value->getKind() == UValue::kOnOffKind)
        return 0;
    // A reference of its own keeps this value alive and makes endEdit reach the object that got
    // beginEdit, even if a listener gives the control another value in between.
    IPtr<UValue> value = m_value;
    value->beginEdit();
    double distance = message.getFloat("Distance");
    // Either condition turns the direction round; both together still turn it only once.
    if (message.getInt("Inverted") != 0 || value->getKind() == UValue::kReversedKind)
        distance = -distance;
    // A small range moves by single steps. The difference is taken in 64 bits because the extremes
    // of int32 would overflow it.
    bool stepped = value->isMark15() || int64(value->getMax()) - value->getMin() < kContinuousWheelRange;
    if (!stepped) {
        float step = (currentModifiers() & UKeyCode::kShift) ? kFineWheelStep : kWheelStep;
        // From 0.5 a distance of 2 leads to 0.52, or to 0.504 with Shift. Without wrapping the
        // result is held in 0 to 1, so 0.995 plus 0.01 ends at 1.
        float position = value->getNormalized() + static_cast<float>(distance) * step;
        if (!value->isWrap())
            position = std::clamp(position, 0.0f, 1.0f);
        value->setNormalized(position);
        value->notifyTarget();
    } else if (distance < 0) {
        // Only the sign counts here: a distance of 3 or -3 makes one step, and 0 makes none.
        value->decrement();
    } else if (distance > 0) {
        value->increment();
    }
    value->endEdit(false);
    return 1;
}

bool UControl::onMouseDown(UPoint& p)
{
    if (UView::onMouseDown(p))
        return true;
    return openPopup();
}

// Commands and tool tips

bool UControl::getCommand(String& category, String& name)
{
    category = attributeText(kCommandCategory);
    name = attributeText(kCommandName);
    return !category.isEmpty() && !name.isEmpty();
}

bool UControl::hasTooltip()
{
    if (UView::hasTooltip())
        return true;
    String category;
    String name;
    IViewCommands* commands = viewCommands();
    String keys;
    // Without a tip of the view's own, a command counts only when key text is found for it.
    return getCommand(category, name) && commands
        && commands->getKeyText(category.narrowText(), name.narrowText(), keys);
}

String& UControl::getTooltip(String& out)
{
    UPoint where;
    getMousePos(where);
    return getTooltipAt(out, where);
}

String& UControl::getTooltipAt(String& out, const UPoint& where)
{
    // The value's target is asked only when the window has no controller that is a CmObject.
    CmObject* source = windowControllerOf(*this);
    if (!source)
        source = m_value->getTarget();
    if (source) {
        OPtr<CmString> result = adoptRef(new CmString);
        OPtr<UPoint> point = adoptRef(new UPoint(where));
        FMessage message("GetToolTip");
        message.setObject("control", this, false);
        message.setObject("result", result, false);
        message.setObject("where", point, false);
        // Only the answer 1 makes the result object the tip; after any other answer the command is
        // tried.
        if (source->handleMessage(message) == 1) {
            out = *result;
            return out;
        }
    }
    String category;
    String name;
    IViewCommands* commands = viewCommands();
    String title;
    if (getCommand(category, name) && commands
        && commands->getCommandTitle(category.narrowText(), name.narrowText(), title)) {
        // The view's own text wins over the command's title, and the key text follows either: Open
        // with the key Ctrl+O reads "Open Ctrl+O", without a key "Open [!]". The base is named
        // explicitly because the control's own getTooltip would lead back here.
        UView::getTooltip(out);
        if (out.isEmpty())
            out = title;
        String keys;
        out.append(u" ");
        if (commands->getKeyText(category.narrowText(), name.narrowText(), keys))
            out.append(keys);
        else
            out.append(u"[!]");
        return out;
    }
    return UView::getTooltip(out);
}

// Automation

bool UControl::getAutomationValue(const UPoint& where, bool check, UValue*& value, String& name)
{
    if (check && !isValueControl())
        return false;
    value = m_value;
    CmObject* target = m_value->getTarget();
    if (OPtr<IMessageReceiver> receiver = adoptRef(queryInterfaceOf<IMessageReceiver>(target))) {
        FMessage question("IsPlugTarget");
        CmObject* controller = windowControllerOf(*this);
        // The controller is asked only after the target answers 1. The control's own value stays
        // unless the controller also answers 1 and supplies a UValue.
        if (receiver->notify(&question) == 1 && controller) {
            FMessage mapping("MapPlugValue");
            mapping.setObject("Value", m_value, false);
            CmObject* mapped = nullptr;
            if (controller->handleMessage(mapping) == 1)
                mapped = mapping.getObject("MappedValue");
            if (mapped && mapped->isTypeOf("UValue", true))
                value = static_cast<UValue*>(mapped);
        }
    }
    name = getName();
    // An unnamed control takes the name its target writes through the pointer, and failing that
    // its tool tip.
    if (value && name.isEmpty()) {
        if (target) {
            FMessage request("Get Value Name");
            request.setObject("Value", value, false);
            request.setPointer("String", &name);
            target->handleMessage(request);
        }
        if (name.isEmpty())
            getTooltipAt(name, where);
    }
    return value != nullptr;
}

// Default control, reset gesture and clicks

void UControl::setDefaultControl(bool on)
{
    if (!on) {
        remove(kDefaultControl);
        return;
    }
    if (canBeDefault())
        setInt(kDefaultControl, 1);
}

bool UControl::isDefaultControl() const
{
    // The entry's presence is the flag; its number is not read.
    return find(kDefaultControl) != nullptr;
}

bool UControl::isResetGesture()
{
    IViewEventController* controller = viewEventController();
    if (!controller || controller->getMouseState() != IViewEventController::kPrimaryButton || !modifierLookup)
        return false;
    // Without an entry no mask is set, and a plain click never resets.
    int32 mask = modifierLookup(kResetModifierSet, kResetModifierEntry);
    // The modifiers must equal the mask exactly, so holding a further modifier prevents the reset.
    return mask != 0 && controller->getModifierState() == mask;
}

bool UControl::resetOnGesture()
{
    // The value is touched only after the gesture has matched.
    return isResetGesture() && m_value->resetToDefault();
}

void UControl::notifyTargetClick()
{
    if (OPtr<IValueClickListener> listener = adoptRef(queryInterfaceOf<IValueClickListener>(m_value->getTarget())))
        listener->onValueClick(m_value, currentModifiers());
}

} // namespace Quillmark
