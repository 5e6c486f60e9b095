#pragma once

#include "extension/panel/widgets/BitmapLoader.h"

#include "ui/views/view/UView.h"

#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"

class ILevelSliderOwner;
class LevelMeter;

namespace Quillmark {
class IIdleClock;
class IUpdateHandler;
class IValue;
class UBitmap;
class UTimer;
namespace TrackMixer {
class IMeterSource;
}
} // namespace Quillmark

// The drawer at the right edge of the Channel page that shows the selected channel's level:
// a level meter, a pointer at the height of the channel's volume, and the volume and peak
// texts. Closed, only its handle shows; a touch on the handle slides it open, a touch on its
// top strip slides it closed, each over kSlideMs with a quadratic ease. The owner is told
// when the opening slide has ended and when the closing slide begins.
//
// Rules of use: the Channel page adds the slider as a subview and feeds it the channel's
// values through setChannel or setChannelSummary whenever its channel changes. The values
// are held without a reference: one that announces its end (message 2 or 3) is forgotten and
// never called again. The meter runs while the drawer is open or sliding. Main thread only.
class OutputLevelSlider : public Quillmark::UView, public BitmapLoader {
    QM_CLASS(OutputLevelSlider, UView)
public:
    static constexpr Quillmark::int32 kLeft = 667;
    static constexpr Quillmark::int32 kWidth = 133;
    static constexpr Quillmark::int32 kHeight = 412;
    static constexpr Quillmark::int32 kSlideDistance = 102;
    static constexpr Quillmark::int32 kSlideMs = 200;
    static constexpr Quillmark::int32 kTimerInterval = 20;
    // The pointer's track: its top and height.
    static constexpr Quillmark::int32 kPointerTop = 101;
    static constexpr Quillmark::int32 kPointerTrack = 226;
    static constexpr Quillmark::int32 kPointerX = 119;
    // Meter mode 1 is a MIDI channel's, which shows no pointer.
    static constexpr Quillmark::int32 kMidiMode = 1;

    // clock measures the slides (the view manager's).
    OutputLevelSlider(Quillmark::FUnknown* hostContext, ILevelSliderOwner* owner, Quillmark::IIdleClock& clock);
    ~OutputLevelSlider() override;

    // The channel's volume (main) and peak text (second) values and its meter source (or
    // none) in mode.
    void setChannel(Quillmark::IValue* main, Quillmark::IValue* second, Quillmark::TrackMixer::IMeterSource* source,
        Quillmark::int32 mode);
    // The same with a level and a peak value for the meter's single bar.
    void setChannelSummary(Quillmark::IValue* main, Quillmark::IValue* second, Quillmark::IValue* firstSource,
        Quillmark::IValue* secondSource, Quillmark::int32 mode);
    void clear();
    // Joins rect (view coordinates; empty for the whole view) to the area redrawn at the next
    // idle call.
    void invalidateRect(const Quillmark::URect& rect);

    bool isOpen() const { return m_open; }
    bool isSliding() const { return m_sliding; }
    double slideProgress() const { return m_slideProgress; }
    // The horizontal offset of everything drawn.
    Quillmark::int32 offset() const;
    const Quillmark::URect& dirtyRect() const { return m_dirtyRect; }
    LevelMeter* meter() const { return m_meter.get(); }
    Quillmark::UTimer* slideTimer() const { return m_slideTimer.get(); }
    Quillmark::IValue* mainValue() const { return m_mainValue; }
    Quillmark::IValue* secondValue() const { return m_secondValue; }

    void update(Quillmark::FUnknown* changed, Quillmark::int32 message) override;
    // The slide timer's "Timer" steps the slide; every message then goes on to CmObject.
    Quillmark::int32 handleMessage(Quillmark::FMessage& message) override;
    bool draw(const Quillmark::URect& update) override;
    bool onMouseDown(Quillmark::UPoint& p) override;
    void onIdle(const Quillmark::uint32* tick) override;

private:
    void setValues(Quillmark::IValue* main, Quillmark::IValue* second);
    void dropValues();
    void markAll();
    void beginSlide();
    void endClosed();
    void slideStep();

    Quillmark::OPtr<Quillmark::IUpdateHandler> m_updates;
    ILevelSliderOwner* m_owner;
    Quillmark::IIdleClock& m_clock;
    Quillmark::IPtr<LevelMeter> m_meter;
    Quillmark::URect m_dirtyRect;
    Quillmark::IValue* m_mainValue = nullptr;
    Quillmark::IValue* m_secondValue = nullptr;
    Quillmark::int32 m_mode = 0;
    bool m_open = false;
    bool m_sliding = false;
    Quillmark::OPtr<Quillmark::UTimer> m_slideTimer;
    Quillmark::int32 m_slideTicks = 0;
    double m_slideProgress = 0;
    Quillmark::IPtr<Quillmark::UBitmap> m_backBitmap;
    Quillmark::IPtr<Quillmark::UBitmap> m_openIcon;
    Quillmark::IPtr<Quillmark::UBitmap> m_closeIcon;
    Quillmark::IPtr<Quillmark::UBitmap> m_pointerBitmap;
};
