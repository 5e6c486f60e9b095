/*
 * Keeps what is needed to bring one window back: the id of its factory and an attribute tree that
 * the factory fills and reads. storeFrom has the factory write the tree; restoreTo and open look
 * the factory up by id in the window manager and hand the tree back, after rewinding its lists so
 * that they are read from the start. storeAttributes and restoreAttributes move both parts to and
 * from an outer tree, cloning the state so that the two trees stay independent.
 */
#include "ui/application/layouts/UWindowState.h"

#include "base/objects/attributes/FAttributes.h"
#include "base/objects/streams/FMemoryStream.h"
#include "ui/application/layouts/UWindowFactory.h"
#include "ui/application/layouts/UWindowManager.h"
#include "ui/graphics/types/UPoint.h"
#include "ui/graphics/types/URect.h"
#include "ui/views/window/UWindow.h"

namespace Quillmark {

namespace {

constexpr const char8* kFactoryIdKey = "Factory ID";
constexpr const char8* kStateKey = "State";
// The frame of a state that stores no size.
constexpr int32 kDefaultExtent = 10;

OPtr<FAttributes> copyOfTree(FAttributes* tree)
{
    if (!tree)
        return nullptr;
    return adoptRef(static_cast<FAttributes*>(tree->clone()));
}

} // namespace

QM_REGISTER_CLASS(UWindowState, &CmObject::metaClassRecord);

UWindowState::UWindowState(const String& factoryId)
    : m_factoryId(factoryId)
    , m_legacy(adoptRef(new FMemoryStream))
{
}

// The copy gets its own clone of the state tree, but its m_legacy stream starts out new and takes
// nothing from other.
UWindowState::UWindowState(const UWindowState& other)
    : CmObject(other)
    , m_factoryId(other.m_factoryId)
    , m_legacy(adoptRef(new FMemoryStream))
    , m_state(copyOfTree(other.m_state.get()))
{
}

UWindowState::~UWindowState() = default;

CmObject* UWindowState::clone() const { return new UWindowState(*this); }

// Answers false for a missing state, a minimized window or a state without a position; in the last
// case name has already been set.
bool UWindowState::getFrame(URect& frame, String& name) const
{
    if (!m_state || m_state->getInt64Value("Minimized") != 0)
        return false;
    name = m_factoryId;
    OPtr<CmObject> position = adoptRef(m_state->getObject("Position", "UPoint"));
    if (!position)
        return false;
    const auto& topLeft = static_cast<const UPoint&>(*position);
    OPtr<CmObject> size = adoptRef(m_state->getObject("Size", "UPoint"));
    // Used when no size is stored: a position of (100, 50) then gives the frame (100, 50, 110,
    // 60).
    UPoint extent(kDefaultExtent, kDefaultExtent);
    if (size)
        extent = static_cast<const UPoint&>(*size);
    frame = URect(topLeft.x, topLeft.y, topLeft.x + extent.x, topLeft.y + extent.y);
    return true;
}

bool UWindowState::restoreTo(UWindow* window)
{
    UWindowFactory* factory = UWindowManager::instance()->findFactory(m_factoryId);
    if (!factory || !m_state)
        return false;
    m_state->rewindAllLists();
    return factory->restoreWindowState(window, m_state.get());
}

UWindow* UWindowState::open(int64 context)
{
    UWindowFactory* factory = UWindowManager::instance()->findFactory(m_factoryId);
    if (!factory)
        return nullptr;
    if (m_state)
        m_state->rewindAllLists();
    return factory->openWindow(m_state.get(), context);
}

bool UWindowState::storeFrom(UWindowFactory& factory, UWindow* window, int64 context)
{
    // An existing tree is emptied first, so no values from an earlier store remain beside the new
    // ones.
    if (m_state)
        m_state->clear();
    else
        m_state = adoptRef(new FAttributes);
    return factory.storeWindowState(window, m_state.get(), context);
}

bool UWindowState::storeAttributes(FAttributes& attributes)
{
    attributes.setString(kFactoryIdKey, m_factoryId, true);
    if (m_state)
        attributes.setObject(kStateKey, m_state->clone(), true);
    return true;
}

bool UWindowState::restoreAttributes(FAttributes& attributes)
{
    String id;
    // A missing id keeps the present one, whereas a missing state below sets m_state to null.
    if (attributes.getString(kFactoryIdKey, id))
        m_factoryId = id;
    m_state = copyOfTree(attributes.getAttributes(kStateKey));
    return true;
}

} // namespace Quillmark
