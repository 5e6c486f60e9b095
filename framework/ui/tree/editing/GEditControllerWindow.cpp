// The editor window an edit controller builds: base view, toolbar, frame, title, limits,
// the tool group of the skin and the layout of the controlled view.
#include "base/core/string/String.h"
#include "base/objects/containers/CmLinkedList.h"
#include "base/objects/object/CmObjectFilter.h"
#include "base/runtime/valueobjects/UIntValue.h"
#include "ui/application/application/UApplicationSchemes.h"
#include "ui/application/desktop/UDesktop.h"
#include "ui/application/windows/UBaseView.h"
#include "ui/application/windows/UDocWindow.h"
#include "ui/controls/radio/URadioGroup.h"
#include "ui/skins/description/UIDescription.h"
#include "ui/skins/holder/UIWizard.h"
#include "ui/skins/model/UIElement.h"
#include "ui/tree/editing/GEditController.h"
#include "ui/tree/editing/GEditFrame.h"
#include "ui/tree/editing/GEditUnitController.h"
#include "ui/tree/tools/GTool.h"
#include "ui/tree/tools/GToolButton.h"
#include "ui/tree/viewer/GViewer.h"
#include "ui/views/scheme/UScheme.h"
#include "ui/views/window/UWindow.h"

#include <cstring>

namespace Quillmark {

namespace {

// Builds an editor window from the inside out: createWindow calls createBaseView, which asks
// createToolbar and createFrame for the parts and gives the frame the space the toolbar leaves.
// Title, help key, defaults name and minimum size come from the active unit, so a unit has to be
// active before the window is built, or the fallbacks apply. The controller is registered with
// both the window and the base view, and getControlledView later finds its view through that link.
// createToolGroup stands apart from this path and builds its buttons over the controller's
// tool-index value.
constexpr uint32 kBaseViewStyle = 0x31FD;
// No member holds the toolbar, so this name is the only way findToolbarView can find it again.
constexpr const char16* kToolbarName = u"__Toolbar__";
constexpr int32 kDefaultToolbarHeight = 30;
constexpr int32 kDefaultMinimumWidth = 300;
constexpr int32 kMinimumHeightAboveBottom = 150;
constexpr double kMaximumScreens = 1.5;
constexpr const char8* kSwitchesElement = "ToolBarSwitches";
constexpr int32 kToolButtonSize = 30;

// A base view under the controller, or a window whose window controller it is.
class ControlledBy : public CmObjectFilter {
public:
    explicit ControlledBy(IController* controller)
        : m_controller(controller)
    {
    }
    bool matches(CmObject* item) override
    {
        if (item->isTypeOf("UBaseView", true))
            return static_cast<UBaseView*>(item)->getController() == m_controller;
        // The pointers compare equal because createWindow and createBaseView register the
        // controller through the same cast to IController that getControlledView uses for the
        // filter.
        return item->isTypeOf("UWindow", true) && static_cast<UWindow*>(item)->getWindowController() == m_controller;
    }

private:
    IController* m_controller;
};

// The current scheme while a window is built, back as it was afterwards.
class SchemeDuringBuild {
public:
    SchemeDuringBuild()
        : m_previous(UApplicationSchemes::getCurrentScheme())
    {
        UApplicationSchemes::setCurrentScheme(UScheme::resolve(m_previous));
    }
    // Runs on every way out of the scope, so the scheme found at the start comes back however the
    // build ends.
    ~SchemeDuringBuild() { UApplicationSchemes::setCurrentScheme(m_previous); }
    // A copy would restore the scheme a second time, at the end of its own life.
    SchemeDuringBuild(const SchemeDuringBuild&) = delete;
    SchemeDuringBuild& operator=(const SchemeDuringBuild&) = delete;

private:
    UScheme* m_previous;
};

URect toolButtonRect(UBitmap* bitmap)
{
    const UPoint size = GTool::buttonFrameSize(bitmap, kToolButtonSize);
    return URect(0, 0, size.x, size.y);
}

UBitmap* switchBitmap(UIDescription& description, UIElement& element, const char8* side)
{
    return description.getBitmap(element.getPropertyValue(side, 0));
}

} // namespace

UDocWindow* GEditController::createWindow(const URect& rect, int32 style)
{
    // Has to stand before createBaseView, since the toolbar and the frame are created inside that
    // call.
    SchemeDuringBuild scheme;
    OPtr<UBaseView> baseView = adoptRef(createBaseView(URect(0, 0, width(rect), height(rect))));
    Rect frame(baseView->getFrame());
    // Position comes from rect, but size from the base view, which an override may have made
    // larger or smaller. With rect (100, 50, 900, 650) and a base view 800 by 640, the window
    // frame is (100, 50, 900, 690).
    frame = Rect(rect.left, rect.top, rect.left + width(frame), rect.top + height(frame));
    URect windowFrame(frame);
    auto* window = new UDocWindow(&windowFrame, baseView->getWindowStyle() | uint32(style), nullptr);
    window->setWindowController(static_cast<IController*>(this));
    String title;
    // Without a title from the controller the window takes the base view's name.
    window->setTitle(getTitle(title) ? title.text() : baseView->getName().text());
    String key;
    if (getHelpKey(key))
        window->setHelpId(key.narrowText());
    baseView->setAttach(UView::kAttachMask);
    // Gives up the local reference to the window; baseView must not be used after this.
    window->addSubview(baseView.take());
    // getSizeLimits reads the window frame from the same rectangle it writes the limits to, so it
    // has to be filled first.
    URect limits(window->getFrame());
    getSizeLimits(limits);
    window->setSizeLimits(limits);
    String name;
    int32 version = 0;
    if (getDefaultsName(name, version)) {
        window->setIdentifier(name.wideText());
        window->setDefaultsIndex(version);
    }
    return window;
}

UBaseView* GEditController::createBaseView(const URect& rect)
{
    String title;
    if (!getTitle(title))
        title.assign(u"");
    auto* baseView = new UBaseView(rect, kBaseViewStyle, title.text());
    baseView->setController(static_cast<IController*>(this));
    Rect content(0, 0, width(rect), height(rect));
    if (UView* toolbar = createToolbar()) {
        installToolbar(toolbar, baseView);
        // Read after installToolbar, which may have changed the height. A toolbar that arrives
        // with height 0 ends up 30 high, so in a base view of 800 by 600 the frame gets (0, 30,
        // 800, 600).
        content.top = toolbar->getFrame().bottom;
    }
    if (UView* frame = createFrame(URect(content))) {
        // Set here as well, so that an override of createFrame need not do it.
        frame->setAttach(UView::kAttachMask);
        baseView->addSubview(frame);
    }
    return baseView;
}

UView* GEditController::createToolbar()
{
    // With several units there is no single one to ask, so a subclass that wants a toolbar then
    // has to override this.
    if (m_units.count() != 1 || !m_activeUnit)
        return nullptr;
    return m_activeUnit->createToolbar();
}

UView* GEditController::createFrame(const URect& rect)
{
    if (m_units.count() != 1 || !m_activeUnit)
        return nullptr;
    UView* frame = m_activeUnit->createFrame(rect);
    if (!frame)
        return nullptr;
    frame->setAttach(UView::kAttachMask);
    // The unit is told of its frame only when the view really is a GEditFrame; another view is
    // still returned and shown.
    if (frame->isTypeOf("GEditFrame", true))
        m_activeUnit->setFrame(static_cast<GEditFrame*>(frame));
    return frame;
}

UView* GEditController::findToolbarView(UBaseView* baseView)
{
    QM_ASSERT(baseView, "a toolbar is looked for in a base view");
    // Looks at direct subviews only and takes the first match; a toolbar nested deeper is not
    // found.
    for (int32 i = 0; i < baseView->getSubviewCount(); ++i) {
        UView* view = baseView->getSubviewAt(i);
        if (view->getName() == String(kToolbarName))
            return view;
    }
    return nullptr;
}

bool GEditController::installToolbar(UView* toolbar, UBaseView* baseView)
{
    QM_ASSERT(baseView, "a toolbar is installed in a base view");
    // The old toolbar goes before the new one is named, so the base view never holds two views
    // with the toolbar name. Its space is pulled in here and opened again by the pushing insert
    // below.
    if (UView* old = findToolbarView(baseView)) {
        baseView->removeSubviewPulling(old, 0, UView::kStackBelow);
        old->release();
    }
    if (!toolbar)
        return true;
    int32 toolbarHeight = height(toolbar->getFrame());
    if (toolbarHeight == 0)
        toolbarHeight = kDefaultToolbarHeight;
    toolbar->setSize(URect(0, 0, width(baseView->getFrame()), toolbarHeight), true);
    toolbar->setAttach(UView::kAttachLeft | UView::kAttachRight);
    toolbar->setName(kToolbarName);
    baseView->insertSubviewPushing(toolbar, 0, UView::kStackBelow);
    return true;
}

bool GEditController::getSizeLimits(URect& limits)
{
    int32 minimumHeight = 0;
    int32 minimumWidth = 0;
    // The unit fills in height first, then width, the reverse of the usual order.
    if (m_activeUnit && m_activeUnit->getMinimumSize(minimumHeight, minimumWidth)) {
        limits.top = minimumHeight;
        limits.left = minimumWidth;
    } else {
        // Uses the bottom edge of the incoming frame, so it must run before limits.bottom is
        // overwritten below. A frame with bottom 700 gives a minimum height of 550.
        limits.top = limits.bottom - kMinimumHeightAboveBottom;
        limits.left = kDefaultMinimumWidth;
    }
    UDesktop* desktop = UDesktop::instance();
    Rect screen = desktop ? Rect(desktop->getScreenRect()) : Rect();
    // The product is cut to a whole number: a screen 1366 by 768 gives at most 2049 by 1152.
    limits.right = int32(width(screen) * kMaximumScreens);
    limits.bottom = int32(height(screen) * kMaximumScreens);
    return true;
}

bool GEditController::getTitle(String& title)
{
    // Without an active unit the string stays untouched; the two methods below behave the same
    // way.
    return m_activeUnit && m_activeUnit->getTitle(title);
}

bool GEditController::getDefaultsName(String& name, int32& version)
{
    return m_activeUnit && m_activeUnit->getDefaultsName(name, version);
}

bool GEditController::getHelpKey(String& key)
{
    return m_activeUnit && m_activeUnit->getHelpKey(key);
}

bool GEditController::controlsWindow(UWindow& window)
{
    if (m_flags & kAnyWindowTitle)
        return true;
    IController* controller = window.getWindowController();
    // Compares object identity rather than interface pointers, as the IController part of an
    // object may lie at another address than the object itself.
    CmObject* object = controller ? CmObject::fromInterface(controller) : nullptr;
    return object == this;
}

void GEditController::updateWindowTitle()
{
    String title;
    // Without a title the window keeps the one it has.
    if (!getTitle(title))
        return;
    UWindow* window = getWindow();
    if (!window || !controlsWindow(*window))
        return;
    if (window->getName() != title)
        window->setTitle(title.text());
}

UView* GEditController::getControlledView()
{
    GEditUnitController* unit = getUnit(0);
    GViewer* view = unit ? unit->getView(0) : nullptr;
    if (!view)
        return nullptr;
    // In a window from createWindow both the base view and the window match; the search goes on to
    // the outermost match.
    ControlledBy filter(static_cast<IController*>(this));
    return view->findParent(filter, true);
}

bool GEditController::storeViewState(FAttributes& attributes)
{
    UView* view = getControlledView();
    return view && view->storeViewState(attributes);
}

bool GEditController::restoreViewState(FAttributes& attributes)
{
    UView* view = getControlledView();
    return view && view->restoreViewState(attributes);
}

URadioGroup* GEditController::createToolGroup(const URect& rect)
{
    CmLinkedList tools;
    // Hidden tools are included so that a button's position in the group equals its tool number.
    if (!collectTools(tools, true))
        return nullptr;
    UIWizard* wizard = UIWizard::current();
    UIDescription* description = wizard ? wizard->getDescription() : nullptr;
    UIElement* switches = description && description->getRoot()
        ? description->getRoot()->findElement(kSwitchesElement, 0, true)
        : nullptr;
    if (!switches)
        return nullptr;
    auto* group = new URadioGroup(rect, nullptr, m_toolIndex, URadioGroup::kRow, -1);
    UBitmap* left = switchBitmap(*description, *switches, "left");
    UBitmap* middle = switchBitmap(*description, *switches, "middle");
    UBitmap* right = switchBitmap(*description, *switches, "right");
    int32 count = tools.count();
    int32 shown = 0;
    GToolButton* lastShown = nullptr;
    for (auto it = tools.newIterator(); !it->done(); it->next()) {
        auto* tool = static_cast<GTool*>(it->current());
        UBitmap* bitmap = shown == 0 ? left : (shown == count - 1 ? right : middle);
        // The list does not own its tools, so each button is given a reference of its own.
        tool->addRef();
        auto* button = new GToolButton(toolButtonRect(bitmap), bitmap, tool, 0, nullptr);
        // A hidden tool's button shrinks to zero size but still takes its place in the group. It
        // does not raise shown, so the next visible tool gets the bitmap this one would have had.
        if (tool->getFlags() & GTool::kHidden) {
            const URect& frame = button->getFrame();
            button->setSize(URect(frame.left, frame.top, frame.left, frame.top), true);
            button->updateClientRect();
            group->addSubview(button);
            continue;
        }
        group->addSubview(button);
        lastShown = button;
        ++shown;
    }
    // count includes hidden tools, so the loop can miss the right end. With three tools and the
    // last one hidden, the second is given the middle bitmap, and this replaces it with the right
    // one. When all tools are hidden there is no button to change.
    if (lastShown)
        lastShown->setImage(right);
    group->autoSize(0, 0);
    return group;
}

} // namespace Quillmark
