/*
 * Shows a base view and, while the state value is on, a second view built from a template on one
 * side of it, with a separator between them if the style asks for one. extend builds the
 * extension, lets layoutExtension divide or enlarge the space and adds the separator; retract
 * removes all but the base and gives it back its room. m_members carries the frames from one call
 * to the next and into the stored attributes, while m_extensionState holds the extension's own
 * view state between a retract and the next extend.
 */
#include "ui/skins/containers/UExtensibleView.h"

#include "base/objects/attributes/FAttributes.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/valueobjects/UValue.h"
#include "ui/skins/holder/UIWizard.h"
#include "ui/views/controller/IController.h"
#include "ui/views/layout/USeparatorView.h"
#include "ui/views/scheme/UScheme.h"
#include "ui/views/window/UWindow.h"
#include "ui/views/window/UWindowUpdateCollector.h"

#include <algorithm>
#include <cstring>

namespace Quillmark {

namespace {

// Keys in m_members: the base's frame while it stands alone, then the base's and the extension's
// frames while both are shown.
constexpr const char8* kBaseViewRect = "BaseViewRect";
constexpr const char8* kExtBaseViewRect = "ExtBaseViewRect";
constexpr const char8* kExtendedViewRect = "ExtendedViewRect";
// The first key holds the change of the extension's frame and the second that of the base.
// createSeparator and restoreRememberedFrames agree on this, so a change in one must be made in
// the other.
constexpr const char8* kSeparatorExtBaseDelta = "SeparatorExtBaseDelta";
constexpr const char8* kSeparatorExtDelta = "SeparatorExtDelta";
constexpr const char8* kExtendedSubViewAttributes = "ExtendedSubViewAttributes";

// The difference is before minus after for each edge, so adding it to the later frame gives the
// earlier one: a right edge going from 100 to 95 yields 5, and 95 + 5 is 100 again.
Rect extensibleDelta(const Rect& before, const Rect& after)
{
    return Rect(before.left - after.left, before.top - after.top, before.right - after.right,
        before.bottom - after.bottom);
}

void addExtensibleDelta(Rect& r, const Rect& delta)
{
    r = Rect(r.left + delta.left, r.top + delta.top, r.right + delta.right, r.bottom + delta.bottom);
}

// Leaves out untouched when the name is not stored; retract relies on this to keep the size it has
// worked out beforehand.
bool restoreExtensibleRect(FAttributes& attributes, const char8* name, Rect& out)
{
    URect stored;
    if (!attributes.restoreObject(name, stored))
        return false;
    out = stored;
    return true;
}

void storeExtensibleRect(FAttributes& attributes, const char8* name, const Rect& r)
{
    URect stored(r.left, r.top, r.right, r.bottom);
    attributes.storeObject(name, stored);
}

// The window's scheme is the override scheme while the extension is built.
class ExtensionSchemeScope {
public:
    // The scheme in force is resolved before the override is set, because the destructor puts it
    // back.
    explicit ExtensionSchemeScope(UWindow* window)
        : m_previous(UScheme::resolve(nullptr))
    {
        if (window)
            UScheme::setOverrideScheme(window->getScheme());
    }
    ~ExtensionSchemeScope() { UScheme::setOverrideScheme(m_previous); }
    ExtensionSchemeScope(const ExtensionSchemeScope&) = delete;
    ExtensionSchemeScope& operator=(const ExtensionSchemeScope&) = delete;

private:
    UScheme* m_previous;
};

} // namespace

UExtensibleView::UExtensibleView(const URect& frame, UValue* stateValue, uint32 style, UView* base,
    IController* controller, const char8* extensionTemplate, int32 minFirst, int32 minSecond, int32 separatorThickness)
    : UView(frame, nullptr)
    , m_style(style)
    , m_members(adoptRef(new FAttributes))
    , m_extensionState(adoptRef(new FAttributes))
    , m_base(base)
    , m_controller(controller)
    , m_extensionTemplate(extensionTemplate ? extensionTemplate : "")
    , m_separatorThickness(separatorThickness)
    , m_minFirst(minFirst)
    , m_minSecond(minSecond)
{
    if (m_base) {
        // With an empty frame the base decides the size: a base of 200 by 100 and a frame at (10,
        // 20) give (10, 20, 210, 120). Otherwise the base is fitted to the client area.
        if (frame.isEmpty()) {
            if (m_base->getFrame().isEmpty())
                m_base->autoSize(0, 0);
            const Rect& b = m_base->getFrame();
            setSize(URect(frame.left, frame.top, frame.left + b.right - b.left, frame.top + b.bottom - b.top), false);
        } else {
            URect client;
            m_base->setSize(getClientSize(client), true);
        }
        m_base->setAttach(kAttachMask);
        addSubview(m_base);
    }
    if (hasStyle(kRememberExt | kSeparator))
        setFlags(kSavesState, true);
    // Without a state value there is no change to wait for, so the extension is built at once.
    if (!stateValue) {
        extend();
        return;
    }
    m_stateValue = stateValue;
    m_stateValue->addDependent(this);
    if (m_stateValue->getValue() != 0)
        extend();
    // extend may have enlarged the view, so the requested frame is set again, unless kNoDefSize
    // lets the enlarged size stand.
    if (resizeApplies() && !hasStyle(kNoDefSize) && !frame.isEmpty())
        setSize(frame, false);
}

// Both attribute sets are cloned, so that frames remembered by one view do not alter the other's.
// The copy registers itself with the shared state value.
UExtensibleView::UExtensibleView(const UExtensibleView& other)
    : UView(other)
    , m_stateValue(other.m_stateValue)
    , m_style(other.m_style)
    , m_members(adoptRef(static_cast<FAttributes*>(other.m_members->clone())))
    , m_extensionState(adoptRef(static_cast<FAttributes*>(other.m_extensionState->clone())))
    , m_base(other.m_base)
    , m_controller(other.m_controller)
    , m_extensionTemplate(other.m_extensionTemplate)
    , m_separatorThickness(other.m_separatorThickness)
    , m_wizard(other.m_wizard)
    , m_minFirst(other.m_minFirst)
    , m_minSecond(other.m_minSecond)
{
    if (m_stateValue)
        m_stateValue->addDependent(this);
}

UExtensibleView::~UExtensibleView()
{
    stopWatching();
}

// Clearing the pointer makes a second call do nothing, which happens when the value was destroyed
// before this view.
void UExtensibleView::stopWatching()
{
    if (!m_stateValue)
        return;
    m_stateValue->removeDependent(this);
    m_stateValue = nullptr;
}

void UExtensibleView::setWizard(IPtr<UIWizard> wizard)
{
    m_wizard = std::move(wizard);
}

// Decides between enlarging the view for the extension and taking the room from the base. A view
// without a window, as during construction, counts as resizable.
bool UExtensibleView::resizeApplies()
{
    if (!hasStyle(kResize))
        return false;
    UWindow* window = getWindow();
    return !window || window->canChangeSize();
}

// The extension is found by exclusion, as the first subview that is neither the base nor a
// separator, so no pointer to it has to be kept up to date.
UView* UExtensibleView::getExtension() const
{
    UView* found = nullptr;
    forEachSubview([&](UView* view) {
        if (!found && view != m_base && !view->isTypeOf("USeparatorView", true))
            found = view;
    });
    return found;
}

USeparatorView* UExtensibleView::getSeparator() const
{
    UView* found = nullptr;
    forEachSubview([&](UView* view) {
        if (!found && view->isTypeOf("USeparatorView", true))
            found = view;
    });
    return static_cast<USeparatorView*>(found);
}

// The extent runs in the direction in which base and extension follow each other: the width for
// left and right, the height for top and bottom.
int32 UExtensibleView::extentOf(const Rect& r) const
{
    return isSideways() ? r.right - r.left : r.bottom - r.top;
}

int32 UExtensibleView::crossExtentOf(const Rect& r) const
{
    return isSideways() ? r.bottom - r.top : r.right - r.left;
}

void UExtensibleView::tellController(FMessage& message)
{
    if (m_controller)
        m_controller->interpret(message);
}

void UExtensibleView::extend()
{
    // More than one subview means that the extension already stands beside the base, so a repeated
    // change to a positive value does not build a second one.
    if (!m_controller || getSubviewCount() > 1)
        return;
    // The frame has to be stored before layoutExtension changes it, since retract goes back to
    // this size.
    if (m_base)
        storeExtensibleRect(*m_members, kBaseViewRect, m_base->getFrame());
    OPtr<UView> extension;
    {
        ExtensionSchemeScope scheme(getWindow());
        UIWizard* wizard = m_wizard ? m_wizard.get() : UIWizard::current();
        if (!wizard)
            wizard = &UIWizard::instance();
        extension = wizard->createView(m_extensionTemplate.narrowText(), m_controller.get());
    }
    if (!extension)
        return;
    // take() gives up the reference below, so a plain pointer is kept for the later steps and the
    // message.
    UView* added = extension.get();
    {
        UWindowUpdateCollector collector(this, resizeApplies() ? UWindowUpdateCollector::kRedraw : 0);
        layoutExtension(*added);
        addSubview(extension.take());
        createSeparator();
        // Taking the extension out and adding it again puts it behind the separator in the order
        // of subviews. The reference goes back and forth, so there is no release.
        if (hasStyle(kSeparatorBeneathExt)) {
            removeSubview(added);
            addSubview(added);
        }
        // Measured after the separator was added, so the default size is the extent that the
        // separator left to the extension. handleMessage goes back to it.
        m_members->setInt64(kDefSize, extentOf(added->getFrame()));
        if (m_extensionState->countAttributes() > 0)
            added->restoreViewState(*m_extensionState);
        // The state has been handed to the extension and is dropped, so that it cannot be applied
        // again later.
        m_extensionState->clear();
    }
    // Sent after the collector's block has closed, when the extension is in place, sized and
    // restored.
    FMessage message(kViewAddedMessage);
    message.setWideString("Template", String(m_extensionTemplate).wideText());
    message.setObject("View", added, false);
    tellController(message);
}

// Fails unless both frames are stored. The separator's deltas are added back because
// createSeparator will take that room again: a base stored as 195 wide with a delta of 5 is laid
// out at 200. Without this, each reopening would shrink the views a little more.
bool UExtensibleView::restoreRememberedFrames(Rect& extension, Rect& base)
{
    if (!hasStyle(kRememberExt) || !restoreExtensibleRect(*m_members, kExtBaseViewRect, base)
        || !restoreExtensibleRect(*m_members, kExtendedViewRect, extension))
        return false;
    Rect extensionDelta;
    Rect baseDelta;
    if (hasStyle(kSeparator) && restoreExtensibleRect(*m_members, kSeparatorExtBaseDelta, extensionDelta)
        && restoreExtensibleRect(*m_members, kSeparatorExtDelta, baseDelta)) {
        addExtensibleDelta(extension, extensionDelta);
        addExtensibleDelta(base, baseDelta);
    }
    return true;
}

// The extension's extent is added to the view, and across it both get the larger size. With a view
// of 200 by 100 and an extension of 80 by 150 at the right, the extension gets (200, 0, 280, 150)
// and the base (0, 0, 200, 150). Without left, right or bottom the extension goes on top.
void UExtensibleView::computeGrownFrames(const Rect& extension, Rect& extFrame, Rect& baseFrame)
{
    const int32 e = extension.right - extension.left;
    const int32 d = extension.bottom - extension.top;
    const int32 c = getWidth();
    const int32 b = getHeight();
    const int32 w = std::max(c, e);
    const int32 h = std::max(b, d);
    if (hasStyle(kLeft)) {
        extFrame = Rect(0, 0, e, h);
        baseFrame = Rect(e, 0, c + e, h);
    } else if (hasStyle(kRight)) {
        extFrame = Rect(c, 0, c + e, h);
        baseFrame = Rect(0, 0, c, h);
    } else if (hasStyle(kBottom)) {
        extFrame = Rect(0, b, w, b + d);
        baseFrame = Rect(0, 0, w, b);
    } else {
        extFrame = Rect(0, 0, w, d);
        baseFrame = Rect(0, d, w, b + d);
    }
}

// The view keeps its size and the base gives up the room, but the extension is cut so that
// kMinimumBaseExtent is left over. In a view 200 wide, an extension of 80 at the right starts at
// 120, as long as that minimum is not above 120.
void UExtensibleView::computeSharedFrames(const Rect& extension, Rect& extFrame, Rect& baseFrame)
{
    const int32 e = extension.right - extension.left;
    const int32 d = extension.bottom - extension.top;
    const int32 c = getWidth();
    const int32 b = getHeight();
    if (hasStyle(kLeft))
        extFrame = Rect(0, 0, std::min(e, c - kMinimumBaseExtent), b);
    else if (hasStyle(kRight))
        extFrame = Rect(std::max(c - e, kMinimumBaseExtent), 0, c, b);
    else if (hasStyle(kBottom))
        extFrame = Rect(0, std::max(b - d, kMinimumBaseExtent), c, b);
    else
        extFrame = Rect(0, 0, c, std::min(d, b - kMinimumBaseExtent));
    baseFrame = Rect(0, 0, c, b);
    // The extension spans the whole cross direction, so what is left is a single rectangle.
    baseFrame.subtract(extFrame);
}

// Moves the second of the two views to the end of the first without changing its size: an
// extension at the left that ends at 80 puts the base's left edge at 80.
void UExtensibleView::joinRememberedFrames(Rect& extFrame, Rect& baseFrame)
{
    Rect& moved = extensionFirst() ? baseFrame : extFrame;
    const Rect& fixed = extensionFirst() ? extFrame : baseFrame;
    Point to(moved.left, moved.top);
    if (isSideways())
        to.x = fixed.right;
    else
        to.y = fixed.bottom;
    moved.moveTo(to);
}

void UExtensibleView::growToUnion(const Rect& a, const Rect& b)
{
    Rect both = a;
    both.join(b);
    URect size(0, 0, both.right - both.left, both.bottom - both.top);
    growTo(size, true);
}

void UExtensibleView::layoutExtension(UView& extension)
{
    const bool grow = resizeApplies();
    Rect extFrame;
    Rect baseFrame;
    // Remembered frames are preferred, but when the view cannot grow they must still fit it
    // exactly: 100 and 200 are accepted in a width of 300 and refused in 320, and the base's cross
    // extent must match too. Refused frames are computed anew.
    bool remembered = restoreRememberedFrames(extFrame, baseFrame);
    if (remembered && !grow) {
        const int32 current = isSideways() ? getWidth() : getHeight();
        const int32 cross = isSideways() ? getHeight() : getWidth();
        remembered = current == extentOf(extFrame) + extentOf(baseFrame) && cross == crossExtentOf(baseFrame);
    }
    if (remembered) {
        joinRememberedFrames(extFrame, baseFrame);
        if (grow) {
            growToUnion(extFrame, baseFrame);
        } else {
            // In a view of fixed size the base takes whatever the extension leaves, so the two
            // fill the view without a gap.
            baseFrame = Rect(0, 0, getWidth(), getHeight());
            baseFrame.subtract(extFrame);
        }
    } else if (grow) {
        computeGrownFrames(extension.getFrame(), extFrame, baseFrame);
        growToUnion(extFrame, baseFrame);
    } else {
        computeSharedFrames(extension.getFrame(), extFrame, baseFrame);
    }
    setAttachBits(extension);
    // The final frames are set after growToUnion, so they hold whatever the growth did to the
    // attached base.
    if (m_base)
        m_base->setSize(URect(baseFrame.left, baseFrame.top, baseFrame.right, baseFrame.bottom), true);
    extension.setSize(URect(extFrame.left, extFrame.top, extFrame.right, extFrame.bottom), true);
}

// One view gets kAttachMask and the other the mask of its side, so the two react differently when
// this view is resized. kInvert swaps the roles, and the base then uses the mask that an extension
// on the opposite side would have. With a separator the swap is left out here, as createSeparator
// passes kInvert on as kAttachTopLeft.
void UExtensibleView::setAttachBits(UView& extension)
{
    const bool inverted = hasStyle(kInvert) && !hasStyle(kSeparator);
    uint16 kept = 0;
    if (hasStyle(kLeft))
        kept = inverted ? 0xE00 : 0xB00;
    else if (hasStyle(kRight))
        kept = inverted ? 0xB00 : 0xE00;
    else if (hasStyle(kBottom))
        kept = inverted ? 0x700 : 0xD00;
    else
        kept = inverted ? 0xD00 : 0x700;
    if (m_base)
        m_base->setAttach(inverted ? kept : uint16(kAttachMask));
    extension.setAttach(inverted ? uint16(kAttachMask) : kept);
}

void UExtensibleView::createSeparator()
{
    UView* extension = getExtension();
    if (!hasStyle(kSeparator) || !m_base || !extension)
        return;
    uint32 style = USeparatorView::kUpdate;
    // With kRememberExt this view stores the frames itself, so the separator must not save a state
    // of its own.
    if (hasStyle(kRememberExt))
        style |= USeparatorView::kNoStateSaving;
    if (!hasStyle(kFullSeparator | kSeparatorBeneathExt))
        style |= USeparatorView::kSimple;
    if (hasStyle(kInvert))
        style |= USeparatorView::kAttachTopLeft;
    if (hasStyle(kResetSeparator))
        style |= USeparatorView::kResetDoubleClick;
    if (hasStyle(kNoTopLeftEnlarge))
        style |= USeparatorView::kTopLeftMax;
    if (hasStyle(kNoBottomRightEnlarge))
        style |= USeparatorView::kBottomRightMax;
    if (hasStyle(kSeparatorBeneathExt))
        style |= USeparatorView::kBeneath;
    // first is the left or upper view, whichever of the two that is. m_minFirst and m_minSecond
    // therefore go by position and not by base and extension.
    UView* first = m_base;
    UView* second = extension;
    if (hasStyle(kLeft | kTop)) {
        first = extension;
        second = m_base;
    }
    style |= hasStyle(kLeft | kTop) ? USeparatorView::kKeepBottomRight : USeparatorView::kKeepTopLeft;
    if (!isSideways())
        style |= USeparatorView::kVertical;
    // These are copies, not references, because adding the separator changes both frames and the
    // deltas need the earlier values.
    const Rect extensionBefore = extension->getFrame();
    const Rect baseBefore = m_base->getFrame();
    auto* separator = new USeparatorView(first, second, style, nullptr, m_separatorThickness);
    // A negative minimum leaves the separator's own setting alone.
    if (m_minFirst >= 0)
        separator->setMinFirst(m_minFirst);
    if (m_minSecond >= 0)
        separator->setMinSecond(m_minSecond);
    addSubview(separator);
    if (!hasStyle(kRememberExt))
        return;
    storeExtensibleRect(*m_members, kSeparatorExtBaseDelta, extensibleDelta(extensionBefore, extension->getFrame()));
    storeExtensibleRect(*m_members, kSeparatorExtDelta, extensibleDelta(baseBefore, m_base->getFrame()));
}

// The separator gets what remains of the view after both frames are subtracted.
void UExtensibleView::placeSeparator()
{
    USeparatorView* separator = getSeparator();
    UView* extension = getExtension();
    if (!separator || !extension || !m_base)
        return;
    Rect extFrame = extension->getFrame();
    // Here the extension covers the separator, so its edge towards the base is pulled back first.
    // An extension from 0 to 100 at the left, a thickness of 5 and a base starting at 100 put the
    // separator at 95 to 100.
    if (hasStyle(kSeparatorBeneathExt)) {
        const int32 thickness = separator->getThickness();
        if (hasStyle(kLeft))
            extFrame.right -= thickness;
        else if (hasStyle(kRight))
            extFrame.left += thickness;
        else if (hasStyle(kBottom))
            extFrame.top += thickness;
        else
            extFrame.bottom -= thickness;
    }
    Rect gap(0, 0, getWidth(), getHeight());
    gap.subtract(m_base->getFrame());
    gap.subtract(extFrame);
    separator->setSize(URect(gap.left, gap.top, gap.right, gap.bottom), true);
}

void UExtensibleView::retract()
{
    {
        UWindowUpdateCollector collector(this, resizeApplies() ? UWindowUpdateCollector::kRedraw : 0);
        UView* extension = getExtension();
        // State and frames have to be read while the extension is still a subview; extend uses
        // them the next time.
        if (hasStyle(kRememberExt) && extension) {
            extension->storeViewState(*m_extensionState);
            if (m_base)
                storeExtensibleRect(*m_members, kExtBaseViewRect, m_base->getFrame());
            storeExtensibleRect(*m_members, kExtendedViewRect, extension->getFrame());
        }
        // The views are collected first, so that the subview list is not changed while it is being
        // walked.
        std::vector<UView*> leaving;
        forEachSubview([&](UView* view) {
            if (view != m_base)
                leaving.push_back(view);
        });
        for (UView* view : leaving) {
            // The controller hears of the extension before it is removed and released, while the
            // pointer in the message is still valid. Separators go without a message.
            if (!view->isTypeOf("USeparatorView", true)) {
                FMessage reset(kResetStateMessage);
                reset.setObject("Parent", view, false);
                tellController(reset);
            }
            removeSubview(view);
            view->release();
        }
        m_members->removeAttribute(kDefSize);
        if (!m_base)
            return;
        if (resizeApplies()) {
            const Rect& b = m_base->getFrame();
            // Starts from the base's present size. Unless kNoDefSize is set, the frame stored by
            // extend replaces it, so a base widened while extended returns to its earlier width.
            Rect wanted(getFrame().left, getFrame().top, getFrame().left + b.right - b.left,
                getFrame().top + b.bottom - b.top);
            if (!hasStyle(kNoDefSize))
                restoreExtensibleRect(*m_members, kBaseViewRect, wanted);
            URect size(0, 0, wanted.right - wanted.left, wanted.bottom - wanted.top);
            growTo(size, true);
            m_base->setSize(URect(0, 0, wanted.right - wanted.left, wanted.bottom - wanted.top), true);
        } else {
            URect client;
            m_base->setSize(getClientSize(client), true);
        }
        m_base->setAttach(kAttachMask);
    }
}

void UExtensibleView::notify(CmObject* sender, int32 message)
{
    if (!m_stateValue || sender != static_cast<CmObject*>(m_stateValue.get())) {
        UView::notify(sender, message);
        return;
    }
    if (message == UValue::kDestroyed) {
        // The value is going away, so it is let go; the extension stays as it is at that moment.
        stopWatching();
        return;
    }
    if (message != UValue::kChanged)
        return;
    if (m_stateValue->getValue() > 0)
        extend();
    else
        retract();
}

// What is stored depends on the state: both frames while extended, otherwise the base's own frame
// and the extension's last view state. Clones are handed out, so later changes here do not reach
// the stored attributes.
bool UExtensibleView::storeAttributes(FAttributes& attributes)
{
    if (!hasStyle(kRememberExt) || !m_base)
        return true;
    if (UView* extension = getExtension()) {
        storeExtensibleRect(*m_members, kExtBaseViewRect, m_base->getFrame());
        storeExtensibleRect(*m_members, kExtendedViewRect, extension->getFrame());
    } else {
        storeExtensibleRect(*m_members, kBaseViewRect, m_base->getFrame());
        m_members->setObject(kExtendedSubViewAttributes, m_extensionState->clone(), true);
    }
    attributes.setObject(kAddedMembers, m_members->clone(), true);
    return true;
}

// Mirrors storeAttributes for the state the view is in now, not the one it was stored in. Frames
// that are missing for this state leave the present layout alone.
bool UExtensibleView::restoreAttributes(FAttributes& attributes)
{
    if (!hasStyle(kRememberExt))
        return true;
    FAttributes* stored = attributes.getAttributes(kAddedMembers);
    if (!stored)
        return true;
    m_members = adoptRef(static_cast<FAttributes*>(stored->clone()));
    if (!m_base)
        return true;
    const bool wasLocked = hasFlags(kChildLayoutLocked);
    // The stored frames are set one by one, and the lock keeps the layout of children from
    // interfering in between. The former flag is restored at the end.
    setFlags(kChildLayoutLocked, true);
    if (UView* extension = getExtension()) {
        Rect baseFrame;
        Rect extFrame;
        if (restoreExtensibleRect(*m_members, kExtBaseViewRect, baseFrame)
            && restoreExtensibleRect(*m_members, kExtendedViewRect, extFrame)) {
            m_base->setSize(URect(baseFrame.left, baseFrame.top, baseFrame.right, baseFrame.bottom), true);
            extension->setSize(URect(extFrame.left, extFrame.top, extFrame.right, extFrame.bottom), true);
            // The separator still stands where the earlier frames left it and has to move into the
            // new gap.
            placeSeparator();
        }
    } else {
        Rect baseFrame;
        if (restoreExtensibleRect(*m_members, kBaseViewRect, baseFrame))
            m_base->setSize(URect(baseFrame.left, baseFrame.top, baseFrame.right, baseFrame.bottom), true);
        // There is no extension to receive the state yet, so it waits here until extend applies
        // it.
        if (FAttributes* state = m_members->getAttributes(kExtendedSubViewAttributes))
            m_extensionState = adoptRef(static_cast<FAttributes*>(state->clone()));
    }
    setFlags(kChildLayoutLocked, wasLocked);
    return true;
}

// Returns the extension to its default size on the separator's request. The answer is 0 when no
// default size, separator or extension exists, and 1 once the separator has been moved.
int32 UExtensibleView::handleMessage(FMessage& message)
{
    if (std::strcmp(message.getName(), kResetPositionMessage) != 0)
        return UView::handleMessage(message);
    const int64 defSize = m_members->getInt64Value(kDefSize);
    auto* separator = static_cast<USeparatorView*>(message.getObject("Separator"));
    UView* extension = getExtension();
    if (defSize <= 0 || !separator || !extension)
        return 0;
    // The separator moves by the extension's change; the sign follows the placement so
    // that the extension gets defSize on every side.
    const int32 change = extentOf(extension->getFrame()) - static_cast<int32>(defSize);
    // With a default of 80 and a present extent of 120 the change is 40: an extension at the right
    // shrinks when the separator moves by 40, one at the left when it moves by -40.
    separator->moveBy(extensionFirst() ? -change : change, true);
    return 1;
}

} // namespace Quillmark
