#pragma once

#include "extension/panel/base/NumKeyPopupView.h"
#include "extension/panel/shared/TimeFormat.h"
#include "extension/panel/shared/TimeFormatEdit.h"

#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"
#include "base/runtime/idle/IIdleHandler.h"

#include <array>
#include <string>

namespace Quillmark {
class IHostIdleService;
class IHostProjectRegistry;
class IHostTransport;
class IUpdateHandler;
class IValue;
class Rect;
class UBitmap;
class UTimer;
} // namespace Quillmark

// The keypad popup's locate page (keypad mode 0): the user types a time on the master unit's
// keypad, absolute or as an offset after ("+") or before ("-") the current position, sees the
// position and the entry in the project's time format, and Return locates the host's
// transport there. In field entry ("NumericPad" 0) digits fill the fields of the time; in
// text entry (1) they are typed as a line and read in the format. An absolute time typed as
// text is cut to the project's length; a change of the project's time format closes the
// popup. The first key of an entry cannot end it: Return and Escape act from the second key.
//
// Rules of use: the popup owns the page, registered under mode 0; the host context offers the
// transport, the update handler and the idle service, and may offer the project access and
// the time conversion. Main thread only.
class NumKeyPopupLocateView final : public NumKeyPopupView, public Quillmark::IIdleHandler {
    QM_REFCOUNT_METHODS(NumKeyPopupView)
public:
    static constexpr Quillmark::int32 kMode = 0;
    static constexpr Quillmark::int32 kBlinkMs = 500;
    // The longest line of text entry.
    static constexpr Quillmark::int32 kMaxLine = 127;
    enum EntryKind : Quillmark::int32 { kAbsolute,
        kPlus,
        kMinus };
    enum InputMode : Quillmark::uint8 { kFieldEntry,
        kTextEntry };

    NumKeyPopupLocateView(Quillmark::IHostServiceDirectory* hostContext, KIV_Model* model, NumKeyPopup* popup);
    ~NumKeyPopupLocateView() override;

    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override;

    void build() override;
    bool onMouseDown(Quillmark::UPoint& p) override;
    bool onKeyDown(const Quillmark::UKeyCode& key) override;
    void draw(Quillmark::UDrawDevice& device, const Quillmark::URect& update) override;
    void attach() override;
    void detach() override;
    // Closes the popup with its fade and dims keypad LEDs 1 and 2.
    void requestClose() override;
    // The blink timer's "Timer"; "NumericPad" closes the popup and is answered 1.
    Quillmark::int32 handleMessage(Quillmark::FMessage& message) override;
    // The position moved, or the time format changed.
    void update(Quillmark::FUnknown* changed, Quillmark::int32 message) override;
    // The host's idle call: follows the project's length.
    void onIdle() override;

    const TimeFormat& position() const { return m_position; }
    const TimeFormatEdit& target() const { return m_target; }
    const TimeFormatEdit& offset() const { return m_offset; }
    Quillmark::int32 entryKind() const { return m_entryKind; }
    const std::u16string& targetText() const { return m_targetText; }
    const std::u16string& offsetText() const { return m_offsetText; }

private:
    void fieldKey(const Quillmark::UKeyCode& key);
    // False for the keys that set the first-key state themselves.
    bool textKey(const Quillmark::UKeyCode& key);
    void signKey(EntryKind kind);
    void textSignKey(EntryKind kind);
    void typeIntoLine(Quillmark::char16 character);
    void removeFromLine();
    void clearEntry();
    // The line of the active entry: the target's text, or the offset's for an offset.
    std::u16string& activeLine();
    void readLine();
    void readOffsetLine();
    // The position plus or minus the offset, through the host's fields.
    double offsetTarget() const;
    void followOffset();
    void limitTextTarget();
    double locateTime() const;
    void locate(double seconds);
    bool isShowing() const;
    void reportChanged(const Quillmark::Rect& area);
    void takeFormat(Quillmark::int32 kind);
    double currentTime() const;
    double projectLength() const;
    void drawRow(Quillmark::UDrawDevice& device, const TimeFormat& time, Quillmark::int32 row, Quillmark::int32 highlighted);
    void drawLine(Quillmark::UDrawDevice& device);

    Quillmark::OPtr<Quillmark::IHostIdleService> m_idleService;
    Quillmark::OPtr<Quillmark::IHostTransport> m_transport;
    Quillmark::OPtr<Quillmark::IHostProjectRegistry> m_projects;
    Quillmark::OPtr<Quillmark::IUpdateHandler> m_updateHandler;
    // Owned by the transport.
    Quillmark::FUnknown* m_timeObject = nullptr;
    Quillmark::IValue* m_timeFormatValue = nullptr;
    Quillmark::int32 m_formatKind = TimeFormat::kBars;
    double m_timeLimit = 0;
    Quillmark::OPtr<Quillmark::UTimer> m_blinkTimer;
    TimeFormat m_position;
    TimeFormatEdit m_target;
    TimeFormatEdit m_offset;
    Quillmark::int32 m_entryKind = kAbsolute;
    bool m_firstKey = true;
    bool m_textEntered = false;
    bool m_blink = false;
    Quillmark::int32 m_cursor = 0;
    std::u16string m_targetText;
    std::u16string m_offsetText;
    Quillmark::IPtr<Quillmark::UBitmap> m_back;
    std::array<Quillmark::IPtr<Quillmark::UBitmap>, TimeFormat::kKinds> m_headers;
    bool m_dependent = false;
};
