#pragma once

#include "extension/panel/pages/channel/ChannelPanCommonView.h"

#include <span>

// The square-field surround panner pages ("RoundPlacer", "Omnimix Pro"): the panner's
// left-right and front-rear positions as a dot dragged with a finger (a double tap puts it
// under the first tap), the bypass veil, the meter with the volume index, and the panner's
// further parameters on the knobs. The two pages differ only in their row: the kind, the
// value positions and the knobs.
//
// Rules of use as ChannelPanCommonView. A drag keeps both positions' edits open until the
// touch ends, the page is hidden, rebound or cleared, or the panel goes. Main thread only.
class ChannelPanSurroundFieldView : public ChannelPanCommonView {
    QM_CLASS(ChannelPanSurroundFieldView, ChannelPanCommonView)
public:
    // A knob of the page: its text, slot flag, display style and the value's position (the
    // positions of x and y name the field's values).
    struct Knob {
        const Quillmark::char8* text;
        Quillmark::uint8 flag;
        Quillmark::int32 entry;
        Quillmark::uint32 style;
    };
    struct Row {
        Quillmark::int32 kind;
        Quillmark::int32 xEntry;
        Quillmark::int32 yEntry;
        Quillmark::int32 bypassEntry;
        Quillmark::int32 presetEntry;
        std::span<const Knob> knobs;
    };
    static constexpr Quillmark::uint32 kTapMs = 200;
    static constexpr Quillmark::uint32 kTapPairMs = 500;
    static constexpr double kTapDistance = 25.0;

    ChannelPanSurroundFieldView(ViewManager* viewManager, Quillmark::FUnknown* hostContext, KIV_Model* model,
        JMU::MultiFunctionDisplayManager* displayManager, IChannelTabOwner* owner, bool isSendsPanner, const Row& row);

    void update(Quillmark::FUnknown* changed, Quillmark::int32 message) override;
    bool draw(const Quillmark::URect& update) override;
    bool onMouseDown(Quillmark::UPoint& p) override;
    // Forgets a first tap older than kTapPairMs.
    void onIdle(const Quillmark::uint32* tick) override;
    using ChannelPanCommonView::onIdle;
    void createContent() override;
    void activate() override;
    void deactivate() override;
    void bindChannelValues() override;

    Quillmark::IValue* xValue() const { return m_x; }
    Quillmark::IValue* yValue() const { return m_y; }
    bool tapPending() const { return m_tapPending; }
    LevelMeter* meter() const { return m_meter.get(); }

protected:
    bool takesKind(Quillmark::int32 kind) const override { return kind == m_row.kind; }
    void dropPanner() override;

private:
    void dragDot(const Quillmark::UPoint& p);
    void endTap(Quillmark::uint32 start, const Quillmark::UPoint& at);

    const Row& m_row;
    Quillmark::IPtr<Quillmark::UBitmap> m_indexBitmap;
    Quillmark::IValue* m_x = nullptr;
    Quillmark::IValue* m_y = nullptr;
    Quillmark::OPtr<LevelMeter> m_meter;
    bool m_tapPending = false;
    Quillmark::uint32 m_tapTime = 0;
    Quillmark::Point m_tapPoint;
};
