#include "ui/skins/plugins/UPluginController.h"
#include "ui/application/hostviews/UHostView.h"
#include "ui/views/host/HostBitmapSurface.h"
#include "base/presets/FPresetList.h"
#include "base/presets/FPresetPool.h"
#include "ui/controls/presets/UPresetListValue.h"
#include "ui/skins/presets/UPresetController.h"

#include "base/objects/attributes/FAttributes.h"
#include "base/runtime/actions/GAction.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/valueobjects/UValue.h"
#include "ui/skins/model/UIViewElement.h"
#include "ui/skins/plugins/IPlugActionHandler.h"
#include "ui/skins/plugins/IPlugApply.h"
#include "ui/skins/plugins/IPlugConditions.h"
#include "ui/skins/plugins/IPlugController.h"
#include "ui/skins/plugins/IPlugController3.h"
#include "ui/skins/plugins/IPlugSelectionListener.h"
#include "ui/skins/plugins/IPlugState.h"
#include "ui/skins/plugins/IPlugValue.h"
#include "ui/skins/plugins/IPlugViewFactory.h"
#include "ui/skins/plugins/IPlugViewFactory2.h"
#include "ui/skins/plugins/PlugViewEmbedding.h"
#include "ui/skins/plugins/PlugViewIds.h"
#include "ui/skins/plugins/UIElementAccess.h"
#include "ui/skins/plugins/UPluginValue.h"
#include "ui/views/view/UView.h"

#include <algorithm>
#include <cstring>

namespace Quillmark {

namespace {

// The framework object of the class behind object, or null; no reference added.
CmObject* frameworkObjectOf(FUnknown* object, const char8* className)
{
    CmObject* framework = CmObject::fromInterface(object);
    return framework && framework->isTypeOf(className, true) ? framework : nullptr;
}

bool hasInterface(FUnknown* object, const FUID& iid)
{
    void* face = nullptr;
    if (!object || object->queryInterface(iid, &face) != kResultOk || !face)
        return false;
    static_cast<FUnknown*>(face)->release();
    return true;
}

} // namespace

UPluginController::UPluginController(IPlugController* plugController, IOwner* owner)
    : m_plugController(plugController)
    , m_owner(owner)
{
    // A hosted plug-in makes these by class id; the calls keep them in the program.
    linkHostDrawingClasses();
    UHostView::linkClass();
}

UPluginController::UPluginController(const UPluginController& other)
    : FController(other)
    , m_plugController(other.m_plugController)
    , m_owner(other.m_owner)
    , m_fallback(other.m_fallback)
{
}

UPluginController::~UPluginController()
{
    m_fallback = nullptr;
    m_plugController = nullptr;
    if (m_owner)
        m_owner->detach(nullptr);
}

OPtr<FAttributes> UPluginController::getState()
{
    OPtr<IPlugState> state = adoptRef(queryInterfaceOf<IPlugState>(m_plugController));
    if (!state)
        return nullptr;
    OPtr<FAttributes> attributes = adoptRef(new FAttributes);
    if (state->getState(attributes.get()) != kResultOk)
        return nullptr;
    return attributes;
}

bool UPluginController::setState(CmObject* attributes)
{
    if (!attributes || !attributes->isTypeOf("FAttributes", true))
        return false;
    OPtr<IPlugState> state = adoptRef(queryInterfaceOf<IPlugState>(m_plugController));
    return state && state->setState(static_cast<FAttributes*>(attributes)) == kResultOk;
}

CmObject* UPluginController::getObject(const char8* name)
{
    if (m_fallback) {
        if (CmObject* object = m_fallback->getObject(name))
            return object;
    }
    if (!m_plugController || !name)
        return nullptr;
    for (const std::unique_ptr<UPluginValue>& value : m_values) {
        if (value->getName().compare(ConstString(name)) == 0)
            return value.get();
    }
    IPlugValue* answered = nullptr;
    m_plugController->getValue(name, &answered);
    OPtr<IPlugValue> plugValue = adoptRef(answered);
    if (!plugValue)
        return nullptr;
    if (CmObject* framework = frameworkObjectOf(plugValue, "UValue")) {
        auto* value = static_cast<UValue*>(framework);
        // Held once, however often the plug-in side answers it.
        if (std::find(m_frameworkValues.begin(), m_frameworkValues.end(), value) == m_frameworkValues.end())
            m_frameworkValues.emplace_back(value);
        return framework;
    }
    m_values.push_back(std::make_unique<UPluginValue>(plugValue.get(), name));
    return m_values.back().get();
}

bool UPluginController::checkCondition(const char8* name)
{
    if (OPtr<IPlugConditions> conditions = adoptRef(queryInterfaceOf<IPlugConditions>(m_plugController)))
        return conditions->checkCondition(name) == kResultOk;
    if (OPtr<IPlugViewFactory> factory = adoptRef(queryInterfaceOf<IPlugViewFactory>(m_plugController)))
        return factory->checkCondition(name) == kResultOk;
    return false;
}

IController* UPluginController::getSubController(const char8* name)
{
    if (!name)
        return nullptr;
    if (std::strcmp(name, kPresetName) == 0) {
        OPtr<IPlugState> state = adoptRef(queryInterfaceOf<IPlugState>(m_plugController));
        return state ? presetController(*state) : nullptr;
    }
    auto known = m_subControllers.find(name);
    if (known != m_subControllers.end())
        return known->second.get();
    OPtr<IPlugController3> controllers = adoptRef(queryInterfaceOf<IPlugController3>(m_plugController));
    IPlugController* answered = nullptr;
    tresult result = controllers ? controllers->getController(name, &answered) : kResultFalse;
    OPtr<IPlugController> plugController = adoptRef(answered);
    if (result != kResultOk || !plugController)
        return nullptr;
    OPtr<UPluginController> sub = adoptRef(new UPluginController(plugController.get(), m_owner));
    IController* face = sub.get();
    m_subControllers.emplace(name, std::move(sub));
    return face;
}

UView* UPluginController::createView(UIElement* element)
{
    OPtr<IPlugViewFactory> factory = adoptRef(queryInterfaceOf<IPlugViewFactory>(m_plugController));
    OPtr<IPlugViewFactory2> factory2 = adoptRef(queryInterfaceOf<IPlugViewFactory2>(m_plugController));
    if (element && (factory || factory2)) {
        Rect rect;
        String title;
        if (element->isKindOf(UIViewElement::kKind)) {
            rect = static_cast<UIViewElement*>(element)->getSize();
            title = static_cast<UIViewElement*>(element)->title;
        }
        const char8* name = element->getName().narrowText();
        if (factory2) {
            OPtr<UIElementAccess> access = adoptRef(new UIElementAccess(*element));
            FUnknown* object = static_cast<IUIElementAccess*>(access.get());
            factory2->createView(name, rect, &object);
            if (object != static_cast<IUIElementAccess*>(access.get())) {
                OPtr<FUnknown> made = adoptRef(object);
                if (CmObject* view = frameworkObjectOf(made, "UView"))
                    return static_cast<UView*>(IPtr<CmObject>(view).take());
                if (hasInterface(made, kPlugViewObsoleteIid))
                    return embedPlugView(made, true, rect, title).take();
                if (hasInterface(made, kPlugViewIid))
                    return embedPlugView(made, false, rect, title).take();
            }
        } else {
            FUnknown* made = nullptr;
            factory->createView(name, rect, &made);
            OPtr<FUnknown> view = adoptRef(made);
            if (view)
                return embedPlugView(view, true, rect, title).take();
        }
    }
    return m_fallback ? m_fallback->createView(element) : nullptr;
}

int32 UPluginController::interpretAction(FMessage& message, bool checkOnly)
{
    CmObject* object = message.getObject("Action");
    OPtr<IPlugActionHandler> handler = adoptRef(queryInterfaceOf<IPlugActionHandler>(m_plugController));
    if (!handler || !object || !object->isTypeOf("GAction", true))
        return 0;
    auto* action = static_cast<GAction*>(object);
    tresult result = handler->interpretAction(action->getCategory().wideText(), action->getName().wideText(), checkOnly);
    if (result == kResultFailed)
        return -1;
    return result == kResultOk ? 1 : 0;
}

int32 UPluginController::interpret(FMessage& message)
{
    const bool checkOnly = message.isMessage("CanInterpret");
    if (checkOnly || message.isMessage("Interpret")) {
        if (int32 answer = interpretAction(message, checkOnly))
            return answer;
    } else if (message.isMessage("modal apply") || message.isMessage("Apply")) {
        if (OPtr<IPlugApply> apply = adoptRef(queryInterfaceOf<IPlugApply>(m_plugController)))
            return apply->apply() == kResultFailed ? -1 : 1;
    } else if (message.isMessage("Selection Changed")) {
        OPtr<IPlugSelectionListener> listener = adoptRef(queryInterfaceOf<IPlugSelectionListener>(m_plugController));
        if (listener) {
            listener->selectionChanged(&message);
            return 1;
        }
    }
    return m_fallback ? m_fallback->interpret(message) : 0;
}

IController* UPluginController::presetController(IPlugState& state)
{
    if (m_presetController)
        return m_presetController.get();
    FUID classId;
    if (state.getClassId(&classId) != kResultOk)
        return nullptr;
    char8 digits[40] = {};
    classId.toString(digits);
    String name(digits);
    name.toWideString(kCodePageUtf8);
    FPresetList* list = FPresetPool::instance().getPresetList(name.wideText(), FPresetList::kMemory, nullptr);
    if (!list)
        return nullptr;
    OPtr<UPresetListValue> value = adoptRef(new UPresetListValue(this, list, this, 0));
    m_presetController = adoptRef(new UPresetController(value.take()));
    return m_presetController.get();
}

CmObject* UPluginController::createPresetData(CmObject*)
{
    return getState().take();
}

void UPluginController::applyPresetData(CmObject*, CmObject* data)
{
    setState(data);
}

} // namespace Quillmark
