#pragma once

#include "extension/masterunit/framebuffer/IPanelViews.h"
#include "extension/panel/widgets/CrossFade.h"

#include "ui/views/input/UKeyCode.h"
#include "ui/views/view/UView.h"

#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"
#include "base/core/thread/FLock.h"
#include "base/modules/host/IModalModeNotification.h"

#include <map>

class NumKeyEdit;
class NumKeyPopup;
class TouchPanelView;
class ISpeakerOutputRacks;
struct PanelPageTable;

namespace Quillmark {
class IHostModalMode;
class IIdleClock;
class IUpdateHandler;
class UTimer;
} // namespace Quillmark

// The one view of the master unit's panel frame: it makes the touch pages of its page table
// (and the keypad popup with the table's keypad pages), shows the page that the unit's page
// value selects (cross-fading the old one out over the clock), redraws in each idle pass only
// the union of the rectangles that pages and widgets report, routes the unit's keys (with
// repeat) to the numeric field that holds the keypad focus, reports the shown page and the
// focus state to the unit, and lays a dark veil over the panel while the host shows a modal
// dialog.
//
// Rules of use: the master unit constructs it (or has its module's factory do so) over a
// page table that outlives it, then calls createViews, setMonitorAvailable and show; close
// before it lets it go (the panel frame holds a reference to the manager while it is in the
// frame). Main thread only, except invalidRect and setPendingNumPadMode, which take the lock.
class ViewManager final : public Quillmark::UView,
                          public Quillmark::IModalModeNotification,
                          public JMU::IPanelViews {
    QM_CLASS(ViewManager, UView)
    QM_REFCOUNT_METHODS(UView)
public:
    static constexpr Quillmark::int32 kFirstRepeatMs = 650;
    static constexpr Quillmark::int32 kRepeatMs = 50;
    // The keypad mode of the pages' numeric fields.
    static constexpr Quillmark::int32 kFieldKeypadMode = 2;
    // The unit's attribute event of the keypad-focus state.
    static constexpr Quillmark::uint8 kFocusStateEvent = 2;

    ViewManager(Quillmark::IHostServiceDirectory* hostContext, Quillmark::UWindow* panelFrame,
        Quillmark::IValue* pageValue, Quillmark::IValue* keypadModeValue, KIV_Model* model,
        JMU::MultiFunctionDisplayManager* displayManager, IUnitCommunication* communication,
        Quillmark::int32 deviceId, Quillmark::int16 hostProduct, const PanelPageTable& pages);
    ~ViewManager() override;

    // The master unit's panel views over pages: the module's factory of them calls this.
    static Quillmark::OPtr<JMU::IPanelViews> create(const JMU::IPanelViews::Parts& parts, const PanelPageTable& pages);
    // The unit's display mode of a page id.
    static Quillmark::uint8 displayModeOfPage(Quillmark::int32 pageId);

    // IPanelViews.
    void createViews() override;
    void setMonitorAvailable(bool available) override;
    void showPanel() override;
    void hidePanel() override;
    void setPendingNumPadMode(Quillmark::uint8 mode, Quillmark::uint8 flags) override;
    void refresh() override;
    void releaseKeys() override;
    void close() override;

    // Adds page under pageId (taking over the caller's reference) and builds it; createViews
    // makes the table's pages of the ids not registered yet.
    void registerPage(Quillmark::int32 pageId, TouchPanelView* page);

    // A changed rectangle of the panel; an empty one means the whole panel. Dropped while
    // not shown.
    void invalidRect(const Quillmark::URect& rect);
    // Gives the keypad focus to field (only in keypad mode 2) or takes it away (null);
    // false when nothing changed.
    bool setFocusedEdit(NumKeyEdit* field);
    NumKeyEdit* focusedEdit() const { return m_focusedEdit; }
    // Null before createViews.
    NumKeyPopup* keypadPopup() const { return m_keypadPopup.get(); }
    void stopRepeat();
    // Suspends (true) or resumes every registered page.
    void setPagesSuspended(bool on);
    IUnitCommunication* communication() const { return m_communication; }
    Quillmark::int32 deviceId() const { return m_deviceId; }
    // The clock of fades; the system's by default. Tests install their own.
    void setClock(Quillmark::IIdleClock& clock) { m_clock = &clock; }
    Quillmark::IIdleClock& clock() const { return *m_clock; }

    // One of IUnitCommunication::HostProductKind, or 0 for another host.
    Quillmark::int16 hostProduct() const { return m_hostProduct; }
    // The racks of the control room's speaker output, from the page table; null for none.
    ISpeakerOutputRacks* speakerRacks() const;
    bool isShown() const { return m_shown; }
    bool isModal() const { return m_modal; }
    // The cross-fade from the page shown before.
    const CrossFade& crossFade() const { return m_crossFade; }
    Quillmark::int32 currentPageId() const { return m_currentPageId; }
    TouchPanelView* currentPage() const { return m_currentPage; }
    TouchPanelView* page(Quillmark::int32 pageId) const;
    // The rectangle the next idle pass redraws; empty when nothing or the whole panel is
    // pending (wholePanelDirty).
    Quillmark::URect pendingRect();
    bool wholePanelDirty();
    Quillmark::UTimer& repeatTimer() const { return *m_repeatTimer; }

    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override;
    void update(Quillmark::FUnknown* changed, Quillmark::int32 message) override;
    Quillmark::int32 handleMessage(Quillmark::FMessage& message) override;
    bool draw(const Quillmark::URect& update) override;
    bool onKeyDown(const Quillmark::UKeyCode& key) override;
    bool onKeyUp(const Quillmark::UKeyCode& key) override;
    void onFocusLost() override;
    void onIdle(const Quillmark::uint32* tick) override;

    // IModalModeNotification.
    void enterModalMode() override;
    void leaveModalMode() override;

private:
    class StartupView;
    class MaskView;

    void selectPage(Quillmark::int32 pageId);
    void keypadModeChanged(Quillmark::int32 mode);
    void reportDisplayMode(Quillmark::int32 pageId);
    void sendFocusState(bool focused);
    bool dispatchKey(const Quillmark::UKeyCode& key, bool down);
    bool dispatchToField(const Quillmark::UKeyCode& key, bool down);
    void setModifierBit(Quillmark::int32 bit, bool on);
    void closeAllPopups();
    bool viaMonitorSession(Quillmark::uint8 displayMode);

    Quillmark::IHostServiceDirectory* m_hostContext;
    Quillmark::OPtr<Quillmark::IHostModalMode> m_modalMode;
    Quillmark::OPtr<Quillmark::IUpdateHandler> m_updateHandler;
    Quillmark::UWindow* m_panelFrame;
    // In the frame's subview list, which holds its one reference.
    StartupView* m_startupView;
    Quillmark::IPtr<Quillmark::IValue> m_pageValue;
    Quillmark::IPtr<Quillmark::IValue> m_keypadModeValue;
    Quillmark::IPtr<KIV_Model> m_model;
    JMU::MultiFunctionDisplayManager* m_displayManager;
    IUnitCommunication* m_communication;
    Quillmark::int32 m_deviceId;
    Quillmark::int16 m_hostProduct;
    const PanelPageTable& m_pageTable;
    Quillmark::IIdleClock* m_clock;
    bool m_shown = false;
    bool m_monitorAvailable = true;
    bool m_modal = false;
    bool m_dependent = false;
    Quillmark::int32 m_currentPageId = -1;
    Quillmark::int32 m_keypadMode = -1;
    std::map<Quillmark::int32, TouchPanelView*> m_pages;
    TouchPanelView* m_currentPage = nullptr;
    Quillmark::OPtr<NumKeyPopup> m_keypadPopup;
    Quillmark::OPtr<MaskView> m_maskView;
    NumKeyEdit* m_focusedEdit = nullptr;
    Quillmark::FLock m_lock { "FLock" };
    bool m_wholePanelDirty = false;
    Quillmark::URect m_pendingRect;
    bool m_padReportPending = false;
    Quillmark::uint8 m_padInputMode = 0;
    Quillmark::uint8 m_padFlags = 0;
    bool m_focusStateReported = false;
    Quillmark::UKeyCode m_repeatKey;
    Quillmark::OPtr<Quillmark::UTimer> m_repeatTimer;
    CrossFade m_crossFade { this };
};
