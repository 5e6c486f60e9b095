/*
 * Keeps the skin archives of the modules and opens windows from their templates, then lets a test
 * or script read and operate the front window. Archives go in through registerSkinArchive;
 * createWindow finds the template among them and hands out a HostWindow that is also listed in
 * m_windows. The front window methods all start from that list: value and menu access goes through
 * frontWindowValue, which walks from the root controller to the named value. An archive must be
 * registered before its templates can be opened.
 */
#include "host/windows/HostWindowService.h"

#include "host/objects/HostTexts.h"
#include "host/windows/HostWindow.h"

#include "base/core/string/CodePage.h"
#include "base/core/string/String.h"
#include "base/objects/files/FNPath.h"
#include "base/runtime/valueobjects/IValue.h"
#include "base/runtime/valueobjects/ValueText.h"
#include "ui/application/menus/IMenuContainer.h"
#include "ui/application/menus/IMenuEntry.h"
#include "ui/application/menus/UMenuItem.h"
#include "ui/controls/menus/IMenuValue.h"
#include "ui/graphics/UBitmap.h"
#include "ui/graphics/devices/UOffscreen.h"
#include "ui/skins/plugins/IPlugController.h"
#include "ui/skins/plugins/IPlugController3.h"
#include "ui/views/window/UWindow.h"
#include "ui/skins/description/UIDescription.h"
#include "ui/skins/holder/UIWizard.h"
#include "ui/skins/service/USkinService.h"

#include <algorithm>

using namespace Quillmark;

namespace hostsim {

// m_application is declared first, so it is in place before this body runs and is destroyed last,
// after the archives and their skin services.
HostWindowService::HostWindowService()
{
    if (!columnHeaderMaker())
        setColumnHeaderMaker(&m_headerMaker);
}

HostWindowService::~HostWindowService()
{
    // Callers may hold windows longer than the service lives; without this their destructors would
    // call forgetWindow on a destroyed object.
    for (HostWindow* window : m_windows)
        window->setService(nullptr);
    if (columnHeaderMaker() == &m_headerMaker)
        setColumnHeaderMaker(nullptr);
}

void HostWindowService::forgetWindow(HostWindow* window)
{
    std::erase(m_windows, window);
}

tresult HostWindowService::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IHostWindowFactory>(iid, this, obj))
        return kResultOk;
    return FObject::queryInterface(iid, obj);
}

tresult HostWindowService::registerSkinArchive(void* module, const char16* name)
{
    if (!name)
        return kInvalidArgument;
    const std::u16string archiveName(name);
    // Module and name together identify an archive: a repeated registration succeeds without
    // loading again, while the same name from another module gets its own entry.
    auto registered = std::find_if(m_archives.begin(), m_archives.end(),
        [&](const Archive& archive) { return archive.module == module && archive.name == archiveName; });
    if (registered != m_archives.end())
        return kResultOk;
    OPtr<USkinService> skins = adoptRef(new USkinService);
    // A failed load leaves no entry, so the same registration can be tried again.
    if (skins->loadSkinArchiveFromResource(module, name) != kResultOk)
        return kResultFalse;
    m_archives.push_back(Archive { module, archiveName, std::move(skins) });
    return kResultOk;
}

void HostWindowService::forgetModule(void* module)
{
    // The remaining archives keep their order, on which findTemplate depends.
    std::erase_if(m_archives, [&](const Archive& archive) { return archive.module == module; });
}

void HostWindowService::forgetAllModules()
{
    m_archives.clear();
}

USkinService* HostWindowService::findTemplate(const char8* templateName) const
{
    if (!templateName)
        return nullptr;
    // Registration order decides: if two archives have the template, the one registered earlier is
    // used.
    for (const Archive& archive : m_archives) {
        if (archive.skins->getWizard().getDescription()->findTemplate(templateName))
            return archive.skins.get();
    }
    return nullptr;
}

tresult HostWindowService::createWindow(const char8* templateName, IPlugController* controller, IHostWindow** window)
{
    if (!window)
        return kInvalidArgument;
    *window = nullptr;
    // *window is already null here, so it stays null on each failure below.
    USkinService* skins = findTemplate(templateName);
    if (!skins)
        return kResultFalse;
    IWindow* made = nullptr;
    if (skins->openTemplateWindowType1(templateName, controller, &made) != kResultOk || !made)
        return kResultFalse;
    OPtr<IWindow> opened = adoptRef(made);
    // The wrapper gets a reference of its own; the one that came with made is released by opened
    // on return.
    OPtr<HostWindow> hostWindow = adoptRef(new HostWindow(IPtr<IWindow>(opened.get()), controller));
    hostWindow->setService(this);
    // Listed without a reference, since the only one goes to the caller; the window's destructor
    // takes it off the list.
    m_windows.push_back(hostWindow.get());
    *window = hostWindow.take();
    return kResultOk;
}

bool HostWindowService::writeFrontWindowPicture(const std::string& path)
{
    // Closed windows stay listed while someone holds them, so they are passed over: with A and B
    // open and C, made last, closed, B is the front window.
    auto front = std::find_if(m_windows.rbegin(), m_windows.rend(), [](const HostWindow* made) { return made->isOpen(); });
    UWindow* window = front == m_windows.rend() ? nullptr : static_cast<UWindow*>(CmObject::fromInterface((*front)->getWindow()));
    if (!window || window->getWidth() <= 0 || window->getHeight() <= 0)
        return false;
    OPtr<UBitmap> picture = adoptRef(new UBitmap(Point(window->getWidth(), window->getHeight()), 0));
    OPtr<UOffscreen> device = adoptRef(new UOffscreen(picture.get()));
    window->setDrawDevice(device.get());
    window->paint(URect(0, 0, window->getWidth(), window->getHeight()));
    // The device is a local object, so the window must let go of it before this method returns.
    window->setDrawDevice(nullptr);
    String wide(path.c_str());
    wide.toWideString();
    FNPath file(wide.wideText(), FPath::kFile);
    return picture->saveToFile(file);
}

OPtr<IValue> HostWindowService::frontWindowValue(const std::string& path)
{
    auto front = std::find_if(m_windows.rbegin(), m_windows.rend(), [](const HostWindow* made) { return made->isOpen(); });
    IPtr<IPlugController> controller = front == m_windows.rend() ? nullptr : (*front)->rootController();
    // For "page/sub/gain" the loop asks the root for "page" (start becomes 5), that page for "sub"
    // (start becomes 9), and leaves "gain" as the value's name. A path without a slash names a
    // value of the root itself.
    std::size_t start = 0;
    for (std::size_t slash = path.find('/'); controller && slash != std::string::npos; slash = path.find('/', start)) {
        OPtr<IPlugController3> pages = adoptRef(queryInterfaceOf<IPlugController3>(controller.get()));
        IPlugController* page = nullptr;
        if (!pages || pages->getController(path.substr(start, slash - start).c_str(), &page) != kResultOk)
            return nullptr;
        // Adopting the page releases the previous controller. A null page ends the loop and is
        // caught by the test below.
        controller = adoptRef(page);
        start = slash + 1;
    }
    IPlugValue* found = nullptr;
    if (!controller || controller->getValue(path.substr(start).c_str(), &found) != kResultOk || !found)
        return nullptr;
    // A controller's value is the host's own value object, whatever interface carries it.
    OPtr<FUnknown> object = adoptRef(reinterpret_cast<FUnknown*>(found));
    // The caller gets a reference of its own; the one from getValue is released with object.
    return adoptRef(queryInterfaceOf<IValue>(object.get()));
}

bool HostWindowService::setFrontWindowValue(const std::string& path, const std::vector<int32>& values)
{
    OPtr<IValue> value = frontWindowValue(path);
    if (!value)
        return false;
    // Each step is told separately: 1 then 0 reaches the owner as two changes, like a button
    // pressed and released. An empty list changes nothing and still succeeds.
    for (int32 each : values)
        value->setValueNotify(each, true);
    return true;
}

bool HostWindowService::frontWindowValueText(const std::string& path, std::string& text)
{
    OPtr<IValue> value = frontWindowValue(path);
    if (!value)
        return false;
    String converted = valueString(value);
    converted.toMultiByte(kCodePageUtf8);
    // The narrow text may be null, which a std::string cannot be built from; it is reported as
    // empty text.
    text = converted.narrowText() ? converted.narrowText() : "";
    return true;
}

bool HostWindowService::typeFrontWindowText(const std::string& path, const std::string& text)
{
    OPtr<IValue> value = frontWindowValue(path);
    if (!value)
        return false;
    value->setTextNotify(wideOf(text).c_str(), true);
    return true;
}

IMenuContainer* HostWindowService::frontWindowMenu(const std::string& path, OPtr<IValue>& holder)
{
    holder = frontWindowValue(path);
    OPtr<IMenuValue> menuValue = adoptRef(queryInterfaceOf<IMenuValue>(holder.get()));
    // menuValue is released on return, so the caller must keep holder for as long as it uses the
    // menu.
    return menuValue ? menuValue->getMenu() : nullptr;
}

bool HostWindowService::frontWindowMenuEntries(const std::string& path, std::vector<std::string>& entries)
{
    OPtr<IValue> holder;
    IMenuContainer* menu = frontWindowMenu(path, holder);
    if (!menu)
        return false;
    // Cleared only once the menu is found, so a failed call leaves the caller's list as it was.
    entries.clear();
    for (int32 position = 0; position < menu->countItemsFlat(); ++position) {
        IMenuEntry* entry = menu->getItemFlat(position);
        std::string text;
        IMenuContainer* parent = entry->getParentMenu();
        // Only the nearest sub-menu is named: "Low" in "Type" inside "Filter" becomes "Type/Low",
        // and an entry directly in the menu has no prefix.
        OPtr<IMenuEntry> parentEntry = parent == menu ? nullptr : adoptRef(queryInterfaceOf<IMenuEntry>(parent));
        if (parentEntry)
            text = utf8Of(parentEntry->getTitle()) + "/";
        // One text is added per position, so an index in entries is the position
        // chooseFrontWindowMenuEntry takes.
        entries.push_back(text + utf8Of(entry->getTitle()));
    }
    return true;
}

bool HostWindowService::chooseFrontWindowMenuEntry(const std::string& path, int32 position)
{
    OPtr<IValue> holder;
    IMenuContainer* menu = frontWindowMenu(path, holder);
    // holder stays in scope until the end, which keeps the menu and its entry alive through
    // select.
    UMenuItem* entry = menu ? UMenuItem::cast(menu->getItemFlat(position)) : nullptr;
    if (!entry)
        return false;
    entry->select();
    return true;
}

tresult HostWindowService::runDialog(const char8* templateName, IPlugController* controller)
{
    USkinService* skins = findTemplate(templateName);
    if (!skins)
        return kResultFalse;
    // No HostWindow is made for a dialog, so the front window methods do not reach it.
    return skins->runPlugDialog(templateName, controller);
}

} // namespace hostsim
