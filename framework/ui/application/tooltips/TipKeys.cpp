#include "ui/application/tooltips/TipKeys.h"

#include "base/core/object/OPtr.h"
#include "base/core/string/String.h"
#include "base/objects/text/CmString.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/valueobjects/UValue.h"
#include "ui/application/tooltips/TipViewFilter.h"
#include "ui/application/windows/UBaseView.h"
#include "ui/views/controller/IController.h"
#include "ui/views/controls/UControl.h"
#include "ui/views/view/UView.h"
#include "ui/views/window/UWindow.h"

namespace Quillmark {

namespace {

bool g_tipExAutoAssign = false;

TipViewFilter g_tipKeyFilter { false };
TipViewFilter g_hasTipFilter { true };

// Words taken out of a controller's class name to make a class ID.
constexpr const char8* kClassNameNoise[] = { "Controller", "Quillmark:", "Quorex:" };

// The controller of an ancestor: a base view's controller or a window's.
CmObject* findAncestorController(UView* view)
{
    for (UView* parent = view->getParent(); parent; parent = parent->getParent()) {
        IController* controller = nullptr;
        if (parent->isTypeOf("UBaseView", true))
            controller = static_cast<UBaseView*>(parent)->getController();
        else if (parent->isTypeOf("UWindow", true))
            controller = static_cast<UWindow*>(parent)->getWindowController();
        if (CmObject* object = controller ? CmObject::fromInterface(controller) : nullptr)
            return object;
    }
    return nullptr;
}

// The text a controller answers for a message with a "String" to fill.
String askControllerText(CmObject& controller, const char8* name, UValue* value)
{
    OPtr<CmString> answer = adoptRef(new CmString);
    FMessage message(name);
    if (value)
        message.setObject("Value", value, false);
    message.setObject("String", answer, false);
    controller.handleMessage(message);
    return String(*answer);
}

// The class name without the noise words and outer non-letters; the first character goes
// when neither of the first two is a lower-case letter ("UMixer" gives "Mixer").
String classIdOfName(const char8* className)
{
    String id(className);
    for (const char8* noise : kClassNameNoise)
        id.replaceText(noise, "", true);
    id.trim(2);
    auto isLower = [&id](int32 index) {
        char16 c = id.getChar16(uint32(index));
        return c >= u'a' && c <= u'z';
    };
    if (id.length() >= 2 && !isLower(0) && !isLower(1))
        id.remove(0, 1);
    return id;
}

// The text of a view's attribute; empty without one.
String attributeText(UView& view, const char8* name)
{
    FStringIDAttribute* entry = view.find(name);
    if (!entry || !(entry->getFlags() & FAttributeValue::kText))
        return String();
    return String(entry->getString8());
}

// The key from the control's controller: class ID + "/" + value ID; empty when there is
// no controller, when the control has a command of its own but no controller of its
// value (its command gives the key), or when the controller names no value.
String keyFromController(UControl& control)
{
    UValue* value = control.getValueObject();
    CmObject* controller = value ? value->getTarget() : nullptr;
    if (!controller) {
        String category;
        String name;
        if (control.getCommand(category, name))
            return String();
        controller = findAncestorController(&control);
    }
    if (!controller)
        return String();
    String valueId = askControllerText(*controller, "Get Value ID", value);
    if (valueId.isEmpty())
        valueId = attributeText(control, kTipExViewNameAttribute);
    if (valueId.length() <= 1)
        return String();
    String classId = askControllerText(*controller, "Get Class ID", nullptr);
    if (classId.isEmpty())
        classId = classIdOfName(controller->getClassName());
    if (classId.compare(String("CmObject")) == 0)
        return String();
    valueId.toUpper(0);
    return classId.isEmpty() ? valueId : classId + "/" + valueId;
}

bool isKeyedControl(UView& view)
{
    if (!view.isTypeOf("UControl", true))
        return false;
    auto& control = static_cast<UControl&>(view);
    return (control.isValueControl() && control.isInteractive()) || view.isTypeOf("UTextDisplay", true);
}

} // namespace

void setTipExAutoAssign(bool on)
{
    g_tipExAutoAssign = on;
}

bool isTipExAutoAssign()
{
    return g_tipExAutoAssign;
}

void setTipExViewName(UView* view, const char8* name)
{
    if (view && name && g_tipExAutoAssign)
        view->setString(kTipExViewNameAttribute, name, false);
}

void disableTipExAutoAssign(UView* view)
{
    if (view)
        view->setInt(kNoTipExAutoAssignAttribute, 1);
}

bool autoAssignTipexId(UView* view)
{
    if (!g_tipExAutoAssign || !view)
        return false;
    if (view->getTipexId())
        return true;
    if (view->find(kNoTipExAutoAssignAttribute))
        return false;
    String key;
    if (isKeyedControl(*view))
        key = keyFromController(static_cast<UControl&>(*view));
    if (key.isEmpty()) {
        String category;
        String name;
        if (!view->getCommand(category, name)) {
            disableTipExAutoAssign(view);
            return false;
        }
        key = category + "/" + name;
    }
    view->setTipexId(key.narrowText());
    return true;
}

CmObjectFilter& tipKeyFilter()
{
    return g_tipKeyFilter;
}

CmObjectFilter& hasTipFilter()
{
    return g_hasTipFilter;
}

} // namespace Quillmark
