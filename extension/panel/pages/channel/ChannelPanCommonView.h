#pragma once

#include "extension/panel/pages/channel/ChannelCommonView.h"
#include "extension/panel/pages/channel/PanDragEdits.h"

#include <vector>

class KIV_Pan;
class ListBoxPopupSingle;

namespace Quillmark {
class UMenu;
class URadioGroup;
class USwitch;
} // namespace Quillmark

// The base of the panner pages of the Channel page's panner tab and of its sends panner
// tab: the panner a page edits (the channel's, or with isSendsPanner that of the send the
// container's tab context (sendIndex) names) when its kind is one of the page's, the
// speakers of the bus it feeds (outputSpeakers, following the send's destination), the
// bypass switch and the preset list at the top right, and the panner values the page holds:
// observed while the page is active, forgotten without a call when the host destroys one
// (the page then binds again at its next idle call, from the panner part made anew).
//
// Rules of use as ChannelCommonView. A subclass builds the bypass and preset controls with
// createPannerControls in its createContent, keeps its panner values through holdValue and
// its drag's edits in drag(), forgets its fields and unbinds its controls in dropPanner,
// and calls this class's overrides from its own. The drag's edits are closed whichever way
// it ends; only those of values the host destroyed are dropped uncalled. Main thread only.
class ChannelPanCommonView : public ChannelCommonView {
    QM_CLASS(ChannelPanCommonView, ChannelCommonView)
public:
    static constexpr Quillmark::Rect kBypassRect { 553, 48, 613, 82 };
    static constexpr Quillmark::Rect kPresetListRect { 615, 48, 675, 82 };
    static constexpr Quillmark::Rect kPresetAnchor { 616, 49, 674, 81 };
    static constexpr Quillmark::Point kPresetOrigin { 479, 86 };
    // The value list's last two entries of every kind and the send's destination entry.
    static constexpr Quillmark::int32 kSendDestinationPosition = 3;
    // The LED colour of the knobs the surround panner pages label.
    static constexpr Quillmark::uint8 kKnobLedColour = 19;

    ChannelPanCommonView(ViewManager* viewManager, Quillmark::FUnknown* hostContext, KIV_Model* model,
        JMU::MultiFunctionDisplayManager* displayManager, IChannelTabOwner* owner, const Quillmark::char8* background,
        bool isSendsPanner);
    ~ChannelPanCommonView() override;

    // The channel's panner, or with isSendsPanner the panner of the container's send; null
    // when there is none.
    KIV_Pan* findPanner() const;
    // Sets outputSpeakers: the speakers of the send's destination bus, or of the channel's
    // output bus; 0 when unknown.
    virtual void updateOutputBus();

    void update(Quillmark::FUnknown* changed, Quillmark::int32 message) override;
    void notify(Quillmark::CmObject* sender, Quillmark::int32 message) override;
    void popupEvent(Quillmark::UView* popup) override;
    void activate() override;
    void deactivate() override;
    void closePopups() override;
    void unbindChannelValues() override;
    // A pending rebind after a destroyed value, then the base's selection following.
    void onIdle() override;
    // Binds the panner anew from a part made afresh: the host may have put another panner
    // of the page's kinds in place of the one the page holds.
    void rebindPanner();
    using ChannelCommonView::onIdle;

    bool isSendsPanner() const { return m_isSendsPanner; }
    Quillmark::uint64 outputSpeakers() const { return m_outputSpeakers; }
    Quillmark::IValue* sendDestination() const { return m_sendDestination; }
    Quillmark::IValue* bypassValue() const { return m_bypassValue; }
    Quillmark::IValue* presetValue() const { return m_presetValue; }
    Quillmark::USwitch* bypassSwitch() const { return m_bypassSwitch; }
    Quillmark::USwitch* presetListSwitch() const { return m_presetListSwitch; }
    ListBoxPopupSingle* presetPopup() const { return m_presetPopup.get(); }
    Quillmark::UMenu* presetMenu() const { return m_presetMenu.get(); }
    bool rebindPending() const { return m_rebindPending; }
    bool dragging() const { return m_drag.running(); }

protected:
    // The page takes panners of this kind.
    virtual bool takesKind(Quillmark::int32 kind) const = 0;
    // Every panner value the page holds is forgotten (no call) and its controls unbound.
    virtual void dropPanner() = 0;

    // The edits of the page's drag.
    PanDragEdits& drag() { return m_drag; }

    // findPanner when its kind is the page's, else null.
    KIV_Pan* pagePanner() const;
    // The host value at position of panner, or null.
    static Quillmark::IValue* entry(KIV_Pan* panner, Quillmark::int32 position);
    // Replaces a held value: observed while held when observed, stored only otherwise.
    void holdValue(Quillmark::IValue*& field, Quillmark::IValue* value, bool observed);
    bool holds(Quillmark::IValue* value) const;

    // The bypass switch, the preset-list switch and the preset popup.
    void createPannerControls(const Quillmark::char8* presetBitmap = "ch_pan_btn_push_list");
    // The family's shared binding: bypass and preset values, the bypass switch, the preset
    // list closed.
    void bindPannerControls(Quillmark::IValue* bypass, Quillmark::IValue* preset);
    void rebindBypassSwitch();
    // The sends panner's destination value, observed.
    void bindSendDestination();
    void closePresetList();
    // Sets group to index and pushes it to the members, changed or not.
    static void showGroupIndex(Quillmark::URadioGroup& group, Quillmark::int32 index);
    void invalidate(const Quillmark::Rect& rect);
    void setOutputSpeakers(Quillmark::uint64 speakers) { m_outputSpeakers = speakers; }

private:
    void openPresetList();
    void closePresetListAtOnce();
    void forgetPannerControls();

    const bool m_isSendsPanner;
    Quillmark::uint64 m_outputSpeakers = 0;
    Quillmark::IValue* m_sendDestination = nullptr;
    Quillmark::IValue* m_bypassValue = nullptr;
    Quillmark::IValue* m_presetValue = nullptr;
    bool m_rebindPending = false;
    PanDragEdits m_drag;
    // Every panner value held, observed or not, and those observed.
    std::vector<Quillmark::IValue*> m_held;
    std::vector<Quillmark::IValue*> m_watched;
    // Held by the page's view tree.
    Quillmark::USwitch* m_bypassSwitch = nullptr;
    Quillmark::USwitch* m_presetListSwitch = nullptr;
    Quillmark::OPtr<ListBoxPopupSingle> m_presetPopup;
    Quillmark::IPtr<Quillmark::UMenu> m_presetMenu;
};
