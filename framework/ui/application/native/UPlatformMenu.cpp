/*
 * Mirrors a framework menu into a NativeMenu and has the installed tracker show it as a window's
 * bar or as a popup. Items are translated into entries when inserted; later changes reach an entry
 * through updateItem, which finds it by the item's id. A choice in a popup comes back as an id and
 * is turned into the framework's item again. For bars, the window calls do nothing while the
 * application runs as a plug-in. Menus are made through a replaceable factory, so a sub-menu's
 * platform menu may be of another class.
 */
#include "ui/application/native/UPlatformMenu.h"

#include "base/objects/text/FLanguage.h"
#include "ui/application/application/UApplication.h"
#include "ui/application/controller/UController.h"
#include "ui/application/desktop/UDesktop.h"
#include "ui/application/menus/UMenu.h"
#include "ui/graphics/types/UPoint.h"
#include "ui/views/input/UKeyCode.h"
#include "ui/views/window/IPlatformWindow.h"
#include "ui/views/window/UWindow.h"

namespace Quillmark {
namespace {

// The mouse-button state of the right button alone.
constexpr int16 kRightButtonOnly = 4;

IPlatformMenu* makePlatformMenu(CmObject* menu)
{
    // The type name decides between bar and popup; a null menu gives a popup.
    return new UPlatformMenu(menu && menu->isTypeOf("UMenuBar", true));
}

IPlatformMenu::Factory& factory()
{
    static IPlatformMenu::Factory current = makePlatformMenu;
    return current;
}

// The platform handle of window, of the frame window when none is given.
void* platformHandleOf(UWindow* window)
{
    if (!window) {
        UDesktop* desktop = UDesktop::instance();
        window = desktop ? desktop->getFrameWindow() : nullptr;
    }
    IPlatformWindow* platform = window ? window->getPlatformWindow() : nullptr;
    return platform ? platform->getSystemHandle() : nullptr;
}

// Inside a plug-in the host owns the windows' bars.
bool barsBelongToHost()
{
    UApplication* application = UApplication::instance();
    return application && application->getWindowMode() == UApplication::kPlugInMode;
}

} // namespace

OPtr<IPlatformMenu> IPlatformMenu::create(CmObject* menu)
{
    return adoptRef(factory()(menu));
}

void IPlatformMenu::setFactory(Factory made)
{
    // Null brings back the built-in factory, so create can call it unchecked.
    factory() = made ? made : makePlatformMenu;
}

UPlatformMenu::UPlatformMenu(bool bar)
    : m_menu(bar)
{
}

UPlatformMenu::~UPlatformMenu()
{
    // The tracker was given the address of m_menu in attachToWindow, so it must let go before the
    // member is destroyed.
    if (m_menu.isBar())
        INativeMenuTracker::installed().forgetBar(m_menu);
}

tresult UPlatformMenu::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IPlatformMenu>(iid, this, obj))
        return kResultOk;
    return CmObject::queryInterface(iid, obj);
}

int32 UPlatformMenu::rowsPerColumn()
{
    // Asked for once and shared by all menus; later changes of monitors or tracker do not alter
    // the kept number.
    static int32 rows = -1;
    if (rows < 0)
        rows = INativeMenuTracker::installed().rowsPerColumn();
    return rows;
}

String UPlatformMenu::entryText(UMenuItem& item)
{
    String text(item.getTitle());
    // Doubles each plain ampersand and steps past the pair: "R&D" becomes "R&&D" and the search
    // goes on at "D". This must come before the mnemonic is marked, or its mark would be doubled
    // too.
    for (int32 at = text.findNext(0, char16(u'&')); at >= 0; at = text.findNext(at + 2, char16(u'&')))
        text.insertAt(uint32(at + 1), u"&");
    UMenu* parent = item.getParentMenu();
    char16 mnemonic = item.getMnemonic();
    if (mnemonic && !(parent && (parent->getFlags() & UMenuItem::kNoMnemonic))) {
        // In double-byte languages the title need not contain the mnemonic letter, so it is
        // appended: F adds "(&F)".
        if (FLanguage::isDoubleByteLanguage(FLanguage::uiLanguageIndex())) {
            const char16 suffix[] = { u'(', u'&', mnemonic, u')', 0 };
            text.append(suffix);
        } else {
            // Marks the first match: "Save" with the mnemonic v becomes "Sa&ve". A letter that the
            // title lacks leaves the text unmarked.
            int32 at = text.findNext(0, mnemonic);
            if (at >= 0)
                text.insertAt(uint32(at), u"&");
        }
    }
    UKeyCode key;
    if (item.getKey(key)) {
        String keyText;
        key.toString(keyText, true);
        text.append(u"\t");
        text.append(keyText);
    }
    return text;
}

bool UPlatformMenu::attachToWindow(UWindow* window)
{
    if (!barsBelongToHost())
        INativeMenuTracker::installed().setWindowBar(platformHandleOf(window), &m_menu);
    // True even in a plug-in, where nothing was attached.
    return true;
}

bool UPlatformMenu::detachFromWindow(UWindow* window)
{
    if (!barsBelongToHost())
        INativeMenuTracker::installed().setWindowBar(platformHandleOf(window), nullptr);
    return true;
}

void UPlatformMenu::redraw(UWindow* window)
{
    if (!barsBelongToHost())
        INativeMenuTracker::installed().redrawBar(platformHandleOf(window));
}

bool UPlatformMenu::insertItem(UMenuItem* item, int32 position)
{
    if (!item || position < 0)
        return false;
    NativeMenuEntry entry;
    entry.id = item->getId();
    entry.grayed = !item->isEnabled();
    // On insertion a checked item with an icon is shown bold, one without an icon gets the check
    // mark.
    if (item->isChecked()) {
        if (item->getIcon())
            entry.bold = true;
        else
            entry.checked = true;
    }
    if (item->isSeparator())
        entry.separator = true;
    else
        entry.text = entryText(*item);
    UMenu* subMenu = item->getSubMenu();
    if (subMenu) {
        auto* subPlatform = static_cast<IPlatformMenu*>(subMenu->getPlatformMenu());
        // Only a UPlatformMenu holds a NativeMenu to point to; with any other class the entry gets
        // no sub-menu. The pointer is borrowed, so the sub-menu's platform menu must outlive its
        // use here.
        if (UPlatformMenu* native = subPlatform ? dynamic_cast<UPlatformMenu*>(subPlatform) : nullptr)
            entry.subMenu = &native->m_menu;
    } else {
        entry.icon = item->getIcon();
    }
    UMenu* parent = item->getParentMenu();
    if (parent && (parent->getFlags() & UMenuItem::kColumnBreak)) {
        int32 rows = rowsPerColumn();
        // With 30 rows, positions 30 and 60 start new columns, and position 0 does not. The test
        // for rows above 0 also guards the division, since the tracker may answer 0.
        entry.columnBreak = rows > 0 && position > 0 && position % rows == 0;
    } else if (!subMenu && (item->getFlags() & UMenuItem::kColumnBreak)) {
        entry.columnBreak = true;
    }
    m_menu.insert(position, entry);
    return true;
}

bool UPlatformMenu::removeItem(UMenuItem* item)
{
    return item && m_menu.removeById(item->getId());
}

UMenuItem* UPlatformMenu::popup(UMenu* menu, const UPoint& where)
{
    if (!menu)
        return nullptr;
    UController* controller = UController::instance();
    UDesktop* desktop = UDesktop::instance();
    // Held across the tracking, during which the window could otherwise be released. The desktop
    // is fetched again afterwards, and the capture is restored only if it is still the same one.
    IPtr<UWindow> capture(desktop ? desktop->getCaptureWindow() : nullptr);
    // Compared for equality, so the right button pressed together with another does not count.
    bool rightButton = controller && controller->getMouseButtons() == kRightButtonOnly;
    int32 id = INativeMenuTracker::installed().trackPopup(m_menu, where, rightButton);
    // The tracker swallowed the click that closed the menu; the capture goes back to
    // whoever had it.
    if (capture && desktop == UDesktop::instance())
        desktop->setCaptureWindow(capture);
    return id != 0 ? menu->findItemById(id) : nullptr;
}

void UPlatformMenu::setDefaultItem(UMenuItem*, int32 position)
{
    // The position alone is kept; the item is not needed.
    m_menu.setDefaultPosition(position);
}

bool UPlatformMenu::updateItem(UMenuItem* item, int32 change)
{
    // Stays null for a null item or one that is not in this menu; the cases below then change
    // nothing but still answer true.
    NativeMenuEntry* entry = item ? m_menu.findById(item->getId()) : nullptr;
    switch (change) {
    case kEnabledChanged:
    case kCheckedChanged:
        if (entry) {
            entry->checked = item->isChecked();
            entry->grayed = !item->isEnabled();
            entry->bold = false;
        }
        return true;
    case kTitleChanged:
    case kMnemonicChanged:
    case kKeyChanged:
        // The text is built anew as a whole, because title, mnemonic and shortcut share one
        // string.
        if (entry)
            entry->text = entryText(*item);
        return true;
    case kVisibilityChanged:
        // An entry has no hidden state, so a visibility change can't be made in place, and false
        // says so.
        return false;
    default:
        return true;
    }
}

} // namespace Quillmark
