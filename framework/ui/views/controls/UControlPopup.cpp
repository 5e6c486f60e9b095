/*
 * Stores a control's popup template as attributes and opens it as a modal dialog or a popup
 * window. openPopup picks a controller, has the installed IControlPopups service build the view
 * for it, moves the view into a window and runs that window. The service is one pointer shared by
 * all controls and must be set before a popup can open. Whether the controller was newly made
 * decides both the kind of window and whether the popup keeps its window controller.
 */
#include "ui/views/controls/UControl.h"

#include "base/core/object/ClassFactory.h"
#include "base/runtime/valueobjects/UValue.h"
#include "ui/views/controller/IController.h"
#include "ui/views/controls/IControlPopups.h"
#include "ui/views/window/UWindow.h"

namespace Quillmark {

namespace {

// Borrowed: whoever installs the service keeps it alive while it is set here.
IControlPopups* installedPopups = nullptr;

// A new controller of the class, as an object that answers IController; null when the
// class is unknown or makes no controller.
OPtr<CmObject> createController(const char8* className)
{
    ClassFactory* factory = ClassFactory::instance();
    OPtr<CmObject> made = adoptRef(factory ? CmObject::takeOver(factory->createObject(className)) : nullptr);
    // The interface is queried only as a test; its reference ends here, and the returned pointer
    // keeps the object.
    OPtr<IController> face = adoptRef(queryInterfaceOf<IController>(made));
    return face ? made : OPtr<CmObject>();
}

// The first view below view, depth first in list order, that can take the focus.
UView* firstFocusTaker(UView& view)
{
    for (int32 i = 0; i < view.getSubviewCount(); ++i) {
        UView* subview = view.getSubviewAt(i);
        if (subview->canTakeFocus())
            return subview;
        if (UView* inner = firstFocusTaker(*subview))
            return inner;
    }
    return nullptr;
}

} // namespace

IControlPopups* controlPopups()
{
    return installedPopups;
}

void setControlPopups(IControlPopups* popups)
{
    installedPopups = popups;
}

// An empty name clears all three attributes. With a name, a null controller or an empty class
// leaves the entry of an earlier call in place.
void UControl::setPopupTemplate(const char8* name, CmObject* controller, const char8* createControllerClass)
{
    if (!name || !*name) {
        remove(kPopupTemplateName);
        remove(kPopupTemplateController);
        remove(kPopupTemplateCreateController);
        return;
    }
    setString(kPopupTemplateName, name, false);
    if (controller)
        setObject(kPopupTemplateController, controller, kAttributeShare);
    if (createControllerClass && *createControllerClass)
        setString(kPopupTemplateCreateController, createControllerClass, false);
}

const char8* UControl::getPopupTemplateName() const
{
    FStringIDAttribute* entry = find(kPopupTemplateName);
    const char8* name = entry ? entry->getString8() : nullptr;
    return name && *name ? name : nullptr;
}

bool UControl::openPopup()
{
    IControlPopups* popups = controlPopups();
    if (!popups || !m_value->isEnabled() || !getPopupTemplateName())
        return false;
    // Building and running the popup calls out to other code, so the control holds itself until
    // the method returns.
    IPtr<UControl> keepAlive(this);
    String name(getPopupTemplateName());
    IPtr<CmObject> controller = getObject(kPopupTemplateController);
    if (!controller)
        controller = m_value->getTarget();
    String createClass = attributeText(kPopupTemplateCreateController);
    OPtr<CmObject> created;
    if (!createClass.isEmpty())
        created = createController(createClass.narrowText());
    // A newly made controller comes before the stored one, which comes before the value's target.
    if (created)
        controller = created;

    OPtr<IController> face = adoptRef(queryInterfaceOf<IController>(controller));
    UWindow* ownWindow = getWindow();
    OPtr<UView> view = face && ownWindow ? popups->createView(name.narrowText(), face) : OPtr<UView>();
    if (!view)
        return false;

    // The frame's top right corner, in the parent's coordinates until converted: a frame from (10,
    // 20) to (110, 40) gives (110, 20).
    UPoint anchor(getFrame().right, getFrame().top);
    if (UView* parent = getParent())
        parent->clientToScreen(anchor);
    IControlPopups::TemplateStyle style;
    popups->findTemplate(name.narrowText(), style);
    bool keepPosition = style.style & IControlPopups::kKeepPosition;

    // A template marked as a dialog becomes one only with a newly made controller; otherwise it
    // opens as a popup window.
    if (created && style.dialog) {
        UWindow* dialog = popups->moveIntoWindow(view, IControlPopups::kDialogWindow);
        if (!dialog)
            return false;
        if (dialog->isTypeOf("UModalDialog", true))
            popups->addDialogButtons(dialog, style.dialog & IControlPopups::kWithCancel);
        if (!keepPosition) {
            dialog->setPosition(anchor);
            dialog->keepPlacement();
        }
        dialog->beginModal();
        return true;
    }
    UWindow* popup = popups->moveIntoWindow(view, IControlPopups::kPopupWindow);
    if (!popup || !popup->isTypeOf("UPopupWindow", true))
        return false;
    // A stored controller or the value's target is not left as the popup's window controller; only
    // a newly made one may stay.
    if (!created)
        popup->setWindowController(nullptr);
    if (!keepPosition)
        popup->setPosition(anchor);
    popup->setStyleFlags(UWindow::kCloseOnEnter | UWindow::kCloseOnEscape, true);
    // Null when no view in the popup can take the focus.
    popup->setFocusView(firstFocusTaker(*popup));
    popups->runPopup(popup);
    return true;
}

} // namespace Quillmark
