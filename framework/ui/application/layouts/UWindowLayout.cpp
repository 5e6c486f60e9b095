/*
 * Turns the desktop's factory-owned windows into a list of states and back, and stores that list
 * as attributes or a binary stream. Capturing puts owners ahead of the windows they own and keeps
 * the stacking apart, as positions in the list, because opening and stacking need different
 * orders. Applying opens the states in list order, closes leftover windows and then activates from
 * back to front. Two file-level pointers hand a window from restoreWindow to a later apply, and
 * the desktop's focus lock keeps apply from starting inside either.
 */
#include "ui/application/layouts/UWindowLayout.h"

#include "base/objects/attributes/AttrBinaryDocument.h"
#include "base/objects/attributes/FAttributes.h"
#include "base/objects/streams/CmStreamContext.h"
#include "base/objects/streams/FMemoryStream.h"
#include "base/objects/streams/StringStreamForm.h"
#include "base/objects/text/CmString.h"
#include "ui/application/desktop/UDesktop.h"
#include "ui/application/layouts/UWindowFactory.h"
#include "ui/application/layouts/UWindowManager.h"
#include "ui/graphics/types/UPoint.h"
#include "ui/graphics/types/URect.h"

#include <algorithm>
#include <utility>

namespace Quillmark {

namespace {

constexpr const char8* kNameKey = "Name";
constexpr const char8* kStatesKey = "Window States";
constexpr const char8* kZOrderKey = "Z-Order";
constexpr const char8* kScreenWidthKey = "ScreenWidth";
constexpr const char8* kScreenHeightKey = "ScreenHeight";
constexpr const char8* kLockedKey = "Locked";
constexpr const char8* kIdKey = "ID";

// The window and state that restoreWindow made pending; the next apply consumes them.
UWindow* g_pendingWindow = nullptr;
UWindowState* g_pendingState = nullptr;

// A window of the desktop with the factory that owns it.
struct OwnedWindow {
    UWindow* window;
    UWindowFactory* factory;
};

// The desktop's windows that a factory owns: the floating ones, then the document ones,
// each pass in the desktop's order.
std::vector<OwnedWindow> factoryWindows(UDesktop& desktop)
{
    std::vector<OwnedWindow> found;
    UWindowManager* manager = UWindowManager::instance();
    // The passes group by type, so a desktop order of [document, floating] comes out as [floating,
    // document]. Windows of other types are left out, as are those no factory claims.
    for (int32 type : { int32(UWindow::kFloating), int32(UWindow::kDocument) }) {
        for (auto it = desktop.getWindows().newIterator(); !it->done();) {
            auto* window = static_cast<UWindow*>(it->next());
            if (window->getWindowType() != type)
                continue;
            if (UWindowFactory* factory = manager->findFactoryForWindow(window))
                found.push_back({ window, factory });
        }
    }
    return found;
}

// Moves every window whose owner comes later behind its owner, until none is left.
void putOwnersFirst(std::vector<OwnedWindow>& list, UDesktop& desktop)
{
    // A move shifts the positions behind it, so the scan restarts after each one, and the loop
    // ends with the first scan that moves nothing. With A owned by B, [A, B, C] becomes [B, C, A].
    bool moved = true;
    while (moved) {
        moved = false;
        for (size_t i = 0; i < list.size() && !moved; ++i) {
            UWindow* owner = list[i].window->getOwnerWindow();
            if (!owner || owner == &desktop)
                continue;
            auto later = std::find_if(list.begin() + long(i) + 1, list.end(),
                [owner](const OwnedWindow& entry) { return entry.window == owner; });
            if (later == list.end())
                continue;
            OwnedWindow entry = list[i];
            list.erase(list.begin() + long(i));
            list.push_back(entry);
            moved = true;
        }
    }
}

// Brings every held, not minimized window of the list to the front, last first.
void activateFromLast(const std::vector<UWindow*>& list, UDesktop& desktop)
{
    // The last window activated ends up in front, so [A, B, C] is activated as C, B, A to leave A
    // on top. The desktop is asked first because a window may have gone since the list was made.
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (desktop.containsWindow(*it) && !(*it)->isMinimized())
            (*it)->activate();
}

} // namespace

QM_REGISTER_CLASS(UWindowLayout, &CmObject::metaClassRecord);

UWindowLayout::UWindowLayout(const String& name)
    : m_name(name)
{
}

UWindowLayout::UWindowLayout(const UWindowLayout& other)
    : CmObject(other)
    , m_id(other.m_id)
    , m_name(other.m_name)
    , m_zOrder(other.m_zOrder)
    , m_flags(other.m_flags)
    , m_screenWidth(other.m_screenWidth)
    , m_screenHeight(other.m_screenHeight)
{
    for (const OPtr<UWindowState>& state : other.m_states)
        m_states.push_back(adoptRef(new UWindowState(*state)));
}

UWindowLayout::~UWindowLayout() = default;

CmObject* UWindowLayout::clone() const { return new UWindowLayout(*this); }

UWindowState* UWindowLayout::getState(int32 index) const
{
    return index >= 0 && index < countStates() ? m_states[size_t(index)].get() : nullptr;
}

void UWindowLayout::addState(UWindowState* state)
{
    QM_ASSERT(state, "adding no state to a layout");
    // The layout takes over the caller's reference, so the caller must not release it afterwards.
    m_states.push_back(adoptRef(state));
}

bool UWindowLayout::getStateFrame(int32 index, URect& frame, String& name) const
{
    UWindowState* state = getState(index);
    return state && state->getFrame(frame, name);
}

bool UWindowLayout::capture(int64 context)
{
    UDesktop* desktop = UDesktop::instance();
    QM_ASSERT(desktop, "capturing a layout without a desktop");
    // With the option off, the size already held stays; in a new layout that is 0 by 0, which
    // apply takes as no scaling.
    if (UWindowManager::instance()->isRecordingScreenSize()) {
        const URect& screen = desktop->getScreenRect();
        m_screenWidth = width(screen);
        m_screenHeight = height(screen);
    }
    m_states.clear();
    m_flags |= kHasContent;
    std::vector<OwnedWindow> captureOrder = factoryWindows(*desktop);
    std::vector<OwnedWindow> storeOrder = captureOrder;
    putOwnersFirst(storeOrder, *desktop);
    // Runs parallel to m_states: stored[n] is the window that m_states[n] describes, so a position
    // found here is also a state's index.
    std::vector<UWindow*> stored;
    for (const OwnedWindow& entry : storeOrder) {
        OPtr<UWindowState> state = adoptRef(new UWindowState(entry.factory->getFactoryId()));
        // An empty id could not lead back to a factory, as findFactory answers null for it. A
        // skipped window enters neither list, which keeps them in step.
        if (state->getFactoryId().isEmpty() || !state->storeFrom(*entry.factory, entry.window, context))
            continue;
        m_states.push_back(state);
        stored.push_back(entry.window);
    }
    m_zOrder.clear();
    for (const OwnedWindow& entry : captureOrder) {
        // With A owned by B and captured as [A, B], the states are B = 0 and A = 1, so the z-order
        // becomes {1, 0}.
        auto at = std::find(stored.begin(), stored.end(), entry.window);
        if (at != stored.end())
            m_zOrder.push_back(int32(at - stored.begin()));
    }
    return true;
}

bool UWindowLayout::apply(int64 context)
{
    UDesktop* desktop = UDesktop::instance();
    QM_ASSERT(desktop, "applying a layout without a desktop");
    // The lock is also held by a running apply or restoreWindow, so a call made from inside either
    // of them ends here.
    if (!hasContent() || desktop->isFocusLocked())
        return false;
    const URect& screen = desktop->getScreenRect();
    // A size of 0 means none was recorded and keeps the divisions below from running. One smaller
    // side is enough to scale, and each factor follows its own side: 1600 by 1000 shown on 800 by
    // 1000 gives 0.5 and 1.0.
    bool scaling = m_screenWidth > 0 && m_screenHeight > 0
        && (width(screen) < m_screenWidth || height(screen) < m_screenHeight);
    double xScale = scaling ? double(width(screen)) / m_screenWidth : 1.0;
    double yScale = scaling ? double(height(screen)) / m_screenHeight : 1.0;
    bool platformFrame = desktop->getWindowFlags() & UDesktop::kMainFrameMade;

    std::vector<UWindow*> closeCandidates;
    for (const OwnedWindow& entry : factoryWindows(*desktop)) {
        if (entry.window == g_pendingWindow)
            continue;
        if (platformFrame && entry.window->isMaximized())
            entry.window->maximize(false);
        if (entry.factory->mayCloseWindow(entry.window, context))
            closeCandidates.push_back(entry.window);
    }

    // Held until the stacking is done. A return added before the release below would leave the
    // lock set and make later calls fail.
    desktop->getFocus().setFocusLocked(true);
    std::vector<UWindow*> opened;
    for (const OPtr<UWindowState>& state : m_states) {
        UWindow* window = nullptr;
        // The match is by address, so it works on the very layout that ran restoreWindow; a clone
        // holds other states. Clearing the pair lets a further apply open this state through its
        // factory.
        if (state.get() == g_pendingState) {
            window = g_pendingWindow;
            g_pendingWindow = nullptr;
            g_pendingState = nullptr;
        } else if (state->getTree()) {
            window = state->open(context);
        }
        if (!window)
            continue;
        if (scaling)
            applyScaledFrame(window, state.get(), xScale, yScale);
        opened.push_back(window);
        std::erase(closeCandidates, window);
    }
    // Closing one window may take others with it, so each candidate is looked up again before its
    // pointer is used.
    for (UWindow* window : closeCandidates)
        if (desktop->containsWindow(window))
            window->close();

    std::vector<UWindow*> order;
    // Without a z-order the order of opening counts. Reading does not check the entries' range, so
    // those outside opened are dropped here; opened = [B, A] with {1, 0} gives [A, B].
    if (m_zOrder.empty()) {
        order = opened;
    } else {
        for (int32 k : m_zOrder)
            if (k >= 0 && size_t(k) < opened.size())
                order.push_back(opened[size_t(k)]);
    }
    // Panels are activated after the other windows and so end up in front of them, whatever the
    // z-order says; it still ranks them among themselves.
    std::vector<UWindow*> panels;
    std::vector<UWindow*> windows;
    for (UWindow* window : order) {
        if (window->isMinimized())
            continue;
        (window->isTypeOf("UPanel", true) ? panels : windows).push_back(window);
    }
    UWindow* toMaximize = nullptr;
    // Walks from back to front without stopping at a hit, so each window is asked and the hit
    // nearest the front wins.
    for (auto it = windows.rbegin(); it != windows.rend(); ++it)
        if ((*it)->takeMaximizedPending())
            toMaximize = *it;
    activateFromLast(windows, *desktop);
    activateFromLast(panels, *desktop);
    desktop->getFocus().setFocusLocked(false);
    if (toMaximize && platformFrame)
        toMaximize->maximize(true);
    return true;
}

bool UWindowLayout::applyScaledFrame(UWindow* window, UWindowState* state, double xScale, double yScale)
{
    if (!window || !state)
        return false;
    URect frame;
    String name;
    // The position comes from the stored frame but the size from the window as it is now, so a
    // second call would scale the size again and not the position. Casts cut the fraction: left
    // 101 at 0.5 gives 50.
    state->getFrame(frame, name);
    window->setPosition(UPoint(int32(frame.left * xScale), int32(frame.top * yScale)));
    UPoint size;
    if ((window->getStyle() & UWindow::kSizable) && window->getClientSize(size))
        window->setClientSize(UPoint(int32(size.x * xScale), int32(size.y * yScale)));
    return true;
}

bool UWindowLayout::restoreWindow(UWindow* window)
{
    UWindowFactory* factory = UWindowManager::instance()->findFactoryForWindow(window);
    if (!factory)
        return false;
    String id = factory->getFactoryId();
    auto found = std::find_if(m_states.begin(), m_states.end(),
        [&id](const OPtr<UWindowState>& state) { return state->getFactoryId() == id; });
    if (found == m_states.end())
        return false;
    UDesktop* desktop = UDesktop::instance();
    // The pair stays pending even when restoring fails. It holds no reference to the state, so the
    // layout must live until apply takes it.
    g_pendingWindow = window;
    g_pendingState = found->get();
    // An apply that starts during the restore returns false and leaves the pair alone; callers
    // apply after this method has returned.
    desktop->getFocus().setFocusLocked(true);
    bool restored = (*found)->restoreTo(window);
    if (restored && !window->isMinimized())
        window->activate();
    desktop->getFocus().setFocusLocked(false);
    return restored;
}

bool UWindowLayout::storeAttributes(FAttributes& attributes)
{
    attributes.setString(kNameKey, m_name, true);
    for (const OPtr<UWindowState>& state : m_states) {
        auto* tree = new FAttributes;
        state->storeAttributes(*tree);
        attributes.addToSubList(kStatesKey, tree);
    }
    for (int32 k : m_zOrder)
        attributes.appendToIntList(kZOrderKey, k);
    // Absent sizes and an absent lock read back as 0 and unlocked. The content and workspace flags
    // are not written at all.
    if (m_screenWidth > 0)
        attributes.setInt64(kScreenWidthKey, m_screenWidth);
    if (m_screenHeight > 0)
        attributes.setInt64(kScreenHeightKey, m_screenHeight);
    if (isLocked())
        attributes.setInt64(kLockedKey, 1);
    attributes.setInt64(kIdKey, m_id);
    return true;
}

bool UWindowLayout::restoreAttributes(FAttributes& attributes)
{
    String name;
    if (attributes.getString(kNameKey, name))
        m_name = name;
    // States and z-order are added to what is already there, so the target should be a new layout,
    // as in the manager's restoreAttributes.
    while (OPtr<FAttributes> tree = adoptRef(attributes.getSubList(kStatesKey))) {
        OPtr<UWindowState> state = adoptRef(new UWindowState);
        state->restoreAttributes(*tree);
        m_states.push_back(state);
    }
    int32 k = 0;
    while (attributes.nextFromIntList(kZOrderKey, k))
        m_zOrder.push_back(k);
    m_screenWidth = 0;
    m_screenHeight = 0;
    attributes.getInt32(kScreenWidthKey, m_screenWidth);
    attributes.getInt32(kScreenHeightKey, m_screenHeight);
    setFlags(kLocked, attributes.getInt64Value(kLockedKey) > 0);
    attributes.getInt32(kIdKey, m_id);
    m_flags |= kHasContent;
    return true;
}

bool UWindowLayout::writeToStream(CmStreamContext& context)
{
    FStream* stream = context.stream();
    // The order of writes is the format, and readCurrent has to follow it step by step. The id is
    // not part of it, so a layout read back keeps the one it had.
    if (!stream || !stream->writeInt32(kStreamVersion) || !CmString::writeStringToStream(m_name, context)
        || !stream->writeInt32(countStates()))
        return false;
    for (const OPtr<UWindowState>& state : m_states) {
        FAttributes tree;
        state->storeAttributes(tree);
        AttrBinaryDocument document(*stream, nullptr);
        if (!document.write(tree))
            return false;
    }
    if (!stream->writeInt32(int32(m_zOrder.size())))
        return false;
    for (int32 k : m_zOrder)
        if (!stream->writeInt32(k))
            return false;
    return stream->writeInt16(int16(m_flags)) && stream->writeInt32(m_screenWidth)
        && stream->writeInt32(m_screenHeight) && context.checkError() == 0;
}

bool UWindowLayout::readFromStream(CmStreamContext& context)
{
    FStream* stream = context.stream();
    int32 version = 0;
    if (!stream || !stream->readInt32(version) || version < 0)
        return false;
    // Up to version 3 a state is a block of raw bytes; from 4 on it is an attribute document.
    return version <= 3 ? readLegacy(context, version) : readCurrent(context, version);
}

bool UWindowLayout::readZOrder(FStreamer& stream)
{
    int32 count = 0;
    // The states must be read before this, as their number bounds the count: 3 states allow at
    // most 3 entries.
    if (!stream.readInt32(count) || count < 0 || count > countStates())
        return false;
    std::vector<int32> order;
    for (int32 i = 0; i < count; ++i) {
        int32 k = 0;
        if (!stream.readInt32(k))
            return false;
        order.push_back(k);
    }
    m_zOrder = std::move(order);
    return true;
}

bool UWindowLayout::readLegacy(CmStreamContext& context, int32 version)
{
    FStream& stream = *context.stream();
    int16 byteOrder = stream.getByteOrder();
    if (version == 3 && !stream.readInt16(byteOrder))
        return false;
    int32 count = 0;
    if (!readStringFromStreamer(m_name, context) || !stream.readInt32(count) || count < 0 || count > kMaxStates)
        return false;
    for (int32 i = 0; i < count; ++i) {
        String id;
        int32 size = 0;
        if (!readStringFromStreamer(id, context) || !stream.readInt32(size) || size < 0 || size > kMaxLegacyStateSize)
            return false;
        OPtr<UWindowState> state = adoptRef(new UWindowState(id));
        // The bytes are kept uninterpreted together with their byte order. A size of 0 still adds
        // a state, so that z-order positions keep their meaning.
        FMemoryStream* legacy = state->getLegacyStream();
        legacy->setByteOrder(byteOrder);
        if (size > 0 && !legacy->copyFrom(stream, size))
            return false;
        m_states.push_back(state);
    }
    // Version 0 ends after the states, 1 adds the z-order, 2 and 3 also the flags. Version 1
    // therefore sets the content flag itself, without which apply would refuse the layout.
    if (version == 0)
        return true;
    if (!readZOrder(stream))
        return false;
    if (version == 1) {
        m_flags |= kHasContent;
        return true;
    }
    uint16 flags = 0;
    if (!stream.readInt16u(flags))
        return false;
    m_flags = flags;
    return true;
}

bool UWindowLayout::readCurrent(CmStreamContext& context, int32 version)
{
    FStream& stream = *context.stream();
    int32 count = 0;
    if (!readStringFromStreamer(m_name, context) || !stream.readInt32(count) || count < 0 || count > kMaxStates)
        return false;
    for (int32 i = 0; i < count; ++i) {
        FAttributes tree;
        AttrBinaryDocument document(stream, &context);
        if (!document.read(tree))
            return false;
        OPtr<UWindowState> state = adoptRef(new UWindowState);
        if (!state->restoreAttributes(tree))
            return false;
        m_states.push_back(state);
    }
    uint16 flags = 0;
    if (!readZOrder(stream) || !stream.readInt16u(flags))
        return false;
    m_flags = flags;
    // Version 4 ends before the screen size, so a new layout keeps 0 by 0 and is applied unscaled.
    if (version >= 5 && !(stream.readInt32(m_screenWidth) && stream.readInt32(m_screenHeight)))
        return false;
    return true;
}

} // namespace Quillmark
