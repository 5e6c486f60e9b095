#pragma once

#include "base/objects/object/CmObject.h"
#include "ui/application/controller/UController.h"
#include "ui/application/menus/UMenu.h"
#include "ui/application/native/IPlatformMenu.h"
#include "ui/application/native/NativeMenu.h"
#include "ui/graphics/types/UPoint.h"

#include <functional>
#include <string>
#include <vector>

namespace Quillmark::MenuTest {

// A platform menu that records what the menus ask of it ("insert Copy 2", "update Copy 1",
// "remove Copy", ...) into one log shared by every recording menu, and answers popups as
// the test scripts. Installed as the platform menu factory for the life of a Recording.
class RecordingPlatformMenu : public CmObject, public IPlatformMenu {
    QM_REFCOUNT_METHODS(CmObject)
public:
    struct Script {
        std::vector<std::string> log;
        // Chooses the item a popup answers; none dismisses.
        std::function<UMenuItem*(UMenu&)> popupAnswer;
        // Where the last popup opened, in screen coordinates.
        Point popupAt;
        // Whether updates of visibility are taken (else the menus remove and insert).
        bool takesVisibility = false;
        int32 made = 0;
        int32 alive = 0;
    };

    explicit RecordingPlatformMenu(bool bar)
        : m_bar(bar)
    {
        ++script().made;
        ++script().alive;
    }
    ~RecordingPlatformMenu() override { --script().alive; }

    static Script& script()
    {
        static Script current;
        return current;
    }
    static void note(const std::string& text) { script().log.push_back(text); }
    static std::string titleOf(UMenuItem* item) { return item ? item->getTitle().narrowText() : "?"; }

    tresult queryInterface(const FUID& iid, void** obj) override
    {
        if (answerInterface<IPlatformMenu>(iid, this, obj))
            return kResultOk;
        return CmObject::queryInterface(iid, obj);
    }

    bool isBar() const { return m_bar; }

    bool attachToWindow(UWindow*) override { return note("attach"), true; }
    bool detachFromWindow(UWindow*) override { return note("detach"), true; }
    void redraw(UWindow*) override { note("redraw"); }
    void spare() override { }
    int32 nativeMenuId() override { return 0; }
    void refreshMenu(UMenu*) override { note("refresh"); }
    void menuFilled() override { note("filled"); }
    bool isNativeHandle(void* handle) override { return handle == this; }
    bool insertItem(UMenuItem* item, int32 position) override
    {
        note("insert " + titleOf(item) + " " + std::to_string(position));
        return true;
    }
    bool removeItem(UMenuItem* item) override { return note("remove " + titleOf(item)), true; }
    UMenuItem* popup(UMenu* menu, const UPoint& where) override
    {
        note("popup");
        script().popupAt = where;
        return script().popupAnswer ? script().popupAnswer(*menu) : nullptr;
    }
    void setDefaultItem(UMenuItem* item, int32 position) override
    {
        note("default " + titleOf(item) + " " + std::to_string(position));
    }
    bool barModeChanged(bool disabled) override { return note(disabled ? "bar off" : "bar on"), true; }
    bool updateItem(UMenuItem* item, int32 change) override
    {
        note("update " + titleOf(item) + " " + std::to_string(change));
        return change != kVisibilityChanged || script().takesVisibility;
    }

private:
    bool m_bar;
};

// Installs the recording platform menus with a fresh script for its life.
struct Recording {
    Recording()
    {
        RecordingPlatformMenu::script() = {};
        IPlatformMenu::setFactory([](CmObject* menu) -> IPlatformMenu* {
            return new RecordingPlatformMenu(menu && menu->isTypeOf("UMenuBar", true));
        });
    }
    ~Recording() { IPlatformMenu::setFactory(nullptr); }
    Recording(const Recording&) = delete;
    Recording& operator=(const Recording&) = delete;

    std::vector<std::string>& log() { return RecordingPlatformMenu::script().log; }
    RecordingPlatformMenu::Script& script() { return RecordingPlatformMenu::script(); }
};

// A native menu tracker whose popups answer an entry the test names, with R rows per
// column; remembers the bars hung on windows.
class ScriptedMenuTracker final : public INativeMenuTracker {
public:
    int32 trackPopup(NativeMenu& menu, Point, bool rightButton) override
    {
        tracked = &menu;
        lastRightButton = rightButton;
        UController* controller = UController::instance();
        trackingFlagSeen = controller && controller->isMenuTracking();
        return answerId;
    }
    void setWindowBar(void* platformWindow, NativeMenu* bar) override
    {
        barWindow = platformWindow;
        this->bar = bar;
    }
    void redrawBar(void*) override { ++redraws; }
    int32 rowsPerColumn() override { return 20; }

    int32 answerId = 0;
    NativeMenu* tracked = nullptr;
    bool lastRightButton = false;
    // Whether the controller's menu-tracking flag was set while the popup tracked.
    bool trackingFlagSeen = false;
    void* barWindow = nullptr;
    NativeMenu* bar = nullptr;
    int32 redraws = 0;
};

} // namespace Quillmark::MenuTest
