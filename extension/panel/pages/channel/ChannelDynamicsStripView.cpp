/*
 * Shows the five dynamics modules of a channel as columns in the strip's own order and lets the
 * selected one be worked by touch, label-pane knobs and lists. createContent builds the controls
 * once; bindChannelValues then takes the current channel's host values and rebinds titles,
 * switches, knobs and hit areas, where later steps rely on earlier ones. Changes arrive in
 * valueChanged, which passes them between page and host values, repaints a column or marks its
 * module, and onIdle turns such marks into one rebuild. Binding, drawing and touch share
 * m_modules, whose host values are plain pointers that valueGone sets to null when a value
 * vanishes.
 */
#include "extension/panel/pages/channel/ChannelDynamicsStripView.h"

#include "extension/device/encode/IUnitCommunication.h"
#include "extension/masterunit/knobs/MFC_Values.h"
#include "extension/masterunit/knobs/MultiFunctionDisplayManager.h"
#include "extension/model/KIV_Channel.h"
#include "extension/model/KIV_Compressor.h"
#include "extension/model/KIV_Gate.h"
#include "extension/model/KIV_Limiter.h"
#include "extension/model/KIV_Model.h"
#include "extension/model/KIV_Saturator.h"
#include "extension/model/KIV_Strips.h"
#include "extension/model/KIV_Tools.h"
#include "extension/panel/base/LabelPane.h"
#include "extension/panel/base/ViewManager.h"
#include "extension/panel/popups/ListBoxPopupSingle.h"
#include "extension/panel/widgets/EffectMenus.h"
#include "extension/panel/widgets/PanelText.h"

#include "ui/application/menus/UMenu.h"
#include "ui/controls/switches/USwitch.h"
#include "ui/graphics/UBitmap.h"
#include "ui/graphics/types/UBrush.h"
#include "ui/graphics/types/UColor.h"
#include "ui/graphics/types/UPen.h"
#include "ui/graphics/types/UPolygon.h"
#include "ui/views/drawing/UDrawPort.h"

#include "base/core/object/IDependent.h"
#include "base/core/string/String.h"
#include "base/modules/host/IHostApplicationInfo.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/modules/trackmixer/IMixerObject.h"
#include "base/runtime/valueobjects/IValue.h"
#include "base/runtime/valueobjects/UValue.h"

#include "platform/system/Assert.h"

#include <algorithm>

using namespace Quillmark;
using Quillmark::TrackMixer::IMixerObject;
using Modules = ChannelDynamicsStripModules;
using Parameter = Modules::Parameter;
using Effect = Modules::Effect;
using Row = Modules::LabelRow;
using Colour = Modules::KnobColour;

namespace {

constexpr const char8* kStripBackground = "ch_dyn_back";
constexpr const char8* kStripBypassBlue = "ch_sends_btn_bypass_blue";
constexpr const char8* kStripBypassYellow = "ch_sends_btn_bypass_yellow";
constexpr const char8* kStripColumnOn = "ch_dyn_back_on";
constexpr const char8* kStripColumnOff = "ch_dyn_back_off";
constexpr const char8* kStripValveIcon = "ch_dyn_icon_valve_s";
constexpr const char8* kStripRetroIcon = "ch_dyn_icon_retro_s";
constexpr const char8* kStripDarkGrayKnob = "ch_dyn_knob_dark_gray";
constexpr const char8* kStripOnIcon = "label_icon_on";
constexpr const char8* kStripBypassIcon = "label_icon_byp";
constexpr const char8* kStripLabelIcons[] = { kStripOnIcon, kStripBypassIcon, "label_icon_sc", "label_icon_ag", "label_icon_am",
    "label_icon_ar", "label_icon_at", "label_icon_pnch", "label_icon_af", "label_icon_lst", "label_icon_dual",
    "label_icon_sat", "label_icon_solo", "label_icon_hf", "label_icon_diff" };
constexpr const char8* kStripMeters[] = { "ch_dyn_meter_3color", "ch_dyn_meter_led", "ch_dyn_meter_yellow" };

constexpr int32 kStripToggle = 1;
constexpr Rect kStripBypassRect { 474, 48, 534, 82 };
const Point kStripValveIconAt(713, 429);
const Point kStripRetroIconAt(713, 431);

// The part's values other than the effect type's: the EQ part's "editSetting", the strip's bypass.
constexpr int32 kStripEditSettingIndex = 2;
constexpr int32 kStripBypassIndex = 0;
// The slots of the strip that may hold a module.
constexpr int32 kStripSlots = 6;

// The blank picture of the parameter switches: four frames of an indicator.
constexpr int32 kStripBlankFrames = 4;
// The dimmed knobs: saturation shift of the bypassed colours, luminance shift of the off knob.
constexpr int32 kStripBypassedSaturation = -80;
constexpr int32 kStripOffLuminance = -50;
// Film strips.
constexpr int32 kStripKnobFrames = 120;
// Frames in a meter picture. drawEffect scales by one less, so a normalised 0.5 gives 7.5 and
// shows frame 8 of 0 to 15.
constexpr int32 kStripMeterLevels = 16;
constexpr int32 kStripMeter3Levels = 3;
// The frame of an effect's title picture that drawEffect shows for a bypassed effect; otherwise it
// takes frame 0.
constexpr int32 kStripBypassedTitleFrame = 2;

// The label pane.
constexpr uint8 kStripOnRowFlag = 1;
constexpr uint8 kStripIconRowFlag = 3;
constexpr uint32 kStripTypeStyle = 0x450;
constexpr uint32 kStripCompressorKnobStyle = 0x100;
constexpr uint8 kStripCompressorKnobFlag = 1;
constexpr uint8 kStripTypeSlot = 0;

// Hit areas: knobs widened left and right, up and down; indicators on every side.
constexpr int32 kStripKnobMarginSide = 12;
constexpr int32 kStripKnobMarginTop = 2;
constexpr int32 kStripKnobMarginBottom = 10;
constexpr int32 kStripIndicatorMargin = 2;

// Touch frames and drawing.
constexpr uint32 kStripTouchFrameColour = 0xC040C0FF;
constexpr int32 kStripTouchFrameRadius = 3;
constexpr uint32 kStripPreviewLineColour = 0x80C0B0A0;
constexpr uint32 kStripPreviewFillColour = 0xFFF8D0A8;
constexpr uint32 kStripPreviewReductionColour = 0xA0802020;
constexpr float kStripPreviewFillBase = 0.3f;
constexpr float kStripPreviewFillRange = 0.6f;
constexpr double kStripPreviewSlope = 0.95;
constexpr double kStripNoRatio = 0.5;
// These two are Compressor effect types, compared with the module's type in drawPreview. Type 2
// gets the valve icon and no second horizontal line, type 3 the retro icon.
constexpr int32 kStripValveSqueeze = 2;
constexpr int32 kStripRetroSqueeze = 3;

// The effect kind of a module part of the expected class, -1 for another part or none.
template<class Part>
int32 stripKindOf(KIV_ChParameters* part)
{
    // The cast also gives null for a null part, so callers may pass what getParameters returned
    // without a check.
    auto* module = dynamic_cast<Part*>(part);
    return module ? module->effectKind() : -1;
}

// Indexed by strip identifier, so the order must follow the Strip enumerators. A result of -1
// means that the channel has no such module; 0 and above is the effect type it holds.
constexpr int32 (*kStripModuleKinds[Modules::kStripCount])(KIV_ChParameters*)
    = { &stripKindOf<KIV_Gate>, &stripKindOf<KIV_Compressor>, &stripKindOf<KIV_Tools>, &stripKindOf<KIV_Saturator>, &stripKindOf<KIV_Limiter> };

// The host's effect-type menu of each module.
template<bool (KIV_Model::*build)(IMixerObject*, IPtr<UMenu>&)>
bool stripTypeMenu(KIV_Model& model, IMixerObject* channel, IPtr<UMenu>& menu)
{
    // The member function is a template argument, which gives each module's menu builder the same
    // plain signature and lets them share one table.
    return (model.*build)(channel, menu);
}

// Same index as kStripModuleKinds: buildTypeMenu picks the entry by the selected strip identifier,
// not by the column's screen position.
constexpr bool (*kStripTypeMenus[Modules::kStripCount])(KIV_Model&, IMixerObject*, IPtr<UMenu>&) = {
    &stripTypeMenu<&KIV_Model::gateEffectMenu>, &stripTypeMenu<&KIV_Model::compressorEffectMenu>,
    &stripTypeMenu<&KIV_Model::envShaperEffectMenu>, &stripTypeMenu<&KIV_Model::saturatorEffectMenu>,
    &stripTypeMenu<&KIV_Model::limiterEffectMenu>
};

// Adding a half and cutting off rounds correctly from zero up only: 2.5 gives 3, but -1.2 would
// give 0. The callers pass sizes scaled by normalised values.
int32 stripRounded(double value)
{
    return int32(value + 0.5);
}

Rect stripMoved(const Rect& rect, const Point& by)
{
    return { rect.left + by.x, rect.top + by.y, rect.right + by.x, rect.bottom + by.y };
}

bool stripOverlaps(const URect& update, const Rect& rect)
{
    return update.intersects(rect);
}

} // namespace

// A module's column: the page draws the module under the column's switches.
class ChannelDynamicsStripView::Column final : public UView {
public:
    // The place taken here is only the first one. bindChannelValues moves the column again once
    // the channel's module order is known.
    Column(ChannelDynamicsStripView& page, int32 strip)
        : UView(URect(columnRect(page.positionOf(strip))), nullptr)
        , m_page(page)
        , m_strip(strip)
    {
    }
    bool draw(const URect& update) override
    {
        // Without an effect type value the module is absent from the channel, and the column
        // paints nothing of its own. This test also guards drawColumn, which uses that value
        // unchecked.
        if (m_page.m_modules[size_t(m_strip)].effectType()) {
            // The port belongs to the column, so drawColumn works in module-local coordinates with
            // its origin at 0, 0. It runs before UView::draw so that the switches end up on top of
            // the background.
            UDrawPort port(this);
            m_page.drawColumn(port, m_strip);
        }
        return UView::draw(update);
    }

private:
    ChannelDynamicsStripView& m_page;
    int32 m_strip;
};

ChannelDynamicsStripView::ChannelDynamicsStripView(ViewManager* viewManager, FUnknown* hostContext,
    KIV_Model* model, JMU::MultiFunctionDisplayManager* displayManager, IChannelTabOwner* owner,
    TouchPanelView* dynamicsPage)
    : ChannelDynamicsTabView(
        viewManager, hostContext, model, displayManager, owner, kStripBackground, dynamicsPage, kCompressorPage)
{
}

ChannelDynamicsStripView::~ChannelDynamicsStripView() = default;

// Takes a screen position from 0 to 4, not a strip identifier; callers convert with positionOf
// first. The result is in page coordinates.
Rect ChannelDynamicsStripView::columnRect(int32 position)
{
    QM_ASSERT(position >= 0 && position < kModuleCount, "a column is one of the five screen positions");
    const int32 left = kColumnLefts[position];
    return { left, kColumnTop, left + kColumnWidth, kColumnBottom };
}

// Gives null for an index outside the tables and also for a value the module does not have at
// present, so callers can't tell the two apart.
IValue* ChannelDynamicsStripView::moduleValue(int32 strip, int32 index) const
{
    if (strip < 0 || strip >= kModuleCount || index < 0 || index >= kValueIndices)
        return nullptr;
    return m_modules[size_t(strip)].values[size_t(index)];
}

USwitch* ChannelDynamicsStripView::typeSwitch(int32 strip, int32 type) const
{
    // Types count from 1 and the vector from 0, so type 1 is element 0 and type 0, no effect,
    // gives null. The strip itself is not checked.
    const std::vector<USwitch*>& switches = m_modules[size_t(strip)].typeSwitches;
    return type >= 1 && type <= int32(switches.size()) ? switches[size_t(type - 1)] : nullptr;
}

USwitch* ChannelDynamicsStripView::paramSwitch(int32 strip, int32 n) const
{
    // Switch numbers count from 0, in the creation order of the module row's corners. The strip
    // must be valid, a number out of range gives null.
    const std::vector<USwitch*>& switches = m_modules[size_t(strip)].paramSwitches;
    return n >= 0 && n < int32(switches.size()) ? switches[size_t(n)] : nullptr;
}

// Content

void ChannelDynamicsStripView::readHost()
{
    // When the host tells no name or version, m_hostHasTools keeps the value it had. The flag
    // chooses title pictures and label texts, so it has to be settled before loadBitmaps runs.
    const OPtr<IHostApplicationInfo> info = queryHostService<IHostApplicationInfo>(hostContext());
    if (!info || !info->getApplicationName() || !info->getApplicationVersion())
        return;
    m_hostHasTools = Modules::hostHasTools(info->getApplicationName(), info->getApplicationVersion());
}

// These values belong to the page and outlast a change of channel, so controls and knobs can stay
// bound to them while the host values behind them are exchanged.
void ChannelDynamicsStripView::createPageValues()
{
    m_typeSelection = makeOwnValue(0, -1, 0);
    m_selectedModuleOn = makeOwnValue(0);
    for (Module& module : m_modules)
        module.onPageValue = makeOwnValue(0);
    for (OPtr<IValue>& proxy : m_toolsProxies)
        proxy = makeOwnValue(0);
    // Left out of the observed values below on purpose of order: a 0 in it opens the other page,
    // so activate resets it first and observes it afterwards.
    m_compressorKnobValue = makeOwnValue(0);
    observe(m_typeSelection.get());
    observe(m_selectedModuleOn.get());
    for (Module& module : m_modules)
        observe(module.onPageValue.get());
    for (OPtr<IValue>& proxy : m_toolsProxies)
        observe(proxy.get());
}

void ChannelDynamicsStripView::loadBitmaps()
{
    std::vector<const char8*> names { kStripBypassBlue, kStripBypassYellow, kStripColumnOn, kStripColumnOff, kStripValveIcon, kStripRetroIcon,
        kStripDarkGrayKnob };
    // Label icons and meters come from these two lists, not from the effect rows. A row that names
    // a picture missing here gets null from bitmap(), and a film strip without a picture is not
    // drawn.
    names.insert(names.end(), std::begin(kStripLabelIcons), std::end(kStripLabelIcons));
    names.insert(names.end(), std::begin(kStripMeters), std::end(kStripMeters));
    for (int32 strip = 0; strip < kModuleCount; ++strip) {
        const Modules::Module& row = *Modules::module(strip);
        names.push_back(m_hostHasTools ? row.title : row.titleWithoutTools);
        for (const Effect& effect : row.effects) {
            names.insert(names.end(), { effect.title, effect.background, effect.alternateBackground });
            for (const Parameter& parameter : effect.parameters) {
                if (parameter.indicator)
                    names.push_back(parameter.indicator);
            }
        }
    }
    for (Colour colour : { Colour::kRed, Colour::kGreen, Colour::kBlue, Colour::kGray })
        names.push_back(Modules::knobPicture(colour));
    for (const char8* name : names) {
        // Effects may share pictures; a name already in the map is not fetched again.
        if (!m_bitmaps.count(name))
            m_bitmaps[name] = getPanelBitmap(*this, name);
    }
    // A blank picture of 60 x 136, four frames of 34. The parameter switches only take the touch
    // with it, while drawEffect paints the indicator underneath from the value.
    m_blankSwitch = adoptRef(new UBitmap(Point(Modules::kIndicatorWidth, Modules::kIndicatorHeight * kStripBlankFrames), 0));
    // The lit knobs as they are, the bypassed ones dimmed, the knob of a module that is off darkened.
    for (Colour colour : { Colour::kRed, Colour::kGreen, Colour::kBlue, Colour::kGray }) {
        // The lit picture goes into all three states first, so a picture that failed to load
        // leaves the same entry everywhere and the adjustments are skipped.
        UBitmap* lit = bitmap(Modules::knobPicture(colour));
        m_knobs[kKnobLit][size_t(colour)] = lit;
        m_knobs[kKnobOff][size_t(colour)] = lit;
        m_knobs[kKnobBypassed][size_t(colour)] = lit;
        if (!lit || !lit->isValid())
            continue;
        if (colour == Colour::kGray) {
            // Gray has no colour to take away, so its bypassed state uses a picture of its own;
            // the darkening below serves the off state.
            m_knobs[kKnobBypassed][size_t(colour)] = bitmap(kStripDarkGrayKnob);
            IPtr<UBitmap> dark = adoptRef(new UBitmap(*lit));
            dark->adjustHSL(0, 0, kStripOffLuminance);
            m_knobs[kKnobOff][size_t(colour)] = dark;
        } else {
            // The shift is applied to a new bitmap made from the lit one, because the lit one
            // stays in use for the lit state.
            IPtr<UBitmap> dimmed = adoptRef(new UBitmap(*lit));
            dimmed->adjustHSL(0, kStripBypassedSaturation, 0);
            m_knobs[kKnobBypassed][size_t(colour)] = dimmed;
        }
    }
    // Knobs of a module that is off look the same whatever their colour. This needs its own loop
    // after the first, since gray comes last there and its darkened picture exists only then.
    for (Colour colour : { Colour::kRed, Colour::kGreen, Colour::kBlue })
        m_knobs[kKnobOff][size_t(colour)] = m_knobs[kKnobOff][size_t(Colour::kGray)];
}

UBitmap* ChannelDynamicsStripView::bitmap(const char8* name) const
{
    // A null name and a name that was not loaded both give null, so optional pictures can be asked
    // for without a check.
    auto found = name ? m_bitmaps.find(name) : m_bitmaps.end();
    return found != m_bitmaps.end() ? found->second.get() : nullptr;
}

void ChannelDynamicsStripView::createButtons()
{
    // Yellow is only the starting picture; refreshStripBypassPicture changes it to blue while a
    // module is on.
    m_stripBypassSwitch = createTabButtons(kStripBypassRect, bitmap(kStripBypassYellow));
}

// Builds each column with its switches in table order, which the later lookups by type and switch
// number depend on. The on switch and the type switches lie on the same title rectangle, and
// bindTitles shows at most one of them.
void ChannelDynamicsStripView::createModuleViews()
{
    for (int32 strip = 0; strip < kModuleCount; ++strip) {
        const Modules::Module& row = *Modules::module(strip);
        Module& module = m_modules[size_t(strip)];
        module.view = new Column(*this, strip);
        module.onSwitch = adopt(*module.view,
            new USwitch(URect(Modules::kTitleRect), bitmap(m_hostHasTools ? row.title : row.titleWithoutTools), kStripToggle));
        // Bound once and for good to the page's value, not to the host's. followPageValues copies
        // the host state into it, and valueChanged passes a press on to the host.
        bindValue(module.onSwitch, module.onPageValue.get());
        for (const Effect& effect : row.effects)
            module.typeSwitches.push_back(
                adopt(*module.view, new USwitch(URect(Modules::kTitleRect), bitmap(effect.title), kStripToggle)));
        for (int32 n = 0; n < int32(row.switches.size()); ++n) {
            auto* paramSwitch = adopt(*module.view,
                new USwitch(URect(Modules::switchRect(row, n)), m_blankSwitch.get(), kStripToggle));
            // Hidden until bindParameterSwitches finds a parameter for it. Two switches may share
            // a corner, so showing them all would let one cover the other.
            paramSwitch->hide();
            module.paramSwitches.push_back(paramSwitch);
        }
        addSubview(module.view);
    }
}

void ChannelDynamicsStripView::createLabelPane()
{
    const OPtr<IHostServiceDirectory> directory = adoptRef(queryInterfaceOf<IHostServiceDirectory>(hostContext()));
    auto* pane = new LabelPane(directory.get(), model(), displayManager(), 0);
    // Without a display manager the push and touch values stay null. The code that reads the touch
    // values therefore tests each one first.
    if (displayManager()) {
        m_knob1Push = displayManager()->knob(kStripTypeSlot).ownValue(JMU::MFC_Values::kPush);
        observe(m_knob1Push);
        for (uint8 slot = 0; slot < Modules::kKnobPositions; ++slot) {
            m_touchValues[slot] = displayManager()->knob(slot).ownValue(JMU::MFC_Values::kTouch);
            observe(m_touchValues[slot]);
        }
    }
    addSubview(pane);
    setLabelPane(pane);
}

void ChannelDynamicsStripView::createContent()
{
    // The order matters: the host check decides which titles are loaded, and both the page values
    // and the pictures must exist before createModuleViews binds and dresses its switches.
    readHost();
    createPageValues();
    loadBitmaps();
    createButtons();
    createModuleViews();
    createLists();
    createLabelPane();
    ChannelCommonView::createContent();
}

// Binding

void ChannelDynamicsStripView::takeModuleValues(KIV_Channel& shown)
{
    m_editSetting = KIV_ChParameters::hostValueAt(shown.getParameters(KIV_ChParameters::kEQ, true), kStripEditSettingIndex);
    // Expects a table emptied by clearModuleValues, because a module that is skipped here is not
    // reset.
    for (int32 strip = 0; strip < kModuleCount; ++strip) {
        Module& module = m_modules[size_t(strip)];
        KIV_ChParameters* part = shown.getParameters(Modules::module(strip)->partKind, true);
        const int32 kind = kStripModuleKinds[strip](part);
        // A missing module keeps its null values. Its column then paints nothing and onMouseDown
        // does not select it.
        if (kind < 0)
            continue;
        // The on and effect type values are taken even when no effect is loaded, since they are
        // what the on switch and the type list need to bring one in.
        module.values[Modules::kOnIndex] = KIV_ChParameters::hostValueAt(part, Modules::kOnIndex);
        module.values[Modules::kEffectTypeIndex] = KIV_ChParameters::hostValueAt(part, Modules::kEffectTypeIndex);
        const Effect* effect = Modules::effect(strip, kind);
        // Type 0 stands for no effect or for one outside the tables. Such a module keeps its on
        // and effect type values but gets no parameters, preset or bypass.
        module.type = effect ? kind : 0;
        if (!effect)
            continue;
        // The part's own index is also the place in the array, so an index in the tables has to
        // stay below kValueIndices.
        for (const Parameter& parameter : effect->parameters)
            module.values[size_t(parameter.index)] = KIV_ChParameters::hostValueAt(part, parameter.index);
        module.preset = KIV_ChParameters::hostValueAt(part, effect->presetIndex);
        module.bypass = KIV_ChParameters::hostValueAt(part, effect->bypassIndex);
        // Preset and bypass are held twice. Their entries in the array let registerValues observe
        // them and stripOf find their module, while the named members spare other code the effect
        // lookup.
        module.values[size_t(effect->presetIndex)] = module.preset;
        module.values[size_t(effect->bypassIndex)] = module.bypass;
    }
    auto* strips = dynamic_cast<KIV_Strips*>(shown.getParameters(KIV_ChParameters::kStrips, true));
    m_stripBypass = KIV_ChParameters::hostValueAt(strips, kStripBypassIndex);
    readModuleOrder(shown);
}

void ChannelDynamicsStripView::readModuleOrder(KIV_Channel& shown)
{
    // Finds the screen order by comparing the mixer object in each slot with those of the modules.
    // With Compressor, an empty slot, Gate, Tools, Saturation and Limiter in the six slots, the
    // order becomes 1, 0, 2, 3, 4.
    auto* strips = dynamic_cast<KIV_Strips*>(shown.getParameters(KIV_ChParameters::kStrips, false));
    std::array<IMixerObject*, kModuleCount> objects {};
    for (int32 strip = 0; strip < kModuleCount; ++strip) {
        KIV_ChParameters* part = shown.getParameters(Modules::module(strip)->partKind, false);
        // The kind test comes first because it fails for a null part, so currentObject is called
        // on a real module only.
        objects[size_t(strip)] = kStripModuleKinds[strip](part) >= 0 ? part->currentObject() : nullptr;
    }
    int32 found = 0;
    for (int32 slot = 0; strips && slot < kStripSlots && found < kModuleCount; ++slot) {
        KIV_BusSlot* entry = strips->slot(slot);
        IMixerObject* object = entry ? entry->currentObject() : nullptr;
        // An empty slot must not be searched for: its null would match a module that has no object
        // and give that module a false position.
        auto match = object ? std::find(objects.begin(), objects.end(), object) : objects.end();
        if (match != objects.end())
            m_moduleOrder[size_t(found++)] = int32(match - objects.begin());
    }
    // A partial match has already overwritten the front of the array, so the whole order goes back
    // to that of the identifiers. Otherwise a module could appear twice and another not at all.
    if (found != kModuleCount)
        m_moduleOrder = { 0, 1, 2, 3, 4 };
}

void ChannelDynamicsStripView::registerModuleValue(int32 strip, IValue* value)
{
    if (!value)
        return;
    replaceObservedValue(nullptr, value);
    // The map is what later leads from a changed value back to its module. emplace keeps the first
    // entry, so a value met again stays with the strip that registered it first.
    m_valueStrip.emplace(value, strip);
}

void ChannelDynamicsStripView::registerValues()
{
    // The map still lists the values of the previous binding although clearModuleValues has
    // emptied the modules. That is what makes it possible to end their observation before the new
    // ones are entered.
    for (const auto& [value, strip] : m_valueStrip)
        replaceObservedValue(value, nullptr);
    m_valueStrip.clear();
    for (int32 strip = 0; strip < kModuleCount; ++strip) {
        for (IValue* value : m_modules[size_t(strip)].values)
            registerModuleValue(strip, value);
    }
}

// Copies the host state into the page's own values. Each copy is made only on a difference,
// because the page observes these values and would otherwise handle changes that are none.
void ChannelDynamicsStripView::followPageValues()
{
    Module& chosen = selected();
    // The value set equals active, so when the notification reaches switchSelectedModule it finds
    // nothing to switch and leaves the host alone.
    if (chosen.on() && m_selectedModuleOn->getValue() != int32(chosen.active))
        m_selectedModuleOn->setValueNotify(int32(chosen.active), true);
    for (Module& module : m_modules) {
        if (module.on() && module.onPageValue->getValue() != module.on()->getValue())
            module.onPageValue->setValueNotify(module.on()->getValue(), true);
    }
    for (int32 n = 0; n < kProxyCount; ++n) {
        IValue* proxy = m_toolsProxies[size_t(n)].get();
        // Proxy numbers in the tables start at 1, since 0 means none; array element 0 is proxy 1.
        IValue* host = proxiedHostValue(n + 1);
        const bool usable = host && host->isEnabled();
        // A proxy without a usable host value is disabled and keeps its last position, as there is
        // nothing to copy.
        proxy->setEnabled(usable);
        if (usable && proxy->getNormalized() != host->getNormalized())
            proxy->setNormalized(host->getNormalized(), true);
    }
}

IValue* ChannelDynamicsStripView::proxiedHostValue(int32 proxy) const
{
    const Module& tools = m_modules[Modules::kTools];
    // Which parameter a proxy stands for depends on the effect now loaded in Tools, so it is
    // looked up on each call and not stored.
    const Effect* effect = Modules::effect(Modules::kTools, tools.type);
    if (!effect)
        return nullptr;
    for (const Parameter& parameter : effect->parameters) {
        if (parameter.proxy == proxy)
            return tools.values[size_t(parameter.index)];
    }
    return nullptr;
}

IValue* ChannelDynamicsStripView::shownValue(const Module& module, const Parameter& parameter) const
{
    IValue* value = module.values[size_t(parameter.index)];
    // A missing host value gives null even for a proxied parameter. The proxy itself always
    // exists, so returning it would make an absent parameter look usable.
    if (parameter.proxy == 0 || !value)
        return value;
    return m_toolsProxies[size_t(parameter.proxy - 1)].get();
}

void ChannelDynamicsStripView::bindTitles()
{
    for (Module& module : m_modules) {
        // A title switch stands for a loaded effect of a module that is on. Otherwise the title
        // rectangle is left to the on switch.
        const bool loaded = module.active && module.effectType() && module.effectType()->getValue() != 0;
        for (int32 type = 1; type <= int32(module.typeSwitches.size()); ++type) {
            USwitch* title = module.typeSwitches[size_t(type - 1)];
            const bool shown = loaded && type == module.type;
            if (shown) {
                bindControlValue(title, module.bypass, true);
                title->show();
            } else {
                // A switch that is not shown also loses its value and is disabled, so it can't act
                // on an effect that is no longer there.
                bindValue(title, nullptr);
                title->setValueEnabled(false);
                title->hide();
            }
        }
        // The on switch needs a usable effect type to be of any use. When neither kind of switch
        // is visible, the drawing code paints the titles itself.
        if (!loaded && usableValue(module.effectType()))
            module.onSwitch->show();
        else
            module.onSwitch->hide();
    }
}

void ChannelDynamicsStripView::bindParameterSwitch(int32 strip, const Effect& effect, int32 n)
{
    Module& module = m_modules[size_t(strip)];
    USwitch* target = module.paramSwitches[size_t(n)];
    // The first parameter that names this switch gets it. If the loaded effect has none, the
    // switch is emptied and hidden, which leaves a shared corner to the other one.
    for (const Parameter& parameter : effect.parameters) {
        if (parameter.paramSwitch != n)
            continue;
        // Goes through shownValue, so a switch of the Tools module works on the proxy and
        // toolsValueChanged carries the change to the host.
        IValue* value = shownValue(module, parameter);
        bindControlValue(target, value, true);
        target->show();
        return;
    }
    bindValue(target, nullptr);
    target->setValueEnabled(false);
    target->hide();
}

void ChannelDynamicsStripView::bindParameterSwitches()
{
    for (int32 strip = 0; strip < kModuleCount; ++strip) {
        Module& module = m_modules[size_t(strip)];
        const Effect* effect = Modules::effect(strip, module.type);
        // Only the selected module has working parameter switches, and only while it is on. In the
        // other columns a touch first selects the module.
        const bool bound = effect && strip == m_selectedModule && module.on() && module.on()->getValue() != 0;
        for (int32 n = 0; n < int32(module.paramSwitches.size()); ++n) {
            if (bound) {
                bindParameterSwitch(strip, *effect, n);
                continue;
            }
            bindValue(module.paramSwitches[size_t(n)], nullptr);
            module.paramSwitches[size_t(n)]->setValueEnabled(false);
            module.paramSwitches[size_t(n)]->hide();
        }
    }
}

// Only drops the pointers. Ending the observation is left to the callers, who use m_valueStrip for
// it, and pending rebuild marks are kept.
void ChannelDynamicsStripView::clearModuleValues()
{
    for (Module& module : m_modules) {
        module.values.fill(nullptr);
        module.preset = nullptr;
        module.bypass = nullptr;
        module.type = 0;
        module.active = false;
    }
    m_editSetting = nullptr;
    m_stripBypass = nullptr;
    m_selectedBypass = nullptr;
}

void ChannelDynamicsStripView::bindChannelValues()
{
    // The plain order is set beforehand so that the columns have valid places even when there is
    // no channel.
    m_moduleOrder = { 0, 1, 2, 3, 4 };
    clearModuleValues();
    if (KIV_Channel* shown = channel())
        takeModuleValues(*shown);
    editButton()->setValueEnabled(channel() != nullptr);
    // Needs the new values in the module table and the old ones still in m_valueStrip, so it comes
    // after taking the values and before anything that may cause a notification.
    registerValues();
    m_selectedBypass = selected().bypass;
    // active is the state the page was last built for. Titles, knobs and pictures use it, and a
    // later change of the host value is noticed by comparing with it.
    for (Module& module : m_modules)
        module.active = module.on() && module.on()->getValue() != 0;
    followPageValues();
    presetListButton()->setValueEnabled(selected().preset && usableValue(m_selectedBypass));
    // Moves the columns to the order just read; it can differ from channel to channel.
    for (int32 strip = 0; strip < kModuleCount; ++strip)
        m_modules[size_t(strip)].view->setSize(URect(columnRect(positionOf(strip))), true);
    bindControlValue(m_stripBypassSwitch, m_stripBypass, true);
    bindTitles();
    bindParameterSwitches();
    refreshStripBypassPicture();
    assignKnobs();
    closeLists(true);
    // Follows assignKnobs, because the touch frames are found by comparing the hit areas with the
    // values then held by the label slots.
    buildHitAreas();
    ChannelCommonView::bindChannelValues();
}

void ChannelDynamicsStripView::unbindSwitches()
{
    std::vector<USwitch*> switches { m_stripBypassSwitch };
    for (Module& module : m_modules) {
        switches.insert(switches.end(), module.typeSwitches.begin(), module.typeSwitches.end());
        switches.insert(switches.end(), module.paramSwitches.begin(), module.paramSwitches.end());
    }
    // These switches lose their host values. The on switches below are merely disabled, since they
    // stay bound to the page's own values.
    for (USwitch* control : switches) {
        unbindValue(control);
        control->setValueEnabled(false);
    }
    for (Module& module : m_modules)
        module.onSwitch->setValueEnabled(false);
    for (OPtr<IValue>& proxy : m_toolsProxies)
        proxy->setEnabled(false);
}

void ChannelDynamicsStripView::clearLabelSlots(bool forget)
{
    LabelPane* pane = labelPane();
    if (!pane)
        return;
    for (uint8 slot = 0; slot < Modules::kKnobPositions; ++slot) {
        // The channel-gone path uses the pane's clear calls, as the values in the slots may not be
        // used any more. On deactivation the slots are set to empty texts and null values instead.
        if (forget) {
            pane->clearValue(slot);
            pane->clearSecondValue(slot);
            pane->clearThirdValue(slot);
            continue;
        }
        pane->setFirstText(slot, String());
        pane->setValue(slot, nullptr, 0);
        pane->setSecondValue(slot, nullptr, false);
        pane->setThirdValue(slot, nullptr, false);
    }
}

void ChannelDynamicsStripView::unbindChannelValues()
{
    // The channel is gone: its values are dropped without a call.
    for (const auto& [value, strip] : m_valueStrip)
        forgetObserved(value);
    // The map must be empty before the next binding, or registerValues would try to end the
    // observation of values that no longer exist.
    m_valueStrip.clear();
    m_hitAreas.clear();
    m_touchedAreas.clear();
    clearModuleValues();
    unbindSwitches();
    clearLabelSlots(true);
}

void ChannelDynamicsStripView::refreshLabelSlot7()
{
    // The eighth knob has two uses. While the level lies on it the base class fills the slot, else
    // it belongs to the selected module and all slots are planned again.
    if (levelOnKnob8())
        ChannelCommonView::refreshLabelSlot7();
    else
        assignKnobs();
}

// Knobs

const ChannelDynamicsStripView::Module* ChannelDynamicsStripView::selectedIfAny() const
{
    // Gives null while the selection is outside 0 to 4, so this is the way to ask for the module
    // when there may be no selection.
    return m_selectedModule >= 0 && m_selectedModule < kModuleCount ? &m_modules[size_t(m_selectedModule)] : nullptr;
}

void ChannelDynamicsStripView::planTypeKnob(KnobPlan& plan)
{
    const Module& module = selected();
    IValue* type = module.effectType();
    // The plan then stays empty, and applying it clears whatever the slot showed for the module
    // selected before.
    if (!type)
        return;
    const Modules::Module& row = *Modules::module(m_selectedModule);
    const bool usable = type->isEnabled();
    plan.text = m_hostHasTools ? row.typeLabel : row.typeLabelWithoutTools;
    plan.flag = row.colourCode;
    plan.style = kStripTypeStyle;
    // The knob turns the page's own selection, not the host's effect type. pageValueChanged uses
    // it to move through an open list, so turning does not write the type value.
    plan.main = usable ? m_typeSelection.get() : nullptr;
    plan.secondIcon = bitmap(kStripOnIcon);
    plan.secondFlag = kStripOnRowFlag;
    plan.second = module.on() && usable ? m_selectedModuleOn.get() : nullptr;
    plan.thirdIcon = bitmap(kStripBypassIcon);
    plan.thirdFlag = kStripIconRowFlag;
    // Bypass makes sense only with a running effect, so a module that is off leaves the third row
    // empty.
    plan.third = module.active ? m_selectedBypass : nullptr;
}

void ChannelDynamicsStripView::planParameterKnobs(std::array<KnobPlan, Modules::kKnobPositions>& plans)
{
    const Module& module = selected();
    const Modules::Module& row = *Modules::module(m_selectedModule);
    const Effect* effect = Modules::effect(m_selectedModule, module.type);
    // Without an effect the plans stay empty, which also keeps the way to the Compressor page off
    // the eighth knob.
    if (!effect)
        return;
    for (const Parameter& parameter : effect->parameters) {
        if (parameter.slot == Modules::kNone)
            continue;
        // Several parameters may meet in one slot, each filling its own row. For the same slot and
        // row, the later table entry replaces the earlier one.
        KnobPlan& plan = plans[size_t(parameter.slot)];
        plan.flag = row.colourCode;
        // The slot receives the proxy where there is one, the same pointer that buildHitAreas
        // stores; refreshTouchHighlights relies on that identity.
        IValue* value = shownValue(module, parameter);
        if (parameter.row == Row::kMain) {
            plan.text = parameter.label;
            plan.main = value;
            plan.style = parameter.style;
        } else if (parameter.row == Row::kSecond) {
            plan.secondIcon = bitmap(parameter.label);
            plan.secondFlag = kStripIconRowFlag;
            plan.second = value;
        } else {
            plan.thirdIcon = bitmap(parameter.label);
            plan.thirdFlag = kStripIconRowFlag;
            plan.third = value;
        }
    }
    // Comes after the parameters, so the page knob takes over the main row of the last slot.
    if (row.eighthKnobToCompressorPage) {
        KnobPlan& eighth = plans[Modules::kLastLabelSlot];
        eighth.flag = kStripCompressorKnobFlag;
        eighth.style = kStripCompressorKnobStyle;
        eighth.main = m_compressorKnobValue.get();
    }
}

void ChannelDynamicsStripView::applyKnob(uint8 slot, const KnobPlan& plan)
{
    // The caller must have checked that there is a label pane; assignKnobs does so.
    LabelPane* pane = labelPane();
    LabelPane::Slot& data = pane->slotData(slot);
    data.ledColor = plan.flag;
    data.secondIcon = plan.secondIcon;
    data.secondColor = plan.secondFlag;
    data.thirdIcon = plan.thirdIcon;
    data.thirdColor = plan.thirdFlag;
    pane->setFirstText(slot, utf8String(plan.text.c_str()));
    pane->setValue(slot, plan.main, plan.style);
    pane->setSecondValue(slot, plan.second, false);
    pane->setThirdValue(slot, plan.third, false);
    // Colours and icons were written straight into the slot data, so the slot is marked once
    // everything is in place.
    pane->markDirty(slot);
}

void ChannelDynamicsStripView::assignKnobs()
{
    LabelPane* pane = labelPane();
    if (!pane)
        return;
    // The plans start empty on each call, so a slot the current effect does not use is cleared and
    // not left with the previous module's value.
    std::array<KnobPlan, Modules::kKnobPositions> plans;
    planTypeKnob(plans[kStripTypeSlot]);
    planParameterKnobs(plans);
    for (uint8 slot = 0; slot < Modules::kKnobPositions; ++slot) {
        // The last slot is left untouched while it shows the level, which the base class looks
        // after.
        if (slot == Modules::kLastLabelSlot && levelOnKnob8())
            continue;
        applyKnob(slot, plans[slot]);
    }
    // The text of the effect type is put in after applyKnob, which sets the second row of that
    // slot.
    if (IValue* type = selected().effectType())
        pane->setSecondText(kStripTypeSlot, valueString(type));
    if (previewShown())
        otherPageButton()->show();
    else
        otherPageButton()->hide();
}

bool ChannelDynamicsStripView::previewShown() const
{
    // The preview needs the Compressor selected with an effect loaded, and the eighth knob free.
    // assignKnobs shows the button to the other page under the same condition.
    return m_selectedModule == Modules::kCompressor && m_modules[Modules::kCompressor].type != 0 && !levelOnKnob8();
}

// Hit areas and touch frames

void ChannelDynamicsStripView::addHitArea(
    IValue* value, const Rect& local, const Rect& column, int32 left, int32 top, int32 right, int32 bottom)
{
    if (!value)
        return;
    // A value has one area at most, the first one added. buildHitAreas adds the knob before the
    // switch, so a parameter with both gets its frame around the knob.
    auto known = std::find_if(
        m_hitAreas.begin(), m_hitAreas.end(), [value](const auto& area) { return area.first == value; });
    if (known != m_hitAreas.end())
        return;
    const Rect at = stripMoved(local, Point(column.left, column.top));
    // The margins are added after the move to page coordinates. A 38 x 38 knob at 10, 50 in a
    // column at 100, 200 covers 110, 250 to 148, 288 and gets the area 98, 248 to 160, 298.
    m_hitAreas.emplace_back(value, Rect(at.left - left, at.top - top, at.right + right, at.bottom + bottom));
}

void ChannelDynamicsStripView::buildHitAreas()
{
    // Only the selected module has areas, because the label pane shows the values of that module
    // alone.
    m_hitAreas.clear();
    const Rect column = columnRect(positionOf(m_selectedModule));
    addHitArea(m_typeSelection.get(), Modules::kTitleRect, column, 0, 0, 0, 0);
    const Module& module = selected();
    const Modules::Module& row = *Modules::module(m_selectedModule);
    if (const Effect* effect = Modules::effect(m_selectedModule, module.type)) {
        for (const Parameter& parameter : effect->parameters) {
            IValue* value = shownValue(module, parameter);
            if (parameter.knob != Modules::kNone)
                addHitArea(value, Modules::knobRect(parameter.knob), column, kStripKnobMarginSide, kStripKnobMarginTop,
                    kStripKnobMarginSide, kStripKnobMarginBottom);
            if (parameter.paramSwitch != Modules::kNone)
                addHitArea(value, Modules::switchRect(row, parameter.paramSwitch), column, kStripIndicatorMargin,
                    kStripIndicatorMargin, kStripIndicatorMargin, kStripIndicatorMargin);
        }
    }
    refreshTouchHighlights();
}

void ChannelDynamicsStripView::refreshTouchHighlights()
{
    m_touchedAreas.clear();
    LabelPane* pane = labelPane();
    for (uint8 slot = 0; pane && slot < Modules::kKnobPositions; ++slot) {
        // A touch value of 0 means that no finger is on the knob; without a display manager the
        // pointer is null.
        if (!m_touchValues[slot] || m_touchValues[slot]->getValue() == 0)
            continue;
        const LabelPane::Slot& data = pane->slotData(slot);
        // Touching one knob frames the areas of up to three values, one for each row of its slot.
        // Empty rows are skipped by the null test.
        for (IValue* value : { data.mainValue, data.secondValue, data.thirdValue }) {
            for (const auto& [area, rect] : m_hitAreas) {
                if (value && area == value)
                    m_touchedAreas.push_back(rect);
            }
        }
    }
    // Repainted even when no area was found, so that the frames of a knob just released disappear.
    invalidateColumn(m_selectedModule);
}

void ChannelDynamicsStripView::refreshStripBypassPicture()
{
    // Asks the host values and not active, which lags behind until the next rebuild. The picture
    // is therefore right as soon as a module is switched.
    const bool anyOn = std::any_of(m_modules.begin(), m_modules.end(),
        [](const Module& module) { return module.on() && module.on()->getValue() != 0; });
    UBitmap* picture = bitmap(anyOn ? kStripBypassBlue : kStripBypassYellow);
    if (m_stripBypassSwitch->getImage() != picture)
        m_stripBypassSwitch->setImage(picture);
}

// Lifecycle

void ChannelDynamicsStripView::activate()
{
    // Marks left over from the last time are dropped, so they cause no extra rebuild at the first
    // idle call.
    for (Module& module : m_modules)
        module.rebuildPending = false;
    ChannelCommonView::activate();
    attachLists(true);
    // The reset has to come before observing. In the other order its notification would reach
    // pageValueChanged with 0 and lead away from this page at once.
    m_compressorKnobValue->setValueNotify(0, true);
    observe(m_compressorKnobValue.get());
    setIdleEnabled(true);
}

void ChannelDynamicsStripView::deactivate()
{
    // Idle calls stop first, so no pending mark can bind the channel again while it is being taken
    // down.
    setIdleEnabled(false);
    unobserve(m_compressorKnobValue.get());
    attachLists(false);
    closeLists(false);
    m_valueStrip.clear();
    m_hitAreas.clear();
    m_touchedAreas.clear();
    clearModuleValues();
    unbindSwitches();
    for (Module& module : m_modules)
        module.onSwitch->setValueEnabled(false);
    ChannelCommonView::deactivate();
    clearLabelSlots(false);
}

void ChannelDynamicsStripView::onIdle(const uint32*)
{
    // However many values were marked since the last call, the page is bound once. Waiting until
    // now also means that a host value's notification does not exchange the set of observed values
    // while it is running.
    const bool rebuild = std::any_of(
        m_modules.begin(), m_modules.end(), [](const Module& module) { return module.rebuildPending; });
    if (rebuild) {
        bindChannelValues();
        invalidateArea(Rect());
    }
    // Cleared after the rebuild, so marks set by notifications during the binding go too and don't
    // start another round.
    for (Module& module : m_modules)
        module.rebuildPending = false;
}

// Effect types and presets

bool ChannelDynamicsStripView::buildTypeMenu()
{
    // The old menu goes first, so a failure leaves null and not the menu of another module.
    m_typeMenu = nullptr;
    IPtr<UMenu> menu;
    // The tests run from left to right: model and channel are known to exist before the builder
    // uses them. A builder that reports success without a menu counts as a failure too.
    if (!model() || !hostChannel() || !kStripTypeMenus[m_selectedModule](*model(), hostChannel(), menu) || !menu)
        return false;
    m_typeMenu = menu;
    return true;
}

void ChannelDynamicsStripView::applyEffectType(int32 tag)
{
    IValue* type = selected().effectType();
    if (!type)
        return;
    // A tag of 0 removes the effect, which is how switchSelectedModule turns a module off. The
    // page is bound again at once, as a new type brings other parameters.
    replaceEffect(mixerObject(), *type, tag);
    bindChannelValues();
    invalidateArea(Rect());
}

void ChannelDynamicsStripView::openTypeList()
{
    if (!buildTypeMenu())
        return;
    // Flattening comes before filling and counting, so that list rows and knob steps agree. With
    // four entries the selection runs from 0 to 3.
    m_typeMenu->flattenSubMenus(0);
    const int32 row = typeList()->setMenuItems(*m_typeMenu, selected().effectType());
    m_typeSelection->setMax(m_typeMenu->countItems() - 1);
    // The range is set before the row, so that the row fits into it. The list is not opened until
    // the knob stands on the current type.
    m_typeSelection->setValueNotify(row, true);
    typeList()->buttonPressed();
}

void ChannelDynamicsStripView::firstKnobPushed()
{
    // The push value also reports the release, as 0, which is ignored; one press thus acts once.
    if (!usableValue(selected().effectType()) || m_knob1Push->getValue() == 0)
        return;
    pushTypeKnob();
}

void ChannelDynamicsStripView::switchSelectedModule(bool on)
{
    Module& module = selected();
    // The first test ends the echo from followPageValues, which sets the value to the state the
    // module already has.
    if (on == module.active || !module.on() || !usableValue(module.effectType()))
        return;
    // Switched off, the effect goes; switched on, the module's "on" is set.
    if (on)
        module.on()->setValueNotify(1, true);
    else
        applyEffectType(0);
}

// Host and control changes

int32 ChannelDynamicsStripView::stripOf(IValue* value) const
{
    // Uses the pointer as a key only and never calls the value, so it also works for one that is
    // about to go. Values not owned by a module give -1.
    auto found = m_valueStrip.find(value);
    return found != m_valueStrip.end() ? found->second : -1;
}

int32 ChannelDynamicsStripView::positionOf(int32 strip) const
{
    // The reverse of m_moduleOrder: with the order 1, 0, 2, 3, 4 the Gate, strip 0, stands at
    // position 1. A strip that is not listed falls back to its own number.
    auto found = std::find(m_moduleOrder.begin(), m_moduleOrder.end(), strip);
    return found != m_moduleOrder.end() ? int32(found - m_moduleOrder.begin()) : strip;
}

void ChannelDynamicsStripView::invalidateColumn(int32 strip)
{
    if (strip >= 0 && strip < kModuleCount)
        invalidateArea(columnRect(positionOf(strip)));
}

void ChannelDynamicsStripView::markRebuild(IValue* value)
{
    // A value that belongs to no module is ignored, so callers need not check where it comes from.
    const int32 strip = stripOf(value);
    if (strip >= 0)
        m_modules[size_t(strip)].rebuildPending = true;
}

void ChannelDynamicsStripView::typeChosen(int32 tag)
{
    applyEffectType(tag);
}

KIV_ChParameters* ChannelDynamicsStripView::presetPart()
{
    KIV_Channel* shown = channel();
    return shown ? shown->getParameters(Modules::module(m_selectedModule)->partKind, true) : nullptr;
}

IValue* ChannelDynamicsStripView::presetValue()
{
    return selected().preset;
}

void ChannelDynamicsStripView::valueGone(IValue* gone)
{
    // Its module rebuilds at the next idle call; until then nothing calls the value.
    markRebuild(gone);
    // Removed only after markRebuild has used the entry to find the module. Left in, it would make
    // the next registerValues handle a value that is gone.
    m_valueStrip.erase(gone);
    for (Module& module : m_modules) {
        std::replace(module.values.begin(), module.values.end(), gone, static_cast<IValue*>(nullptr));
        for (IValue** held : { &module.preset, &module.bypass }) {
            if (*held == gone)
                *held = nullptr;
        }
    }
    // The selected bypass is a second pointer to a value of a module, so clearing the module's own
    // copies is not enough.
    for (IValue** held : { &m_selectedBypass, &m_editSetting, &m_stripBypass }) {
        if (*held == gone)
            *held = nullptr;
    }
    std::erase_if(m_hitAreas, [gone](const auto& area) { return area.first == gone; });
}

// Handles the values that steer the page itself and returns true when the change needs no further
// treatment.
bool ChannelDynamicsStripView::pageValueChanged(IValue* changed)
{
    if (changed == m_knob1Push) {
        firstKnobPushed();
    } else if (changed == m_typeSelection.get()) {
        // Comparing with the chosen row stops list and knob from answering each other. A closed
        // list is left alone, which lets openTypeList set the value beforehand.
        if (usableValue(selected().effectType()) && typeList()->isOpen() && typeList()->list()
            && changed->getValue() >= 0 && changed->getValue() != typeList()->chosen())
            typeList()->select(changed->getValue());
    } else if (changed == m_compressorKnobValue.get()) {
        // Only 0 leads to the other page; other positions of the knob are taken without effect.
        if (changed->getValue() == 0)
            showOtherPage();
    } else if (changed == m_selectedModuleOn.get()) {
        switchSelectedModule(changed->getValue() != 0);
    } else {
        return false;
    }
    return true;
}

// Carries changes both ways between the proxies and the Tools values. When a knob moves a proxy
// from 0.2 to 0.3, the host value is set to 0.3; its own notification then finds both equal and
// only updates the enabled state and the column.
bool ChannelDynamicsStripView::toolsValueChanged(IValue* changed)
{
    for (int32 n = 0; n < kProxyCount; ++n) {
        IValue* proxy = m_toolsProxies[size_t(n)].get();
        IValue* host = proxiedHostValue(n + 1);
        if (changed == proxy) {
            if (host && host->getNormalized() != proxy->getNormalized())
                host->setNormalized(proxy->getNormalized(), true);
            // A proxy's change ends here even when no host value stands behind it.
            return true;
        }
        if (host && changed == host) {
            proxy->setEnabled(host->isEnabled());
            if (proxy->getNormalized() != host->getNormalized())
                proxy->setNormalized(host->getNormalized(), true);
            invalidateColumn(Modules::kTools);
            return true;
        }
    }
    return false;
}

void ChannelDynamicsStripView::compressorValueChanged(IValue* changed)
{
    const Module& compressor = m_modules[Modules::kCompressor];
    // The values may belong to an effect that has just been replaced, and the coming rebuild
    // repaints the column anyway.
    if (compressor.rebuildPending)
        return;
    invalidateColumn(Modules::kCompressor);
    const Effect* effect = Modules::effect(Modules::kCompressor, compressor.type);
    if (!effect || !previewShown())
        return;
    // The gain reduction affects only the narrow bar. Repainting just that keeps frequent changes
    // from drawing the curve again, while level and ratio alter the whole picture.
    const bool reduction
        = effect->previewReduction != Modules::kNone && changed == compressor.values[size_t(effect->previewReduction)];
    invalidateArea(reduction ? kPreviewBar : kPreviewRect);
}

void ChannelDynamicsStripView::moduleValueChanged(IValue* changed)
{
    const int32 strip = stripOf(changed);
    Module* module = strip >= 0 ? &m_modules[size_t(strip)] : nullptr;
    if (module && changed == module->on()) {
        // Only a real change between on and off asks for a rebuild. A repeated notification of the
        // same state does not.
        if ((changed->getValue() != 0) != module->active)
            module->rebuildPending = true;
        refreshStripBypassPicture();
        return;
    }
    if (module && changed == module->effectType()) {
        // Another type means other parameters, switches and knobs, so repainting would not do.
        module->rebuildPending = true;
        return;
    }
    if (module) {
        if (!module->rebuildPending)
            invalidateColumn(strip);
        return;
    }
    // The touch values of the knobs are not in m_valueStrip, so stripOf did not find them and they
    // are recognised here.
    for (uint8 slot = 0; slot < Modules::kKnobPositions; ++slot) {
        if (m_touchValues[slot] && changed == m_touchValues[slot]) {
            refreshTouchHighlights();
            return;
        }
    }
}

void ChannelDynamicsStripView::valueChanged(IValue* changed)
{
    // The tests go from special to general: page values, on switches, the selected module's on and
    // bypass, the preview, the proxies, then the rest. moduleValueChanged would accept several of
    // the earlier ones, but only repaint a column for them.
    if (pageValueChanged(changed))
        return;
    for (int32 strip = 0; strip < kModuleCount; ++strip) {
        Module& module = m_modules[size_t(strip)];
        if (changed == module.onPageValue.get()) {
            // The on switch can only turn a module on. A 0 comes from following the host and is
            // not sent back.
            if (module.on() && changed->getValue() != 0)
                module.on()->setValueNotify(1, true);
            return;
        }
    }
    Module& chosen = selected();
    if (chosen.on() && changed == chosen.on()) {
        if ((changed->getValue() != 0) != chosen.active) {
            // The label pane must not offer a bypass for a module that has gone off, so the
            // pointer is dropped now and not at the rebuild.
            if (changed->getValue() == 0)
                m_selectedBypass = nullptr;
            markRebuild(changed);
        }
        refreshStripBypassPicture();
        return;
    }
    if (m_selectedBypass && changed == m_selectedBypass) {
        // The preset button follows the bypass value's enabled state, as it does when the channel
        // is bound.
        presetListButton()->setValueEnabled(chosen.preset && m_selectedBypass->isEnabled());
        if (!chosen.rebuildPending)
            invalidateColumn(m_selectedModule);
        return;
    }
    const Module& compressor = m_modules[Modules::kCompressor];
    if (const Effect* effect = Modules::effect(Modules::kCompressor, compressor.type)) {
        // Asked before the general handling, because these values also need the preview repainted,
        // which lies outside the columns.
        for (int32 index : { effect->previewLevel, effect->previewRatio, effect->previewReduction }) {
            if (index != Modules::kNone && compressor.values[size_t(index)] == changed) {
                compressorValueChanged(changed);
                return;
            }
        }
    }
    if (toolsValueChanged(changed))
        return;
    moduleValueChanged(changed);
}

// Touch

bool ChannelDynamicsStripView::onMouseDown(UPoint& p)
{
    for (int32 strip = 0; strip < kModuleCount; ++strip) {
        // A module the channel does not have has no on value, and a touch on its column selects
        // nothing.
        if (!m_modules[size_t(strip)].on() || !columnRect(positionOf(strip)).pointInside(p))
            continue;
        // The selection is changed and bound before the touch goes on to the switches. A single
        // touch can thus select a module and work one of its switches, which were hidden until
        // then.
        if (strip != m_selectedModule) {
            m_selectedModule = strip;
            bindChannelValues();
            redraw();
        }
        break;
    }
    UView::onMouseDown(p);
    return true;
}

// Drawing

UBitmap* ChannelDynamicsStripView::knobPicture(const Module& module, Colour colour, bool bypassed) const
{
    // Off outranks bypassed: a module that is not active shows darkened knobs whatever its bypass
    // says.
    const KnobState state = !module.active ? kKnobOff : bypassed ? kKnobBypassed
                                                                 : kKnobLit;
    return m_knobs[state][size_t(colour)].get();
}

void ChannelDynamicsStripView::drawFilmStripFrame(
    UDrawDevice& port, int32 frame, const Point& origin, const Rect& rect, UBitmap* picture)
{
    if (!picture)
        return;
    // Frames lie one below the other and have the height of the target. A knob at 0.5 of 120
    // frames gives 59.5, rounded to frame 60, and is copied from 2280 to 2318 in the picture.
    const int32 width = rect.right - rect.left;
    const int32 height = rect.bottom - rect.top;
    port.drawBitmap(picture, Rect(0, frame * height, width, frame * height + height), stripMoved(rect, origin), 0);
}

void ChannelDynamicsStripView::drawEffect(
    UDrawDevice& port, const Module& module, const Effect& effect, const Point& origin, bool bypassed)
{
    // The part shows by a missing value that it lacks the feature, so the pointer is tested and
    // not what the value holds.
    const bool alternate = effect.alternateIndex != Modules::kNone && !module.values[size_t(effect.alternateIndex)];
    port.drawBitmapAt(bitmap(alternate ? effect.alternateBackground : effect.background), origin, 0);
    // A visible type switch paints the title itself. The index is valid because an effect was
    // found for the type, which is thus at least 1.
    if (module.typeSwitches.empty() || !module.typeSwitches[size_t(module.type - 1)]->isVisible())
        drawFilmStripFrame(port, bypassed ? kStripBypassedTitleFrame : 0, origin, Modules::kTitleRect, bitmap(effect.title));
    // The strip is worked out from the module's address, so the argument must be an element of
    // m_modules and never a copy.
    const Modules::Module& row = *Modules::module(int32(&module - m_modules.data()));
    for (const Parameter& parameter : effect.parameters) {
        IValue* value = module.values[size_t(parameter.index)];
        if (!value)
            continue;
        // Not null here, as shownValue gives null only when the host value tested above is
        // missing.
        IValue* shown = shownValue(module, parameter);
        const double normalised = shown->getNormalized();
        if (parameter.knob != Modules::kNone)
            drawFilmStripFrame(port, stripRounded(normalised * (kStripKnobFrames - 1)), origin,
                Modules::knobRect(parameter.knob), knobPicture(module, parameter.colour, bypassed));
        // Below 0.5 the indicator shows frame 0, from 0.5 on frame 1. A row with an indicator must
        // name a switch too, since the picture is placed at the switch's rectangle.
        if (parameter.indicator)
            drawFilmStripFrame(port, stripRounded(normalised), origin, Modules::switchRect(row, parameter.paramSwitch),
                bitmap(parameter.indicator));
        if (parameter.meter) {
            // Compares the text, not the pointers, as the name comes from another table. The
            // three-colour meter has frames 0 to 2, so 0.2 shows the first and 0.5 the second.
            const bool threeColour = std::string_view(parameter.meter) == kStripMeters[0];
            const int32 levels = threeColour ? kStripMeter3Levels : kStripMeterLevels;
            drawFilmStripFrame(
                port, stripRounded(normalised * (levels - 1)), origin, Modules::kMeterRect, bitmap(parameter.meter));
        }
    }
}

void ChannelDynamicsStripView::drawColumn(UDrawDevice& port, int32 strip)
{
    const Module& module = m_modules[size_t(strip)];
    const Point origin(0, 0);
    port.drawBitmapAt(bitmap(strip == m_selectedModule ? kStripColumnOn : kStripColumnOff), origin, 0);
    const Effect* effect = Modules::effect(strip, module.type);
    // While a rebuild is pending the values may be partly gone or belong to the old effect, so
    // only the frame and title are painted.
    if (!module.rebuildPending && effect && module.effectType()->getValue() != 0) {
        // An effect without a bypass value is drawn as bypassed.
        const bool bypassed = !module.bypass || module.bypass->getValue() != 0;
        drawEffect(port, module, *effect, origin, bypassed);
    }
    // The on switch would paint this title itself. If a type switch is visible instead, it is
    // painted over this one afterwards, when UView::draw runs.
    if (!module.onSwitch->isVisible()) {
        const Modules::Module& row = *Modules::module(strip);
        drawFilmStripFrame(
            port, 0, origin, Modules::kTitleRect, bitmap(m_hostHasTools ? row.title : row.titleWithoutTools));
    }
}

void ChannelDynamicsStripView::drawPreview(UDrawDevice& port)
{
    const Module& compressor = m_modules[Modules::kCompressor];
    const Effect* effect = Modules::effect(Modules::kCompressor, compressor.type);
    if (!effect)
        return;
    // The icons are drawn before the clip is set, because their places need not lie inside the
    // preview.
    if (compressor.type == kStripRetroSqueeze)
        port.drawBitmapAt(bitmap(kStripRetroIcon), kStripRetroIconAt, 0);
    else if (compressor.type == kStripValveSqueeze)
        port.drawBitmapAt(bitmap(kStripValveIcon), kStripValveIconAt, 0);
    // Without a level there is no curve to draw; the icon alone remains.
    IValue* level = effect->previewLevel != Modules::kNone ? compressor.values[size_t(effect->previewLevel)] : nullptr;
    if (!level)
        return;
    IValue* ratio = effect->previewRatio != Modules::kNone ? compressor.values[size_t(effect->previewRatio)] : nullptr;
    const Rect& area = kPreviewRect;
    const int32 width = area.right - area.left;
    const int32 height = area.bottom - area.top;
    port.setClipRect(area);
    const double t = level->getNormalized();
    const double r = ratio ? ratio->getNormalized() : kStripNoRatio;
    // In an area of 100 x 100 with level and ratio at 0.5, x and y are 50 and k is 23.75, rounded
    // to 24. The curve climbs from the lower left to 50, 50 and then less steeply to the right
    // edge at 24. As ratio times slope stays below 1, the right end does not fall under the bend.
    const int32 x = stripRounded(width * t);
    const int32 y = stripRounded(height * (1 - t));
    const int32 k = stripRounded(height * (1 - t) * r * kStripPreviewSlope);
    port.setPen(UPen(UColor(kStripPreviewLineColour), 1, false));
    // Each group of four numbers is one line from point to point: the upright and the level line
    // through the bend, and for types other than the valve one at the height of the right end.
    std::vector<int32> lines { area.left + x, area.top, area.left + x, area.bottom, area.left, area.top + y, area.right,
        area.top + y };
    if (compressor.type != kStripValveSqueeze)
        lines.insert(lines.end(), { area.left, area.top + k, area.right, area.top + k });
    port.drawLines(lines.data(), int32(lines.size()));
    // Five points because the first is repeated at the end to close the shape.
    UPolygon curve(5);
    for (const Point& point : { Point(area.left, area.bottom), Point(area.left + x, area.top + y),
             Point(area.right, area.top + k), Point(area.right, area.bottom), Point(area.left, area.bottom) })
        curve.addPoint(Graphics::Point { double(point.x), double(point.y) });
    UColor fill(kStripPreviewFillColour);
    // A higher ratio makes the fill denser, from 0.3 to 0.9. At 0.5 the opacity is 0.6, about
    // 39321 on the 16-bit scale.
    const float opacity = kStripPreviewFillBase + kStripPreviewFillRange * float(r);
    fill.set(fill.getRed(), fill.getGreen(), fill.getBlue(), uint16(opacity * 65535));
    port.setBrush(UBrush(fill));
    port.fillPolygon(curve);
    IValue* reduction
        = effect->previewReduction != Modules::kNone ? compressor.values[size_t(effect->previewReduction)] : nullptr;
    if (!reduction)
        return;
    // The bar is covered from the top down to g above its lower end. At 0 it is covered
    // completely, and a rising value uncovers it from below.
    const int32 g = stripRounded(height * reduction->getNormalized());
    port.setBrush(UBrush(UColor(kStripPreviewReductionColour)));
    port.fillRect(Rect(kPreviewBar.left, kPreviewBar.top, kPreviewBar.right, kPreviewBar.bottom - g));
}

bool ChannelDynamicsStripView::draw(const URect& update)
{
    // The base class paints first, so the touch frames and the preview lie above what it draws.
    ChannelCommonView::draw(update);
    UDrawPort port(this);
    port.setPen(UPen(UColor(kStripTouchFrameColour), 2, true));
    for (const Rect& area : m_touchedAreas) {
        if (stripOverlaps(update, area))
            port.drawRoundRect(area, kStripTouchFrameRadius);
    }
    if (stripOverlaps(update, kPreviewRect) && previewShown()) {
        // drawPreview narrows the clip and can return early, so the old clip is kept and put back
        // here, whichever way it ends.
        Rect saved;
        port.getClipRect(saved);
        drawPreview(port);
        port.setClipRect(saved);
    }
    return true;
}
