/*
 * Shows the windows in a tree beside a column of buttons and carries out what the buttons ask. The
 * constructor makes the informer first, since the tree view is built on it, and then the controls,
 * which report back to notify by their tags. From there OK and Cancel go on to the enclosing
 * window, while the other actions reach act, which reads the mode, gathers the windows and works
 * through them. Whether owned windows are taken along is a switch shared by all views, which act
 * overrides only while it runs.
 */
#include "ui/editing/windows/GWindowsBrowserView.h"

#include "base/objects/containers/CmArray.h"
#include "base/objects/text/TranslatableText.h"
#include "base/objects/tree/GTree.h"
#include "base/objects/tree/GTreeEntry.h"
#include "base/objects/tree/GTreeIterator.h"
#include "base/runtime/valueobjects/UStringListValue.h"
#include "ui/application/application/UApplication.h"
#include "ui/application/desktop/UDesktop.h"
#include "ui/controls/bitmaptext/UOptionToggle.h"
#include "ui/controls/help/UHelpButton.h"
#include "ui/controls/help/UOnlineHelp.h"
#include "ui/editing/windows/GWindowsInformer.h"
#include "ui/tree/viewer/GTreeViewerBase.h"
#include "ui/tree/views/GTreeView.h"
#include "ui/views/controls/UControl.h"
#include "ui/views/controls/UTextButton.h"
#include "ui/views/scheme/UScheme.h"
#include "ui/views/window/UWindow.h"

namespace Quillmark {

namespace {

TranslatableText okTitle { u"OK" };
TranslatableText modeTitle { u"Mode" };
TranslatableText selectedMode { u"Selected" };
TranslatableText cascadedMode { u"Cascaded" };
TranslatableText allMode { u"All" };
TranslatableText activateTitle { u"Activate" };
TranslatableText minimizeTitle { u"Minimize" };
TranslatableText restoreTitle { u"Restore" };
TranslatableText closeTitle { u"Close Windows" };
TranslatableText helpTitle { u"Help" };

constexpr uint32 kFollowsTopRight = UView::kAttachTop | UView::kAttachRight;
constexpr uint16 kTreeFollowsAllSides = UView::kAttachLeft | UView::kAttachTop | UView::kAttachRight | UView::kAttachBottom;
// Every window and the windows it owns, always expanded under a hidden root, several
// selected, no icons, Return sending the default action.
constexpr uint32 kTreeViewerFlags = GTreeViewerBase::kHideRoot | GTreeViewerBase::kAlwaysExpanded
    | GTreeViewerBase::kMultiSelect | GTreeViewerBase::kNoIcons | GTreeViewerBase::kDefaultActionOnReturn;
constexpr uint64 kTreeScrollFlags = UScrollView::kHScroll | UScrollView::kVScroll | UScrollView::kNoScreenCopy
    | UScrollView::kAutoHideHorizontal | UScrollView::kAutoHideVertical;

// One switch for the whole process. setCascading and the cascade tag change it lastingly, a
// CascadeScope only until it ends.
bool cascading = false;

// The desktop is a UWindow too and sits at the root of the tree, so it is ruled out here;
// otherwise an action could minimize or close it.
UWindow* browsedWindow(CmObject* object)
{
    return object && object->isTypeOf("UWindow", true) && !object->isA("UDesktop") ? static_cast<UWindow*>(object)
                                                                                   : nullptr;
}

// Minimizes or restores the window and, while cascading, the windows it owns.
void showMinimized(UWindow& window, bool minimized)
{
    window.minimize(minimized);
    if (!cascading)
        return;
    // Walks a copy of the list, so the indices hold even if minimizing changes the window's own
    // list. The recursion reaches windows owned at any depth.
    CmLinkedList owned(window.getOwnedWindows());
    for (int32 index = 0; index < owned.count(); ++index) {
        if (UWindow* child = browsedWindow(owned.at(index)))
            showMinimized(*child, minimized);
    }
}

// Sets the cascade switch for its scope and restores it afterwards.
class CascadeScope {
public:
    // Must be a named local: a temporary would end at once and put the old value back before any
    // window is handled.
    explicit CascadeScope(bool on)
        : m_previous(cascading)
    {
        cascading = on;
    }
    ~CascadeScope() { cascading = m_previous; }
    CascadeScope(const CascadeScope&) = delete;
    CascadeScope& operator=(const CascadeScope&) = delete;

private:
    bool m_previous;
};

} // namespace

bool GWindowsBrowserView::isCascading()
{
    return cascading;
}

void GWindowsBrowserView::setCascading(bool on)
{
    cascading = on;
}

GWindowsBrowserView::GWindowsBrowserView(const URect& frame)
    : UView(frame, nullptr)
    , m_informer(adoptRef(new GWindowsInformer))
{
    // Without a scheme the metrics are 0. The button column is one and a half button widths: a
    // width of 80 gives 120.
    UScheme* scheme = getScheme();
    int32 margin = scheme ? scheme->getMetric(UScheme::kMargin) : 0;
    int32 buttonHeight = scheme ? scheme->getMetric(UScheme::kButtonHeight) : 0;
    int32 columnWidth = scheme ? scheme->getMetric(UScheme::kButtonWidth) * 3 / 2 : 0;
    addTreeView(margin, columnWidth);
    addControls(margin, buttonHeight, columnWidth);
    autoSize(margin, margin);
}

GWindowsBrowserView::~GWindowsBrowserView() = default;

void GWindowsBrowserView::addTreeView(int32 margin, int32 columnWidth)
{
    URect area(0, 0, width(getClientRect()), height(getClientRect()));
    // Leaves room on the right for a margin, the button column and another margin. With a client
    // width of 450, a margin of 10 and a column of 120 the tree ends at 310 and the buttons start
    // at 320, the left computed in addControls.
    area.inset(margin, margin, 2 * margin + columnWidth, margin);
    OPtr<GTreeView> tree = adoptRef(new GTreeView(area, m_informer, kTreeViewerFlags, kTreeScrollFlags));
    tree->setAttach(kTreeFollowsAllSides);
    m_treeView = tree;
    addSubview(tree.take());
}

void GWindowsBrowserView::addControls(int32 margin, int32 buttonHeight, int32 columnWidth)
{
    const URect& client = getClientRect();
    int32 left = client.right - client.left - margin - columnWidth;
    int32 top = margin;
    // Adds a control and moves top down past it, so the order of the calls is the order on screen.
    // The tag set here is what notify later tells the controls apart by.
    auto place = [&](UView* control, int32 tag, int32 gap) {
        control->setAttach(kFollowsTopRight);
        if (control->isTypeOf("UControl", true))
            static_cast<UControl*>(control)->setTarget(this, tag);
        addSubview(control);
        top += buttonHeight + gap;
        return control;
    };
    auto button = [&](const char16* title, int32 tag, int32 gap) {
        URect rect(left, top, left + columnWidth, top + buttonHeight);
        UScheme* scheme = getScheme();
        // The scheme may supply its own kind of button; a plain UTextButton stands in when there
        // is no scheme or it returns none.
        OPtr<UView> made = scheme ? scheme->createControl(UScheme::kTextButton, rect, 0, nullptr, title) : nullptr;
        UView* control = made ? made.take() : new UTextButton(rect, nullptr, title, 0);
        return place(control, tag, gap);
    };
    auto* ok = static_cast<UControl*>(button(okTitle.get(), kOkTag, 2 * margin));
    ok->setDefaultControl(true);
    // The order must match the Mode enum, whose values are compared with the value of this list:
    // "Selected" is 0, "Cascaded" 1, "All" 2. The null ends the list.
    const char16* modes[] = { selectedMode.get(), cascadedMode.get(), allMode.get(), nullptr };
    // The control holds the value.
    OPtr<UStringListValue> mode = adoptRef(new UStringListValue(modes));
    m_modeValue = mode.get();
    URect modeRect(left, top, left + columnWidth, top + buttonHeight);
    // Tag 0 matches no branch of notify, so changing the mode starts nothing; the mode is read
    // when a button is pressed.
    place(new UOptionToggle(modeRect, 0, mode, modeTitle.get(), columnWidth * 3 / 4), 0, margin);
    UApplication* application = UApplication::instance();
    // The stand-alone mode's dialog activates through "OK".
    if (application && application->getMode() != UApplication::kStandAlone)
        button(activateTitle.get(), kActivateTag, margin);
    button(minimizeTitle.get(), kMinimizeTag, margin);
    button(restoreTitle.get(), kRestoreTag, margin);
    button(closeTitle.get(), kCloseTag, margin);
    if (UOnlineHelp::instance()) {
        // Placed up from the bottom edge, apart from the running top of the other controls.
        int32 bottom = client.bottom - client.top - margin;
        auto* help = new UHelpButton(URect(left, bottom - buttonHeight, left + columnWidth, bottom), helpTitle.get(),
            kHelpLocator);
        help->setAttach(kFollowsTopRight);
        addSubview(help);
    }
}

void GWindowsBrowserView::collectSelectedWindows(CmContainer& windows)
{
    CmArray objects;
    m_informer->collectSelectedObjects(objects, 1);
    for (CmObject* object : objects) {
        if (browsedWindow(object))
            windows.add(object);
    }
}

// The windows an action works on: every window of the tree with "All", else the selected.
void GWindowsBrowserView::collectTargets(CmContainer& windows)
{
    if (m_modeValue->getValue() != kAll) {
        collectSelectedWindows(windows);
        return;
    }
    // The walk also passes the desktop at the root, which browsedWindow filters out.
    GTreeIterator walk(*m_informer->getTree(), GTreeIterator::kIterDescend);
    for (GTreeEntry* entry = walk.current(); entry; entry = walk.next()) {
        if (browsedWindow(entry->getDataObject()))
            windows.add(entry->getDataObject());
    }
}

void GWindowsBrowserView::notify(CmObject* changed, int32 message)
{
    if (!changed || message != UValue::kChanged || !changed->isTypeOf("UValue", true)) {
        UView::notify(changed, message);
        return;
    }
    auto* value = static_cast<UValue*>(changed);
    int32 tag = value->getTag();
    if (tag == kOkTag || tag == kCancelTag) {
        // The value is handed on unchanged, because the window's own notify reads the tag from it.
        if (UWindow* window = getWindow())
            window->notify(value, UValue::kChanged);
        return;
    }
    if (tag == kCascadeTag) {
        cascading = value->getValue() != 0;
        return;
    }
    if (tag == kMinimizeTag || tag == kRestoreTag || tag == kCloseTag || tag == kActivateTag)
        act(tag);
}

void GWindowsBrowserView::act(int32 tag)
{
    // The mode alone decides for this action: "Selected" and "All" switch cascading off even if
    // setCascading had turned it on, and the earlier setting returns on leaving.
    CascadeScope cascade(m_modeValue->getValue() == kCascaded);
    CmArray windows;
    if (tag == kCloseTag) {
        UDesktop* desktop = UDesktop::instance();
        // "All" takes the desktop's list here, not the tree; without a desktop the selection is
        // used. The list is not filtered, hence the check in the loop.
        if (m_modeValue->getValue() == kAll && desktop)
            windows.addAll(desktop->getWindows());
        else
            collectSelectedWindows(windows);
        for (CmObject* object : windows) {
            if (UWindow* window = browsedWindow(object))
                window->close();
        }
        return;
    }
    if (tag == kActivateTag) {
        // Activates the first selected window, then goes on as Restore on the targets of the mode.
        // The array is emptied first, or the selected windows would be in it twice. With "All" and
        // one window selected, that one is activated and all in the tree are restored.
        collectSelectedWindows(windows);
        if (UWindow* first = browsedWindow(windows.at(0)))
            first->activate();
        tag = kRestoreTag;
        windows.removeAll();
    }
    collectTargets(windows);
    bool minimize = tag == kMinimizeTag;
    for (CmObject* object : windows) {
        UWindow* window = browsedWindow(object);
        // Needs no null check, as collectTargets added only objects that pass browsedWindow. When
        // several are minimized each is first taken out of the maximized state; a single one is
        // minimized as it is. Owned windows reached by cascading do not count here.
        if (minimize && windows.count() > 1)
            window->maximize(false);
        showMinimized(*window, minimize);
    }
}

} // namespace Quillmark
