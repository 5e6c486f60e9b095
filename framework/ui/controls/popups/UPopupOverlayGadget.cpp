#include "ui/controls/popups/UPopupOverlayGadget.h"

#include "base/objects/object/CmObjectFilter.h"
#include "base/runtime/actions/GAction.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/valueobjects/UValue.h"
#include "ui/application/commands/GCommand.h"
#include "ui/application/commands/GCommandManager.h"
#include "ui/application/desktop/UDesktop.h"
#include "ui/controls/popups/UPopupOverlayManager.h"
#include "ui/views/controls/IControlPopups.h"
#include "ui/views/scheme/UScheme.h"
#include "ui/views/view/UViewClassFilter.h"

namespace Quillmark {

namespace {

class AnyWindowFilter : public CmObjectFilter {
public:
    bool matches(CmObject*) override { return true; }
};

// The override scheme for the life of the scope, the one before it restored after.
class OverrideSchemeScope {
public:
    explicit OverrideSchemeScope(UScheme* scheme)
        : m_previous(UScheme::resolve(nullptr))
    {
        UScheme::setOverrideScheme(scheme);
    }
    ~OverrideSchemeScope() { UScheme::setOverrideScheme(m_previous); }
    OverrideSchemeScope(const OverrideSchemeScope&) = delete;
    OverrideSchemeScope& operator=(const OverrideSchemeScope&) = delete;

private:
    UScheme* m_previous;
};

} // namespace

UPopupOverlayGadget::UPopupOverlayGadget(const URect& size, int32 style, UBitmap* icon, UBitmap* icon2,
    IController* controller, const char8* templateName, const UColor& maskColor)
    : UIconSwitch(size, nullptr, icon, icon2, style, nullptr)
    , m_controller(controller)
    , m_templateName(templateName ? templateName : "")
    , m_maskColor(maskColor)
{
}

void UPopupOverlayGadget::notify(CmObject* sender, int32 message)
{
    UValue* value = getValueObject();
    if (!value || sender != value || message != UValue::kChanged || value->getValue() == 0) {
        USwitch::notify(sender, message);
        return;
    }
    value->setValue(0);
    openOverlay();
}

void UPopupOverlayGadget::openOverlay()
{
    OPtr<UView> content;
    if (IControlPopups* popups = controlPopups()) {
        OverrideSchemeScope scheme(getScheme());
        content = popups->createView(m_templateName.narrowText(), m_controller);
    }
    UViewClassFilter controls("UControl");
    if (!content || !content->findSubview(controls, true)) {
        setValueEnabled(false);
        return;
    }
    UPopupOverlayManager::instance()->open(this, getWindow(), content.get(), m_maskColor);
}

int32 UPopupOverlayGadget::handleMessage(FMessage& message)
{
    if (!isOwnKeyCommand(message))
        return UIconSwitch::handleMessage(message);
    setValue(1);
    redraw();
    return 1;
}

bool UPopupOverlayGadget::isOwnKeyCommand(FMessage& message)
{
    if (!message.isMessage("Interpret"))
        return false;
    UDesktop* desktop = UDesktop::instance();
    AnyWindowFilter anyWindow;
    if (!desktop || !getWindow() || desktop->findWindow(anyWindow) != getWindow())
        return false;
    FStringIDAttribute* category = attributes().find(kCommandCategoryAttribute);
    FStringIDAttribute* name = attributes().find(kCommandNameAttribute);
    CmObject* object = message.getObject(GCommand::kActionAttribute);
    if (!category || !name || !object || !object->isTypeOf("GAction", true))
        return false;
    auto* action = static_cast<GAction*>(object);
    return action->getCategory() == category->getString8() && action->getName() == name->getString8();
}

bool UPopupOverlayGadget::onMouseDown(UPoint& p)
{
    attributes().setInt(kMouseInitiatedAttribute, 0);
    return USwitch::onMouseDown(p);
}

UPopupOverlayGadget::~UPopupOverlayGadget() { leaveKeyCommands(); }

void UPopupOverlayGadget::leaveKeyCommands()
{
    if (GCommandManager* manager = GCommandManager::instance())
        manager->removeHandler(this);
}

bool UPopupOverlayGadget::removed(UView* parent)
{
    leaveKeyCommands();
    return USwitch::removed(parent);
}

bool UPopupOverlayGadget::attached(UView* parent)
{
    if (GCommandManager* manager = GCommandManager::instance())
        manager->addHandler(this);
    return UControl::attached(parent);
}

} // namespace Quillmark
