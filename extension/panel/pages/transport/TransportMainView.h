#pragma once

#include "extension/panel/base/TouchPanelView.h"

#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"

namespace Quillmark {
class IHostProjectRegistry;
class IHostProjectSettings;
class IHostServiceDirectory;
class IHostTransport;
class USwitch;
} // namespace Quillmark

class ListBoxPopupSingle;
class NumKeyEdit;
class NumKeyEditTime;

// Tab 0 of the transport page: the host's position in a large time field, the locators,
// pre-roll and post-roll, signature and tempo, the click, tempo-mode and sync states, a
// position bar over the project's length and the transport buttons. It labels the eight
// knobs (locators, rolls, snap, grid, tempo, click); pushing the fifth knob opens the snap
// mode list on the current mode, turning it moves the highlight, pushing again applies it.
// The "Transport" setting's tempo click enables the click and tempo controls (the lock
// switch shows its inverse and writes it).
//
// Rules of use: the transport page constructs it, calls createContent once, hides it and
// shows it through activate and deactivate. Main thread only.
class TransportMainView : public TouchPanelView {
    QM_CLASS(TransportMainView, TouchPanelView)
public:
    TransportMainView(ViewManager* viewManager, Quillmark::FUnknown* hostContext, KIV_Model* model,
        JMU::MultiFunctionDisplayManager* displayManager);
    ~TransportMainView() override;

    void createContent() override;
    void activate() override;
    void deactivate() override;
    void closePopups() override;
    void popupEvent(Quillmark::UView* popup) override;

    void update(Quillmark::FUnknown* changed, Quillmark::int32 message) override;
    void notify(Quillmark::CmObject* sender, Quillmark::int32 message) override;
    // The "Transport" setting's change; others go to the base.
    Quillmark::int32 handleMessage(Quillmark::FMessage& message) override;
    bool draw(const Quillmark::URect& update) override;
    bool onMouseDown(Quillmark::UPoint& p) override;
    // Follows the active project: its length and its snap and grid settings.
    void onIdle(const Quillmark::uint32* tick) override;

    bool tempoClickEnabled() const { return m_tempoClickEnabled; }
    double projectLength() const { return m_projectLength; }
    NumKeyEditTime* timeEdit() const { return m_timeEdit.get(); }
    NumKeyEdit* preRollEdit() const { return m_preRollEdit.get(); }
    NumKeyEdit* postRollEdit() const { return m_postRollEdit.get(); }
    NumKeyEdit* signatureEdit() const { return m_signatureEdit.get(); }
    NumKeyEdit* tempoEdit() const { return m_tempoEdit.get(); }
    Quillmark::USwitch* lockSwitch() const { return m_lockSwitch.get(); }
    Quillmark::USwitch* clickSwitch() const { return m_clickSwitch.get(); }
    Quillmark::USwitch* tempoSwitch() const { return m_tempoSwitch.get(); }
    Quillmark::USwitch* previousSwitch() const { return m_previousSwitch.get(); }
    Quillmark::USwitch* nextSwitch() const { return m_nextSwitch.get(); }
    Quillmark::USwitch* recordSwitch() const { return m_recordSwitch.get(); }
    ListBoxPopupSingle* snapPopup() const { return m_snapPopup.get(); }
    Quillmark::IValue* snapKnobValue() const { return m_snapKnobValue.get(); }

private:
    Quillmark::IValue* transportValue(const Quillmark::char8* name);
    void createEdits();
    void createSwitches();
    void createLabelPane();
    NumKeyEdit* addEdit(NumKeyEdit* edit);
    Quillmark::USwitch* addSwitch(const Quillmark::URect& rect, const Quillmark::char8* bitmap,
        Quillmark::int32 kind, const Quillmark::char8* bound);
    void readTempoClick();
    void applyTempoClick();
    void applyTempoColor();
    void applyRollColor(NumKeyEdit* edit, Quillmark::IValue* use);
    void takeSettings(Quillmark::FUnknown* project);
    void dropSettings();
    void showSnapSlots();
    void snapPushed();
    void chooseSnapRow(Quillmark::int32 row);
    void closeSnapPopup(bool animate);
    void attachSnapPopup(bool attach);
    void runTransportCommand(const Quillmark::char8* name);
    bool switchSent(Quillmark::CmObject* sender, Quillmark::USwitch* control) const;
    Quillmark::int32 integerOf(Quillmark::IValue* value) const;

    Quillmark::OPtr<Quillmark::IHostServiceDirectory> m_directory;
    Quillmark::OPtr<Quillmark::IHostTransport> m_transport;
    Quillmark::OPtr<Quillmark::IHostProjectRegistry> m_projectAccess;
    double m_projectLength = 0;
    bool m_tempoClickEnabled = true;
    // The transport's values; the transport keeps them alive.
    Quillmark::IPtr<Quillmark::IValue> m_time;
    Quillmark::IPtr<Quillmark::IValue> m_usePreRoll;
    Quillmark::IPtr<Quillmark::IValue> m_usePostRoll;
    Quillmark::IPtr<Quillmark::IValue> m_clickLevel;
    Quillmark::IPtr<Quillmark::IValue> m_metronomeOn;
    Quillmark::IPtr<Quillmark::IValue> m_masterOn;
    Quillmark::IPtr<Quillmark::IValue> m_signature;
    Quillmark::IPtr<Quillmark::IValue> m_tempo;
    Quillmark::IPtr<Quillmark::IValue> m_syncActive;
    Quillmark::IPtr<Quillmark::IValue> m_message;
    Quillmark::IPtr<Quillmark::IValue> m_recordButtonMode;
    Quillmark::IPtr<Quillmark::IValue> m_preRollAmount;
    Quillmark::IPtr<Quillmark::IValue> m_postRollAmount;
    Quillmark::IPtr<Quillmark::IValue> m_knobPushValue;
    Quillmark::IPtr<Quillmark::IValue> m_snapKnobValue;
    // The active project's settings face; not referenced.
    Quillmark::IHostProjectSettings* m_projectSettings = nullptr;
    Quillmark::IPtr<Quillmark::IValue> m_snapMode;
    Quillmark::IPtr<Quillmark::IValue> m_snapOnOff;
    Quillmark::IPtr<Quillmark::IValue> m_gridType;
    Quillmark::IPtr<Quillmark::UBitmap> m_recordBitmap;
    Quillmark::IPtr<Quillmark::UBitmap> m_reRecordBitmap;
    Quillmark::IPtr<NumKeyEditTime> m_timeEdit;
    Quillmark::IPtr<NumKeyEditTime> m_leftLocatorEdit;
    Quillmark::IPtr<NumKeyEditTime> m_rightLocatorEdit;
    Quillmark::IPtr<NumKeyEdit> m_preRollEdit;
    Quillmark::IPtr<NumKeyEdit> m_postRollEdit;
    Quillmark::IPtr<NumKeyEdit> m_signatureEdit;
    Quillmark::IPtr<NumKeyEdit> m_tempoEdit;
    Quillmark::IPtr<Quillmark::USwitch> m_lockSwitch;
    Quillmark::IPtr<Quillmark::USwitch> m_clickSwitch;
    Quillmark::IPtr<Quillmark::USwitch> m_tempoSwitch;
    Quillmark::IPtr<Quillmark::USwitch> m_previousSwitch;
    Quillmark::IPtr<Quillmark::USwitch> m_nextSwitch;
    Quillmark::IPtr<Quillmark::USwitch> m_recordSwitch;
    Quillmark::OPtr<ListBoxPopupSingle> m_snapPopup;
};
