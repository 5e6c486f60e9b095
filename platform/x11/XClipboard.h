#pragma once

#include "platform/x11/XConnection.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// The display's CLIPBOARD selection, through a window of its own that nobody sees: owning
// it with data offered by type name (the owner answers TARGETS itself), reading another
// owner's data by type (large data in increments, INCR), and handing what it owns to a
// clipboard manager before the program ends (SAVE_TARGETS). Waits serve the connection's
// events, so requests for what it owns are answered meanwhile. Main thread only.
class XClipboard : public XEventHandler {
public:
    // How long a read waits for the owner's next answer or increment, in milliseconds.
    static constexpr int kReadWaitMs = 500;
    // How long the clipboard manager may take to fetch the content, in milliseconds: on a
    // busy desktop it may take seconds, and a program that ends before loses the copy. Without
    // a manager nothing waits.
    static constexpr int kHandOverWaitMs = 10000;
    // More than this many bytes are not read.
    static constexpr std::size_t kMaximumBytes = 256u << 20;

    // The data as type; false when it cannot be given.
    using Exporter = std::function<bool(const std::string& type, std::vector<std::uint8_t>& bytes)>;

    // Null when the server refuses the window.
    static std::unique_ptr<XClipboard> create(XConnection& connection);
    XClipboard(const XClipboard&) = delete;
    XClipboard& operator=(const XClipboard&) = delete;
    // Gives up the selection when it owns it.
    ~XClipboard();

    // Takes the selection, offering types through exporter; false when another client
    // kept it. The exporter is kept until the selection is lost or released.
    bool own(std::vector<std::string> types, Exporter exporter);
    // Gives up the selection when it owns it, unless a clipboard manager keeps its content
    // (handOver): then it stays with this client until the window goes.
    void release();
    bool isOwner() const { return m_owned; }
    // Called when another client takes the selection from this one.
    void setLostHandler(std::function<void()> handler) { m_lostHandler = std::move(handler); }

    // The window owning the selection now; 0 for none.
    std::uint32_t owner();
    // Counts the changes of the selection's owner that the server reported (another copy
    // in the same program included); without the fixes extension, the changes of the
    // owning window seen by owner().
    std::uint64_t ownerChanges();
    // Of the candidates, those the owner offers, in the candidates' order.
    std::vector<std::string> offered(const std::vector<std::string>& candidates);
    // The owner's data as type, within kMaximumBytes; false when it refused, took longer
    // than kReadWaitMs for an answer or sent more.
    bool read(const std::string& type, std::vector<std::uint8_t>& bytes);

    // Asks the clipboard manager, if one runs, to keep the content and waits until it has
    // fetched it; false without a manager, when this client owns nothing, or when the
    // manager refused or did not finish in time.
    bool handOver();

    void handleXEvent(const XEvent& event) override;

private:
    XClipboard(XConnection& connection, std::uint32_t window);

    void answer(const XEvent& request);
    // Serves events until done() answers true or the time runs out; done()'s answer.
    bool waitFor(int milliseconds, const std::function<bool()>& done);
    // The answer of the selection's owner to a conversion into target.
    bool convert(std::uint32_t selection, std::uint32_t target, std::uint32_t property, int milliseconds);
    bool readIncrements(std::vector<std::uint8_t>& bytes);
    // The server's time now, from an empty change of a property; 0 when none came.
    std::uint32_t serverTime();

    XConnection& m_connection;
    std::uint32_t m_window;
    std::uint32_t m_selection;
    std::uint32_t m_property;
    bool m_watched = false;
    bool m_owned = false;
    bool m_handedOver = false;
    // The time the selection was taken at; a release of that time leaves a later owner.
    std::uint32_t m_ownedTime = 0;
    std::uint32_t m_timeProperty;
    std::uint32_t m_propertyTime = 0;
    std::vector<std::string> m_types;
    std::vector<std::uint32_t> m_typeAtoms;
    Exporter m_exporter;
    std::function<void()> m_lostHandler;
    std::uint64_t m_ownerChanges = 0;
    std::uint32_t m_lastOwner = 0;
    // The conversion waited for, and whether and where it was answered.
    std::uint32_t m_awaitedSelection = 0;
    std::uint32_t m_awaitedTarget = 0;
    bool m_notified = false;
    std::uint32_t m_notifiedProperty = 0;
    bool m_newValue = false;
};

} // namespace platform
