/*
 * Runs the modal preferences dialog, with a tree of preferences at the left and the page of the
 * selected entry at the right. A change of selection reaches notify, which calls showSelectedPage;
 * that builds the page on first use and keeps it in m_pages, keyed by tree entry, until the dialog
 * ends. Building a page marks its preferences as edited, and applying visits just the marked ones.
 * Buttons and the check box report to notify through values whose tags name the command. The
 * preference objects belong to the manager's tree and outlast the dialog, so their edited marks
 * are cleared both at the start and at the end.
 */
#include "ui/editing/preferences/GPreferenceEditor.h"

#include "base/objects/text/TranslationTable.h"
#include "base/objects/tree/GTree.h"
#include "base/objects/tree/GTreeEntry.h"
#include "base/objects/tree/GTreeIterator.h"
#include "base/preferences/FDefaultPool.h"
#include "base/presets/FPresetList.h"
#include "base/presets/FPresetPool.h"
#include "base/runtime/actions/GAction.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/valueobjects/UStringValue.h"
#include "base/runtime/valueobjects/UValue.h"
#include "ui/application/commands/GCommand.h"
#include "ui/application/controller/UController.h"
#include "ui/controls/optionmenu/UOptionMenu.h"
#include "ui/controls/preferences/GPreference.h"
#include "ui/controls/preferences/GPreferenceManager.h"
#include "ui/controls/presets/UPresetListValue.h"
#include "ui/controls/text/UTextDisplay.h"
#include "ui/editing/preferences/PreferenceTreeInformer.h"
#include "ui/graphics/text/UFont.h"
#include "ui/tree/viewer/GTreeViewerBase.h"
#include "ui/tree/views/GTreeView.h"
#include "ui/views/labels/ULabel.h"
#include "ui/views/lists/UColumnList.h"
#include "ui/views/panes/UFrame.h"
#include "ui/views/scheme/UScheme.h"
#include "ui/views/view/UScrollView.h"

#include <vector>

namespace Quillmark {

namespace {

constexpr int32 kDialogWidth = 550;
constexpr int32 kDialogHeight = 350;
constexpr int32 kTreeWidth = 180;
constexpr int32 kTitleHeight = 25;
constexpr int32 kMinimumWidth = 500;
constexpr int32 kMinimumHeight = 300;
constexpr int32 kMaximumSize = 50000;
constexpr int32 kPlainFrame = 2;
constexpr int32 kPageFrame = 3;
constexpr int32 kTitleStyle = 2;
constexpr int32 kPresetLabelWidth = 50;
constexpr int32 kPresetLabelHeight = 20;
constexpr int32 kPresetMenuWidth = 110;
constexpr int32 kPresetMenuStyle = 3;
constexpr int32 kMinimumTitleColumn = 50;
constexpr uint32 kTreeViewerFlags = GTreeViewerBase::kShowLeaves | GTreeViewerBase::kHideRoot
    | GTreeViewerBase::kTypeSelect | GTreeViewerBase::kReportsHover | GTreeViewerBase::kDropOnRowOnly;
constexpr uint64 kTreeScrollFlags = UScrollView::kBorder | UScrollView::kVScroll | UScrollView::kHScroll;
constexpr const char8* kHelpTopic = "preferences";
constexpr uint16 kAttachTopBottomLeft = UView::kAttachLeft | UView::kAttachTop | UView::kAttachBottom;
constexpr uint16 kAttachTopLeftRight = UView::kAttachLeft | UView::kAttachTop | UView::kAttachRight;
constexpr uint16 kAttachBottomLeftRight = UView::kAttachLeft | UView::kAttachRight | UView::kAttachBottom;
constexpr uint16 kAttachBottomLeft = UView::kAttachLeft | UView::kAttachBottom;
constexpr uint16 kAttachBottomRight = UView::kAttachRight | UView::kAttachBottom;

const char16* tr(const char16* text)
{
    return TranslationTable::translateText(text);
}

// Entries that only group others carry no preference and give null.
GPreference* itemOf(GTreeEntry* entry)
{
    CmObject* data = entry ? entry->getDataObject() : nullptr;
    return data && data->isTypeOf("GPreference", true) ? static_cast<GPreference*>(data) : nullptr;
}

// Looks at direct children only. The result decides whether an entry gets a page listing its
// children or the editor of its own preference, and resetToDefaults follows the same split.
bool hasItemChildren(GTreeEntry* entry)
{
    for (GTreeEntry* child = entry ? entry->getFirstChild() : nullptr; child; child = child->nextSibling()) {
        if (itemOf(child))
            return true;
    }
    return false;
}

// The value items directly under entry, by sort key; equal keys keep their order.
std::vector<GPreference*> sortedValueItems(GTreeEntry* entry)
{
    std::vector<GPreference*> items;
    for (GTreeEntry* child = entry->getFirstChild(); child; child = child->nextSibling()) {
        GPreference* item = itemOf(child);
        if (!item || !item->isValuePreference())
            continue;
        auto at = items.begin();
        // Passing over equal keys as well puts a new item behind them. Keys "b", "a", "b" end up
        // as "a", the first "b", the second "b".
        while (at != items.end() && (*at)->sortKey().compare(item->sortKey()) <= 0)
            ++at;
        items.insert(at, item);
    }
    return items;
}

int32 metric(UScheme* scheme, int32 index)
{
    return scheme ? scheme->getMetric(index) : 0;
}

// The window grows but does not shrink: a change of -5 by 40 makes it 40 taller and leaves the
// width alone.
void growBy(UWindow& window, int32 dx, int32 dy)
{
    if (dx <= 0 && dy <= 0)
        return;
    URect frame = window.getFrame();
    frame.right += std::max(dx, 0);
    frame.bottom += std::max(dy, 0);
    window.setSize(frame, true);
}

// The initializer registers run as the manager's editor opener during static initialization, so
// the manager can open the dialog without naming this class. The constant exists just to have the
// lambda run.
const bool editorInstalled = [] {
    GPreferenceManager::setEditorOpener(&GPreferenceEditor::run);
    return true;
}();

} // namespace

GPreferenceEditor::GPreferenceEditor(GPreferenceManager& manager, int32 focusPosition)
    : UModalDialog(URect(0, 0, kDialogWidth, kDialogHeight), 0, tr(u"Preferences"))
    , m_manager(manager)
    , m_tree(manager.getTree())
    , m_titleValue(adoptRef(new UStringValue))
{
    buildContent();
    buildButtons();
    // Marks left on the preferences must be cleared before the first page is selected below,
    // because building that page sets them again for its own items.
    forEachItem([](GTreeEntry& entry) { itemOf(&entry)->setEdited(false); });
    // A negative position asks for the entry that was selected when the dialog last closed, or
    // position 0 if none was stored.
    if (focusPosition < 0) {
        int32 stored = 0;
        focusPosition = FDefaultPool::global().queryInt(kSettingsSection, kFocusKey, &stored) ? stored : 0;
    }
    if (GTreeEntry* entry = m_manager.entryAtFocusPosition(focusPosition))
        selectEntry(entry);
    setSizeLimits(URect(kMinimumWidth, kMinimumHeight, kMaximumSize, kMaximumSize));
}

// Ends the editing in all preferences, remembers the selection and undoes what the dialog changed
// in the manager.
GPreferenceEditor::~GPreferenceEditor()
{
    forEachItem([](GTreeEntry& entry) {
        itemOf(&entry)->endEdit();
        itemOf(&entry)->setEdited(false);
    });
    // Read while the viewer still has its selection. No selection may give a negative position,
    // which is stored as 0.
    const int32 position = std::max(m_manager.focusPositionOfEntry(selectedEntry()), 0);
    if (GTreeViewerBase* viewer = m_treeView ? m_treeView->getViewer() : nullptr)
        viewer->removeDependent(this);
    FDefaultPool::global().setInt(kSettingsSection, kFocusKey, position);
    m_manager.setStoreMarkedOnly(false);
    // The current page has two references, the container's and the cache's. The first is released
    // here and the second by clearing m_pages.
    if (m_currentPage && m_pageContainer && m_pageContainer->removeSubview(m_currentPage))
        m_currentPage->release();
    m_pages.clear();
}

void GPreferenceEditor::run(GPreferenceManager& manager, int32 focusPosition)
{
    // The local owner holds the dialog while it runs and releases it once beginModal returns.
    OPtr<GPreferenceEditor> editor = adoptRef(new GPreferenceEditor(manager, focusPosition));
    editor->beginModal();
}

// Entries without a preference are skipped, so a visitor can use itemOf(&entry) without testing
// for null.
void GPreferenceEditor::forEachItem(void (*visit)(GTreeEntry&))
{
    for (GTreeIterator walk(m_tree, GTreeIterator::kIterDescend); !walk.done(); walk.next()) {
        if (itemOf(walk.current()))
            visit(*walk.current());
    }
}

// Construction

void GPreferenceEditor::buildContent()
{
    UScheme* scheme = getDefaultScheme();
    const int32 m = metric(scheme, UScheme::kMargin);
    const int32 buttonHeight = metric(scheme, UScheme::kButtonHeight);
    const URect client = getClientRect();
    // Leaves a strip at the bottom for the dialog buttons. A client area of 550 by 350 with a
    // margin of 10 and buttons 20 high gives a frame from 10, 10 to 540, 310.
    m_mainFrame = new UFrame(URect(m, m, width(client) - m, height(client) - 2 * m - buttonHeight), kPlainFrame,
        static_cast<const char16*>(nullptr));
    m_mainFrame->setAttach(UView::kAttachMask);
    addSubview(m_mainFrame);
    const int32 innerRight = m_mainFrame->getWidth() - m;
    const int32 innerBottom = m_mainFrame->getHeight() - m;

    m_informer = adoptRef(new PreferenceTreeInformer(&m_tree));
    m_treeView = new GTreeView(URect(m, m, m + kTreeWidth, innerBottom), m_informer.get(), kTreeViewerFlags,
        kTreeScrollFlags);
    m_treeView->setAttach(kAttachTopBottomLeft);
    m_mainFrame->addSubview(m_treeView);
    // From here on a change of selection reaches notify, which shows the matching page.
    if (GTreeViewerBase* viewer = m_treeView->getViewer())
        viewer->addDependent(this);

    // The title and the page share this left edge, one margin to the right of the tree.
    const int32 pageLeft = m_treeView->getFrame().right + m;
    m_titleDisplay = new UTextDisplay(URect(pageLeft, m, innerRight, m + kTitleHeight), kTitleStyle, m_titleValue.get(),
        nullptr, 0);
    m_titleDisplay->setAttach(kAttachTopLeftRight);
    if (scheme)
        m_titleDisplay->setFont(scheme->getFont(UScheme::kDataXLFont));
    m_mainFrame->addSubview(m_titleDisplay);
    m_pageContainer = new UFrame(URect(pageLeft, m + kTitleHeight + m, innerRight, innerBottom), kPageFrame,
        static_cast<const char16*>(nullptr));
    m_pageContainer->setAttach(UView::kAttachMask);
    m_mainFrame->addSubview(m_pageContainer);

    if (m_manager.arePresetsEnabled())
        buildPresetGroup(m_mainFrame->getFrame().bottom + m);
}

void GPreferenceEditor::buildPresetGroup(int32 top)
{
    UScheme* scheme = getDefaultScheme();
    const int32 m = metric(scheme, UScheme::kMargin);
    const int32 buttonWidth = metric(scheme, UScheme::kButtonWidth);
    const int32 buttonHeight = metric(scheme, UScheme::kButtonHeight);
    FPresetList* list = FPresetPool::instance().getPresetList(kPresetListName, FPresetList::kFolder, nullptr);
    m_presetValue = adoptRef(new UPresetListValue(&m_manager, list, UPresetListValue::kAttributesMode));
    // Holds the label, the row of buttons and three margins: buttons 20 high with a margin of 10
    // give 20 + 30 + 20 = 70.
    const int32 groupHeight = buttonHeight + 3 * m + kPresetLabelHeight;
    auto* group = new UFrame(URect(m, top, getWidth() - m, top + groupHeight), kPlainFrame,
        static_cast<const char16*>(nullptr));
    group->setAttach(kAttachBottomLeftRight);
    addSubview(group);
    group->addSubview(new ULabel(URect(m, m, m + kPresetLabelWidth, m + kPresetLabelHeight), tr(u"Preference Presets"),
        ULabel::kLeft, 0));
    const int32 rowTop = m + kPresetLabelHeight;
    const int32 menuHeight = metric(scheme, UScheme::kDataFieldHeight);
    group->addSubview(new UOptionMenu(URect(m, rowTop, m + kPresetMenuWidth, rowTop + menuHeight), kPresetMenuStyle,
        m_presetValue.get(), nullptr, 0));
    int32 left = m + kPresetMenuWidth + 2 * m;
    struct Button {
        int32 tag;
        const char16* title;
    };
    for (const Button& button :
        { Button { kStorePreset, u"Store" }, Button { kRenamePreset, u"Rename" }, Button { kDeletePreset, u"Delete" } }) {
        if (UView* made = addButton(URect(left, rowTop, left + buttonWidth, rowTop + buttonHeight), button.tag,
                tr(button.title), kAttachBottomLeft)) {
            // addButton puts the button into the dialog, so it is moved into the group here; the
            // group takes over the reference that removeSubview leaves. The button's value still
            // targets the dialog.
            removeSubview(made);
            group->addSubview(made);
        }
        left += buttonWidth + m;
    }
    OPtr<UValue> marked = adoptRef(new UValue);
    // The check box reports to notify under this tag, just as the buttons do.
    marked->setTarget(this, kStoreMarkedOnly, false);
    if (scheme) {
        if (OPtr<UView> box = scheme->createControl(UScheme::kCheckBox,
                URect(left, rowTop, left + buttonWidth, rowTop + buttonHeight), 0, marked.get(),
                tr(u"Store marked preferences only")))
            group->addSubview(box.take());
    }
    URect frame = getFrame();
    frame.bottom += groupHeight + m;
    setSize(frame, false);
}

// Creates a text button whose value reports to notify with the given tag. The dialog owns the
// button and the result is borrowed; it is null when there is no scheme or the scheme makes no
// control.
UView* GPreferenceEditor::addButton(const URect& rect, int32 tag, const char16* title, uint16 attach)
{
    UScheme* scheme = getDefaultScheme();
    OPtr<UValue> value = adoptRef(new UValue);
    value->setTarget(this, tag, false);
    OPtr<UView> button = scheme ? scheme->createControl(UScheme::kTextButton, rect, 0, value.get(), title) : nullptr;
    if (!button)
        return nullptr;
    button->setAttach(attach);
    // The plain pointer is taken first, because take() empties the owner.
    UView* added = button.get();
    addSubview(button.take());
    return added;
}

void GPreferenceEditor::buildButtons()
{
    UPoint okPlace;
    addDialogButtons(kOk, kCancel, kHelpTopic, &okPlace);
    UScheme* scheme = getDefaultScheme();
    const int32 m = metric(scheme, UScheme::kMargin);
    const int32 buttonWidth = metric(scheme, UScheme::kButtonWidth);
    const int32 buttonHeight = metric(scheme, UScheme::kButtonHeight);
    // Places the buttons from right to left, starting beside OK. With OK at 400, a margin of 10
    // and buttons 80 wide, Apply spans 310 to 390 and Defaults 220 to 300.
    int32 right = okPlace.x - m;
    for (int32 tag : { kApply, kDefaults }) {
        addButton(URect(right - buttonWidth, okPlace.y, right, okPlace.y + buttonHeight), tag,
            tr(tag == kApply ? u"Apply" : u"Defaults"), kAttachBottomRight);
        right -= buttonWidth + m;
    }
}

// Selection and pages

GTreeEntry* GPreferenceEditor::selectedEntry() const
{
    GTreeViewerBase* viewer = m_treeView ? m_treeView->getViewer() : nullptr;
    return viewer ? viewer->getCurrentEntry() : nullptr;
}

void GPreferenceEditor::selectEntry(GTreeEntry* entry)
{
    GTreeViewerBase* viewer = m_treeView ? m_treeView->getViewer() : nullptr;
    if (viewer && entry)
        viewer->setCurrentEntry(entry, false, true, true);
    // Called directly so that the page shows whether or not the viewer reports a change of
    // selection.
    showSelectedPage();
}

// Takes the old page out of the container, finds or builds the page of the selected entry and
// enlarges the window where the page or its title does not fit.
void GPreferenceEditor::showSelectedPage()
{
    if (m_currentPage) {
        // The cache keeps the page; the container's reference goes.
        if (m_pageContainer->removeSubview(m_currentPage))
            m_currentPage->release();
        m_currentPage = nullptr;
        m_pageContainer->redraw();
    }
    GTreeEntry* entry = selectedEntry();
    // With nothing selected, the first entry in tree order that has a page is selected, and
    // selectEntry comes back here to show it. The root is passed over because the tree hides it.
    // If no entry qualifies, the title and the page area stay empty.
    if (!entry) {
        m_titleValue->setText(u"");
        for (GTreeIterator walk(m_tree, GTreeIterator::kIterDescend); !walk.done(); walk.next()) {
            GTreeEntry* candidate = walk.current();
            if (candidate != m_tree.getRoot() && (itemOf(candidate) || hasItemChildren(candidate))) {
                selectEntry(candidate);
                return;
            }
        }
        return;
    }
    UScheme* scheme = getDefaultScheme();
    const int32 m = metric(scheme, UScheme::kMargin);
    const String path = GPreferenceManager::pathTextOf(*entry);
    m_titleValue->setText(path.wideText());
    UFont titleFont = m_titleDisplay->getFont();
    const int32 titleWidth = titleFont.getStringWidth(path.wideText()) + 2 * m;
    // Positive when the path does not fit: a text 380 wide with a margin of 10 needs 400, so a
    // display 350 wide lacks 50.
    const int32 titleMissing = titleWidth - m_titleDisplay->getWidth();

    const URect area(0, 0, m_pageContainer->getWidth(), m_pageContainer->getHeight());
    // A page is built once per entry and then reused, so its controls keep their state when the
    // user moves to another entry and back.
    auto cached = m_pages.find(entry);
    if (cached == m_pages.end()) {
        OPtr<UView> page = buildPage(entry, area);
        // An entry without an editor gets a label instead, which is cached like any other page.
        if (!page)
            page = adoptRef<UView>(new ULabel(area, tr(kNoPage), ULabel::kLeft, 0));
        cached = m_pages.emplace(entry, std::move(page)).first;
    }
    UView* page = cached->second.get();
    // A page attached on all sides adapts to the area, so at most the title needs more width. Any
    // other page keeps its size and the window grows: a page of 420 by 300 in an area of 340 by
    // 250, with 50 lacking for the title, makes it 80 wider and 50 taller.
    if (page->getAttach() == UView::kAttachMask) {
        page->setSize(area, false);
        growBy(*this, titleMissing, 0);
    } else {
        growBy(*this, std::max(page->getWidth() - width(area), titleMissing), page->getHeight() - height(area));
    }
    // The container takes over one reference, so a second one is added to leave the cache's own in
    // place. The release at the top of this method balances it.
    page->addRef();
    m_pageContainer->addSubview(page);
    m_currentPage = page;
}

// Builds either a column of editors for the preferences directly below the entry or the single
// editor of the entry's own preference. Null means there is nothing to show, and showSelectedPage
// then puts in its label.
OPtr<UView> GPreferenceEditor::buildPage(GTreeEntry* entry, const URect& area)
{
    if (!entry)
        return {};
    if (hasItemChildren(entry)) {
        UScheme* scheme = getDefaultScheme();
        const int32 a = metric(scheme, UScheme::kMargin);
        const int32 b = metric(scheme, UScheme::kDataFieldHeight);
        OPtr<UView> page = adoptRef(new UView(area, nullptr));
        URect rect(a, a, width(area) - 2 * a, a + b);
        int32 bottom = a;
        int32 right = a;
        for (GPreference* item : sortedValueItems(entry)) {
            OPtr<UView> control = item->createEditor(rect);
            // An item without an editor takes no row and is not marked as edited.
            if (!control)
                continue;
            String tip;
            if (item->tipId(tip))
                control->setTipexId(tip.narrowText());
            // The mark means that an editor was made, not that a value changed. applyEdited goes
            // by it, so preferences whose page was never opened are left alone.
            item->setEdited(true);
            // The step uses the control's real height, so a tall control pushes the next one down.
            // With a margin of 10, a control from 10 to 50 gives a step of 50, and the next row
            // starts at 60.
            const int32 step = control->getFrame().bottom - control->getFrame().top + a;
            bottom = control->getFrame().bottom;
            right = std::max(right, int32(control->getFrame().right));
            page->addSubview(control.take());
            rect.top += step;
            rect.bottom += step;
        }
        // The page is cut to its content plus a margin, whatever the size of the area;
        // showSelectedPage compares the two and enlarges the window if needed.
        URect size(0, 0, right + a, bottom + a);
        page->setSize(size, false);
        return page;
    }
    GPreference* item = itemOf(entry);
    OPtr<UView> control = item ? item->createEditor(area) : OPtr<UView>();
    if (control)
        item->setEdited(true);
    return control;
}

// Commands

void GPreferenceEditor::applyEdited()
{
    forEachItem([](GTreeEntry& entry) {
        if (itemOf(&entry)->isEdited())
            itemOf(&entry)->apply();
    });
}

// Apply passes false and leaves the dialog open; OK passes true, which also saves and closes. The
// edited preferences are applied first so that saving sees their new values.
void GPreferenceEditor::applyAll(bool save)
{
    applyEdited();
    UController* controller = UController::instance();
    if (controller)
        controller->setWaitCursor(true);
    if (save) {
        m_manager.saveAll();
        FDefaultPool::global().save(false);
        // The controller was fetched into a local variable, so the wait cursor can still be reset
        // after the dialog has closed.
        close();
    }
    if (controller)
        controller->setWaitCursor(false);
}

// Resets what the current page shows. For a group that means the value preferences directly below
// the entry, not those deeper down; for a single page, its own preference, provided it is not a
// value preference and has defaults.
void GPreferenceEditor::resetToDefaults()
{
    GTreeEntry* entry = selectedEntry();
    if (!entry)
        return;
    if (!hasItemChildren(entry)) {
        GPreference* item = itemOf(entry);
        if (item && !item->isValuePreference() && item->hasDefaults())
            item->resetToDefault();
        return;
    }
    for (GTreeEntry* child = entry->getFirstChild(); child; child = child->nextSibling()) {
        GPreference* item = itemOf(child);
        if (item && item->isValuePreference())
            item->resetToDefault();
    }
}

void GPreferenceEditor::setStoreMarkedOnly(bool on)
{
    // Ignoring an unchanged state matters because the width below is changed by a relative amount;
    // a repeated call would widen or narrow the window again.
    if (on == m_storeMarkedOnly || !m_treeView)
        return;
    m_storeMarkedOnly = on;
    URect frame = getFrame();
    if (on) {
        OPtr<UColumnList> columns = adoptRef(new UColumnList);
        columns->addColumn(m_treeView->getWidth(), String(tr(u"Preferences")), kMinimumTitleColumn);
        columns->addColumn(kStoreColumnWidth, String(tr(u"Store")), kStoreColumnWidth);
        m_treeView->setColumnList(columns.get());
        m_treeView->showColumnHeader(true);
        // The window widens by exactly the new column, and switching off takes the same width
        // away, so turning the option on and off restores the size.
        frame.right += kStoreColumnWidth;
    } else {
        m_treeView->showColumnHeader(false);
        m_treeView->setColumnList(nullptr);
        frame.right -= kStoreColumnWidth;
    }
    m_manager.setStoreMarkedOnly(on);
    setSize(frame, true);
    redraw();
}

// Handles the tree viewer first, then the values of buttons and check box by tag. Whatever is not
// recognized goes on to the base dialog.
void GPreferenceEditor::notify(CmObject* sender, int32 message)
{
    if (!sender)
        return;
    GTreeViewerBase* viewer = m_treeView ? m_treeView->getViewer() : nullptr;
    if (viewer && sender == static_cast<CmObject*>(viewer)) {
        if (message == UValue::kChanged)
            showSelectedPage();
        // Other messages of the viewer end here and are not passed on.
        return;
    }
    if (!sender->isTypeOf("UValue", true) || message != UValue::kChanged) {
        UModalDialog::notify(sender, message);
        return;
    }
    auto* value = static_cast<UValue*>(sender);
    switch (value->getTag()) {
    case kOk: applyAll(true); break;
    // Closing without applying drops the edits that were not applied before; the destructor ends
    // the editing.
    case kCancel: close(); break;
    case kApply: applyAll(false); break;
    case kDefaults: resetToDefaults(); break;
    case kStorePreset:
        // The preset value exists only when the manager has presets enabled, hence the test here
        // and in the next two cases.
        if (m_presetValue)
            m_presetValue->storePreset(nullptr);
        break;
    case kRenamePreset:
        if (m_presetValue)
            m_presetValue->renameCurrentPreset(nullptr);
        break;
    case kDeletePreset:
        if (m_presetValue)
            m_presetValue->removeCurrentPreset();
        break;
    case kStoreMarkedOnly: setStoreMarkedOnly(value->getValue() > 0); break;
    default: UModalDialog::notify(sender, message); break;
    }
}

// Choosing File > Preferences again while the dialog is open closes it, without applying, as
// Cancel does. Returning 1 reports the message as handled; other messages go to the base dialog.
int32 GPreferenceEditor::handleMessage(FMessage& message)
{
    if (message.isMessage("Interpret")) {
        CmObject* object = message.getObject(GCommand::kActionAttribute);
        auto* action = object && object->isTypeOf("GAction", true) ? static_cast<GAction*>(object) : nullptr;
        if (action && action->getCategory() == "File" && action->getName() == "Preferences") {
            close();
            return 1;
        }
    }
    return UModalDialog::handleMessage(message);
}

} // namespace Quillmark
