#pragma once

#include "extension/panel/base/TouchPanelTabView.h"
#include "extension/panel/pages/controlroom/IControlRoomTabOwner.h"

namespace Quillmark {
class UBitmapCheckBox;
class UIntValue;
} // namespace Quillmark

// The control-room page of the touch panel: four tab pages (main, speaker control, insert
// and the insert's plug-in) under a row of tab buttons at the top right. The plug-in tab is
// a sub-page of the insert tab: it is reached from there only, its button takes the insert
// button's place while it is shown, the next-tab cycle (0, 1, 2, 0) never reaches it, and
// the page never reopens on it. While the panel is not live the page draws black, takes no
// touch and hides its tab buttons.
//
// The insert tab and the plug-in tab share the channel selection (channelSelect) and the
// slot whose plug-in is shown (insertSlot), which the insert tab writes before it selects
// the plug-in tab; they reach the page as their IControlRoomTabOwner.
//
// Rules of use: the view manager constructs the page and calls createContent once; a tab
// that makeTabPage does not build has no page, and selecting it is refused. Main thread
// only.
class ControlRoomView : public TouchPanelTabView, public IControlRoomTabOwner {
    QM_CLASS(ControlRoomView, TouchPanelTabView)
public:
    static constexpr Quillmark::int32 kPageId = 8;
    static constexpr Quillmark::int32 kTabCount = 4;

    ControlRoomView(ViewManager* viewManager, Quillmark::FUnknown* hostContext, KIV_Model* model,
        JMU::MultiFunctionDisplayManager* displayManager);
    ~ControlRoomView() override;

    Quillmark::UIntValue* channelSelect() const { return m_channelSelect.get(); }
    bool isPanelLive() const { return m_panelLive; }
    Quillmark::UBitmapCheckBox* tabButton(Quillmark::int32 index) const;

    void createContent() override;
    bool selectNextTab() override;
    // Swaps the insert and plug-in buttons when the plug-in tab is entered or left.
    bool selectTab(Quillmark::int32 index) override;
    // The panel-live flag.
    void setAvailable(bool live) override;
    void deactivate() override;
    bool draw(const Quillmark::URect& update) override;
    bool onMouseDown(Quillmark::UPoint& p) override;

    // IControlRoomTabOwner (with selectTab).
    Quillmark::int32 insertSlot() const override { return m_insertSlot; }
    void setInsertSlot(Quillmark::int32 slot) override { m_insertSlot = slot; }
    void addTabOverlay(Quillmark::UView* view) override;
    bool removeTabOverlay(Quillmark::UView* view) override;

protected:
    // A new tab page of the index (the caller takes the reference), or null for a tab not
    // built.
    virtual TouchPanelView* makeTabPage(Quillmark::int32 index);

private:
    void showTabButtons();

    bool m_panelLive = true;
    Quillmark::OPtr<Quillmark::UIntValue> m_channelSelect;
    Quillmark::int32 m_insertSlot = 0;
    // Held by the radio group's view tree.
    Quillmark::UBitmapCheckBox* m_tabButtons[kTabCount] = {};
};
