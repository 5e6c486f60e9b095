/*
 * Keeps the list of skin packs, the current one and the default location, and offers the packs as
 * a menu. A scan finds the skins folder, turns its entries into pack locations and adds those
 * whose info can be read. The index of a pack links the parts: createSkinList writes one entry for
 * each pack in order, and handleMessage takes the tag of the chosen menu item as that index. It
 * then posts a load message to itself, whose handling asks the application to load the skin.
 */
#include "ui/skins/manager/FSkinManager.h"

#include "base/objects/files/FNFileIterator.h"
#include "base/objects/files/FNFileSystem.h"
#include "base/objects/text/TranslatableText.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/FMessenger.h"
#include "base/runtime/valueobjects/UStringListValue.h"
#include "ui/application/application/UApplication.h"
#include "ui/application/commands/GCommand.h"
#include "ui/application/menus/UCommandMenuItem.h"
#include "ui/application/menus/UMenu.h"
#include "ui/controls/menus/ValueMenus.h"
#include "ui/skins/holder/UIWizard.h"
#include "ui/skins/manager/ApplicationSkins.h"
#include "ui/skins/manager/FSkinPack.h"

namespace Quillmark {

namespace {

TranslatableText skinsMenuTitle { u"Skins" };

FSkinManager* globalManager = nullptr;

bool existsOnDisk(const FNPath& path)
{
    FNPath copy(path);
    return FNFileSystem::instance().exists(&copy);
}

// The skins folder of moduleFolder into folder; false when none of the places exists.
bool findSkinsFolder(const FNPath& moduleFolder, FNPath& folder)
{
    folder = FNPath(u"Skins", moduleFolder, FPath::kFolder);
    // Each round takes off the skins folder and one more level. From /A/B/C the places are
    // /A/B/C/Skins, /A/B/skins and /A/skins; the next step reaches the root and ends the search,
    // as does the limit of kFurtherPlaces. The spelling differs between the first place and the
    // others, which matters where file names are case-sensitive.
    for (int32 place = 0; !existsOnDisk(folder); ++place) {
        if (place == FSkinManager::kFurtherPlaces || !folder.ascend() || !folder.ascend() || folder.isRoot())
            return false;
        folder = FNPath(u"skins", FNPath(folder), FPath::kFolder);
    }
    return true;
}

// The location of the pack an entry of the skins folder stands for; false for an entry
// that is no pack.
bool packLocation(const FPath& entry, FNPath& location)
{
    // A folder stands for the skin file inside it, a file for itself. location is overwritten even
    // when the answer is false.
    location = FNPath(entry);
    if (entry.isFolder()) {
        location = FNPath(FSkinManager::kSkinFileName, FNPath(entry), FPath::kFile);
        return existsOnDisk(location);
    }
    return entry.isFile() && UIWizard::isSkinFile(entry);
}

String wide(const ConstString& text)
{
    String copy(text);
    copy.toWideString();
    return copy;
}

} // namespace

FSkinManager::FSkinManager()
    : m_packs(0, 10)
{
    // The list holds its own references, so a pack outlives the local OPtr that created it.
    m_packs.setOwnership(CmContainer::kShared);
}

FSkinManager::FSkinManager(const FSkinManager& other)
    : CmObject()
    , m_packs(other.m_packs)
    , m_current(other.m_current)
    , m_defaultSkin(other.m_defaultSkin)
{
}

FSkinManager::~FSkinManager() { m_packs.removeAll(); }

FSkinManager* FSkinManager::instance() { return globalManager; }

void FSkinManager::setInstance(FSkinManager* manager)
{
    ApplicationSkins::install();
    if (manager)
        manager->addRef();
    // The new manager gets its reference before the old one loses its own, so setting the same
    // manager again cannot destroy it. The global pointer changes before the release, so code run
    // by a destructor already sees the new one.
    FSkinManager* previous = globalManager;
    globalManager = manager;
    if (previous)
        previous->release();
}

int32 FSkinManager::scanSkins(const char16* defaultName)
{
    FNPath moduleFolder(FPath::kFolder);
    if (!FNPath::getStandardFolder(FNPath::kModule, moduleFolder)) {
        m_defaultSkin.setName(ConstString(defaultName));
        return countPacks();
    }
    return scanSkinsBeside(moduleFolder, defaultName);
}

int32 FSkinManager::scanSkinsBeside(const FNPath& moduleFolder, const char16* defaultName)
{
    QM_ASSERT(defaultName, "scanning needs a default skin name");
    // The bare name is the fallback. It gives way to a full location when an entry's name without
    // extension equals defaultName, whether or not addPack then accepts the pack.
    m_defaultSkin.setName(ConstString(defaultName));
    FNPath folder;
    if (!findSkinsFolder(moduleFolder, folder))
        return countPacks();
    FNFileIterator entries(&folder, 0, false);
    for (FPath* entry = entries.next(); entry; entry = entries.next()) {
        FNPath location;
        if (!packLocation(*entry, location))
            continue;
        String name;
        entry->getNameWithoutExtension(name, false);
        if (name.compare(ConstString(defaultName)) == 0)
            m_defaultSkin = location;
        addPack(location);
    }
    return countPacks();
}

FSkinPack* FSkinManager::getPack(int32 index) const
{
    if (index < 0 || index >= countPacks())
        return nullptr;
    return static_cast<FSkinPack*>(m_packs.at(index));
}

FSkinPack* FSkinManager::find(const FPath& location) const
{
    // A temporary pack carries the location, so that FSkinPack::isEqual decides what counts as the
    // same pack.
    FSkinPack probe(&location);
    for (int32 index = 0; index < countPacks(); ++index) {
        if (getPack(index)->isEqual(&probe))
            return getPack(index);
    }
    return nullptr;
}

bool FSkinManager::contains(const FPath& location) const { return find(location) != nullptr; }

// True means the pack is listed, now or from before, so a second scan adds no duplicates. A pack
// with unreadable info is not added.
bool FSkinManager::addPack(const FPath& location)
{
    if (contains(location))
        return true;
    OPtr<FSkinPack> pack = adoptRef(new FSkinPack(&location));
    if (!pack->readInfo(false))
        return false;
    m_packs.add(pack.get());
    return true;
}

bool FSkinManager::checkSkin(const FPath& location, bool report) const
{
    OPtr<FSkinPack> pack = adoptRef(new FSkinPack(&location));
    return pack->readInfo(report);
}

// A listed pack keeps the info it has and description goes unused. An unknown location gets a new
// pack with info from description, without readInfo, and joins the list so that it shows in the
// menu.
void FSkinManager::setCurrentSkin(const FPath& location, const UIDescription& description)
{
    if (FSkinPack* listed = find(location)) {
        m_current = listed;
        return;
    }
    OPtr<FSkinPack> pack = adoptRef(new FSkinPack(&location));
    pack->takeInfo(description);
    m_packs.add(pack.get());
    m_current = pack.get();
}

OPtr<UStringListValue> FSkinManager::createSkinList() const
{
    OPtr<UStringListValue> list = adoptRef(new UStringListValue);
    // Stays -1 when the current skin is not among the packs; the list then keeps its initial
    // value.
    int32 chosen = -1;
    for (int32 index = 0; index < countPacks(); ++index) {
        FSkinPack* pack = getPack(index);
        String entry(pack->getSkinName());
        entry.append(" - ");
        if (pack->getLocation())
            entry.append(pack->getLocation()->getName());
        list->addString(wide(entry).wideText());
        if (pack == m_current)
            chosen = index;
    }
    if (chosen >= 0)
        list->setValue(chosen);
    return list;
}

OPtr<UMenu> FSkinManager::createSkinMenu(CmObject* target) const
{
    OPtr<UStringListValue> list = createSkinList();
    OPtr<UMenu> menu = ValueMenus::makeValueMenu(list.get(), target, 0, false);
    if (menu)
        menu->setTitle(skinsMenuTitle.get());
    return menu;
}

int32 FSkinManager::handleMessage(FMessage& message)
{
    if (message.isMessage(GCommand::kMenuSelect)) {
        FSkinPack* pack = getPack(int32(message.getInt(UCommandMenuItem::kTagAttribute)));
        FMessenger* messenger = FMessenger::instance();
        if (!pack || !messenger)
            return 1;
        // Posted instead of loading here, so the menu selection can finish first. The message
        // carries a clone of the path and does not depend on the pack living on. Without an FNPath
        // it goes out with no path, and the branch below then loads nothing.
        auto* load = new FMessage(kLoadSkinMessage);
        if (pack->getLocation() && pack->getLocation()->isTypeOf("FNPath", true))
            load->setObject(kPathAttribute, pack->getLocation()->clone(), true);
        messenger->postMessage(this, load);
        return 1;
    }
    if (message.isMessage(kLoadSkinMessage)) {
        auto* path = dynamic_cast<FNPath*>(message.getObject(kPathAttribute));
        UApplication* application = UApplication::instance();
        if (path && application)
            application->loadSkin(*path, true);
        return 0;
    }
    return CmObject::handleMessage(message);
}

} // namespace Quillmark
