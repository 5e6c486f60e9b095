#pragma once

namespace Quillmark {

// The base of objects told after each skin reload. Living listeners form one list for the
// process; the skin holder calls notifySkinReloaded when it has loaded a skin. A listener
// may be destroyed while the list is being told, even by another listener's callback.
// UI thread only.
class USkinReloadListener {
public:
    USkinReloadListener(const USkinReloadListener&) = delete;
    USkinReloadListener& operator=(const USkinReloadListener&) = delete;

    virtual void onSkinReloaded() = 0;
    // A skin event that the skin holder broadcasts; nothing by default.
    virtual void onSkinEvent() { }

    // Tell every listener that was living when the call began, oldest first.
    static void notifySkinReloaded();
    static void broadcastSkinEvent();

protected:
    // Joins the list.
    USkinReloadListener();
    // Leaves the list.
    virtual ~USkinReloadListener();

private:
    static void tellEach(void (USkinReloadListener::*callback)());

    USkinReloadListener* m_previous = nullptr;
    USkinReloadListener* m_next = nullptr;
};

} // namespace Quillmark
