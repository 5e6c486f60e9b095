#pragma once

#include "extension/panel/pages/channel/ChannelPanCommonView.h"
#include "extension/panel/pages/channel/PannerField.h"

#include <array>

class LabelPaneSelectorVariable;

namespace Quillmark {
class UBitmapCheckBox;
class UImageViewer;
class URadioGroup;
} // namespace Quillmark

// The panner page of the host's 3D surround panner ("RoundPlacer V5", kind 5, and "PLX
// MultiPanner", kind 7): the field of PannerField, one view or (with "ObjectMode") a top
// and a front view with the bed / object buttons and the eight elevation shapes, the meter
// with the volume index, and two label pages of the panner's parameters. A drag moves the
// source by the modifier keys' rule, scaled down by the signal's zoom; a double tap puts it
// under the first tap.
//
// Rules of use as ChannelPanCommonView. A drag keeps both moved values' edits open until
// the touch ends, the page is hidden, rebound or cleared, or the panel goes. Main thread
// only.
class ChannelPanRoundPlacerV5View final : public ChannelPanCommonView {
    QM_CLASS(ChannelPanRoundPlacerV5View, ChannelPanCommonView)
public:
    // The panner's values by their positions in the value list.
    enum Field : Quillmark::int32 {
        kPosX,
        kPosY,
        kPosZ,
        kLfeGain,
        kRotation,
        kTiltY,
        kTiltX,
        kOrbit,
        kCounterShot,
        kRadius,
        kScaleX,
        kScaleY,
        kCenterDistribution,
        kFrontDivergence,
        kRearDivergence,
        kFrontRearDivergence,
        kBottomTopDivergence,
        kElevationOn,
        kElevationMode,
        kObjectMode,
        kObjectSize,
        kObjectSpeakerSnap,
        kDistanceScale,
        kBypass,
        kPreset,
        kFieldCount
    };
    static constexpr Quillmark::uint32 kTapMs = 200;
    static constexpr Quillmark::uint32 kTapPairMs = 500;
    static constexpr double kTapDistance = 25.0;

    ChannelPanRoundPlacerV5View(ViewManager* viewManager, Quillmark::FUnknown* hostContext, KIV_Model* model,
        JMU::MultiFunctionDisplayManager* displayManager, IChannelTabOwner* owner, bool isSendsPanner);
    ~ChannelPanRoundPlacerV5View() override;

    static bool isAmbisonicLayout(Quillmark::uint64 layout) { return PannerField::isAmbisonicLayout(layout); }
    // The output layouts with height speakers.
    static bool isHeightLayout(Quillmark::uint64 layout);

    void update(Quillmark::FUnknown* changed, Quillmark::int32 message) override;
    void notify(Quillmark::CmObject* sender, Quillmark::int32 message) override;
    bool draw(const Quillmark::URect& update) override;
    bool onMouseDown(Quillmark::UPoint& p) override;
    void onIdle(const Quillmark::uint32* tick) override;
    using ChannelPanCommonView::onIdle;
    void createContent() override;
    void activate() override;
    void deactivate() override;
    void bindChannelValues() override;
    void refreshLabelSlot7() override;

    Quillmark::IValue* value(Field field) const { return m_values[size_t(field)]; }
    bool hasObjectMode() const { return m_hasObjectMode; }
    bool heightLayout() const { return m_heightLayout; }
    bool objectModeOn() const { return m_objectModeOn; }
    bool ambisonicLayout() const { return m_ambisonicLayout; }
    bool tapPending() const { return m_tapPending; }
    LevelMeter* meter() const { return m_meter.get(); }
    LabelPane* labelPage(Quillmark::int32 page) const;
    // The picture the field draws from the page's values.
    PannerField::Picture picture() const;
    // The layout of the output: outputSpeakers, or the channel's own.
    Quillmark::uint64 outputLayout() const;

    // A view that takes touches: its area, mapping rectangle, and whether its second value
    // is the height (inverted).
    struct TouchView {
        Quillmark::Rect area;
        Quillmark::Rect mapping;
        bool front;
    };

protected:
    bool takesKind(Quillmark::int32 kind) const override { return kind == 5 || kind == 7; }
    void dropPanner() override;

private:
    const TouchView* touchedView(const Quillmark::UPoint& p) const;
    void dragSource(const TouchView& view, const Quillmark::UPoint& p);
    void placeUnderTap(const TouchView& view);
    double zoom() const;
    void showLayout(bool objectMode);
    void bindModeButtons();
    void fillLabels();
    Quillmark::Rect fieldArea() const;
    Quillmark::Rect indexStrip() const;
    void forgetFields();

    std::array<Quillmark::IValue*, kFieldCount> m_values {};
    Quillmark::IValue* m_outputRouting = nullptr;
    Quillmark::IPtr<Quillmark::UBitmap> m_indexBitmap;
    std::array<Quillmark::IPtr<Quillmark::UBitmap>, PannerField::kElevationModeCount> m_elevationBitmaps;
    std::array<Quillmark::IPtr<Quillmark::UBitmap>, 4> m_ambisonicBitmaps;
    bool m_hasObjectMode = false;
    bool m_heightLayout = false;
    bool m_objectModeOn = false;
    bool m_ambisonicLayout = false;
    // Held by the page's view tree.
    Quillmark::UImageViewer* m_background = nullptr;
    Quillmark::URadioGroup* m_bedObjectGroup = nullptr;
    Quillmark::UBitmapCheckBox* m_bedButton = nullptr;
    Quillmark::UBitmapCheckBox* m_objectButton = nullptr;
    Quillmark::URadioGroup* m_elevationGroup = nullptr;
    std::array<Quillmark::UBitmapCheckBox*, PannerField::kElevationModeCount> m_elevationButtons {};
    LabelPaneSelectorVariable* m_selector = nullptr;
    Quillmark::OPtr<LevelMeter> m_meter;
    bool m_tapPending = false;
    Quillmark::uint32 m_tapTime = 0;
    Quillmark::Point m_tapPoint;
};
