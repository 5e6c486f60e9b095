#pragma once

#include "extension/panel/pages/channel/ChannelCommonView.h"

#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"

#include <array>
#include <memory>

class KIV_Inserts;
class ListBoxPopup;
class ListBoxPopupScroll;
class ListBoxPopupSingle;
class PluginMenuBrowser;

namespace Quillmark {
class UBitmapCheckBox;
class UIntValue;
class UMenu;
class URadioGroup;
class USwitch;
namespace TrackMixer {
class IMixerObject;
}
} // namespace Quillmark

// The insert tab of the Channel page: eight rows of the selected channel's insert slots, in
// banks of eight (slots 1-8 or 9-16 with the bank selector, shown for more than eight
// slots), each with its plug-in (a release opens the two-column plug-in browser, or for MIDI
// inserts the list of the slot's effect types), its preset (a release opens the preset
// list), on, bypass, an edit button that shows the slot on the insert plug-in tab and, for
// MIDI inserts, the four extra switches of the MIDI inserts; the bypass of all inserts, the
// channel's edit setting on the host mark, and for instrument and sampler channels the
// selector between their MIDI and audio inserts.
//
// The MIDI effect-type list is gathered by walking the value through its integers without
// notification, at most kMidiListCap of them (a last "..." entry stands for the rest), and
// the value is put back at its integer afterwards.
//
// Values of a channel that the host destroyed are only forgotten, never called.
//
// Rules of use as ChannelCommonView. Main thread only.
class ChannelInsertView final : public ChannelCommonView {
    QM_CLASS(ChannelInsertView, ChannelCommonView)
public:
    static constexpr Quillmark::int32 kRowCount = 8;
    static constexpr Quillmark::int32 kMidiExtraCount = 4;
    // The longest MIDI effect-type list.
    static constexpr Quillmark::int32 kMidiListCap = 4096;
    // insertKindValue: the MIDI or the audio inserts.
    enum InsertKind : Quillmark::int32 { kMidiInserts = 0,
        kAudioInserts = 1 };

    ChannelInsertView(ViewManager* viewManager, Quillmark::FUnknown* hostContext, KIV_Model* model,
        JMU::MultiFunctionDisplayManager* displayManager, IChannelTabOwner* owner);
    ~ChannelInsertView() override;

    // Rectangles of row i's plug-in and preset pulldowns.
    static Quillmark::URect pluginButtonRect(Quillmark::int32 row);
    static Quillmark::URect presetButtonRect(Quillmark::int32 row);

    void createContent() override;
    void activate() override;
    void deactivate() override;
    void closePopups() override;
    void bindChannelValues() override;
    void unbindChannelValues() override;
    void update(Quillmark::FUnknown* changed, Quillmark::int32 message) override;
    void notify(Quillmark::CmObject* sender, Quillmark::int32 message) override;
    void popupEvent(Quillmark::UView* popup) override;
    bool draw(const Quillmark::URect& update) override;

    Quillmark::USwitch* pluginButton(Quillmark::int32 row) const { return m_rows[size_t(row)].plugin; }
    Quillmark::USwitch* presetButton(Quillmark::int32 row) const { return m_rows[size_t(row)].preset; }
    Quillmark::USwitch* onSwitch(Quillmark::int32 row) const { return m_rows[size_t(row)].on; }
    Quillmark::USwitch* bypassSwitch(Quillmark::int32 row) const { return m_rows[size_t(row)].bypass; }
    Quillmark::USwitch* editButton(Quillmark::int32 row) const { return m_rows[size_t(row)].edit; }
    Quillmark::USwitch* midiExtraSwitch(Quillmark::int32 row) const { return m_rows[size_t(row)].midiExtra; }
    Quillmark::USwitch* bypassAllSwitch() const { return m_bypassAll; }
    Quillmark::USwitch* hostMark() const { return m_hostMark; }
    Quillmark::UBitmapCheckBox* kindBox(InsertKind kind) const { return m_kindBoxes[size_t(kind)]; }
    Quillmark::UBitmapCheckBox* bankBox(Quillmark::int32 bank) const { return m_bankBoxes[size_t(bank)]; }
    Quillmark::UIntValue* insertKindValue() const { return m_insertKindValue.get(); }
    Quillmark::UIntValue* bankValue() const { return m_bankValue.get(); }
    bool midiMode() const { return m_midiMode; }
    Quillmark::int32 slotCount() const { return m_slotCount; }
    Quillmark::int32 firstSlot() const { return m_firstSlot; }
    bool bypassAllLit() const { return m_bypassAllLit; }
    ListBoxPopupScroll* pluginChooser() const { return m_pluginChooser.get(); }
    ListBoxPopupSingle* presetList() const { return m_presetList.get(); }
    ListBoxPopupSingle* midiPluginList() const { return m_midiPluginList.get(); }
    const PluginMenuBrowser& pluginBrowser() const { return *m_pluginBrowser; }

private:
    // The values of a row, observed; each may be missing.
    enum RowValue : Quillmark::int32 { kEffectType,
        kPreset,
        kOn,
        kBypass,
        kMidiExtra,
        kRowValueCount };
    struct Row {
        // Held by the page's view tree.
        Quillmark::USwitch* plugin = nullptr;
        Quillmark::USwitch* preset = nullptr;
        Quillmark::USwitch* on = nullptr;
        Quillmark::USwitch* bypass = nullptr;
        Quillmark::USwitch* edit = nullptr;
        Quillmark::USwitch* midiExtra = nullptr;
        std::array<Quillmark::IValue*, kRowValueCount> values {};
    };

    void buildRows();
    bool instrumentLike() const;
    void showKindSelector();
    // The inserts part shown: part 13 in MIDI mode, else a fresh part 12.
    KIV_Inserts* insertsPart(bool fresh);
    // The row's values from slot object index of part (none when it is missing); the preset
    // menu of the slot is built once, as the host expects before its presets are read.
    std::array<Quillmark::IValue*, kRowValueCount> rowValuesOf(KIV_Inserts* part, Quillmark::int32 row);
    void takeRowValues(Quillmark::int32 row, const std::array<Quillmark::IValue*, kRowValueCount>& values);
    void primePresets(Quillmark::TrackMixer::IMixerObject* slot);
    bool loaded(Quillmark::int32 row) const;
    void enableRow(Quillmark::int32 row);
    void bindRowSwitch(Quillmark::USwitch* control, Quillmark::IValue* value, bool rowLoaded);
    void refreshBypassAll();
    // Drops the page's host values; gone: the channel went away, so they are not called.
    void forgetValues(bool gone);
    void rowValueChanged(Quillmark::int32 row, RowValue kind);
    void rowValueGone(Quillmark::IValue* value);
    void attachPopups(bool attach);
    std::array<ListBoxPopup*, 3> popups() const;
    void closeLists(bool animate);
    void closeList(ListBoxPopup& list);
    void releaseMenus();

    void openPluginChooser(Quillmark::int32 row);
    void pluginTouched();
    void openMidiList(Quillmark::int32 row);
    void midiTouched();
    void openPresetList(Quillmark::int32 row);
    void presetTouched();
    Quillmark::TrackMixer::IMixerObject* audioSlotObject(Quillmark::int32 row);
    void releasedPush(Quillmark::UValue* value);

    Quillmark::IPtr<Quillmark::UBitmap> m_coverBitmap;
    Quillmark::IPtr<Quillmark::UBitmap> m_bypassLitBitmap;
    Quillmark::IPtr<Quillmark::UBitmap> m_bypassBitmap;
    Quillmark::OPtr<Quillmark::UIntValue> m_insertKindValue;
    Quillmark::OPtr<Quillmark::UIntValue> m_bankValue;
    Quillmark::IValue* m_editSettingValue = nullptr;
    Quillmark::IValue* m_bypassAllValue = nullptr;
    std::array<Row, kRowCount> m_rows;
    bool m_midiMode = false;
    bool m_bypassAllLit = false;
    Quillmark::int32 m_slotCount = 0;
    Quillmark::int32 m_firstSlot = 0;
    Quillmark::int32 m_chooserRow = 0;
    Quillmark::IPtr<Quillmark::UMenu> m_presetMenu;
    Quillmark::int32 m_presetRow = 0;
    // Held by the page's view tree.
    Quillmark::USwitch* m_hostMark = nullptr;
    Quillmark::USwitch* m_bypassAll = nullptr;
    std::array<Quillmark::UBitmapCheckBox*, 2> m_kindBoxes {};
    std::array<Quillmark::UBitmapCheckBox*, 2> m_bankBoxes {};
    Quillmark::OPtr<ListBoxPopupScroll> m_pluginChooser;
    Quillmark::OPtr<ListBoxPopupSingle> m_presetList;
    Quillmark::OPtr<ListBoxPopupSingle> m_midiPluginList;
    std::unique_ptr<PluginMenuBrowser> m_pluginBrowser;
};
