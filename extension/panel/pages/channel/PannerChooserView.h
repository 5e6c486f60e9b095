#pragma once

#include "extension/panel/pages/channel/ChannelCommonView.h"

#include <map>

namespace Quillmark {
class USwitch;
}

// The base of the Channel page's two panner choosers, the panner tab and the sends panner
// tab: it builds the panner pages by number (0 no panner, 1 stereo, 2 VodazIriredi, 3
// BlendShift V6, 4 RoundPlacer, 5 RoundPlacer V5 and PLX MultiPanner, 6 Omnimix Pro, 7
// MIDI), shows one of them as the tab's sub-page (selectTab), passes suspension and popup
// closing on to all of them, and has the host button that flips the channel's
// "editSetting" on its release. The sub-pages draw the channel header.
//
// Rules of use: a subclass builds its pages with buildPannerPages in its createContent
// before it calls this class's, and keeps setEditSetting current with its binding. Only the
// shown sub-page is active, and only while the tab is. Main thread only.
class PannerChooserView : public ChannelCommonView {
    QM_CLASS(PannerChooserView, ChannelCommonView)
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
    // The positions of the values the choosers take: the EQ part's "editSetting", the
    // panner part's "pannerType".
    static constexpr Quillmark::int32 kEditSettingEntry = 2;
    static constexpr Quillmark::int32 kPannerTypeEntry = 0;

    // A new sub-page of number for owner; the panner pages edit the send's panner when
    // isSendsPanner (the MIDI page has no sends form and ignores it).
    static ChannelCommonView* makePannerPage(PannerPage number, ViewManager* viewManager,
        Quillmark::FUnknown* hostContext, KIV_Model* model, JMU::MultiFunctionDisplayManager* displayManager,
        IChannelTabOwner* owner, bool isSendsPanner);
    // The sub-page of a panner kind (KIV_Pan's kind, 0 for none).
    static PannerPage pageOfKind(Quillmark::int32 kind);

    void notify(Quillmark::CmObject* sender, Quillmark::int32 message) override;
    bool draw(const Quillmark::URect& update) override;
    bool selectTab(Quillmark::int32 id) override;
    void setSuspended(bool on) override;
    void closePopups() override;

    ChannelCommonView* pannerPage(Quillmark::int32 number) const;
    ChannelCommonView* currentPannerPage() const { return m_current; }
    Quillmark::USwitch* editButton() const { return m_editButton; }

protected:
    PannerChooserView(ViewManager* viewManager, Quillmark::FUnknown* hostContext, KIV_Model* model,
        JMU::MultiFunctionDisplayManager* displayManager, IChannelTabOwner* owner);

    // Builds the sub-pages 0 to count - 1, hidden, and the host button at rect with the
    // bitmap of the session's host.
    void buildPannerPages(Quillmark::int32 count, bool isSendsPanner, const Quillmark::Rect& editRect,
        const Quillmark::char8* tesslyBitmap, const Quillmark::char8* lumbraBitmap);
    // The value the host button flips; null for none (the channel went).
    void setEditSetting(Quillmark::IValue* value) { m_editSetting = value; }
    // Shows the sub-page number (selectTab). The host may have put another panner of that
    // page's kinds in place of the one a page holds: a panner page that stays shown binds its
    // panner anew.
    void showPannerPage(PannerPage number);
    // Activates or deactivates the shown sub-page with the tab.
    void activateCurrentPage();
    void deactivateCurrentPage();

private:
    Quillmark::IValue* m_editSetting = nullptr;
    // Held by the page's view tree.
    std::map<Quillmark::int32, ChannelCommonView*> m_pages;
    ChannelCommonView* m_current = nullptr;
    Quillmark::USwitch* m_editButton = nullptr;
};
