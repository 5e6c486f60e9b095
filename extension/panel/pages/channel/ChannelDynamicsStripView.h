#pragma once

#include "extension/panel/pages/channel/ChannelDynamicsTabView.h"
#include "extension/panel/pages/channel/ChannelDynamicsStripModules.h"

#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"

#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace Quillmark {
class USwitch;
} // namespace Quillmark

// The strip page of the dynamics tab: the selected channel's five dynamics modules (Gate,
// Compressor, Tools, Saturation, Limiter) as columns in the order of the host's strip slots,
// each with its effect type's knobs, indicators and meter (ChannelDynamicsStripModules). A
// touch on a column selects its module, whose parameters go to the master unit's knobs; the
// first knob pushed opens the module's effect types, turned moves the row and pushed again
// loads it (the host not asking); its second row switches the module on, or off by removing
// the effect. A module's title switches it on, its type title toggles its bypass; the
// page's buttons open the host's channel settings, toggle the strip's bypass, list the
// module's presets and lead to the compressor page, as the eighth knob does while the
// Compressor is selected.
//
// Structural changes (a module switched, another effect loaded, values going away) rebind
// once at the next idle call; a type set from the panel rebinds at once. Values of a channel
// that the host destroyed are only forgotten, never called.
//
// Rules of use as ChannelDynamicsTabView; the dynamics tab constructs it with itself (or none:
// then the preview and the eighth knob lead nowhere). Main thread only.
class ChannelDynamicsStripView final : public ChannelDynamicsTabView {
    QM_CLASS(ChannelDynamicsStripView, ChannelDynamicsTabView)
public:
    using Modules = ChannelDynamicsStripModules;
    static constexpr Quillmark::int32 kModuleCount = Modules::kStripCount;
    // The columns at screen positions 0 to 4.
    static constexpr Quillmark::int32 kColumnTop = 85;
    static constexpr Quillmark::int32 kColumnBottom = 401;
    static constexpr Quillmark::int32 kColumnWidth = 155;
    static constexpr Quillmark::int32 kColumnLefts[kModuleCount] = { 6, 164, 322, 480, 638 };
    static constexpr Quillmark::Rect kPreviewRect { 704, 424, 789, 474 };
    static constexpr Quillmark::Rect kPreviewBar { 704, 424, 712, 474 };
    // The dynamics tab's page that the preview and the eighth knob lead to.
    static constexpr Quillmark::int32 kCompressorPage = 1;

    ChannelDynamicsStripView(ViewManager* viewManager, Quillmark::FUnknown* hostContext, KIV_Model* model,
        JMU::MultiFunctionDisplayManager* displayManager, IChannelTabOwner* owner, TouchPanelView* dynamicsPage);
    ~ChannelDynamicsStripView() override;

    void createContent() override;
    void activate() override;
    void deactivate() override;
    void bindChannelValues() override;
    void unbindChannelValues() override;
    void refreshLabelSlot7() override;
    bool draw(const Quillmark::URect& update) override;
    bool onMouseDown(Quillmark::UPoint& p) override;
    void onIdle(const Quillmark::uint32* ticks) override;
    using ChannelDynamicsTabView::onIdle;

    // Loads the effect of the menu tag into the selected module, without the host asking,
    // and rebinds.
    void applyEffectType(Quillmark::int32 tag);

    // The column at a screen position, in panel coordinates.
    static Quillmark::Rect columnRect(Quillmark::int32 position);

    bool hostHasToolsModule() const { return m_hostHasTools; }
    Quillmark::int32 selectedModule() const { return m_selectedModule; }
    const std::array<Quillmark::int32, kModuleCount>& moduleOrder() const { return m_moduleOrder; }
    Quillmark::int32 moduleType(Quillmark::int32 strip) const { return m_modules[size_t(strip)].type; }
    bool moduleActive(Quillmark::int32 strip) const { return m_modules[size_t(strip)].active; }
    bool rebuildPending(Quillmark::int32 strip) const { return m_modules[size_t(strip)].rebuildPending; }
    // The module's value of the part's index, or null.
    Quillmark::IValue* moduleValue(Quillmark::int32 strip, Quillmark::int32 index) const;
    Quillmark::USwitch* stripBypassSwitch() const { return m_stripBypassSwitch; }
    Quillmark::USwitch* moduleOnSwitch(Quillmark::int32 strip) const { return m_modules[size_t(strip)].onSwitch; }
    Quillmark::USwitch* typeSwitch(Quillmark::int32 strip, Quillmark::int32 type) const;
    Quillmark::USwitch* paramSwitch(Quillmark::int32 strip, Quillmark::int32 n) const;
    Quillmark::IValue* knob1PushValue() const { return m_knob1Push; }
    Quillmark::IValue* typeSelection() const { return m_typeSelection.get(); }
    Quillmark::IValue* selectedModuleOn() const { return m_selectedModuleOn.get(); }
    Quillmark::IValue* compressorKnobValue() const { return m_compressorKnobValue.get(); }
    Quillmark::IValue* toolsSwitchProxy(Quillmark::int32 n) const { return m_toolsProxies[size_t(n)].get(); }
    const std::vector<Quillmark::Rect>& touchedAreas() const { return m_touchedAreas; }

private:
    // The most value indices an effect type takes from its part, "preset" and "bypass" included.
    static constexpr Quillmark::int32 kValueIndices = 20;
    static constexpr Quillmark::int32 kProxyCount = 3;

    class Column;

    // What the page holds of a module: its widgets (held by the page's view tree), its page
    // value, the part's values by index and its state.
    struct Module {
        Column* view = nullptr;
        Quillmark::USwitch* onSwitch = nullptr;
        std::vector<Quillmark::USwitch*> typeSwitches;
        std::vector<Quillmark::USwitch*> paramSwitches;
        Quillmark::OPtr<Quillmark::IValue> onPageValue;
        std::array<Quillmark::IValue*, kValueIndices> values {};
        Quillmark::IValue* preset = nullptr;
        Quillmark::IValue* bypass = nullptr;
        Quillmark::int32 type = 0;
        bool active = false;
        bool rebuildPending = false;
        Quillmark::IValue* on() const { return values[Modules::kOnIndex]; }
        Quillmark::IValue* effectType() const { return values[Modules::kEffectTypeIndex]; }
    };
    // A knob of the label pane as assignKnobs plans it.
    struct KnobPlan {
        Quillmark::uint8 flag = 0xFF;
        std::string text;
        Quillmark::IValue* main = nullptr;
        Quillmark::uint32 style = 0;
        Quillmark::UBitmap* secondIcon = nullptr;
        Quillmark::uint8 secondFlag = 0xFF;
        Quillmark::IValue* second = nullptr;
        Quillmark::UBitmap* thirdIcon = nullptr;
        Quillmark::uint8 thirdFlag = 0xFF;
        Quillmark::IValue* third = nullptr;
    };
    enum KnobState { kKnobLit,
        kKnobBypassed,
        kKnobOff,
        kKnobStateCount };

    void readHost();
    void createPageValues();
    void loadBitmaps();
    Quillmark::UBitmap* bitmap(const Quillmark::char8* name) const;
    void createButtons();
    void createModuleViews();
    void createLabelPane();

    Module& selected() { return m_modules[size_t(m_selectedModule)]; }
    const Module* selectedIfAny() const;
    void takeModuleValues(KIV_Channel& shown);
    void readModuleOrder(KIV_Channel& shown);
    void registerModuleValue(Quillmark::int32 strip, Quillmark::IValue* value);
    void registerValues();
    void followPageValues();
    void bindTitles();
    void bindParameterSwitches();
    void bindParameterSwitch(Quillmark::int32 strip, const Modules::Effect& effect, Quillmark::int32 paramSwitch);
    // The value the widgets and the label pane show of a parameter: its proxy for a proxied one.
    Quillmark::IValue* shownValue(const Module& module, const Modules::Parameter& parameter) const;
    Quillmark::IValue* proxiedHostValue(Quillmark::int32 proxy) const;
    void unbindSwitches();
    void clearModuleValues();
    void clearLabelSlots(bool forget);

    void assignKnobs();
    void planTypeKnob(KnobPlan& plan);
    void planParameterKnobs(std::array<KnobPlan, Modules::kKnobPositions>& plans);
    void applyKnob(Quillmark::uint8 slot, const KnobPlan& plan);
    void buildHitAreas();
    void addHitArea(Quillmark::IValue* value, const Quillmark::Rect& local, const Quillmark::Rect& column,
        Quillmark::int32 left, Quillmark::int32 top, Quillmark::int32 right, Quillmark::int32 bottom);
    void refreshTouchHighlights();
    void refreshStripBypassPicture();

    bool buildTypeMenu();
    void firstKnobPushed();
    void openTypeList() override;
    void switchSelectedModule(bool on);

    void valueChanged(Quillmark::IValue* value) override;
    bool pageValueChanged(Quillmark::IValue* value);
    void compressorValueChanged(Quillmark::IValue* value);
    bool toolsValueChanged(Quillmark::IValue* value);
    void moduleValueChanged(Quillmark::IValue* value);
    void markRebuild(Quillmark::IValue* value);
    // A value that the host destroys: the page forgets it and rebuilds its module.
    void valueGone(Quillmark::IValue* gone) override;
    void typeChosen(Quillmark::int32 tag) override;
    KIV_ChParameters* presetPart() override;
    Quillmark::IValue* presetValue() override;
    // The module of a registered value, or -1.
    Quillmark::int32 stripOf(Quillmark::IValue* value) const;
    // The screen position of a module.
    Quillmark::int32 positionOf(Quillmark::int32 strip) const;
    void invalidateColumn(Quillmark::int32 strip);
    bool previewShown() const;

    // Draws the module's column in the column's coordinates.
    void drawColumn(Quillmark::UDrawDevice& port, Quillmark::int32 strip);
    void drawEffect(Quillmark::UDrawDevice& port, const Module& module, const Modules::Effect& effect,
        const Quillmark::Point& origin, bool bypassed);
    void drawPreview(Quillmark::UDrawDevice& port);
    void drawFilmStripFrame(Quillmark::UDrawDevice& port, Quillmark::int32 frame, const Quillmark::Point& origin,
        const Quillmark::Rect& rect, Quillmark::UBitmap* picture);
    Quillmark::UBitmap* knobPicture(const Module& module, Modules::KnobColour colour, bool bypassed) const;

    bool m_hostHasTools = false;
    // Held by the page's view tree.
    Quillmark::USwitch* m_stripBypassSwitch = nullptr;
    std::array<Module, kModuleCount> m_modules;
    std::array<Quillmark::int32, kModuleCount> m_moduleOrder { 0, 1, 2, 3, 4 };
    Quillmark::int32 m_selectedModule = Modules::kGate;
    // The skin's pictures by name, and the knobs made from them by state and colour.
    std::map<std::string, Quillmark::IPtr<Quillmark::UBitmap>> m_bitmaps;
    std::array<std::array<Quillmark::IPtr<Quillmark::UBitmap>, 4>, kKnobStateCount> m_knobs;
    Quillmark::IPtr<Quillmark::UBitmap> m_blankSwitch;
    Quillmark::IValue* m_knob1Push = nullptr;
    std::array<Quillmark::IValue*, Modules::kKnobPositions> m_touchValues {};
    Quillmark::OPtr<Quillmark::IValue> m_typeSelection;
    Quillmark::OPtr<Quillmark::IValue> m_selectedModuleOn;
    std::array<Quillmark::OPtr<Quillmark::IValue>, kProxyCount> m_toolsProxies;
    Quillmark::OPtr<Quillmark::IValue> m_compressorKnobValue;
    Quillmark::IValue* m_stripBypass = nullptr;
    // The selected module's bypass while the page takes it, forgotten when the module goes off.
    Quillmark::IValue* m_selectedBypass = nullptr;
    std::map<Quillmark::IValue*, Quillmark::int32> m_valueStrip;
    std::vector<std::pair<Quillmark::IValue*, Quillmark::Rect>> m_hitAreas;
    std::vector<Quillmark::Rect> m_touchedAreas;
};
