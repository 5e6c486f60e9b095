#pragma once

#include "extension/panel/base/TouchPanelView.h"
#include "extension/panel/widgets/CrossFade.h"

#include <map>

namespace Quillmark {
class IIdleClock;
class UIntValue;
} // namespace Quillmark

// The base of the touch pages made of tab pages shown one at a time in the same area: the
// tab value (the tab buttons' value object) selects the tab page, which is shown and, while
// this page is active, active; a switch on an active page cross-fades the old tab page out
// over the clock. Keys, availability, suspension and popup closing go on to the
// tab pages.
//
// Rules of use: a subclass constructs the base with the number of its tabs; its
// createContent makes each tab page (with the same view manager, host context, model and
// display manager), adds it with addTab in index order, makes its tab buttons on tabValue and
// ends with this class's createContent, which selects the tab of the tab value. Main thread
// only.
class TouchPanelTabView : public TouchPanelView {
    QM_CLASS(TouchPanelTabView, TouchPanelView)
public:
    TouchPanelTabView(ViewManager* viewManager, Quillmark::FUnknown* hostContext, KIV_Model* model,
        JMU::MultiFunctionDisplayManager* displayManager, const Quillmark::char8* background,
        Quillmark::int32 tabCount);
    ~TouchPanelTabView() override;

    Quillmark::UIntValue* tabValue() const { return m_tabValue.get(); }
    Quillmark::int32 currentIndex() const { return m_currentIndex; }
    TouchPanelView* currentTab() const { return m_currentTab; }
    // The tab page of id, or null.
    TouchPanelView* tabAt(Quillmark::int32 id) const;
    // The cross-fade from the tab page shown before.
    const CrossFade& crossFade() const { return m_crossFade; }
    // The clock of fades; the system's by default.
    void setClock(Quillmark::IIdleClock& clock) { m_clock = &clock; }

    void createContent() override;
    // False for an index outside the tab value's range, or (the tab value going back to the
    // tab shown) for an index without a tab page.
    bool selectTab(Quillmark::int32 index) override;
    // The next tab, after the last the first.
    bool selectNextTab() override;
    void setAvailable(bool available) override;
    void activate() override;
    void deactivate() override;
    void setSuspended(bool on) override;
    void closePopups() override;

    // The tab value's change selects its tab.
    void notify(Quillmark::CmObject* sender, Quillmark::int32 message) override;
    // The fade timer's "Timer" steps the fade.
    Quillmark::int32 handleMessage(Quillmark::FMessage& message) override;
    bool draw(const Quillmark::URect& update) override;
    bool onKeyDown(const Quillmark::UKeyCode& key) override;
    bool onKeyUp(const Quillmark::UKeyCode& key) override;

protected:
    // Adds a tab page (taking over the caller's reference) under the next index, builds it
    // and hides it.
    void addTab(TouchPanelView* tab);
    // The same under id, which has no page yet; a page added already under another id only
    // gets the second id.
    void addTabAt(Quillmark::int32 id, TouchPanelView* tab);
    // selectTab, with the cross-fade only when fade is set.
    bool switchTab(Quillmark::int32 index, bool fade);
    // The draw and touch of a page that blanks itself while the panel is not live: while
    // live, this class's drawing and the subviews' touch handling; otherwise the update
    // rectangle black and the touch swallowed. The touch is spent either way.
    bool drawWhileLive(const Quillmark::URect& update, bool live);
    bool touchWhileLive(Quillmark::UPoint& p, bool live);

private:
    Quillmark::OPtr<Quillmark::UIntValue> m_tabValue;
    Quillmark::int32 m_currentIndex = -1;
    std::map<Quillmark::int32, TouchPanelView*> m_tabs;
    TouchPanelView* m_currentTab = nullptr;
    Quillmark::IIdleClock* m_clock;
    CrossFade m_crossFade { this };
};
