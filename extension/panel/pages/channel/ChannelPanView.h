#pragma once

#include "extension/panel/pages/channel/ChannelCommonView.h"

#include <map>

namespace Quillmark {
class USwitch;
}

// The Channel page's panner tab: it builds one page per panner the panel edits (the
// sub-pages 0 no panner, 1 stereo, 2 VodazIriredi, 3 BlendShift V6, 4 RoundPlacer, 5
// RoundPlacer V5 and PLX MultiPanner, 6 Omnimix Pro, 7 MIDI), shows the one of the shown
// channel's panner kind (a MIDI channel always the MIDI page; no channel, no panner part or a
// kind the panel does not know the empty page 0) and switches when the channel, its
// "pannerType" or the tab's activity changes; and the host button that opens and closes the
// host's channel settings ("editSetting").
//
// The chooser binds the channel's panner part as the model makes it (part 10, whose kind a
// "pannerType" of 6 or 7 turns into none); a panner titled "PLX MultiPanner" shows page 5.
//
// Rules of use as ChannelCommonView. Only the shown sub-page is active, and only while the
// tab is. Main thread only.
class ChannelPanView final : public ChannelCommonView {
    QM_CLASS(ChannelPanView, ChannelCommonView)
public:
    enum PannerPage : Quillmark::int32 {
        kNoPannerPage = 0,
        kStereoPage = 1,
        kVodazIrirediPage = 2,
        kBlendShiftV6Page = 3,
        kRoundPlacerPage = 4,
        kRoundPlacerV5Page = 5,
        kOmnimixProPage = 6,
        kMidiPage = 7,
        kPannerPageCount = 8
    };
    static constexpr Quillmark::Rect kEditButtonRect { 5, 43, 62, 75 };

    ChannelPanView(ViewManager* viewManager, Quillmark::FUnknown* hostContext, KIV_Model* model,
        JMU::MultiFunctionDisplayManager* displayManager, ChannelView* owner);
    ~ChannelPanView() override;

    // A new sub-page of number for owner; the panner pages edit the send's panner when
    // isSendsPanner (the MIDI page has no sends form and ignores it).
    static ChannelCommonView* makePannerPage(PannerPage number, ViewManager* viewManager,
        Quillmark::FUnknown* hostContext, KIV_Model* model, JMU::MultiFunctionDisplayManager* displayManager,
        ChannelView* owner, bool isSendsPanner);
    // The sub-page of a channel's panner kind (KIV_Pan's kind, 0 for none).
    static PannerPage pageOfKind(Quillmark::int32 kind);

    void update(Quillmark::FUnknown* changed, Quillmark::int32 message) override;
    void notify(Quillmark::CmObject* sender, Quillmark::int32 message) override;
    bool draw(const Quillmark::URect& update) override;
    void createContent() override;
    bool selectTab(Quillmark::int32 id) override;
    void activate() override;
    void deactivate() override;
    void setSuspended(bool on) override;
    void closePopups() override;
    void bindChannelValues() override;
    void unbindChannelValues() override;

    ChannelCommonView* pannerPage(Quillmark::int32 number) const;
    ChannelCommonView* currentPannerPage() const { return m_current; }
    Quillmark::USwitch* editButton() const { return m_editButton; }
    Quillmark::IValue* pannerTypeValue() const { return m_pannerType; }

private:
    void selectPannerPage();

    Quillmark::IValue* m_editSetting = nullptr;
    Quillmark::IValue* m_pannerType = nullptr;
    // Held by the page's view tree.
    std::map<Quillmark::int32, ChannelCommonView*> m_pages;
    ChannelCommonView* m_current = nullptr;
    Quillmark::USwitch* m_editButton = nullptr;
};
