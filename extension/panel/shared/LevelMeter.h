#pragma once

#include "extension/panel/widgets/BitmapLoader.h"

#include "ui/graphics/types/URect.h"

#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"
#include "base/modules/trackmixer/IMixerGainProperty.h"
#include "base/objects/object/CmObject.h"
#include "base/runtime/idle/IIdleHandler.h"

#include <vector>

class OutputLevelSlider;
class TouchPanelView;

namespace Quillmark {
class IHostIdleService;
class IUpdateHandler;
class IValue;
class UBitmap;
class UDrawDevice;
class UView;
namespace TrackMixer {
class IMeterScale;
class IMeterSource;
} // namespace TrackMixer
} // namespace Quillmark

// The signal level of a host mixer channel on the touch panel: one bar per meter of the
// channel's meter source (or one bar from a level and a peak value), each a strip of a skin
// image cut off at the level, with a two-pixel peak mark and, on vertical meters, a decibel
// scale. The meter follows the mixer's gain property (the meter scale setting): 2.0 reads the
// values' decibels on the panel's standard scale, 4.0 on the one with headroom, anything
// else takes their normalized values; a MIDI channel always takes normalized values. It has
// no ballistics: the host's values carry the level and the held peak, and the meter asks its
// owner for a redraw of its rectangle when one of them changes.
//
// Rules of use: the owner constructs the meter, assigns its sources whenever its channel
// changes, starts it when it is shown and stops it when it is hidden (only a started meter
// depends on its sources, the mixer and, for the view kind, the idle service), draws it
// from its own draw routine, and stops it before letting it go. Sources are held without a
// reference; one that announces its end (message 2 or 3) is forgotten and never called
// again. The host context must offer the update handler and the meter scale. Main thread
// only.
class LevelMeter : public Quillmark::CmObject,
                   public Quillmark::IIdleHandler,
                   public Quillmark::TrackMixer::IMixerGainPropertyNotification,
                   public BitmapLoader {
    QM_CLASS(LevelMeter, CmObject)
    QM_REFCOUNT_METHODS(CmObject)
public:
    static constexpr Quillmark::int32 kVertical = 0;
    static constexpr Quillmark::int32 kHorizontal = 1;
    // The meter scale settings that have a scale of their own.
    static constexpr double kStandardSetting = 2.0;
    static constexpr double kHeadroomSetting = 4.0;
    // The red above 0 dB in the scale images.
    static constexpr Quillmark::uint32 kOverColour = 0xFFC7271B;
    // The fixed rectangles of the slider and the view kind.
    static constexpr Quillmark::int32 kSliderRect[4] = { 44, 105, 119, 323 };
    static constexpr Quillmark::int32 kViewRect[4] = { 708, 135, 783, 330 };

    // A page's meter: redraws go to the page's view manager while the page is active; rect is
    // in panel coordinates.
    LevelMeter(Quillmark::FUnknown* hostContext, TouchPanelView* page, const Quillmark::URect& rect,
        Quillmark::int32 orientation);
    // The output-level slider's vertical meter; redraws go to the slider.
    LevelMeter(Quillmark::FUnknown* hostContext, OutputLevelSlider* slider);
    // Any other view's vertical meter; redraws are marked and done in the next idle call.
    LevelMeter(Quillmark::FUnknown* hostContext, Quillmark::UView* view);
    ~LevelMeter() override;
    LevelMeter(const LevelMeter&) = delete;
    LevelMeter& operator=(const LevelMeter&) = delete;

    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override;

    void start();
    void stop();
    // Meters every meter of source (null for none).
    void setChannel(Quillmark::TrackMixer::IMeterSource* source, bool midi);
    // Meters one bar from level and peak (either may be null).
    void setChannels(Quillmark::IValue* level, Quillmark::IValue* peak, bool midi);
    // Forgets every source and keeps midi.
    void clearChannels(bool midi);
    // Forgets every source, MIDI off.
    void clear();
    // As clear, without calling the sources: for sources of a channel the host has removed.
    void forgetChannels();
    void setRect(const Quillmark::URect& rect);
    // Draws into port; x is added to every x coordinate.
    void draw(Quillmark::UDrawDevice& port, Quillmark::int32 x);
    // The position 0 to 1 that value reaches on the current scale.
    double getLevel(Quillmark::IValue* value);

    void update(Quillmark::FUnknown* changed, Quillmark::int32 message) override;
    // IIdleHandler: the view kind's marked redraw.
    void onIdle() override;
    // IMixerGainPropertyNotification
    Quillmark::tresult onGainPropertyChanged(double setting) override;
    Quillmark::tresult onMixerReset(Quillmark::FUnknown* mixer) override;

    bool isStarted() const { return m_started; }
    bool isDirty() const { return m_dirty; }
    bool isMidi() const { return m_midi; }
    double scaleSetting() const { return m_scaleSetting; }
    Quillmark::int32 meterCount() const { return m_meterCount; }
    const Quillmark::URect& rect() const { return m_rect; }
    Quillmark::int32 orientation() const { return m_orientation; }
    // The image the bars are drawn from now (null for an orientation that draws nothing).
    Quillmark::UBitmap* barImage() const;
    Quillmark::UBitmap* scaleImage(double setting) const;

private:
    enum class OwnerKind { kPage,
        kSlider,
        kView };

    LevelMeter(Quillmark::FUnknown* hostContext, OwnerKind kind, const Quillmark::URect& rect,
        Quillmark::int32 orientation);
    void createBitmaps();
    Quillmark::OPtr<Quillmark::UBitmap> makeScaleImage(Quillmark::int32 kind);
    // The meter-scale kind of the current setting, or 0 for none.
    Quillmark::int32 scaleKind() const;
    double position(double decibels, Quillmark::int32 kind) const;
    void requestRedraw();
    void invalidateOwner(const Quillmark::URect& rect);
    void findMixer();
    void readSetting();
    void subscribeSource();
    void unsubscribeSource();
    void watchValues();
    void unwatchValues();
    void dropAllDependencies();
    void addDependency(Quillmark::FUnknown* object);
    void removeDependency(Quillmark::FUnknown* object);
    void drawScale(Quillmark::UDrawDevice& port, Quillmark::int32 x);
    void drawBars(Quillmark::UDrawDevice& port, Quillmark::int32 x);
    void drawVerticalBar(Quillmark::UDrawDevice& port, Quillmark::int32 x0, Quillmark::int32 x1,
        Quillmark::IValue* level, Quillmark::IValue* peak);
    void drawHorizontalBar(Quillmark::UDrawDevice& port, Quillmark::int32 x, Quillmark::int32 y0, Quillmark::int32 y1,
        Quillmark::IValue* level, Quillmark::IValue* peak);

    Quillmark::FUnknown* m_hostContext;
    Quillmark::OPtr<Quillmark::IHostIdleService> m_idleService;
    Quillmark::OPtr<Quillmark::IUpdateHandler> m_updates;
    Quillmark::OPtr<Quillmark::TrackMixer::IMeterScale> m_meterScale;
    Quillmark::OPtr<Quillmark::TrackMixer::IMixerGainProperty> m_mixer;
    OwnerKind m_kind;
    TouchPanelView* m_page = nullptr;
    OutputLevelSlider* m_slider = nullptr;
    Quillmark::UView* m_view = nullptr;
    Quillmark::URect m_rect;
    Quillmark::IPtr<Quillmark::UBitmap> m_mainImage;
    Quillmark::OPtr<Quillmark::UBitmap> m_scale2Image;
    Quillmark::OPtr<Quillmark::UBitmap> m_scale4Image;
    Quillmark::OPtr<Quillmark::UBitmap> m_midiImage;
    bool m_started = false;
    bool m_dirty = false;
    Quillmark::int32 m_orientation;
    bool m_midi = false;
    Quillmark::TrackMixer::IMeterSource* m_source = nullptr;
    Quillmark::IValue* m_level = nullptr;
    Quillmark::IValue* m_peak = nullptr;
    Quillmark::int32 m_meterCount = 0;
    double m_scaleSetting = kStandardSetting;
    std::vector<Quillmark::IValue*> m_watched;
};
