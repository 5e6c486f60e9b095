#pragma once

#include "extension/panel/popups/NumKeyPopupProjectView.h"
#include "extension/panel/shared/TimeFormat.h"
#include "extension/panel/shared/TimeFormatEdit.h"

#include "extension/model/KIV_Marker.h"

#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"
#include "base/core/templates/TArray.h"

#include <array>
#include <string>

namespace Quillmark {
class IHostTransport;
class Rect;
class UBitmap;
class UTimer;
} // namespace Quillmark

// The keypad popup's page of the set key (keypad mode 5): the left locator, the right
// locator and the position in the project's time format, each of which the user may type,
// and, while the project's marker track takes markers (it is there and not locked), a
// marker number under which Return stores the position as a marker, or the two locators as a
// cycle marker while the popup's cycle-marker toggle is on. '<' and '>' set the left and the
// right locator to the typed position (the transport's position when none was typed); both
// within kLocatorKeyMs run the host's "Locators to Selection".
//
// The set key tapped leaves the popup open until a key closes it; held kHoldMs or more, the
// keys act without closing it and its release closes it. A change of the "NumericPad"
// setting, of the time format, of the project or (not held) within it closes the popup.
//
// A host without cycle locators (no "cycleLeftTime" or "cycleRightTime") leaves a row of a
// time it lacks empty and not to be chosen; '<' and '>' then do nothing, and the marker row
// stores and looks up position markers only, whatever the cycle-marker toggle says ('.'
// leaves it). Without "time" the position row is empty and takes no keys, '<' and '>' set
// no locator (the pair still runs "Locators to Selection"), and no position marker is stored.
//
// Rules of use: the popup owns the page, registered under mode 5; the host context offers
// the transport (with "time" and "timeFormat", and cycle locators or not, as above), the
// update handler and the project access, and may offer the host's commands. Main thread
// only.
class NumKeyPopupSetView final : public NumKeyPopupProjectView {
public:
    static constexpr Quillmark::int32 kMode = 5;
    static constexpr Quillmark::int32 kHoldMs = 500;
    static constexpr Quillmark::int32 kResultMs = 350;
    static constexpr Quillmark::int32 kLocatorKeyMs = 300;
    static constexpr Quillmark::int32 kCursorMs = 500;
    // The longest text of text entry.
    static constexpr Quillmark::int32 kMaxText = 127;
    static constexpr Quillmark::int32 kMaxMarkerNumber = 9999;
    // What the keys type into: a row's time, or the marker number.
    enum Target : Quillmark::int32 { kLeftLocator,
        kRightLocator,
        kPosition,
        kMarkerNumber };
    enum InputMode : Quillmark::uint8 { kFieldEntry,
        kTextEntry };

    NumKeyPopupSetView(Quillmark::IHostServiceDirectory* hostContext, KIV_Model* model, NumKeyPopup* popup);
    ~NumKeyPopupSetView() override;

    void build() override;
    bool onMouseDown(Quillmark::UPoint& p) override;
    bool onKeyDown(const Quillmark::UKeyCode& key) override;
    bool onKeyUp(const Quillmark::UKeyCode& key) override;
    void draw(Quillmark::UDrawDevice& device, const Quillmark::URect& update) override;
    // Chooses the layout (with the marker row or without) and the target, and lights the
    // keypad LEDs for it.
    void enter() override;
    void attach() override;
    void detach() override;
    // Closes the popup with its fade and dims keypad LEDs 1 and 2.
    void requestClose() override;
    // The four timers' "Timer"; the base's "NumericPad".
    Quillmark::int32 handleMessage(Quillmark::FMessage& message) override;
    // The locators or the position moved, the time format or the project changed.
    void update(Quillmark::FUnknown* changed, Quillmark::int32 message) override;

    const TimeFormatEdit& edit(Target target) const { return m_edits[size_t(target)]; }
    const std::u16string& text(Target target) const { return m_texts[size_t(target)]; }
    Quillmark::int32 target() const { return m_target; }
    Quillmark::int32 markerNumber() const { return m_markerNumber; }
    Quillmark::int32 foundMarker() const { return m_foundMarker; }
    const TimeFormat& markerStart() const { return m_markerStart; }
    const TimeFormat& markerEnd() const { return m_markerEnd; }
    bool isLockLayout() const { return m_lockLayout; }
    bool isHeld() const { return m_held; }
    bool isResultShown() const { return m_resultShown; }
    Quillmark::int32 cursorOffset() const { return m_cursorOffset; }
    Quillmark::UTimer& holdTimer() const { return *m_holdTimer; }
    Quillmark::UTimer& resultTimer() const { return *m_resultTimer; }
    Quillmark::UTimer& locatorKeyTimer() const { return *m_locatorKeyTimer; }
    Quillmark::UTimer& cursorTimer() const { return *m_cursorTimer; }

private:
    // A key of text entry into the target row's time.
    void textKey(const Quillmark::UKeyCode& key);
    // Text entry's editing keys: false for another key. A row the host lacks takes none.
    bool editText(const Quillmark::UKeyCode& key);
    // Return, Escape, the set key and the locator keys of text entry.
    void commandKey(const Quillmark::UKeyCode& key);
    // A key of field entry, or of the marker number.
    void fieldKey(const Quillmark::UKeyCode& key);
    void typeIntoText(Quillmark::char16 character);
    void removeFromText();
    void clearTargetTime();
    void locatorKeyDown(bool left);
    void locatorKeyUp(bool left);
    // The locator's pending press ends: it takes the locator time and, not held, closes.
    void takeLocator(bool left);
    double locatorTime() const;
    bool isTyped(Target target) const;
    void store();
    void collectMarkers();
    void findStoredMarker(bool cycle, double start, double end);
    void lookUpMarker();
    void endResult();
    void chooseMarkerTarget();
    bool isShowing() const;
    void reportChanged(const Quillmark::Rect& area);
    Quillmark::FUnknown* activeMarkerTrack() const;
    double valueTime(Quillmark::FUnknown* value) const;
    // Both "cycleLeftTime" and "cycleRightTime" are offered by the host.
    bool hasCycleLocators() const;
    // The popup's cycle-marker toggle, which counts only with cycle locators.
    bool cycleMarkers() const;
    void watchValues(bool watch);
    void drawRows(Quillmark::UDrawDevice& device, const Quillmark::URect& update);
    void drawFoundMarker(Quillmark::UDrawDevice& device, const Quillmark::URect& update);
    void drawText(Quillmark::UDrawDevice& device);
    void drawMarkerNumber(Quillmark::UDrawDevice& device);

    Quillmark::OPtr<Quillmark::IHostTransport> m_transport;
    // The transport's "cycleLeftTime", "cycleRightTime" and "time", by target.
    std::array<Quillmark::IPtr<Quillmark::FUnknown>, 3> m_times;
    Quillmark::IPtr<Quillmark::FUnknown> m_timeFormatValue;
    Quillmark::int32 m_formatKind = TimeFormat::kBars;
    Quillmark::OPtr<Quillmark::UTimer> m_holdTimer;
    Quillmark::OPtr<Quillmark::UTimer> m_resultTimer;
    Quillmark::OPtr<Quillmark::UTimer> m_locatorKeyTimer;
    Quillmark::OPtr<Quillmark::UTimer> m_cursorTimer;
    Quillmark::TArray<Quillmark::IPtr<KIV_Marker>> m_markers { 0, 10 };
    std::array<TimeFormatEdit, 3> m_edits;
    // The rows whose text was typed in text entry since the page was attached.
    std::array<bool, 3> m_textTyped {};
    TimeFormat m_markerStart;
    TimeFormat m_markerEnd;
    Quillmark::int32 m_target = kMarkerNumber;
    bool m_held = false;
    bool m_typing = false;
    bool m_firstKey = true;
    bool m_leftPending = false;
    bool m_rightPending = false;
    Quillmark::int32 m_foundMarker = -1;
    Quillmark::int32 m_markerNumber = 0;
    bool m_lockLayout = true;
    bool m_resultShown = false;
    bool m_cursorPhase = false;
    Quillmark::int32 m_cursorOffset = 0;
    std::array<std::u16string, 3> m_texts;
    Quillmark::IPtr<Quillmark::UBitmap> m_back;
    // By kind: with the marker row, with the cycle marker row, without it.
    std::array<Quillmark::IPtr<Quillmark::UBitmap>, TimeFormat::kKinds> m_markerPages;
    std::array<Quillmark::IPtr<Quillmark::UBitmap>, TimeFormat::kKinds> m_cyclePages;
    std::array<Quillmark::IPtr<Quillmark::UBitmap>, TimeFormat::kKinds> m_lockPages;
    bool m_watching = false;
};
