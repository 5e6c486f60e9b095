/*
 * Keeps the shared manager instance, looks up layouts, workspaces and factories, and saves the
 * global layouts with three options as attributes or a binary stream. The lists own their layouts,
 * while the current layout and active workspace are plain pointers into them, turned into indices
 * by address. Code that empties a list must therefore drop the pointer first. Lookups by index go
 * through the current list, so the same index can mean another layout once the project option
 * changes.
 */
#include "ui/application/layouts/UWindowManager.h"

#include "base/objects/attributes/FAttributes.h"
#include "base/objects/streams/CmStreamContext.h"
#include "base/objects/streams/FStream.h"
#include "base/objects/text/TranslatableText.h"
#include "base/preferences/FDefaultPool.h"
#include "base/xml/attributes/FAttributesFile.h"
#include "ui/application/commands/GCommandManager.h"

#include <algorithm>

namespace Quillmark {

namespace {

constexpr const char8* kLayoutsKey = "Layouts";
constexpr const char8* kUseLayoutIdsKey = "UseLayoutIDs";
constexpr const char8* kUseProjectLayoutsKey = "UseProjectLayouts";
constexpr const char8* kAutoInstantiateKey = "AutoInstantiate";
// The list version of the layout-list form; -1 stands for an empty list.
constexpr int32 kListVersion = 0;
constexpr int32 kNoListVersion = -1;

TranslatableText notFoundText { u"Not found" };

UWindowManager* g_instance = nullptr;
bool g_enabled = false;

// The layouts file loads after the preferences and is saved with them, while the feature is on.
const bool layoutFileHooksRegistered = [] {
    // Registration happens while the program's static objects are set up, but both hooks test the
    // flag only when they run, so enable has to come before the loaders run for the file to be
    // read. They look at g_instance directly, so neither creates a manager.
    FDefaultPool::addAutoLoader([] {
        if (g_enabled && g_instance)
            FAttributesFile::loadObjectFromFile(UWindowManager::kFileName, UWindowManager::kRootName, *g_instance);
    });
    FDefaultPool::addAutoSaver([] {
        if (g_enabled && g_instance)
            FAttributesFile::saveObjectToFile(UWindowManager::kFileName, UWindowManager::kRootName, *g_instance,
                false);
    });
    return true;
}();

int32 positionIn(const UWindowManager::LayoutList& list, const UWindowLayout* layout)
{
    if (!layout)
        return -1;
    auto found = std::find_if(list.begin(), list.end(),
        [layout](const OPtr<UWindowLayout>& entry) { return entry.get() == layout; });
    return found == list.end() ? -1 : int32(found - list.begin());
}

UWindowManager::LayoutList copiesOf(const UWindowManager::LayoutList& list)
{
    UWindowManager::LayoutList copies;
    for (const OPtr<UWindowLayout>& layout : list)
        copies.push_back(adoptRef(new UWindowLayout(*layout)));
    return copies;
}

void setOption(FAttributes& attributes, const char8* key, uint16 flags, uint16 flag)
{
    // A cleared option is written as 0 and not left out, because restoring changes only the
    // options it finds. Auto-instantiate starts out on, so a missing key would bring it back.
    attributes.setInt64(key, (flags & flag) ? 1 : 0);
}

} // namespace

QM_REGISTER_CLASS(UWindowManager, &CmObject::metaClassRecord);

UWindowManager::UWindowManager() = default;

UWindowManager::UWindowManager(const UWindowManager& other)
    : CmObject(other)
    , m_flags(other.m_flags)
    , m_reserved(other.m_reserved)
    , m_layouts(copiesOf(other.m_layouts))
    , m_workspaces(copiesOf(other.m_workspaces))
    , m_projectLayouts(copiesOf(other.m_projectLayouts))
    , m_factories(other.m_factories)
    , m_menus(other.m_menus)
    , m_context(other.m_context)
{
    // The pointers are carried over as positions, since the originals belong to the other
    // manager's lists: a current layout at 2 becomes the copy's own layout 2. The flags are
    // already copied, so getCurrentList picks the matching list. A pointer that is in no list
    // becomes null.
    int32 active = other.getActiveWorkspaceIndex();
    m_activeWorkspace = active >= 0 ? m_workspaces[size_t(active)].get() : nullptr;
    int32 current = const_cast<UWindowManager&>(other).getCurrentLayoutIndex();
    m_currentLayout = current >= 0 ? getCurrentList()[size_t(current)].get() : nullptr;
}

UWindowManager::~UWindowManager()
{
    // Clones pass through here too, and destroying one must leave the shared instance in place.
    if (g_instance == this)
        g_instance = nullptr;
    if (GCommandManager* commands = GCommandManager::instance())
        commands->removeHandler(this);
}

UWindowManager* UWindowManager::instance()
{
    if (!g_instance)
        g_instance = new UWindowManager;
    return g_instance;
}

UWindowManager* UWindowManager::existingInstance() { return g_instance; }

void UWindowManager::destroyInstance()
{
    if (UWindowManager* manager = g_instance) {
        // Cleared before the release, so code that runs during destruction gets null from
        // existingInstance and not a half-destroyed manager.
        g_instance = nullptr;
        manager->release();
    }
}

void UWindowManager::enable()
{
    if (g_enabled)
        return;
    // Nothing sets this back to false, so the commands are registered once per run, even if the
    // manager is destroyed and made again.
    g_enabled = true;
    instance()->registerCommands();
}

bool UWindowManager::isEnabled() { return g_enabled; }

CmObject* UWindowManager::clone() const { return new UWindowManager(*this); }

void UWindowManager::setCommandsEnabled(bool on)
{
    setFlags(kCommandsOn, on);
    rebuildMenus();
}

void UWindowManager::removeMenu(CmObject* menu) { std::erase(m_menus, menu); }

void UWindowManager::addFactory(UWindowFactory* factory)
{
    QM_ASSERT(factory, "registering no window factory");
    // The manager takes a reference of its own and the caller keeps its own. Duplicates are not
    // filtered; removeFactory takes out one entry per call.
    factory->addRef();
    m_factories.push_back(adoptRef(factory));
}

bool UWindowManager::removeFactory(UWindowFactory* factory)
{
    auto found = std::find_if(m_factories.begin(), m_factories.end(),
        [factory](const OPtr<UWindowFactory>& entry) { return entry.get() == factory; });
    if (found == m_factories.end())
        return false;
    m_factories.erase(found);
    return true;
}

UWindowFactory* UWindowManager::findFactory(const String& id) const
{
    if (id.isEmpty())
        return nullptr;
    for (const OPtr<UWindowFactory>& factory : m_factories)
        if (factory->getFactoryId() == id)
            return factory.get();
    return nullptr;
}

UWindowFactory* UWindowManager::findFactoryForWindow(UWindow* window) const
{
    // Factories are asked in the order they were added, and the first that claims the window wins.
    for (const OPtr<UWindowFactory>& factory : m_factories)
        if (factory->ownsWindow(window))
            return factory.get();
    return nullptr;
}

UWindowLayout* UWindowManager::getLayout(int32 index)
{
    LayoutList& list = getCurrentList();
    return index >= 0 && size_t(index) < list.size() ? list[size_t(index)].get() : nullptr;
}

int32 UWindowManager::indexOfLayout(const UWindowLayout* layout) { return positionIn(getCurrentList(), layout); }

String UWindowManager::getLayoutName(int32 index)
{
    UWindowLayout* layout = getLayout(index);
    return layout ? layout->getName() : String(notFoundText.get());
}

bool UWindowManager::isCurrentLayout(int32 index)
{
    UWindowLayout* layout = getLayout(index);
    // The null test matters: an index out of range gives null, which would otherwise equal an
    // unset current layout.
    return layout && layout == m_currentLayout;
}

void UWindowManager::setCurrentLayout(UWindowLayout* layout)
{
    if (layout == m_currentLayout)
        return;
    // No reference is taken and membership is not checked, so the layout must stay in a list for
    // as long as it is current.
    m_currentLayout = layout;
    rebuildMenus();
    setModified();
}

UWindowLayout* UWindowManager::getWorkspace(int32 index) const
{
    return index >= 0 && index < getWorkspaceCount() ? m_workspaces[size_t(index)].get() : nullptr;
}

String UWindowManager::getWorkspaceName(int32 index) const
{
    UWindowLayout* workspace = getWorkspace(index);
    return workspace ? workspace->getName() : String(notFoundText.get());
}

int32 UWindowManager::getWorkspaceId(int32 index) const
{
    UWindowLayout* workspace = getWorkspace(index);
    // A layout's id starts as -1, so this answer does not tell a missing workspace from one
    // without an id.
    return workspace ? workspace->getId() : -1;
}

int32 UWindowManager::getActiveWorkspaceIndex() const { return positionIn(m_workspaces, m_activeWorkspace); }

void UWindowManager::clearGlobalLayouts()
{
    // Tested before the clear, which may destroy the layout. A current layout from the project's
    // list is not found here and stays current.
    if (positionIn(m_layouts, m_currentLayout) >= 0)
        m_currentLayout = nullptr;
    m_layouts.clear();
}

bool UWindowManager::storeLayoutList(FAttributes& attributes, const LayoutList& list)
{
    for (const OPtr<UWindowLayout>& layout : list) {
        auto* tree = new FAttributes;
        layout->storeAttributes(*tree);
        attributes.addToSubList(kLayoutsKey, tree);
    }
    return true;
}

bool UWindowManager::storeAttributes(FAttributes& attributes)
{
    storeLayoutList(attributes, m_layouts);
    setOption(attributes, kUseLayoutIdsKey, m_flags, kUseLayoutIds);
    setOption(attributes, kUseProjectLayoutsKey, m_flags, kUseProjectLayouts);
    setOption(attributes, kAutoInstantiateKey, m_flags, kAutoInstantiate);
    return true;
}

bool UWindowManager::restoreAttributes(FAttributes& attributes)
{
    clearGlobalLayouts();
    while (OPtr<FAttributes> tree = adoptRef(attributes.getSubList(kLayoutsKey))) {
        OPtr<UWindowLayout> layout = adoptRef(new UWindowLayout);
        layout->restoreAttributes(*tree);
        m_layouts.push_back(layout);
    }
    const std::pair<const char8*, uint16> options[] = { { kUseLayoutIdsKey, kUseLayoutIds },
        { kUseProjectLayoutsKey, kUseProjectLayouts }, { kAutoInstantiateKey, kAutoInstantiate } };
    for (const auto& [key, flag] : options) {
        int64 value = 0;
        if (attributes.getInt64(key, value))
            setFlags(flag, value > 0);
    }
    rebuildMenus();
    return true;
}

bool UWindowManager::writeLayoutList(CmStreamContext& context, const LayoutList& list)
{
    FStream* stream = context.stream();
    // An empty list is written as version 0 and count 0; the -1 form is only understood when
    // reading.
    if (!stream || !stream->writeInt32(kListVersion) || !stream->writeInt32(int32(list.size())))
        return false;
    for (const OPtr<UWindowLayout>& layout : list)
        if (!layout->writeToStream(context))
            return false;
    return true;
}

bool UWindowManager::readLayoutList(CmStreamContext& context, LayoutList& list)
{
    FStream* stream = context.stream();
    int32 version = kNoListVersion;
    // A stream that ends before the version counts as an empty list, not as an error. The stream
    // itself is not tested for null, so callers must do that first, as both do.
    if (!stream->readInt32(version) || version == kNoListVersion)
        return true;
    int32 count = 0;
    if (!stream->readInt32(count))
        return false;
    for (int32 i = 0; i < count; ++i) {
        OPtr<UWindowLayout> layout = adoptRef(new UWindowLayout);
        if (!layout->readFromStream(context))
            return false;
        list.push_back(layout);
    }
    return true;
}

UWindowLayout* UWindowManager::readLayoutFromStream(CmStreamContext& context)
{
    LayoutList list;
    int32 index = -1;
    if (!context.stream() || !readLayoutList(context, list) || !context.stream()->readInt32(index))
        return nullptr;
    if (index < 0 || size_t(index) >= list.size())
        return nullptr;
    UWindowLayout* layout = list[size_t(index)].get();
    // The local list drops its references on return, so the chosen layout needs one more to
    // survive; the caller has to release it.
    layout->addRef();
    return layout;
}

bool UWindowManager::writeToStream(CmStreamContext& context)
{
    FStream* stream = context.stream();
    // The mask keeps run-time flags such as modified and commands-on out of the stream.
    return stream && stream->writeInt32(kStreamVersion) && stream->writeInt16(int16(m_flags & kStoredOptions))
        && writeLayoutList(context, m_layouts) && stream->writeInt16(m_reserved) && context.checkError() == 0;
}

bool UWindowManager::readFromStream(CmStreamContext& context)
{
    FStream* stream = context.stream();
    int32 version = 0;
    int16 flags = 0;
    if (!stream || !stream->readInt32(version) || version != kStreamVersion || !stream->readInt16(flags))
        return true;
    // Only the three options come from the stream and the other flags stay as they are: 0x4A with
    // a stored 0x10 becomes 0x0A | 0x10 = 0x1A.
    m_flags = uint16((m_flags & ~kStoredOptions) | (uint16(flags) & kStoredOptions));
    clearGlobalLayouts();
    // The result is not used: layouts read before a failure stay in the list, and the method still
    // answers true.
    readLayoutList(context, m_layouts);
    rebuildMenus();
    stream->readInt16(m_reserved);
    return true;
}

} // namespace Quillmark
