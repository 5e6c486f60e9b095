#pragma once

#include "platform/x11/XEvent.h"
#include "platform/x11/XEventDecoder.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct xcb_connection_t;
struct xcb_screen_t;

namespace platform {

class EventLoop;
class Keyboard;

// A monitor of the display, in screen pixels.
struct XMonitor {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool primary = false;
};

// What an X window does with the events of the server.
class XEventHandler {
public:
    virtual void handleXEvent(const XEvent& event) = 0;

protected:
    ~XEventHandler() = default;
};

// A connection to an X server on its default screen. Its descriptor is a reader of the
// event loop of the thread that opened it, which decodes the server's events and hands
// each to the handler of its window; a connection of its own must go before that loop.
// Key events are translated through the server's keyboard layout as they are read, and
// offered to the key filter before their window sees them.
class XConnection {
public:
    // Set to kScriptedModalAnswers, the environment variable has the framework's modal
    // dialogs and alerts answered by script on a display too (ModalAnswerPolicy): the
    // virtual displays of tests and scenes have no user.
    static constexpr const char* kModalAnswersVariable = "QM_MODAL_ANSWERS";
    static constexpr const char* kScriptedModalAnswers = "scripted";

    // The process's connection to the display that $DISPLAY names, opened on first use on
    // the calling thread's loop and kept until closeShared (a program's, to its end); null
    // when there is no display, it cannot be opened or it was closed.
    static XConnection* shared();
    // The process's connection is open: shared() opened it and closeShared has not closed
    // it. Asks nothing of the system, so that any thread, a fault handler among them, may ask.
    static bool isSharedOpen();
    // Closes the process's connection for good, on the thread that opened it: shared()
    // answers null from then on. A module calls it as it ends, once its windows, selections
    // and handlers on the connection have gone, since what the module's image keeps is not
    // freed when the image is unloaded.
    static void closeShared();
    // A connection of its own to the display (null: $DISPLAY); null when it cannot be had.
    static std::unique_ptr<XConnection> open(const char* display);

    XConnection(const XConnection&) = delete;
    XConnection& operator=(const XConnection&) = delete;
    ~XConnection();

    // The monitors of the screen through RandR, the primary one first; the root window's
    // area as one monitor where RandR answers none.
    std::vector<XMonitor> monitors();
    // The interned atom of a name, asked of the server once.
    std::uint32_t atom(const char* name);
    // Whether images go to the server through shared memory.
    bool hasSharedMemory() const { return m_sharedMemory; }
    // Depth of the screen's root window; images are uploaded at depths 24 and 32 only.
    int depth() const;
    std::uint32_t rootWindow() const;
    std::uint32_t rootVisual() const;
    // Bytes a single request may carry, asked of the server the first time.
    std::uint32_t maximumRequestBytes();

    // While held, key events and button releases wait in their order instead of reaching
    // their windows (and the key filter); ending the hold serves them from the loop, before
    // what arrived later. Answers the previous state.
    bool setInputHeld(bool held);

    // Sends what is buffered.
    void flush();
    // Waits until the server has handled every request sent so far.
    void sync();
    // Serves every event that has arrived.
    void dispatchEvents();

    // Answers true for a key event that its window must not see.
    using KeyFilter = std::function<bool(const XEvent& event)>;
    void setKeyFilter(KeyFilter filter) { m_keyFilter = std::move(filter); }
    // Sends a key event to a window (SendEvent, which marks it as sent by a client);
    // false when the server refused it.
    bool sendKey(std::uint32_t window, const KeyEvent& key);
    // Whether a key is held whose symbol, now or on its first level, is keysym.
    bool isKeyHeld(std::uint32_t keysym) const;
    // The character of the key of a keyboard scan code (the key code less the evdev offset
    // of 8) as Keyboard::virtualKeyCharacterOf gives it; 0 without a keyboard.
    std::uint32_t characterOfScanCode(std::uint32_t scanCode) const;
    // The screen saver's time-out in seconds (0: the screen saver is off); empty when the
    // server does not answer.
    std::optional<int> screenSaverTimeout();
    // Sets the time-out (0 off, -1 the server's default), keeping the rest of the setting.
    void setScreenSaverTimeout(int seconds);
    // The event that the loop serves next, read from the server if need be, left in
    // place; null when none has arrived.
    const XEvent* peekEvent();
    // Drops the event peekEvent answered.
    void dropEvent();

    void addHandler(std::uint32_t window, XEventHandler* handler);
    void removeHandler(std::uint32_t window);

    // The pointer in the window's coordinates and the mask of held buttons and modifiers.
    bool queryPointer(std::uint32_t window, int& x, int& y, unsigned& mask);
    // The window with the keyboard focus; 0 for none.
    std::uint32_t inputFocus();
    // Gives the window the keyboard focus.
    void setInputFocus(std::uint32_t window);
    // The window's parent (the root window's is 0); 0 when the server knows no such window.
    std::uint32_t parentOf(std::uint32_t window);
    // The window's _NET_FRAME_EXTENTS (left, right, top, bottom); false without them.
    bool frameExtents(std::uint32_t window, int& left, int& right, int& top, int& bottom);
    // The window's place in its parent and its size; false when the server knows no such
    // window.
    bool geometryOf(std::uint32_t window, int& x, int& y, int& width, int& height);

    // Properties, selections and client messages (the drag-and-drop protocol between
    // programs). A property of 8-bit bytes or 32-bit words of a type.
    void setProperty(std::uint32_t window, std::uint32_t property, std::uint32_t type, int format,
        const void* data, std::uint32_t count);
    // The property's type and its bytes (all of them), deleting it after reading when
    // remove is set; false when the window has none.
    bool getProperty(std::uint32_t window, std::uint32_t property, std::uint32_t& type, std::vector<std::uint8_t>& bytes,
        bool remove = false);
    // Sends a 32-bit client message about window to destination.
    void sendClientMessage(std::uint32_t destination, std::uint32_t window, std::uint32_t type,
        const std::uint32_t (&data)[5]);
    // Time 0 is the server's current time.
    void setSelectionOwner(std::uint32_t selection, std::uint32_t owner, std::uint32_t time = 0);
    // The window owning the selection; 0 for none.
    std::uint32_t selectionOwner(std::uint32_t selection);
    // Brings every change of the selection's owner to window as a SelectionOwnerChange
    // event (the fixes extension); false when the server lacks the extension.
    bool watchSelectionOwner(std::uint32_t window, std::uint32_t selection);
    // Asks the selection's owner for its content as target, into requestor's property.
    void convertSelection(std::uint32_t requestor, std::uint32_t selection, std::uint32_t target, std::uint32_t property);
    // Tells requestor that its request was answered in property (0: refused).
    void notifySelection(std::uint32_t requestor, std::uint32_t selection, std::uint32_t target,
        std::uint32_t property, std::uint32_t time);
    // The child of the root window under the pointer (a top-level window) and the pointer on
    // the screen; 0 over the root itself.
    std::uint32_t topLevelUnderPointer(int& x, int& y);

    // A cursor of the standard cursor font by its glyph, kept for the connection.
    std::uint32_t fontCursor(int glyph);
    // A two-colour cursor (white where source is set, black elsewhere) shown where mask is
    // set; rows of both planes are bytesPerRow long, the leftmost pixel in each byte's
    // most significant bit. The caller frees it with freeCursor.
    std::uint32_t createPlaneCursor(int width, int height, int hotX, int hotY, const std::uint8_t* source,
        const std::uint8_t* mask, int bytesPerRow);
    void freeCursor(std::uint32_t cursor);
    // Shows the cursor on every window with a handler (0: the parent's cursor) and on the
    // windows made later.
    void setCursorOnAllWindows(std::uint32_t cursor);
    std::uint32_t currentCursor() const { return m_currentCursor; }

    xcb_connection_t* connection() const { return m_connection; }
    // A wait for the server (for an answer, or for a write the server is slow to take) reads
    // what the server sent meanwhile, events too, which the descriptor then no longer shows:
    // left in the connection, they would wait for the next event that makes it readable.
    // flush and the connection's own requests keep them; every other wait on the connection
    // ends with one of these two, which keep them and serve them from the loop.
    // Waits for the checked request of the sequence number; false when the server refused it.
    bool succeeded(unsigned int sequence);
    // Called after waiting for a reply.
    void keepQueuedEvents();

private:
    XConnection(xcb_connection_t* connection, int screenNumber);
    // Opens the process's connection unless it was tried before.
    static void openShared();

    // Decodes with the screen position of a configured window.
    bool decode(const void* raw, XEvent& event);
    void deliver(const XEvent& event);
    // Decodes an event read from the server and frees it, kept after the others.
    void keepEvent(void* raw);
    void serveQueuedSoon();
    // Fills in the key of a key event from the keyboard; false without a keyboard.
    bool translateKey(XEvent& event);

    xcb_connection_t* m_connection;
    xcb_screen_t* m_screen = nullptr;
    EventLoop* m_loop = nullptr;
    int m_reader = 0;
    int m_queuedSource = 0;
    // Set while an event is decoded for keeping.
    bool m_keeping = false;
    bool m_sharedMemory = false;
    XEventDecoder m_decoder { 0, 0 };
    std::unique_ptr<Keyboard> m_keyboard;
    KeyFilter m_keyFilter;
    std::uint32_t m_cursorFont = 0;
    std::uint32_t m_currentCursor = 0;
    std::map<std::string, std::uint32_t> m_atoms;
    std::map<int, std::uint32_t> m_fontCursors;
    std::map<std::uint32_t, XEventHandler*> m_handlers;
    std::deque<XEvent> m_queued;
    std::deque<XEvent> m_heldInput;
    bool m_inputHeld = false;
};

} // namespace platform
