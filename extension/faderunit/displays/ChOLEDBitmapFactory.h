#pragma once

#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"
#include "base/core/string/String.h"
#include "base/modules/host/IDeviceDependent.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/objects/object/CmObject.h"
#include "extension/faderunit/core/UnitValues.h"
#include "ui/graphics/UBitmap.h"
#include "ui/graphics/text/UFont.h"

#include <array>
#include <string>
#include <vector>

namespace Quillmark {
class FMessage;
class IUpdateHandler;
class IValue;
class Rect;
class UDrawDevice;
class UTimer;
namespace TrackMixer {
class IMeterScale;
class IMixerObject;
}
}

namespace JLU {

class ChOLED;
class StripMap;

// Draws the 96 x 39 picture of one strip's channel display into the unit's state record
// and asks the display ports to send it ("UpdateOLEDMessage" to the display group, for the
// strip and its two neighbours, whose scroll strips show it too). Two views: the channel
// view (kind icon, solo, defeat or listen mark, number and name in the layout of the
// setting "OLEDDispMode", meter bar) and, while the strip's fader is touched and one second
// after, or three seconds after a flipped knob row's parameter was bound, the parameter
// view (the value the fader controls, black on white). It watches the strip's channel, the
// unit's mode values and the flipped parameter; the meter is polled every 50 ms and a
// selected channel's name scrolls when it is too long. What the host's changes ask for is
// drawn once per dispatch cycle, in the module's idle pass. A drawing that would show what the
// picture shows already, nothing painted on it since (the unit's record counts its drawings),
// leaves its pixels as they are. Main thread only.
class ChOLEDBitmapFactory : public Quillmark::CmObject, public Quillmark::IDeviceDependent {
    QM_CLASS(ChOLEDBitmapFactory, CmObject)
public:
    // Channel kinds by type name, in the order of the icons.
    static constexpr Quillmark::int32 kKindCount = 10;
    // The factory's own message: draw the owed picture.
    static constexpr const Quillmark::char8* kRenderMessage = "RenderOLEDMessage";
    // Timer tags.
    enum Timer : Quillmark::int32 { meterTimerTag,
        releaseTimerTag,
        nameScrollTimerTag,
        holdTimerTag };

    // unitValues and unitState outlive the factory; hostContext may be null.
    ChOLEDBitmapFactory(Quillmark::IHostServiceDirectory* hostContext, Quillmark::int8 stripIndex,
        UnitValues& unitValues, StripMap& unitState);
    // Drops queued messages, leaves its groups and stops watching everything.
    ~ChOLEDBitmapFactory() override;

    QM_REFCOUNT_METHODS(CmObject)
    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override;
    using CmObject::notify;

    // Watches the unit's values, makes the timers, takes the icons (of the host kind when
    // tesslyHost, else of the other host) and joins the groups; 1.
    Quillmark::int32 initialize(bool tesslyHost);
    // Binds the strip to a channel or to none; 0.
    Quillmark::int32 attachChannel(Quillmark::TrackMixer::IMixerObject* channel);
    // Redraws the strip's picture; 0 when drawn, 1 when nothing was. Tells no port. A picture
    // that already shows what it would show keeps its pixels, and one that differs only in
    // its meter (unhatched) gets its meter's columns repainted; each painting counts up the
    // picture's drawings in the unit's record.
    Quillmark::int32 renderPicture();
    // The port of the strip's own display, or none: each owed picture is converted into it
    // as it is drawn (ChOLED::convertOwnPicture).
    void setDisplay(ChOLED* display);
    // Asks the port of the strip index to rebuild its scroll strip and send it; 0. Not
    // posted again while another factory's request of that index waits (DisplayRequests).
    Quillmark::int32 postUpdate(Quillmark::int32 index);

    // IDependent: the watched values and objects.
    void update(Quillmark::FUnknown* changed, Quillmark::int32 message) override;
    // IDeviceDependent: the host's notices about its objects.
    void notify(Quillmark::FUnknown* object, Quillmark::int32 code) override;
    Quillmark::int32 handleMessage(Quillmark::FMessage& message) override;

    // The unit-wide values by the linked rule: the shared twin while the unit is linked.
    Quillmark::IValue* slotValue() const;
    Quillmark::IValue* editRowValue() const;
    Quillmark::IValue* stripFlagValue(UnitValues::Role role) const;
    Quillmark::IValue* knobModeValue() const;
    Quillmark::IValue* sliderTouchValue() const;

    Quillmark::TrackMixer::IMixerObject* channel() const { return m_channel.get(); }
    Quillmark::IValue* parameter() const { return m_parameter.get(); }
    bool showsParameterView() const { return m_parameterView; }
    bool isHolding() const;
    Quillmark::int32 meterLevel() const { return m_meterLevel; }
    Quillmark::int32 nameOffset() const { return m_nameOffset; }

    // Where the channel view's pieces stand in one display mode.
    struct Layout;

private:
    // The parts of a picture drawn on so far over its plain ground.
    struct Painted;

    // What one drawing of the picture shows: everything its pixels follow from, read from the
    // channel, the unit and the host as the drawing starts. Parts that the views do not show
    // keep their empty values, so that two drawings of the same pixels compare equal.
    struct Scene {
        // The picture drawn on, and the count of its drawings in the unit's record after
        // this one: another painting on it since counts it up.
        Quillmark::UBitmap* picture { nullptr };
        Quillmark::uint32 drawing { 0 };
        bool shown { false };
        bool channelView { false };
        bool parameterField { false };
        // The channel view.
        bool hatched { false };
        const Layout* layout { nullptr };
        Quillmark::UBitmap* icon { nullptr };
        Quillmark::UBitmap* mark { nullptr };
        Quillmark::int32 number { 0 };
        bool named { false };
        std::string name;
        Quillmark::int32 nameOffset { 0 };
        // The parameter view: the value's text, the knob row's label, or the volume with its
        // "dB" unless the channel is a MIDI channel.
        std::u16string value;
        Quillmark::int32 editRow { 0 };
        bool volume { false };
        bool midi { false };
        std::u16string label;
        Quillmark::int32 meterLevel { 0 };

        bool operator==(const Scene&) const = default;
    };

    // A text drawn once into a bitmap of its own, kept for as long as what sets its pixels
    // stays the same: the text, the font with its colour, the bitmap's size (none when it
    // follows from the text) and the form (the alignment, or whether a halo surrounds it).
    struct TextPicture {
        Quillmark::String text;
        Quillmark::UFont font;
        Quillmark::Point size;
        Quillmark::int32 form { 0 };
        Quillmark::int32 textWidth { 0 };
        Quillmark::OPtr<Quillmark::UBitmap> bitmap;
        // The part of the bitmap outside which every pixel is clear; empty when all are.
        Quillmark::Rect inked;
        // The bitmap as laid over the opaque colour groundArgb, made at its first use.
        mutable Quillmark::OPtr<Quillmark::UBitmap> onGround;
        mutable Quillmark::uint32 groundArgb { 0 };

        bool holds(const Quillmark::String& otherText, const Quillmark::UFont& otherFont,
            const Quillmark::Point& otherSize, Quillmark::int32 otherForm) const;
        void keep(const Quillmark::String& newText, const Quillmark::UFont& newFont, const Quillmark::Point& newSize,
            Quillmark::int32 newForm, Quillmark::OPtr<Quillmark::UBitmap> newBitmap);
        // Draws the source part of the bitmap with its top left at the place, leaving out the
        // clear pixels around the inked part, which would leave the port as it is. With
        // painted, a part that falls on its ground and on none of its painted parts is copied
        // into the picture as the rendition on the ground (the same pixels, without
        // blending); it counts as painted then.
        void draw(Quillmark::UDrawDevice& port, const Quillmark::Rect& source, const Quillmark::Point& place,
            Painted* painted = nullptr) const;
    };

    // The channel c that the flip parameters and the context values come from.
    Quillmark::TrackMixer::IMixerObject* contextChannel() const;
    Quillmark::TrackMixer::IMixerObject* targetChannel() const;
    bool isScreenSetup() const;
    Quillmark::int32 bindParameter(bool startHold);
    void rebindParameter();
    void watchContext();
    void unwatchContext();
    void forgetChannelValues();
    void watch(Quillmark::FUnknown* object);
    void unwatch(Quillmark::FUnknown* object);
    // The redraw request of the port of the index: kept for the strip's own port and the two
    // beside it, made afresh for any other.
    Quillmark::IPtr<Quillmark::FMessage> updateMessage(Quillmark::int32 index);
    // Redraws and posts for the strip and its neighbours.
    void renderAndPostThree();
    void renderAndPostOwn();
    // Redraws the picture and asks the strip's port, and with neighbours theirs, to send it;
    // while changes are told, the drawing waits for the idle pass.
    void renderAndPost(bool neighbours);
    void stopHoldAndShow();
    bool isContextValue(Quillmark::FUnknown* changed) const;
    void onFaderTouch(bool touched);
    void onSelectionOrSlider();
    void forgetGone(Quillmark::FUnknown* changed);

    // What the picture shows now, read into scene (whose texts keep their storage).
    void readScene(Scene& scene, Quillmark::UBitmap& picture) const;
    void readChannelView(Scene& scene) const;
    void readParameterView(Scene& scene) const;
    // The mark that the solo, defeat and listen values and the solo setting show, or none.
    Quillmark::UBitmap* soloMark() const;
    // The scene drawn on its picture.
    void drawScene(const Scene& scene);
    // The views drawn through the port on the picture, the port's target.
    void drawChannelView(Quillmark::UDrawDevice& port, const Scene& scene);
    void drawHatching(Quillmark::UDrawDevice& port);
    static void drawIcon(Quillmark::UDrawDevice& port, Quillmark::UBitmap* icon, const Quillmark::Point& place,
        Painted& painted);
    void drawChannelNumber(Quillmark::UDrawDevice& port, const Scene& scene, Painted& painted);
    void drawChannelName(Quillmark::UDrawDevice& port, const Scene& scene, Painted& painted);
    void drawParameterView(Quillmark::UDrawDevice& port, const Scene& scene);
    // The parameter view's value text in its font and rectangle.
    struct ValueText {
        Quillmark::String text;
        Quillmark::UFont font;
        Quillmark::Rect rect;
    };
    static ValueText valueTextOf(const Scene& scene);
    // The parameter view's value text drawn; answers its inked part.
    Quillmark::Rect drawValueText(Quillmark::UDrawDevice& port, const Scene& scene);
    // The value's text alone drawn again over the last drawing of the same parameter view,
    // repainted set to the part painted on; false when it is not apart from the rest
    // (drawScene must draw it all).
    bool redrawValueText(const Scene& scene, Quillmark::Rect& repainted);
    // The bar drawn into the picture's pixels.
    static void drawMeterBar(Quillmark::UBitmap& picture, Quillmark::int32 level);
    Quillmark::int32 readMeterLevel() const;
    void updateMeter();
    void scrollName();
    // The layout of the display mode, or null without the setting.
    const Layout* currentLayout() const;
    // 1 + the count of counted mixer channels before the strip's channel; 0 when none.
    Quillmark::int32 channelNumber() const;
    static Quillmark::int32 kindOf(const Quillmark::char8* typeName);
    // The text in the port's font, clipped to the rect, drawn from the kept picture.
    static void drawTextClipped(Quillmark::UDrawDevice& port, const Quillmark::String& text,
        const Quillmark::Rect& rect, Quillmark::int32 flags, TextPicture& kept, Painted* painted = nullptr);
    static void drawTextHalo(Quillmark::UDrawDevice& port, const Quillmark::String& text, const Quillmark::Rect& rect,
        TextPicture& kept);

    Quillmark::IPtr<Quillmark::IHostServiceDirectory> m_hostContext;
    Quillmark::IPtr<ChOLED> m_display;
    StripMap& m_unitState;
    Quillmark::IPtr<Quillmark::TrackMixer::IMixerObject> m_channel;
    Quillmark::int8 m_stripIndex;
    UnitValues& m_unitValues;
    Quillmark::OPtr<Quillmark::IUpdateHandler> m_updateHandler;
    bool m_parameterView { false };
    Quillmark::IValue* m_volumeValue { nullptr };
    // The channel's meter and the host's meter scale, taken when the channel is attached:
    // every drawing reads the meter.
    Quillmark::IPtr<Quillmark::IValue> m_meterValue;
    Quillmark::OPtr<Quillmark::TrackMixer::IMeterScale> m_meterScale;
    Quillmark::OPtr<Quillmark::UTimer> m_meterTimer;
    Quillmark::IPtr<Quillmark::IValue> m_parameter;
    std::array<Quillmark::IPtr<Quillmark::UBitmap>, kKindCount> m_kindIcons;
    Quillmark::IPtr<Quillmark::UBitmap> m_listenIcon;
    Quillmark::IPtr<Quillmark::UBitmap> m_soloIcon;
    Quillmark::IPtr<Quillmark::UBitmap> m_defeatIcon;
    Quillmark::OPtr<Quillmark::UTimer> m_releaseTimer;
    Quillmark::int32 m_meterLevel { 0 };
    Quillmark::IPtr<Quillmark::IValue> m_faderTouchValue;
    // The unit's own mode values watched since initialize.
    std::vector<Quillmark::IPtr<Quillmark::FUnknown>> m_unitWatched;
    // Watched values of the context channel: the panner type and the dynamics slots' effect types.
    Quillmark::IValue* m_pannerTypeValue { nullptr };
    std::array<Quillmark::IValue*, 5> m_effectTypeValues {};
    Quillmark::TrackMixer::IMixerObject* m_contextChannel { nullptr };
    Quillmark::IPtr<Quillmark::TrackMixer::IMixerObject> m_controlRoom;
    Quillmark::IValue* m_selectedValue { nullptr };
    Quillmark::IValue* m_soloValue { nullptr };
    Quillmark::IValue* m_soloDefeatValue { nullptr };
    Quillmark::IValue* m_listenValue { nullptr };
    Quillmark::OPtr<Quillmark::UTimer> m_nameScrollTimer;
    Quillmark::OPtr<Quillmark::UTimer> m_holdTimer;
    Quillmark::int32 m_nameOffset { 0 };
    Quillmark::int32 m_nameWidth { 0 };
    // The channel number and its halo, the name's text bitmap and the halo inside it.
    TextPicture m_numberText;
    TextPicture m_numberHalo;
    TextPicture m_nameText;
    TextPicture m_nameHalo;
    // The parameter view's label of a flipped row and its "dB".
    TextPicture m_labelText;
    TextPicture m_unitText;
    // The parameter view's last value text and unit, where they were inked, and whether the
    // text was laid opaque on the white field apart from the unit.
    Quillmark::Rect m_valueInked;
    Quillmark::Rect m_unitInked;
    bool m_valueAlone { false };
    // The last drawing's scene, and the one read for the next.
    Scene m_drawn;
    Scene m_next;
    std::vector<Quillmark::int32> m_joinedGroups;
    // Inside update or notify.
    bool m_changing { false };
    // A drawing is posted and has not run yet; the neighbours' ports were asked too.
    bool m_owesPicture { false };
    bool m_owesNeighbours { false };
    // The messages the factory posts, each made at its first post and posted again (the
    // messenger takes a reference to it): the drawing it owes itself, and the redraw requests
    // of the port of the strip before, of its own and of the one after.
    Quillmark::OPtr<Quillmark::FMessage> m_renderMessage;
    std::array<Quillmark::IPtr<Quillmark::FMessage>, 3> m_updateMessages;
};

} // namespace JLU
