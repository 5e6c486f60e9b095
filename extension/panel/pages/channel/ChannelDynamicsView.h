#pragma once

#include "extension/panel/pages/channel/ChannelCommonView.h"
#include "extension/panel/widgets/CrossFade.h"

#include <map>
#include <vector>

// The dynamics tab of the Channel page: a container of two sub-pages in the same area, the
// strip page (0, shown first) and the compressor page (1), which switch to each other
// through selectTab. A switch while the tab is shown cross-fades for CrossFade::kFadeMs:
// the old page's picture fades out over the new one, the area the switch leads to (the
// compressor graph or the strip page's compressor preview) lies dark, and a white frame
// moves from the one area to the other. The tab has no controls of its own.
//
// Rules of use as ChannelCommonView: the Channel page constructs it and calls createContent
// once, which makes both sub-pages; only the current one is shown and, while the tab is
// active, active. Main thread only.
class ChannelDynamicsView final : public ChannelCommonView {
    QM_CLASS(ChannelDynamicsView, ChannelCommonView)
public:
    enum SubPage : Quillmark::int32 { kStripPage = 0,
        kCompressorPage = 1 };
    static constexpr Quillmark::Rect kGraphRect { 110, 136, 685, 351 };
    static constexpr Quillmark::Rect kPreviewRect { 704, 424, 789, 474 };

    ChannelDynamicsView(ViewManager* viewManager, Quillmark::FUnknown* hostContext, KIV_Model* model,
        JMU::MultiFunctionDisplayManager* displayManager, IChannelTabOwner* owner);
    ~ChannelDynamicsView() override;

    void createContent() override;
    bool selectTab(Quillmark::int32 n) override;
    void activate() override;
    void deactivate() override;
    void setSuspended(bool on) override;
    void closePopups() override;
    Quillmark::int32 handleMessage(Quillmark::FMessage& message) override;
    bool draw(const Quillmark::URect& update) override;

    // The frame of a switch at progress (0 to 1): from the preview to the graph going to the
    // compressor page, back otherwise, eased out.
    static Quillmark::Rect transitionFrame(double progress, bool toCompressor);

    ChannelCommonView* currentPage() const { return m_currentPage; }
    ChannelCommonView* page(Quillmark::int32 n) const;
    // The sub-pages in key order.
    std::vector<ChannelCommonView*> subPages() const;
    bool fading() const { return m_fade.isFading(); }
    bool fadeToCompressor() const { return m_fadeToCompressor; }
    double fadeProgress() const { return m_fade.progress(); }
    const CrossFade& fade() const { return m_fade; }

private:
    void drawTransition();

    // Held by the page's view tree.
    std::map<Quillmark::int32, ChannelCommonView*> m_pages;
    ChannelCommonView* m_currentPage = nullptr;
    bool m_fadeToCompressor = false;
    CrossFade m_fade { this };
};
