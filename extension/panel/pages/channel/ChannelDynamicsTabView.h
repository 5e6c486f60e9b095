#pragma once

#include "extension/panel/pages/channel/ChannelCommonView.h"

#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"

class KIV_ChParameters;
class ListBoxPopupSingle;

namespace Quillmark {
class UBitmap;
class UMenu;
class USwitch;
} // namespace Quillmark

// What the two pages of the dynamics tab (strip and compressor) share: the buttons that open
// the host's channel settings (its edit setting toggled), list the presets and lead to the
// tab's other page; the effect-type list, whose choice the page loads, and the preset list of
// the page's part, whose choice the host loads; and the host changes, which the page takes
// as a value changed or a value going away.
//
// Rules of use as ChannelCommonView; the page makes the buttons (createTabButtons) and the
// lists (createLists) in its createContent, attaches the lists while active and fills the
// type list with the menu it keeps in m_typeMenu. Main thread only.
class ChannelDynamicsTabView : public ChannelCommonView {
    QM_CLASS(ChannelDynamicsTabView, ChannelCommonView)
public:
    void closePopups() override;
    void popupEvent(Quillmark::UView* popup) override;
    // Host changes: a value going away goes to valueGone, a change to valueChanged.
    void update(Quillmark::FUnknown* changed, Quillmark::int32 message) override;
    // The buttons' releases.
    void notify(Quillmark::CmObject* sender, Quillmark::int32 message) override;

    Quillmark::USwitch* editButton() const { return m_editButton; }
    Quillmark::USwitch* presetListButton() const { return m_presetListButton; }
    Quillmark::USwitch* otherPageButton() const { return m_otherPageButton; }
    ListBoxPopupSingle* typeList() const { return m_typeList.get(); }
    ListBoxPopupSingle* presetList() const { return m_presetList.get(); }

protected:
    // otherPage is the dynamics tab's page that the other-page button leads to; without a
    // dynamics page the button leads nowhere.
    ChannelDynamicsTabView(ViewManager* viewManager, Quillmark::FUnknown* hostContext, KIV_Model* model,
        JMU::MultiFunctionDisplayManager* displayManager, IChannelTabOwner* owner, const Quillmark::char8* background,
        TouchPanelView* dynamicsPage, Quillmark::int32 otherPage);
    ~ChannelDynamicsTabView() override;

    // A host value the page uses changed, or announces its end.
    virtual void valueChanged(Quillmark::IValue* value) = 0;
    virtual void valueGone(Quillmark::IValue* value) = 0;
    // Loads the effect of the type list's chosen menu tag.
    virtual void typeChosen(Quillmark::int32 tag) = 0;
    // The part whose presets the preset list offers, and its preset value; null for none.
    virtual KIV_ChParameters* presetPart() = 0;
    virtual Quillmark::IValue* presetValue() = 0;

    // Makes the edit, bypass, preset-list and other-page buttons, in that order; the bypass
    // button (at bypassRect, showing bypassPicture) is answered for the page to bind.
    Quillmark::USwitch* createTabButtons(const Quillmark::Rect& bypassRect, Quillmark::UBitmap* bypassPicture);
    void createLists();
    void openPresetList();
    // While attached, the lists are subviews of the view manager.
    void attachLists(bool attach);
    // Animated, only open lists close; the menus go.
    void closeLists(bool animate);
    // Goes to the dynamics tab's other page.
    void showOtherPage();
    // A push of the type knob: opens the type list while it is closed, else closes it and
    // loads its chosen row's effect.
    void pushTypeKnob();
    // Fills the type list with the page's effect types (in m_typeMenu) and opens it.
    virtual void openTypeList() = 0;

    Quillmark::IPtr<Quillmark::UMenu> m_typeMenu;
    // The host's channel settings switch, of the channel's EQ part; null while none.
    Quillmark::IValue* m_editSetting = nullptr;

private:
    TouchPanelView* m_dynamicsPage;
    Quillmark::int32 m_otherPage;
    // Held by the page's view tree.
    Quillmark::USwitch* m_editButton = nullptr;
    Quillmark::USwitch* m_presetListButton = nullptr;
    Quillmark::USwitch* m_otherPageButton = nullptr;
    Quillmark::IPtr<Quillmark::UMenu> m_presetMenu;
    Quillmark::OPtr<ListBoxPopupSingle> m_typeList;
    Quillmark::OPtr<ListBoxPopupSingle> m_presetList;
};
