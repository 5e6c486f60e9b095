#include "ui/tree/editing/GEditController.h"

#include "base/core/string/String.h"
#include "base/objects/attributes/FAttributes.h"
#include "base/objects/text/TranslatableText.h"
#include "base/preferences/FDefaultPool.h"
#include "base/runtime/actions/GAction.h"
#include "base/runtime/actions/GActionProcessor.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/valueobjects/UIntValue.h"
#include "platform/system/Assert.h"
#include "ui/application/controller/UController.h"
#include "ui/application/desktop/UDesktop.h"
#include "ui/application/menus/UMenu.h"
#include "ui/application/windows/UWindowController.h"
#include "ui/graphics/UBitmap.h"
#include "ui/skins/model/UIViewElement.h"
#include "ui/controls/preferences/GPrefBoolValue.h"
#include "ui/controls/preferences/GPreferenceManager.h"
#include "ui/tree/editing/EditContextEntries.h"
#include "ui/controls/radio/URadioGroup.h"
#include "ui/tree/editing/GEditFrame.h"
#include "ui/tree/editing/GEditUnitController.h"
#include "ui/tree/editing/MessageRouting.h"
#include "ui/application/menus/ViewContextMenu.h"
#include "ui/tree/tools/GSelectTool.h"
#include "ui/tree/tools/GTool.h"
#include "ui/tree/tools/GToolPopup.h"
#include "ui/tree/viewer/GViewer.h"
#include "ui/views/input/UKeyCode.h"
#include "ui/views/window/UWindow.h"

#include <cstring>

namespace Quillmark {

namespace {

// "Tool 1" to "Tool 10".
constexpr const char8* kToolCommandPrefix = "Tool ";
constexpr int32 kToolCommandCount = 10;
constexpr const char8* kSelectedToolIndex = "SelectedToolIndex";
constexpr const char8* kUnitList = "Controller";
constexpr const char8* kToolGroupName = "toolGroup";

// The preference byte of a plain right click, and the flag of a right click being turned
// into a tool popup.
bool popupOnRightClick = true;
bool turningRightClick = false;

TranslatableText popupPreferenceTitle { u"Popup Toolbox on right Click" };
TranslatableText editingFolder { u"Editing" };
TranslatableText toolsFolder { u"Tools" };

GEditUnitController* unitOf(CmObject* item)
{
    return static_cast<GEditUnitController*>(item);
}

GTool* toolOf(CmObject* item)
{
    return static_cast<GTool*>(item);
}

bool isToolOfClass(GTool* tool, const char8* className)
{
    return tool->isTypeOf(className, true);
}

// The number of "Tool n" (0 for "Tool 1"), or -1.
int32 numberedTool(const char8* name)
{
    size_t prefix = std::strlen(kToolCommandPrefix);
    if (std::strncmp(name, kToolCommandPrefix, prefix) != 0)
        return -1;
    for (int32 n = 1; n <= kToolCommandCount; ++n) {
        if (String(name + prefix) == String(std::to_string(n).c_str()))
            return n - 1;
    }
    return -1;
}

}

GEditController::GEditController()
    : m_toolIndex(adoptRef(new UIntValue(0, 0)))
    , m_windowController(adoptRef(new UWindowController(this)))
{
    m_toolIndex->setTarget(this, kToolIndexTag, false);
    m_units.setOwnership(CmContainer::kOwned);
}

GEditController::GEditController(const GEditController& other)
    : FController(other)
    , IAttributeStore()
    , IActionProcessorSource()
    , m_actionProcessor(other.m_actionProcessor)
    , m_toolIndex(other.m_toolIndex)
    , m_windowController(adoptRef(static_cast<UWindowController*>(other.m_windowController->clone())))
    , m_flags(other.m_flags)
    , m_units(other.m_units)
{
    m_windowController->setOwner(this);
    // The cloned units belong to the copy, and the copy's active unit is the clone of the
    // original's.
    for (int32 i = 0; i < m_units.count(); ++i) {
        unitOf(m_units.at(i))->setEditController(this);
        if (other.m_units.at(i) == other.m_activeUnit)
            m_activeUnit = unitOf(m_units.at(i));
    }
}

tresult GEditController::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IAttributeStore>(iid, this, obj) || answerInterface<IActionProcessorSource>(iid, this, obj))
        return kResultOk;
    return FController::queryInterface(iid, obj);
}

GEditController::~GEditController()
{
    if (m_toolIndex->getTarget() == this)
        m_toolIndex->setTarget(nullptr, kToolIndexTag, false);
    m_activeUnit = nullptr;
    m_units.removeAll();
}

// Units

bool GEditController::addUnit(GEditUnitController* unit)
{
    QM_ASSERT(unit, "a unit to add");
    if (m_units.indexOfIdentical(unit) >= 0)
        return false;
    m_units.append(unit);
    unit->setEditController(this);
    if (m_units.count() == 1)
        setActiveUnit(unit);
    updateToolRange();
    return true;
}

bool GEditController::removeUnit(GEditUnitController* unit)
{
    if (!unit)
        return false;
    IPtr<GEditUnitController> kept(unit);
    int32 index = m_units.indexOfIdentical(unit);
    if (index < 0)
        return false;
    unit->setEditController(nullptr);
    m_units.removeAt(index);
    if (m_activeUnit == unit) {
        m_activeUnit = nullptr;
        setActiveUnit(getUnit(0));
    }
    return true;
}

bool GEditController::setActiveUnit(GEditUnitController* unit)
{
    if (unit == m_activeUnit)
        return false;
    GEditUnitController* old = m_activeUnit;
    m_activeUnit = unit;
    if (old)
        old->activated(false);
    if (unit)
        unit->activated(true);
    return true;
}

bool GEditController::windowActivated(bool active)
{
    for (auto it = m_units.newIterator(); !it->done(); it->next())
        unitOf(it->current())->windowActivated(active);
    return true;
}

GEditUnitController* GEditController::getUnit(int32 index) const
{
    return index >= 0 && index < m_units.count() ? unitOf(m_units.at(index)) : nullptr;
}

UWindow* GEditController::getWindow()
{
    for (auto it = m_units.newIterator(); !it->done(); it->next()) {
        if (UWindow* window = unitOf(it->current())->getWindow())
            return window;
    }
    UDesktop* desktop = UDesktop::instance();
    return desktop ? desktop->findWindowByController(static_cast<IController*>(this)) : nullptr;
}

void GEditController::setActionProcessor(GActionProcessor* processor)
{
    m_actionProcessor = adoptRef(processor);
}

GActionProcessor* GEditController::getActionProcessor() const
{
    if (m_flags & kNoActionProcessor)
        return nullptr;
    if (m_actionProcessor)
        return m_actionProcessor.get();
    return dynamic_cast<GActionProcessor*>(GActionProcessorBase::getDefault());
}

// Messages

int32 GEditController::handleMessage(FMessage& message)
{
    int32 result = m_windowController->interpret(message) != 0 ? 1 : 0;
    if (message.isMessage("MsgWindowSizeStart") || message.isMessage("MsgWindowSizeEnd"))
        return 1;
    if (message.isMessage("ContextMenu")) {
        if (turningRightClick)
            return -1;
        addContextMenuEntries(message);
        if (!m_activeUnit)
            return 1;
        return m_activeUnit->handleMessage(message) == -1 ? -1 : 1;
    }
    bool check = message.isMessage("CanInterpret");
    auto* action = static_cast<GAction*>(message.getObject("Action"));
    if ((check || message.isMessage("Interpret")) && action && action->getCategory() == String("Tool")) {
        if (action->getName() == String("Popup Tools")) {
            if (!check)
                openToolPopup(false);
            return 1;
        }
        if (interpretToolAction(action, check))
            return 1;
    }
    if (message.isMessage("Select Tool")) {
        selectToolIndex(int32(message.getInt("Index")));
        return 1;
    }
    bool begin = message.isMessage("Begin Manipulation");
    if (begin || message.isMessage("End Manipulation")) {
        setManipulating(begin);
        for (auto it = m_units.newIterator(); !it->done(); it->next())
            unitOf(it->current())->handleMessage(message);
        return 1;
    }
    if (message.isMessage("RightMouseClick") && handleRightClick(message))
        return 1;
    if (message.isMessage("MsgWindowOnActivate")) {
        windowActivated(message.getInt("State") != 0);
        return 1;
    }
    if (message.isMessage("MsgCloseRequest")) {
        for (auto it = m_units.newIterator(); !it->done(); it->next()) {
            if (!unitOf(it->current())->canClose())
                return -1;
        }
        return 1;
    }
    if (message.isMessage("Before Open")) {
        for (auto it = m_units.newIterator(); !it->done(); it->next())
            unitOf(it->current())->handleMessage(message);
        return 1;
    }
    if (message.isMessage("MsgWindowized")) {
        takeWindow(message);
        return 1;
    }
    int32 dispatched = routeToMembers(message, m_activeUnit, m_units);
    if (dispatched == 0 && result == 1)
        return 1;
    return performShared(message, dispatched);
}

int32 GEditController::performShared(FMessage& message, int32 result)
{
    if (result != kHandledLetOthersSee || !message.isMessage("Interpret"))
        return result;
    auto* action = static_cast<GAction*>(message.getObject("Action"));
    GActionProcessor* processor = getActionProcessor();
    if (action && processor && action->getState() == GAction::kNew)
        processor->perform(action, nullptr);
    return 1;
}

void GEditController::addContextMenuEntries(FMessage& message)
{
    CmObject* menu = message.getObject("Menu");
    if ((m_flags & kNoContextEntries) || !menu || !menu->isTypeOf("UMenu", true))
        return;
    addContextEntries(*static_cast<UMenu*>(menu), *this, message.getObject("Window"));
}

void GEditController::openToolPopup(bool openedByRightClick)
{
    // The popup keeps itself while it is open.
    OPtr<GToolPopup> popup = adoptRef(new GToolPopup(this, openedByRightClick));
}

bool GEditController::handleRightClick(FMessage& message)
{
    bool plain = UController::instance() && UController::instance()->getModifierState() == 0;
    if (!hasUnitWithSeveralTools() || (isPopupToolboxOnRightClick() == 1) != plain)
        return false;
    turningRightClick = true;
    auto* view = static_cast<UView*>(message.getObject("MouseView"));
    bool shown = view && view->isTypeOf("UView", true) && showViewContextMenu(view, true);
    if (!shown)
        openToolPopup(true);
    turningRightClick = false;
    return true;
}

void GEditController::takeWindow(FMessage& message)
{
    CmObject* object = message.getObject("Window");
    if (!object || !object->isTypeOf("UWindow", true))
        return;
    auto* window = static_cast<UWindow*>(object);
    String title;
    if (window->getName().isEmpty() && getTitle(title))
        window->setTitle(title.text());
    String name;
    int32 version = 0;
    if (getDefaultsName(name, version)) {
        window->setIdentifier(name.wideText());
        window->setDefaultsIndex(version);
    }
}

int32 GEditController::interpret(FMessage& message)
{
    if (!message.isMessage("MsgWindowSized"))
        return handleMessage(message);
    CmObject* window = message.getObject("Window");
    auto* oldSize = static_cast<URect*>(message.getObject("OldSize"));
    if (window && oldSize && window->isTypeOf("UView", true)) {
        URect newSize;
        static_cast<UView*>(window)->getClientSize(newSize);
        windowSized(*oldSize, newSize);
    }
    m_windowController->interpret(message);
    return 1;
}

UValue* GEditController::findValue(const char8* name)
{
    if (UValue* value = m_windowController->findValue(name))
        return value;
    for (auto it = m_units.newIterator(); !it->done(); it->next()) {
        if (UValue* value = unitOf(it->current())->findValue(name))
            return value;
    }
    return name && std::strcmp(name, "tool") == 0 ? m_toolIndex.get() : nullptr;
}

CmObject* GEditController::getObject(const char8* name)
{
    for (auto it = m_units.newIterator(); !it->done(); it->next()) {
        if (CmObject* object = unitOf(it->current())->getObject(name))
            return object;
    }
    return FController::getObject(name);
}

UView* GEditController::createView(UIElement* element)
{
    if (element && element->isKindOf(UIViewElement::kKind) && element->getName() == ConstString(kToolGroupName))
        return createToolGroup(URect(static_cast<UIViewElement*>(element)->getSize()));
    for (auto it = m_units.newIterator(); !it->done(); it->next()) {
        if (UView* view = unitOf(it->current())->createView(element))
            return view;
    }
    return nullptr;
}

UView* GEditController::verifyView(UView* view, UIElement* element)
{
    for (auto it = m_units.newIterator(); !it->done(); it->next()) {
        if (UView* answer = unitOf(it->current())->verifyView(view, element); answer != view)
            return answer;
    }
    return view;
}

void GEditController::viewCreated(UView* view, UIElement* element)
{
    for (auto it = m_units.newIterator(); !it->done(); it->next())
        unitOf(it->current())->viewCreated(view, element);
}

bool GEditController::storeAttributes(FAttributes& attributes)
{
    for (auto it = m_units.newIterator(); !it->done(); it->next())
        attributes.appendObject(kUnitList, *it->current(), false);
    return true;
}

bool GEditController::restoreAttributes(FAttributes& attributes)
{
    for (auto it = m_units.newIterator(); !it->done(); it->next())
        attributes.restoreContainer(kUnitList, *it->current());
    attributes.rewindList(kUnitList);
    return true;
}

// Tools

bool GEditController::collectTools(CmLinkedList& list, bool includeHidden)
{
    list.setOwnership(CmContainer::kNotOwned);
    for (auto unitIt = m_units.newIterator(); !unitIt->done(); unitIt->next()) {
        GEditUnitController* unit = unitOf(unitIt->current());
        for (int32 i = 0; i < unit->getToolCount(); ++i) {
            GTool* candidate = unit->getTool(i);
            if (!includeHidden && (candidate->getFlags() & GTool::kHidden))
                continue;
            bool listed = false;
            for (auto it = list.newIterator(); !it->done() && !listed; it->next())
                listed = isToolOfClass(toolOf(it->current()), candidate->getClassName());
            if (!listed)
                list.append(candidate);
        }
    }
    return !list.isEmpty();
}

bool GEditController::hasUnitWithSeveralTools()
{
    for (auto it = m_units.newIterator(); !it->done(); it->next()) {
        if (unitOf(it->current())->getToolCount() > 1)
            return true;
    }
    return false;
}

GTool* GEditController::toolAt(int32 index)
{
    CmLinkedList tools;
    collectTools(tools, true);
    return index >= 0 && index < tools.count() ? toolOf(tools.at(index)) : nullptr;
}

void GEditController::selectToolIndex(int32 index)
{
    if (index != m_toolIndex->getValue())
        m_toolIndex->applyValue(index);
}

int32 GEditController::indexOfToolClass(const char8* className)
{
    CmLinkedList tools;
    collectTools(tools, true);
    for (int32 i = 0; i < tools.count(); ++i) {
        if (isToolOfClass(toolOf(tools.at(i)), className))
            return i;
    }
    return 0;
}

void GEditController::selectToolClass(const char8* className)
{
    selectToolIndex(indexOfToolClass(className));
}

void GEditController::setCurrentToolOption(int32 optionIndex)
{
    GTool* tool = toolAt(m_toolIndex->getValue());
    if (!tool || tool->getOptionIndex() == optionIndex)
        return;
    tool->setOptionIndex(optionIndex);
    notify(tool, UValue::kChanged);
}

int32 GEditController::getCurrentToolOption()
{
    GTool* tool = toolAt(m_toolIndex->getValue());
    return tool ? tool->getOptionIndex() : 0;
}

void GEditController::updateToolRange()
{
    CmLinkedList tools;
    if (!collectTools(tools, true))
        return;
    m_toolIndex->setMax(tools.count() - 1);
    m_toolIndex->applyValue(0);
}

void GEditController::addToolCommands(UMenu& menu)
{
    CmLinkedList tools;
    collectTools(tools, true);
    if (tools.count() < 2)
        return;
    for (auto it = tools.newIterator(); !it->done(); it->next()) {
        GTool* tool = toolOf(it->current());
        if (!(tool->getFlags() & GTool::kHidden))
            menu.addCommand("Tool", tool->getName(), tool->getTitle(), -1, 0, tool->getIcon());
    }
}

GTool* GEditController::getCurrentTool()
{
    return toolAt(m_toolIndex->getValue());
}

void GEditController::setCurrentTool(GTool* tool)
{
    for (auto it = m_units.newIterator(); !it->done(); it->next())
        unitOf(it->current())->setCurrentTool(tool);
    refreshCursor();
}

void GEditController::notify(CmObject* changed, int32 message)
{
    if (changed == m_toolIndex.get()) {
        if (message != UValue::kChanged)
            return;
        if (GTool* tool = toolAt(m_toolIndex->getValue()))
            setCurrentTool(tool);
        return;
    }
    if (changed && changed->isTypeOf("GTool", true))
        spreadOption(static_cast<GTool*>(changed));
}

void GEditController::spreadOption(GTool* sender)
{
    for (auto unitIt = m_units.newIterator(); !unitIt->done(); unitIt->next()) {
        GEditUnitController* unit = unitOf(unitIt->current());
        for (int32 i = 0; i < unit->getViewCount(); ++i) {
            GTool* tool = unit->getView(i)->getTool();
            if (tool && isToolOfClass(tool, sender->getClassName()) && tool->getOption() != sender->getOption())
                tool->setOption(sender->getOption());
        }
    }
    refreshCursor();
}

int32 GEditController::targetOfToolAction(const ConstString& name, int32 current, int32 count, CmLinkedList& tools)
{
    if (name == String("Next Tool"))
        return current + 1 < count ? current + 1 : 0;
    if (name == String("Previous Tool"))
        return current > 0 ? current - 1 : count - 1;
    if (int32 numbered = numberedTool(name.narrowText()); numbered >= 0)
        return numbered;
    for (int32 i = 0; i < count; ++i) {
        if (name == String(toolOf(tools.at(i))->getName()))
            return i;
    }
    return -1;
}

bool GEditController::interpretToolAction(GAction* action, bool checkOnly)
{
    QM_ASSERT(action, "a tool action");
    CmLinkedList tools;
    if (!collectTools(tools, true))
        return false;
    GTool* current = nullptr;
    for (auto it = m_units.newIterator(); !it->done() && !current; it->next())
        current = unitOf(it->current())->getCurrentTool();
    if (!current)
        return false;
    int32 currentIndex = -1;
    for (int32 i = 0; i < tools.count() && currentIndex < 0; ++i) {
        if (isToolOfClass(toolOf(tools.at(i)), current->getClassName()))
            currentIndex = i;
    }
    if (currentIndex < 0)
        return false;
    int32 target = targetOfToolAction(action->getName(), currentIndex, tools.count(), tools);
    if (target < 0)
        return false;
    if (checkOnly)
        return true;
    if (target != currentIndex) {
        m_toolIndex->applyValue(target);
        return true;
    }
    int32 next = current->getOptionIndex() + 1;
    current->setOptionIndex(next == current->countOptions() ? 0 : next);
    notify(current, UValue::kChanged);
    return true;
}

bool GEditController::storeToolState(FAttributes& attributes)
{
    CmLinkedList tools;
    if (!collectTools(tools, true))
        return false;
    for (auto it = tools.newIterator(); !it->done(); it->next()) {
        GTool* tool = toolOf(it->current());
        attributes.setInt64(tool->getName(), tool->getOptionIndex());
    }
    attributes.setInt64(kSelectedToolIndex, m_toolIndex->getValue());
    return true;
}

bool GEditController::restoreToolState(FAttributes& attributes)
{
    CmLinkedList tools;
    int64 stored = 0;
    if (!collectTools(tools, true) || !attributes.getInt64(kSelectedToolIndex, stored))
        return false;
    int32 index = stored > m_toolIndex->getMax() ? 0 : int32(stored);
    if (index != m_toolIndex->getValue())
        m_toolIndex->applyValue(index);
    for (auto it = tools.newIterator(); !it->done(); it->next()) {
        GTool* tool = toolOf(it->current());
        int64 option = 0;
        if (attributes.getInt64(tool->getName(), option) && tool->getOptionIndex() != option) {
            tool->setOptionIndex(int32(option));
            notify(tool, UValue::kChanged);
        }
    }
    return true;
}

FDefaults* GEditController::getDefaults()
{
    String name;
    int32 version = 0;
    if (getDefaultsName(name, version))
        return FDefaultPool::global().getDefaults(name.narrowText(), version, true);
    return nullptr;
}

void GEditController::refreshCursor()
{
    GViewer* viewer = nullptr;
    for (auto it = m_units.newIterator(); !it->done() && !viewer; it->next()) {
        if (GEditFrame* frame = unitOf(it->current())->getFrame())
            viewer = frame->findViewUnderMouse();
    }
    UPoint mouse;
    if (!viewer || !viewer->getMousePos(mouse))
        return;
    if (GTool* tool = viewer->getTool()) {
        if (UDesktop* desktop = UDesktop::instance())
            desktop->setCursor(tool->getCursor(mouse), viewer);
        if (tool->isTypeOf("GSelectTool", true))
            tool->setCursorKind(GTool::kOptionCursor);
    }
    viewer->onMouseMove(mouse);
}

// Free functions

bool navigationKey(const char8* name, int32& key, bool& extend)
{
    struct Entry {
        const char8* name;
        uint8 key;
        bool extend;
    };
    static constexpr Entry kEntries[] = {
        { "Left", UKeyCode::kLeftKey, false },
        { "Right", UKeyCode::kRightKey, false },
        { "Up", UKeyCode::kUpKey, false },
        { "Down", UKeyCode::kDownKey, false },
        { "Top", UKeyCode::kHomeKey, false },
        { "Bottom", UKeyCode::kEndKey, false },
        { "Add Left", UKeyCode::kLeftKey, true },
        { "Add Right", UKeyCode::kRightKey, true },
        { "Add Up", UKeyCode::kUpKey, true },
        { "Add Down", UKeyCode::kDownKey, true },
    };
    extend = false;
    for (const Entry& entry : kEntries) {
        if (name && std::strcmp(name, entry.name) == 0) {
            key = entry.key;
            extend = entry.extend;
            return true;
        }
    }
    return false;
}

void registerPopupToolboxPreference()
{
    GPreferenceManager* manager = GPreferenceManager::instance();
    if (!manager)
        return;
    auto* item = new GPrefBoolValue(popupPreferenceTitle.get(), &popupOnRightClick);
    item->bind("GEditor", "Popup Toolbox");
    const char16* path[] = { editingFolder.get(), toolsFolder.get(), nullptr };
    manager->addPreference(item, path, nullptr, false);
}

void setPopupToolboxOnRightClick(int32 value)
{
    popupOnRightClick = value != 0;
}

int32 isPopupToolboxOnRightClick()
{
    return popupOnRightClick ? 1 : 0;
}

} // namespace Quillmark
