/*
 * Turns changes of the organizer's values into calls on the window manager, and the manager's
 * changes into list updates. The constructor makes the values first, since findValue hands them
 * out by name and both lists take the keepOpen value. As the template is built, createView and
 * verifyView fill the view pointers. After that notify sorts what comes in: a destroyed view is
 * forgotten, a manager change refreshes both lists, and a changed value goes to valueChanged,
 * which picks the action by tag. A view pointer may be null at any time, so the actions check it.
 */
#include "ui/skins/layouts/UWindowManagerController.h"

#include "base/core/object/OneTimeProcedure.h"
#include "base/core/runtime/Alert.h"
#include "base/objects/text/TranslatableText.h"
#include "base/runtime/valueobjects/UValue.h"
#include "platform/system/Assert.h"
#include "ui/application/desktop/UDesktop.h"
#include "ui/application/layouts/UWindowManager.h"
#include "ui/application/windows/UBaseView.h"
#include "ui/controls/container/UValueContainer.h"
#include "ui/controls/popups/UPopupInput.h"
#include "ui/skins/holder/UIWizard.h"
#include "ui/skins/layouts/ULayoutListDef.h"
#include "ui/skins/model/UIViewElement.h"
#include "ui/views/labels/ULabel.h"
#include "ui/views/lists/UColumnList.h"
#include "ui/views/matrix/UMatrixView.h"
#include "ui/views/window/UWindow.h"

#include <cstring>
#include <iterator>
#include <vector>

namespace Quillmark {

namespace {

TranslatableText globalTitle { u"Workspace Presets (Global)" };
TranslatableText projectTitle { u"Workspace Presets (in Project)" };
TranslatableText activeRemovalText { u"The active workspace cannot be removed!" };
TranslatableText okTitle { u"OK" };

constexpr uint64 kListStyle = UScrollView::kVScroll | UScrollView::kTitle | UScrollView::kBorder | UMatrixView::kSelect
    | UMatrixView::kCellFocus | UMatrixView::kKeySelection;

struct ColumnSpec {
    int32 width;
    const char16* title;
    int32 minimum;
    int32 flags;
};
// The order must agree with ULayoutListDef::Column. A workspace list takes all four columns, 25 +
// 185 + 55 + 25 = 290 wide; a layout list takes the first kLayoutListColumns, 265 wide, and so has
// no ID.
constexpr ColumnSpec kColumns[] = {
    { 25, u"#", 15, UColumnList::kAddNotTranslated },
    { 185, u"Name", 50, 0 },
    { 55, u"Locked", 15, 0 },
    { 25, u"ID", 15, 0 },
};
constexpr int32 kLayoutListColumns = 3;

// Ties a tag to the name a template binds to. The index in the table is not the tag: useIDs stands
// at index 9 but has tag 6, so look values up by tag or name.
struct ValueSpec {
    int32 tag;
    const char8* name;
};
// In the order the values are made.
constexpr ValueSpec kValues[] = {
    { UWindowManagerController::kNewWorkspaceTag, "newWorkspace" },
    { UWindowManagerController::kRemoveWorkspaceTag, "removeWorkspace" },
    { UWindowManagerController::kActivateWorkspaceTag, "activateWorkspace" },
    { UWindowManagerController::kNewLayoutTag, "newLayout" },
    { UWindowManagerController::kRemoveLayoutTag, "removeLayout" },
    { UWindowManagerController::kRestoreLayoutTag, "restoreLayout" },
    { UWindowManagerController::kWorkspaceToLayoutTag, "workspace2layout" },
    { UWindowManagerController::kLayoutToWorkspaceTag, "layout2workspace" },
    { UWindowManagerController::kOkTag, "ok" },
    { UWindowManagerController::kUseIdsTag, "useIDs" },
    { UWindowManagerController::kKeepOpenTag, "keepOpen" },
    { UWindowManagerController::kProjectLayoutsTag, "projectLayouts" },
    { UWindowManagerController::kAutoInstantiateTag, "autoInstantiateLayouts" },
};

bool isNamed(UIElement* element, const char8* name)
{
    return element && std::strcmp(element->getName().narrowText(), name) == 0;
}

// The cast holds only for a list from makeList, which gives its view a ULayoutListDef. Null gives
// null.
ULayoutListDef* modelOf(UMatrixView* list)
{
    return list ? static_cast<ULayoutListDef*>(list->getDefinition()) : nullptr;
}

void redraw(UMatrixView* list)
{
    if (list && list->getWindow())
        list->invalidateRow(-1);
}

} // namespace

UWindowManagerController::UWindowManagerController()
    : m_values(adoptRef(new UValueContainer))
{
    addValues();
    UWindowManager* manager = UWindowManager::instance();
    uint16 flags = manager->getFlags();
    m_values->getValueByTag(kUseIdsTag)->setValue(flags & UWindowManager::kUseLayoutIds ? 1 : 0);
    // Starts at 1, so activating an item leaves the organizer open until the user switches this
    // off.
    m_values->getValueByTag(kKeepOpenTag)->setValue(1);
    m_values->getValueByTag(kProjectLayoutsTag)->setValue(flags & UWindowManager::kUseProjectLayouts ? 1 : 0);
    m_values->getValueByTag(kAutoInstantiateTag)->setValue(flags & UWindowManager::kAutoInstantiate ? 1 : 0);
    manager->addDependent(this);
}

// The copy needs its own container because the values target one controller; in a shared one they
// would go on reporting to the original. The views are shared, so the copy registers with them
// too, to hear of their destruction.
UWindowManagerController::UWindowManagerController(const UWindowManagerController& other)
    : FController(other)
    , m_values(adoptRef(new UValueContainer))
{
    addValues();
    for (const ValueSpec& spec : kValues)
        m_values->getValueByTag(spec.tag)->setValue(other.m_values->getValueByTag(spec.tag)->getValue());
    watch(m_workspaceList = other.m_workspaceList);
    watch(m_layoutList = other.m_layoutList);
    watch(m_titleLabel = other.m_titleLabel);
    UWindowManager::instance()->addDependent(this);
}

UWindowManagerController::~UWindowManagerController()
{
    // The manager may be gone by now, so null is accepted here.
    if (UWindowManager* manager = UWindowManager::existingInstance())
        manager->removeDependent(this);
    forget(m_workspaceList);
    forget(m_layoutList);
    forget(m_titleLabel);
    // A control may keep a value beyond the controller.
    for (const ValueSpec& spec : kValues)
        m_values->getValueByTag(spec.tag)->setTarget(nullptr, spec.tag, false);
}

void UWindowManagerController::addValues()
{
    for (const ValueSpec& spec : kValues)
        m_values->addValue(this, spec.tag, spec.name);
}

void UWindowManagerController::watch(UView* view)
{
    if (view)
        view->addDependent(this);
}

// Ends the dependency and clears whichever member holds view. The pointer comes by value, so
// forget(m_layoutList) can null the member while view still serves the later comparisons.
void UWindowManagerController::forget(UView* view)
{
    if (!view)
        return;
    view->removeDependent(this);
    if (view == m_workspaceList)
        m_workspaceList = nullptr;
    if (view == m_layoutList)
        m_layoutList = nullptr;
    if (view == m_titleLabel)
        m_titleLabel = nullptr;
}

UValue* UWindowManagerController::findValue(const char8* name) { return m_values->findValue(name); }

// The rows are counted before one is selected, so that the index lies within them. A negative
// index from the manager leaves the list without a selection.
UMatrixView* UWindowManagerController::makeList(const URect& size, bool workspaces)
{
    auto* columns = new UColumnList;
    int32 count = workspaces ? int32(std::size(kColumns)) : kLayoutListColumns;
    for (int32 i = 0; i < count; ++i)
        columns->addColumn(kColumns[i].width, String(kColumns[i].title), kColumns[i].minimum, kColumns[i].flags);
    auto* model = new ULayoutListDef(workspaces);
    model->setKeepOpen(m_values->getValueByTag(kKeepOpenTag));
    auto* list = new UMatrixView(size, kListStyle, model, columns, -1, 0);
    list->setRowHeight(kRowHeight);
    UWindowManager* manager = UWindowManager::instance();
    list->setRowCount(workspaces ? manager->getWorkspaceCount() : manager->getLayoutCount());
    int32 selected = workspaces ? manager->getActiveWorkspaceIndex() : manager->getCurrentLayoutIndex();
    if (selected >= 0)
        list->select(selected);
    return list;
}

UView* UWindowManagerController::createView(UIElement* element)
{
    bool workspaces = isNamed(element, kWorkspaceListName);
    if (!workspaces && !isNamed(element, kLayoutListName))
        return nullptr;
    // A reference to the member itself, so one path serves both lists. A second list under the
    // same name replaces the first: forget ends the old dependency and nulls the member before the
    // new view goes in.
    UMatrixView*& slot = workspaces ? m_workspaceList : m_layoutList;
    forget(slot);
    slot = makeList(URect(static_cast<UIViewElement*>(element)->getSize()), workspaces);
    watch(slot);
    return slot;
}

void UWindowManagerController::viewCreated(UView* view, UIElement* element)
{
    if (!view || !isNamed(element, kTitleLabelName) || !view->isTypeOf("ULabel", true))
        return;
    // The same label may come twice, through verifyView and by a direct call; forgetting it first
    // leaves it with one registration.
    forget(m_titleLabel);
    m_titleLabel = static_cast<ULabel*>(view);
    watch(m_titleLabel);
    updateTitle();
}

UView* UWindowManagerController::verifyView(UView* view, UIElement* element)
{
    viewCreated(view, element);
    return view;
}

void UWindowManagerController::updateTitle()
{
    if (!m_titleLabel)
        return;
    bool project = m_values->getValueByTag(kProjectLayoutsTag)->getValue() > 0;
    m_titleLabel->setName(project ? projectTitle.get() : globalTitle.get());
}

// Rows are positions, so after a change of count the selection could point at other items and is
// cleared. A rename keeps the count: 3 rows for 3 items are redrawn with their selection, while a
// fourth item sets the count to 4 and deselects.
void UWindowManagerController::refreshList(UMatrixView* list)
{
    if (!list)
        return;
    UWindowManager* manager = UWindowManager::instance();
    int32 count = modelOf(list)->isWorkspaceList() ? manager->getWorkspaceCount() : manager->getLayoutCount();
    if (count == list->getRowCount()) {
        redraw(list);
        return;
    }
    list->setRowCount(count);
    list->deselectAll();
}

void UWindowManagerController::notify(CmObject* changed, int32 message)
{
    if (!changed)
        return;
    // changed is not null here, so an empty member cannot match. Other messages from these views
    // end here unused.
    if (changed == m_workspaceList || changed == m_layoutList || changed == m_titleLabel) {
        if (message == UValue::kDestroyed)
            forget(static_cast<UView*>(changed));
        return;
    }
    if (changed == UWindowManager::existingInstance()) {
        refreshList(m_workspaceList);
        refreshList(m_layoutList);
        if (UWindow* window = m_layoutList ? m_layoutList->getWindow() : nullptr)
            window->redrawNow();
        return;
    }
    if (message != UValue::kChanged || !changed->isTypeOf("UValue", true))
        return;
    auto* value = static_cast<UValue*>(changed);
    // A value from elsewhere could carry the same tag number, so membership in the container is
    // checked before the tag is trusted to mean an action.
    if (m_values->indexOfValue(value) >= 0)
        valueChanged(*value);
}

// Reads the value in two ways: a switch is on above 0, while the add, remove, activate and convert
// buttons act only at their maximum, so their return to a lower value does nothing. keepOpen has
// no case, since it is read at the moment an item is activated.
void UWindowManagerController::valueChanged(UValue& value)
{
    UWindowManager* manager = UWindowManager::instance();
    int32 tag = value.getTag();
    bool on = value.getValue() > 0;
    bool pressed = value.getValue() == value.getMax();
    switch (tag) {
    case kNewWorkspaceTag:
    case kNewLayoutTag:
        if (pressed)
            addItem(tag == kNewWorkspaceTag);
        break;
    case kRemoveWorkspaceTag:
    case kRemoveLayoutTag:
        if (pressed)
            removeSelected(tag == kRemoveWorkspaceTag);
        break;
    case kActivateWorkspaceTag:
    case kRestoreLayoutTag:
        if (pressed)
            activateSelected(tag == kActivateWorkspaceTag);
        break;
    case kLayoutToWorkspaceTag:
    case kWorkspaceToLayoutTag:
        if (pressed)
            convertSelected(tag == kWorkspaceToLayoutTag);
        break;
    case kUseIdsTag:
        manager->setUseLayoutIDs(on);
        // Only the workspace list has an ID column.
        redraw(m_workspaceList);
        break;
    case kProjectLayoutsTag:
        manager->setUseProjectLayouts(on);
        refreshList(m_layoutList);
        updateTitle();
        break;
    case kOkTag:
        manager->rebuildMenus();
        closeDialog();
        break;
    case kAutoInstantiateTag:
        manager->setFlags(UWindowManager::kAutoInstantiate, on);
        break;
    default:
        break;
    }
}

void UWindowManagerController::addItem(bool workspaces)
{
    UMatrixView* list = workspaces ? m_workspaceList : m_layoutList;
    if (!list)
        return;
    UWindowManager* manager = UWindowManager::instance();
    int32 row = workspaces ? manager->newWorkspace(false) : manager->newLayout(false);
    if (row < 0)
        return;
    // The manager's notification may have refreshed the list already; then the count matches and
    // this only redraws. The row has to exist before it is scrolled to and selected.
    refreshList(list);
    list->makeCellVisible(0, row);
    list->deselectAll();
    list->select(row);
    std::vector<UMatrixView::ColumnExtent> columns;
    list->getVisibleColumns(columns);
    // Adds up the visible columns left of the name to place the editor. With the number column 25
    // wide, the name 185 and rows 16 high, row 2 gives left 25, top 32, right 210, bottom 48. If
    // the name column is not visible, the new item stays and no editor opens.
    int32 left = 0;
    for (const UMatrixView::ColumnExtent& column : columns) {
        if (column.number == ULayoutListDef::kNameColumn) {
            int32 top = row * list->getRowHeight();
            modelOf(list)->editName(URect(left, top, left + column.width, top + list->getRowHeight()), row);
            return;
        }
        left += column.width;
    }
}

void UWindowManagerController::removeSelected(bool workspaces)
{
    UMatrixView* list = workspaces ? m_workspaceList : m_layoutList;
    if (!list)
        return;
    // Taken first: each removal refreshes the list, which clears its selection.
    std::vector<int32> rows;
    list->getSelectedRows(rows);
    UWindowManager* manager = UWindowManager::instance();
    // Goes from the back: with rows 1 and 3 in ascending order, 3 is removed first and 1 still
    // means the same item. Forwards, removing 1 would move the other item to position 2.
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        if (!workspaces) {
            manager->removeLayout(*row);
            continue;
        }
        // A refused workspace stays and raises the alert; the loop goes on with the other rows.
        if (!manager->removeWorkspace(*row))
            showAlert(activeRemovalText.get(), kAlertWarning, okTitle.get());
    }
    list->setRowCount(workspaces ? manager->getWorkspaceCount() : manager->getLayoutCount());
    list->deselectAll();
}

// Without a selected row nothing is activated, yet the window still closes when keepOpen is 0.
void UWindowManagerController::activateSelected(bool workspaces)
{
    UMatrixView* list = workspaces ? m_workspaceList : m_layoutList;
    int32 row = list ? list->getSelectedIndex() : -1;
    UWindowManager* manager = UWindowManager::instance();
    if (row >= 0 && workspaces)
        manager->activateWorkspace(row);
    else if (row >= 0)
        manager->applyLayout(row);
    if (m_values->getValueByTag(kKeepOpenTag)->getValue() == 0)
        closeDialog();
}

void UWindowManagerController::convertSelected(bool workspacesToLayouts)
{
    if (!m_workspaceList || !m_layoutList)
        return;
    // Copied before the loop, because a conversion can make the manager notify, and a refresh with
    // a new count clears the selection.
    std::vector<int32> rows;
    (workspacesToLayouts ? m_workspaceList : m_layoutList)->getSelectedRows(rows);
    UWindowManager* manager = UWindowManager::instance();
    for (int32 row : rows) {
        if (workspacesToLayouts)
            manager->workspaceToLayout(row);
        else
            manager->layoutToWorkspace(row);
    }
}

// The close is deferred because the request comes from a value change, which a control inside the
// same window may still be handling.
void UWindowManagerController::closeDialog()
{
    UDesktop* desktop = UDesktop::instance();
    if (UWindow* window = desktop ? desktop->findWindowByController(static_cast<IController*>(this)) : nullptr)
        window->deferClose();
}

void UWindowManagerController::open()
{
    UDesktop* desktop = UDesktop::instance();
    if (!desktop)
        return;
    // Found by class name, so the text has to match the name given to QM_CLASS.
    if (UWindow* window = desktop->findWindowByControllerClass("UWindowManagerController")) {
        window->activate();
        return;
    }
    UIWizard* holder = UIWizard::current();
    if (!holder)
        return;
    // These references last until open returns. If the view fails or is no UBaseView, both are
    // dropped and no window appears.
    OPtr<UWindowManagerController> controller = adoptRef(new UWindowManagerController);
    OPtr<UView> view = holder->createView(kTemplateName, controller.get());
    if (!view || !view->isTypeOf("UBaseView", true))
        return;
    UWindow* window = static_cast<UBaseView*>(view.get())->setWindowType(UBaseView::kPanelWindow, true, true);
    // Shown, the window is on the desktop; activated, it has the focus.
    if (window)
        window->activate();
}

bool UWindowManagerController::askNumber(const String& title, int32& number)
{
    return UPopupInput::askNumber(number, title.wideText(), 0, UPopupInput::kInitialTimeout,
        UPopupInput::kDigitTimeout);
}

namespace {

bool installOrganizer(OneTimeProcedure&)
{
    // Gives the manager two functions to call, so it can open the organizer and ask for a number
    // without knowing this class; removeOrganizer takes both back.
    UWindowManager::setOrganizerOpener(UWindowManagerController::open);
    UWindowManager::setNumberAsker(UWindowManagerController::askNumber);
    return true;
}

bool removeOrganizer(OneTimeProcedure&)
{
    UWindowManager::setOrganizerOpener(nullptr);
    UWindowManager::setNumberAsker(nullptr);
    return true;
}

OneTimeProcedure organizerStart { true, installOrganizer, "UWindowManagerController", 50 };
OneTimeProcedure organizerEnd { false, removeOrganizer, "UWindowManagerController", 50 };

} // namespace

} // namespace Quillmark
