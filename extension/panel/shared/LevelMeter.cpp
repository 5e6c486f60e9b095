/*
 * Turns host level and peak values into clipped strips of a prepared image. Changes arrive through
 * update, onGainPropertyChanged and onMixerReset, which adjust the pointers and the scale setting
 * and ask the owner for a redraw; levels are read only later, when the owner calls draw. Drawing
 * goes from draw to drawScale and drawBars, then to one bar routine per orientation, which takes
 * its lengths from getLevel and position. The started flag ties this together: dependencies are
 * added and removed only while it is set, so start raises it first and stop lowers it only after
 * dropping them.
 */
#include "extension/panel/shared/LevelMeter.h"

#include "extension/panel/shared/OutputLevelSlider.h"
#include "extension/panel/base/TouchPanelView.h"
#include "extension/panel/base/ViewManager.h"
#include "extension/panel/widgets/PanelText.h"

#include "platform/system/Assert.h"
#include "ui/graphics/UBitmap.h"
#include "ui/graphics/devices/UDrawDevice.h"
#include "ui/graphics/devices/UOffscreen.h"
#include "ui/graphics/text/UFont.h"
#include "ui/graphics/types/StandardColor.h"
#include "ui/graphics/types/UBrush.h"
#include "ui/graphics/types/UColor.h"
#include "ui/views/view/UView.h"

#include "base/core/object/IDependent.h"
#include "base/core/runtime/IUpdateHandler.h"
#include "base/core/string/String.h"
#include "base/modules/host/IHostIdleService.h"
#include "base/modules/host/IHostObjectTree.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/modules/trackmixer/IMeterScale.h"
#include "base/modules/trackmixer/IMeterSource.h"
#include "base/runtime/valueobjects/IValue.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <span>

using namespace Quillmark;
using Quillmark::TrackMixer::IMeterScale;
using Quillmark::TrackMixer::IMeterSource;
using Quillmark::TrackMixer::IMixerGainProperty;
using Quillmark::TrackMixer::IMixerGainPropertyNotification;

namespace {

constexpr const char8* kMeterMixerName = "PLX Mixer";
constexpr const char8* kMeterVerticalImage = "meter_l_1px";
constexpr const char8* kMeterHorizontalImage = "meter_l_1px_hr";
constexpr int32 kMeterFontSize = 11;
// The scale's numbers: a subdued grey whose thin, smoothed strokes still read at 4.5:1 or more
// on the pages' grounds and faces, where the marks' dark grey (kGray90) stands at 2:1; the marks
// keep it.
constexpr StandardColor kMeterScaleText = kGray40;
// The scale's text stands 6 px above and below its mark; the ticks leave 18 px for it.
constexpr int32 kMeterMarkTextHalf = 6;
constexpr int32 kMeterMarkTextRoom = 18;
// Vertical bars keep 2 px at each side; the gap between them is 1 to 3 px.
constexpr int32 kMeterBarMargin = 2;
constexpr int32 kMeterMinimumGap = 1;
constexpr int32 kMeterMaximumGap = 3;
// The peak mark is 2 px thick.
constexpr int32 kMeterPeakThickness = 2;

// Marks are in decibels and are placed by the meter scale of the same kind, so a list must be
// paired with its own kind; drawScale prints them without their sign.
constexpr double kMeterStandardMarks[] = { 0, -6, -12, -18, -24, -36 };
constexpr double kMeterHeadroomMarks[] = { 6, 0, -6, -12, -18, -24, -36, -72 };

// The reference to an array of exactly four numbers rejects any other length at compile time; the
// order is left, top, right, bottom.
URect meterRectOf(const int32 (&edges)[4])
{
    return URect(edges[0], edges[1], edges[2], edges[3]);
}

URect meterRectShifted(const URect& rect, int32 x)
{
    return URect(rect.left + x, rect.top, rect.right + x, rect.bottom);
}

void drawMeterLine(UDrawDevice& port, int32 x0, int32 y0, int32 x1, int32 y1)
{
    port.moveTo(Point(x0, y0));
    port.lineTo(Point(x1, y1));
}

// Rounds a fraction of a length to the nearest pixel, halves upwards: 0.25 of 218 is 54.5 and
// gives 55. The cast truncates towards zero, so this holds for fractions from 0 up.
int32 meterPixels(double fraction, int32 length)
{
    return int32(fraction * length + 0.5);
}

// The marks of a meter-scale kind, or none.
std::span<const double> meterMarksOf(int32 kind)
{
    if (kind == IMeterScale::kPanelStandard)
        return kMeterStandardMarks;
    if (kind == IMeterScale::kPanelHeadroom)
        return kMeterHeadroomMarks;
    // An empty span makes the mark loops do nothing for a setting without a scale.
    return {};
}

} // namespace

// The shared constructor sets no owner pointer; the public ones set theirs after it returns, which
// works because nothing here asks for a redraw.
LevelMeter::LevelMeter(FUnknown* hostContext, OwnerKind kind, const URect& rect, int32 orientation)
    : m_hostContext(hostContext)
    , m_kind(kind)
    , m_rect(rect)
    , m_orientation(orientation)
{
    if (hostContext) {
        m_idleService = queryHostService<IHostIdleService>(hostContext);
        m_updates = queryHostService<IUpdateHandler>(hostContext);
        m_meterScale = queryHostService<IMeterScale>(hostContext);
    }
    QM_ASSERT(m_meterScale, "the level meter needs the host's meter scale");
    // Has to follow the query for the meter scale: the scale images need the position of 0 dB,
    // which would read as 0 without it.
    createBitmaps();
}

LevelMeter::LevelMeter(FUnknown* hostContext, TouchPanelView* page, const URect& rect, int32 orientation)
    : LevelMeter(hostContext, OwnerKind::kPage, rect, orientation)
{
    m_page = page;
}

LevelMeter::LevelMeter(FUnknown* hostContext, OutputLevelSlider* slider)
    : LevelMeter(hostContext, OwnerKind::kSlider, meterRectOf(kSliderRect), kVertical)
{
    m_slider = slider;
}

LevelMeter::LevelMeter(FUnknown* hostContext, UView* view)
    : LevelMeter(hostContext, OwnerKind::kView, meterRectOf(kViewRect), kVertical)
{
    m_view = view;
}

// Covers a meter destroyed while still started: the idle service, the mixer and the update handler
// must not keep a pointer to it. The started flag stays set here because dropAllDependencies does
// nothing without it.
LevelMeter::~LevelMeter()
{
    if (m_started) {
        if (m_kind == OwnerKind::kView && m_idleService)
            m_idleService->removeIdleHandler(this);
        if (m_mixer)
            m_mixer->removeGainPropertyNotification(this);
    }
    dropAllDependencies();
}

tresult LevelMeter::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IIdleHandler>(iid, this, obj))
        return kResultOk;
    return CmObject::queryInterface(iid, obj);
}

// The scale images squeeze the skin image below 0 dB and fill the rest with red, so that
// every level above 0 dB shows red.
void LevelMeter::createBitmaps()
{
    // Any other orientation leaves all images null, and draw returns early for it too.
    if (m_orientation != kVertical && m_orientation != kHorizontal)
        return;
    m_mainImage = getPanelBitmap(*this, m_orientation == kVertical ? kMeterVerticalImage : kMeterHorizontalImage);
    if (!m_mainImage)
        return;
    m_scale2Image = makeScaleImage(IMeterScale::kPanelStandard);
    m_scale4Image = makeScaleImage(IMeterScale::kPanelHeadroom);
    m_midiImage = adoptRef(m_mainImage->mirroredCopy(0, true));
}

// Builds a strip one pixel thick and as long as the rectangle. It needs the skin image to be
// loaded, which createBitmaps checks first.
OPtr<UBitmap> LevelMeter::makeScaleImage(int32 kind)
{
    const bool vertical = m_orientation == kVertical;
    const int32 length = vertical ? Quillmark::height(m_rect) : Quillmark::width(m_rect);
    if (length <= 0)
        return nullptr;
    // The length of the part up to 0 dB. If 0 dB stood at 0.75 of a 218 pixel strip, z would be
    // 164: rows 0 to 53 become red and the whole skin image is squeezed into rows 54 to 217.
    const int32 z = meterPixels(position(0, kind), length);
    OPtr<UBitmap> image = adoptRef(new UBitmap(vertical ? Point(1, length) : Point(length, 1), 0));
    OPtr<UOffscreen> device = adoptRef(new UOffscreen(image.get()));
    device->setBrush(UBrush(UColor(kOverColour)));
    const Rect source(0, 0, m_mainImage->getWidth(), m_mainImage->getHeight());
    if (vertical) {
        device->fillRect(Rect(0, 0, 1, length - z));
        device->drawBitmap(m_mainImage.get(), source, Rect(0, length - z, 1, length), 0);
    } else {
        // Levels grow to the right here, so the red part lies at the right end instead of at the
        // top.
        device->fillRect(Rect(z, 0, length, 1));
        device->drawBitmap(m_mainImage.get(), source, Rect(0, 0, z, 1), 0);
    }
    return image;
}

// Comparing doubles exactly is sound for 2.0 and 4.0, which have exact representations. The result
// 0 means no marks, no 0 dB line and normalized levels.
int32 LevelMeter::scaleKind() const
{
    if (m_scaleSetting == kStandardSetting)
        return IMeterScale::kPanelStandard;
    if (m_scaleSetting == kHeadroomSetting)
        return IMeterScale::kPanelHeadroom;
    return 0;
}

double LevelMeter::position(double decibels, int32 kind) const
{
    return m_meterScale ? m_meterScale->fractionOfLevel(decibels, kind) : 0.0;
}

UBitmap* LevelMeter::scaleImage(double setting) const
{
    if (setting == kStandardSetting)
        return m_scale2Image.get();
    if (setting == kHeadroomSetting)
        return m_scale4Image.get();
    return m_mainImage.get();
}

// MIDI wins over the scale setting, as it does in getLevel, so image and length always follow the
// same rule.
UBitmap* LevelMeter::barImage() const
{
    return m_midi ? m_midiImage.get() : scaleImage(m_scaleSetting);
}

// Works from the value's displayed text, because that carries the decibels while the normalized
// value follows the value's own curve. A MIDI channel skips the text altogether.
double LevelMeter::getLevel(IValue* value)
{
    if (!value)
        return 0;
    if (m_midi)
        return value->getNormalized();
    const String text(valueText(value).c_str());
    const char* narrow = text.narrowText();
    char* end = nullptr;
    // strtod stops at the first character that is not part of a number, so a text such as "-6.0
    // dB" reads as -6. The narrow pointer is taken from text, which therefore has to outlive the
    // parsing.
    const double decibels = std::strtod(narrow, &end);
    // Nothing was parsed, so the level counts as empty. This test comes before the choice of scale
    // and therefore also applies to settings that use normalized values.
    if (end == narrow)
        return 0;
    if (const int32 kind = scaleKind())
        return position(decibels, kind);
    return value->getNormalized();
}

// A page that is inactive or has no view manager drops the request. The view kind only sets a
// flag, so many changes between two idle calls cost one redraw.
void LevelMeter::invalidateOwner(const URect& rect)
{
    switch (m_kind) {
    case OwnerKind::kPage:
        if (m_page && m_page->isActive() && m_page->viewManager())
            m_page->viewManager()->invalidRect(rect);
        break;
    case OwnerKind::kSlider:
        if (m_slider)
            m_slider->invalidateRect(rect);
        break;
    case OwnerKind::kView:
        m_dirty = true;
        break;
    }
}

void LevelMeter::requestRedraw()
{
    invalidateOwner(m_rect);
}

// Accepting null lets callers pass an unset level or peak, or an empty place in the watched list,
// without checking.
void LevelMeter::addDependency(FUnknown* object)
{
    if (object && m_updates)
        m_updates->addDependent(object, this);
}

void LevelMeter::removeDependency(FUnknown* object)
{
    if (object && m_updates)
        m_updates->removeDependent(object, this);
}

// Stores level and peak alternately, so meter i has entries 2i and 2i + 1; meter 1 uses entries 2
// and 3. Null values are stored too, to keep that numbering. It appends, so the list must be
// empty, and m_source must be set.
void LevelMeter::watchValues()
{
    m_meterCount = m_source->countMeters();
    for (int32 index = 0; index < m_meterCount; ++index) {
        m_watched.push_back(m_source->getLevelValue(index));
        m_watched.push_back(m_source->getPeakValue(index));
    }
    for (IValue* value : m_watched)
        addDependency(value);
}

void LevelMeter::unwatchValues()
{
    for (IValue* value : m_watched)
        removeDependency(value);
    m_watched.clear();
}

void LevelMeter::subscribeSource()
{
    addDependency(m_source);
    watchValues();
}

void LevelMeter::unsubscribeSource()
{
    removeDependency(m_source);
    unwatchValues();
}

// Takes back what start or a channel change registered, but leaves m_source, m_level and m_peak
// set, so callers must replace them afterwards if they are to be forgotten.
void LevelMeter::dropAllDependencies()
{
    if (!m_started)
        return;
    if (m_source)
        unsubscribeSource();
    removeDependency(m_level);
    removeDependency(m_peak);
}

void LevelMeter::findMixer()
{
    m_mixer = nullptr;
    const OPtr<IHostObjectTree> tree = queryHostService<IHostObjectTree>(m_hostContext);
    FUnknown* object = tree ? tree->findChild(kMeterMixerName, 0) : nullptr;
    m_mixer = adoptRef(queryInterfaceOf<IMixerGainProperty>(object));
}

// Reads into a copy, so that a missing mixer or a failed call leaves the current setting as it
// was.
void LevelMeter::readSetting()
{
    double setting = m_scaleSetting;
    if (m_mixer && m_mixer->getGainProperty(setting) == kResultOk)
        m_scaleSetting = setting;
}

void LevelMeter::start()
{
    if (m_started)
        return;
    m_started = true;
    // The standard setting is the fallback for a host without the mixer or without a readable
    // setting; a setting left from an earlier run is not carried over.
    m_scaleSetting = kStandardSetting;
    findMixer();
    if (m_mixer) {
        readSetting();
        m_mixer->addGainPropertyNotification(this);
    }
    if (m_source)
        subscribeSource();
    addDependency(m_level);
    addDependency(m_peak);
    if (m_kind == OwnerKind::kView) {
        m_dirty = true;
        if (m_idleService)
            m_idleService->addIdleHandler(this);
    }
}

void LevelMeter::stop()
{
    if (!m_started)
        return;
    if (m_kind == OwnerKind::kView && m_idleService)
        m_idleService->removeIdleHandler(this);
    // Must come before the flag is cleared, or dropAllDependencies would return at once and leave
    // the meter registered.
    dropAllDependencies();
    m_started = false;
    if (m_mixer)
        m_mixer->removeGainPropertyNotification(this);
    // The source, level and peak pointers are kept, so a later start subscribes to them again;
    // only the count and the mixer are looked up anew.
    m_meterCount = 0;
    m_mixer = nullptr;
}

void LevelMeter::setChannel(IMeterSource* source, bool midi)
{
    if (source == m_source && midi == m_midi)
        return;
    // Runs while the members still hold the old pointers, since those are what it unsubscribes;
    // the new ones are assigned only after it.
    dropAllDependencies();
    m_source = source;
    m_level = nullptr;
    m_peak = nullptr;
    m_midi = midi;
    if (m_started && m_source)
        subscribeSource();
    else
        m_meterCount = 0;
    requestRedraw();
}

// Switches to the single bar: a null m_source is what makes drawBars use m_level and m_peak.
// Before start the pointers are only stored, and start adds the dependencies.
void LevelMeter::setChannels(IValue* level, IValue* peak, bool midi)
{
    if (!m_source && level == m_level && peak == m_peak && midi == m_midi)
        return;
    dropAllDependencies();
    m_source = nullptr;
    m_meterCount = 0;
    m_level = level;
    m_peak = peak;
    m_midi = midi;
    if (m_started) {
        addDependency(m_level);
        addDependency(m_peak);
    }
    requestRedraw();
}

void LevelMeter::clearChannels(bool midi)
{
    if (!m_source && !m_level && !m_peak && midi == m_midi)
        return;
    dropAllDependencies();
    m_midi = midi;
    m_source = nullptr;
    m_level = nullptr;
    m_peak = nullptr;
    m_meterCount = 0;
    requestRedraw();
}

void LevelMeter::clear()
{
    if (!m_source && !m_level && !m_peak)
        return;
    dropAllDependencies();
    // The three pointers are still set after the dependencies are dropped, so forgetChannels
    // passes its own test and requests the redraw.
    forgetChannels();
}

void LevelMeter::forgetChannels()
{
    if (!m_source && !m_level && !m_peak)
        return;
    m_midi = false;
    m_source = nullptr;
    // Emptied without removing dependencies, so that pointers to values of a removed channel are
    // not handed to the update handler.
    m_watched.clear();
    m_level = nullptr;
    m_peak = nullptr;
    m_meterCount = 0;
    requestRedraw();
}

// The scale images keep the length they were built with; the bar routines stretch them to the new
// rectangle. For the page and slider kinds the old area is requested as well, to wipe what was
// drawn there.
void LevelMeter::setRect(const URect& rect)
{
    if (rect == m_rect)
        return;
    const URect old = m_rect;
    m_rect = rect;
    invalidateOwner(old);
    invalidateOwner(m_rect);
}

// A watched value that goes leaves a gap in the list, so that the other meters keep their
// level and peak pairs.
void LevelMeter::update(FUnknown* changed, int32 message)
{
    // The object is queried for the very interfaces the members are stored as, because an object
    // with several bases can have a different address for each of them and a plain comparison
    // could miss.
    const OPtr<IMeterSource> asSource = adoptRef(changed ? queryInterfaceOf<IMeterSource>(changed) : nullptr);
    const OPtr<IValue> asValue = adoptRef(changed ? queryInterfaceOf<IValue>(changed) : nullptr);
    const bool isSource = asSource && asSource.get() == m_source;
    IValue* value = asValue.get();
    const auto watched = value ? std::find(m_watched.begin(), m_watched.end(), value) : m_watched.end();
    if (message == IDependent::kDestroyed) {
        if (isSource) {
            m_source = nullptr;
            unwatchValues();
        } else if (value) {
            if (value == m_level)
                m_level = nullptr;
            if (value == m_peak)
                m_peak = nullptr;
            if (watched != m_watched.end())
                *watched = nullptr;
        }
    } else if (message == IDependent::kAboutToBeDestroyed) {
        if (isSource) {
            // The source still exists at this message, so its dependency is removed before the
            // pointer is forgotten; after kDestroyed it is only forgotten.
            removeDependency(m_source);
            m_source = nullptr;
            unwatchValues();
        } else if (value) {
            if (value == m_level || value == m_peak) {
                if (value == m_level)
                    m_level = nullptr;
                if (value == m_peak)
                    m_peak = nullptr;
                removeDependency(value);
            } else {
                removeDependency(value);
                if (watched != m_watched.end())
                    *watched = nullptr;
            }
        }
    } else if (message != 0) {
        // A source that gained or lost meters needs a new list. The old one is released first, as
        // watchValues appends and would otherwise shift the level and peak pairs.
        if (isSource && m_started && m_source->countMeters() != m_meterCount) {
            unwatchValues();
            watchValues();
        }
        requestRedraw();
    }
    CmObject::update(changed, message);
}

void LevelMeter::onIdle()
{
    if (!m_dirty)
        return;
    // Cleared before the redraw, so a change that arrives during it marks the meter again instead
    // of being lost.
    m_dirty = false;
    if (m_view)
        m_view->redraw(m_rect);
}

tresult LevelMeter::onGainPropertyChanged(double setting)
{
    if (setting == m_scaleSetting)
        return kResultOk;
    m_scaleSetting = setting;
    requestRedraw();
    return kResultOk;
}

// Ignored while there is no mixer, which includes a stopped meter, and when the object is not the
// mixer this meter follows.
tresult LevelMeter::onMixerReset(FUnknown* mixer)
{
    if (!m_mixer || !mixer)
        return kResultOk;
    const OPtr<IMixerGainProperty> reset = adoptRef(queryInterfaceOf<IMixerGainProperty>(mixer));
    if (reset.get() != m_mixer.get())
        return kResultOk;
    // The notification moves with the mixer: the replaced one keeps no pointer to the meter,
    // and the new one's gain property changes reach it.
    if (m_started)
        m_mixer->removeGainPropertyNotification(this);
    // Same order as in start: fall back to the standard setting, find the mixer, then read from
    // it, so the old mixer's setting does not survive if the new one gives none.
    m_scaleSetting = kStandardSetting;
    findMixer();
    readSetting();
    if (m_started && m_mixer)
        m_mixer->addGainPropertyNotification(this);
    requestRedraw();
    return kResultOk;
}

void LevelMeter::draw(UDrawDevice& port, int32 x)
{
    if (m_orientation != kVertical && m_orientation != kHorizontal)
        return;
    // The bar routines narrow the clip rectangle again and again, so the port's own one is saved
    // here and put back at the end.
    Rect savedClip;
    port.getClipRect(savedClip);
    const URect area = meterRectShifted(m_rect, x);
    port.setClipRect(area);
    port.setPenColor(kGray90);
    if (m_orientation == kVertical) {
        UFont font(kSansFont, kMeterFontSize, 0, 0, 1.0f);
        font.setColor(UColor(kMeterScaleText));
        port.setFont(font);
        if (!m_midi)
            drawScale(port, x);
    }
    // A meter that is not started still shows its scale, but no bars.
    if (m_started)
        drawBars(port, x);
    if (m_orientation == kHorizontal && !m_midi) {
        // The last bar left its own clip behind, which would cut the 0 dB line; the line is drawn
        // after the bars so that it lies over them.
        port.setClipRect(area);
        if (const int32 kind = scaleKind()) {
            const int32 z = meterPixels(position(0, kind), Quillmark::width(m_rect));
            drawMeterLine(port, area.left + z, area.top, area.left + z, area.bottom);
        }
    }
    port.setClipRect(savedClip);
}

void LevelMeter::drawScale(UDrawDevice& port, int32 x)
{
    const int32 left = m_rect.left + x;
    const int32 right = m_rect.right + x;
    const int32 height = Quillmark::height(m_rect);
    drawMeterLine(port, left, m_rect.top, right, m_rect.top);
    const int32 kind = scaleKind();
    // Length of the tick at each side. For a width of 75 it is (75 - 18) / 2 = 28, which leaves 19
    // pixels between the ticks for the number.
    const int32 d = (Quillmark::width(m_rect) - kMeterMarkTextRoom) / 2;
    for (double mark : meterMarksOf(kind)) {
        const int32 y = m_rect.bottom - meterPixels(position(mark, kind), height);
        drawMeterLine(port, left, y, left + d, y);
        drawMeterLine(port, right, y, right - d, y);
        char text[16];
        // Without the sign, +6 and -6 both read "6"; their place above or below 0 tells them
        // apart.
        std::snprintf(text, sizeof text, "%.0f", std::fabs(mark));
        const String wide(text);
        drawPanelText(port, wide.wideText(), Rect(left + d, y - kMeterMarkTextHalf, right - d, y + kMeterMarkTextHalf), 0);
    }
    // One row up, on the last row inside the rectangle.
    drawMeterLine(port, left, m_rect.bottom - 1, right, m_rect.bottom - 1);
}

void LevelMeter::drawBars(UDrawDevice& port, int32 x)
{
    const int32 width = Quillmark::width(m_rect);
    const int32 height = Quillmark::height(m_rect);
    if (!m_source) {
        if (!m_level && !m_peak)
            return;
        if (m_orientation == kVertical) {
            // The single bar takes about the middle quarter. For a width of 75, c is 28 and the
            // bar is 19 pixels wide, filling the gap between the scale's ticks.
            const int32 c = 3 * width / 8;
            const int32 x0 = m_rect.left + x + c;
            drawVerticalBar(port, x0, x0 + width - 2 * c, m_level, m_peak);
        } else {
            const int32 c = 3 * height / 8;
            const int32 y0 = m_rect.top + c;
            drawHorizontalBar(port, x, y0, y0 + height - 2 * c, m_level, m_peak);
        }
        return;
    }
    const int32 n = m_meterCount;
    // Also keeps the divisions by n below from dividing by zero.
    if (n < 1)
        return;
    // The bounds test yields null when the list is shorter than the count, and the bar routines
    // draw nothing for a null value.
    auto level = [this](int32 i) { return size_t(2 * i) < m_watched.size() ? m_watched[size_t(2 * i)] : nullptr; };
    auto peak = [this](int32 i) {
        return size_t(2 * i + 1) < m_watched.size() ? m_watched[size_t(2 * i + 1)] : nullptr;
    };
    if (m_orientation == kVertical) {
        // The gap is sized as if bars and gaps were equally wide, then limited to 1 to 3 pixels.
        // With 8 meters in 75 pixels, 71 / 15 = 4 becomes 3, each bar is (75 - 21 - 4) / 8 = 6
        // wide, and the 2 pixels left over are halved, so the first bar starts at 1 + 2 = 3.
        const int32 g = std::clamp((width - 2 * kMeterBarMargin) / (2 * n - 1), kMeterMinimumGap, kMeterMaximumGap);
        const int32 b = (width - (n - 1) * g - 2 * kMeterBarMargin) / n;
        const int32 o = (width - n * b - (n - 1) * g - 2 * kMeterBarMargin) / 2;
        for (int32 i = 0; i < n; ++i) {
            const int32 x0 = m_rect.left + x + o + kMeterBarMargin + i * (b + g);
            drawVerticalBar(port, x0, x0 + b, level(i), peak(i));
        }
        return;
    }
    // Leaves one pixel above each bar and one below the last. With 2 meters in a height of 20,
    // bars are (20 - 3) / 2 = 8 high and start at 1 and 10.
    const int32 bh = (height - n - 1) / n;
    const int32 o = (height - n * (bh + 1) - 1) / 2;
    for (int32 i = 0; i < n; ++i) {
        const int32 y0 = m_rect.top + o + 1 + i * (bh + 1);
        drawHorizontalBar(port, x, y0, y0 + bh, level(i), peak(i));
    }
}

// The image is stretched over the full bar and only the clip follows the level, so a given height
// has the same colour at any level.
void LevelMeter::drawVerticalBar(UDrawDevice& port, int32 x0, int32 x1, IValue* level, IValue* peak)
{
    UBitmap* image = barImage();
    if (!image)
        return;
    const Rect source(0, 0, image->getWidth(), image->getHeight());
    const Rect bar(x0, m_rect.top, x1, m_rect.bottom);
    const int32 height = Quillmark::height(m_rect);
    const int32 bottom = m_rect.bottom;
    if (level) {
        // Half of a 218 pixel bar lights 109 pixels; with the bottom at 323 the clip starts at
        // 214.
        const int32 h = meterPixels(getLevel(level), height);
        port.setClipRect(Rect(x0, bottom - h, x1, bottom));
        port.drawBitmap(image, source, bar, 0);
        // The scale's lines show only where the bar is lit.
        drawMeterLine(port, x0, m_rect.top, x1, m_rect.top);
        // The bar has just covered the lines of drawScale, so they are repeated while the level's
        // clip is still set.
        if (!m_midi) {
            const int32 kind = scaleKind();
            for (double mark : meterMarksOf(kind)) {
                const int32 y = bottom - meterPixels(position(mark, kind), height);
                drawMeterLine(port, x0, y, x1, y);
            }
        }
    }
    if (peak) {
        const int32 p = meterPixels(getLevel(peak), height);
        // A peak at the full height gets no mark of its own.
        if (p < height) {
            // The mark's top edge is the peak: with p = 100 and the bottom at 323 it covers rows
            // 223 and 224. A peak of 1 or 2 pixels is cut at the bottom instead of reaching below
            // it, and 0 gives an empty clip.
            port.setClipRect(Rect(x0, bottom - p, x1, p > kMeterPeakThickness ? bottom - p + kMeterPeakThickness : bottom));
            port.drawBitmap(image, source, bar, 0);
        }
    }
}

void LevelMeter::drawHorizontalBar(UDrawDevice& port, int32 x, int32 y0, int32 y1, IValue* level, IValue* peak)
{
    UBitmap* image = barImage();
    if (!image)
        return;
    const Rect source(0, 0, image->getWidth(), image->getHeight());
    const int32 left = m_rect.left + x;
    const Rect bar(left, y0, m_rect.right + x, y1);
    const int32 width = Quillmark::width(m_rect);
    if (level) {
        const int32 w = meterPixels(getLevel(level), width);
        port.setClipRect(Rect(left, y0, left + w, y1));
        port.drawBitmap(image, source, bar, 0);
    }
    if (peak) {
        const int32 p = meterPixels(getLevel(peak), width);
        if (p < width) {
            // The mark ends at the peak and lies to its left: p = 100 covers columns 98 and 99
            // from the left edge. A peak of 1 or 2 pixels starts at the edge itself.
            port.setClipRect(Rect(p > kMeterPeakThickness ? left + p - kMeterPeakThickness : left, y0, left + p, y1));
            port.drawBitmap(image, source, bar, 0);
        }
    }
}
