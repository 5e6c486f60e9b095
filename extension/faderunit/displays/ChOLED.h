#pragma once

#include "extension/device/controls/KIV_SmallDisplay.h"

#include "base/core/object/IPtr.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/objects/object/CmObject.h"

#include <optional>

class KIV_Device;

namespace Quillmark {
class FMessage;
class IHostServiceDirectory;
class UBitmap;
}

namespace JLU {

class StripMap;

// The port of one strip's channel display. It lays the pictures of the strip's previous,
// own and next channel side by side in a 354 x 39 scroll strip (cells at x 0, 129 and 258,
// white 2-pixel separators at x 96 and 225), cuts the 96 x 39 window that the cap slider's
// travel puts on the display, converts it to 1 bit and sends it. A member of the display
// group of all fader units, which carries "UpdateOLEDMessage". Main thread only.
class ChOLED : public Quillmark::CmObject, public KIV_SmallDisplay {
    QM_CLASS(ChOLED, CmObject)
public:
    static constexpr Quillmark::int32 kStripWidth = 354;
    static constexpr Quillmark::int32 kCellPitch = 129;
    // Element id of a strip's display.
    static constexpr Quillmark::uint8 kDisplayElement = 2;

    // What one "UpdateOLEDMessage" asks: of type 0 an update (the strip's scroll strip
    // redrawn first when redraw) of the port of the index's low byte, or of every port
    // without an index; of type 1 a scroll preview at the travel; of another type nothing.
    struct Request {
        enum Kind { kUpdate,
            kPreview,
            kOther };
        Kind kind { kOther };
        bool everyPort { true };
        Quillmark::uint8 index { 0 };
        bool redraw { false };
        double travel { 0 };
    };
    // The message, "UpdateOLEDMessage", and its attributes: its type, the port's index,
    // whether the scroll strip is redrawn, the preview's travel.
    static constexpr const Quillmark::char8* kRequestMessage = "UpdateOLEDMessage";
    static constexpr const Quillmark::char8* kRequestType = "OLEDMessageType";
    static constexpr const Quillmark::char8* kRequestIndex = "OLEDUpdateIndex";
    static constexpr const Quillmark::char8* kRequestRedraw = "UpdateChDisp";
    static constexpr const Quillmark::char8* kRequestTravel = "8ChOLEDDiffID";
    // The request of an "UpdateOLEDMessage"; none for any other message.
    static std::optional<Request> readRequest(Quillmark::FMessage& message);

    // device and hostContext may be null; unitState outlives the port.
    ChOLED(KIV_Device* device, Quillmark::IHostServiceDirectory* hostContext, Quillmark::int8 stripIndex,
        Quillmark::uint8 areaId, StripMap& unitState);

    // Makes the scroll strip with its separators; 1.
    Quillmark::int32 initialize();
    // "UpdateOLEDMessage": takes its request and flushes; 1. Any other message 0.
    Quillmark::int32 handleMessage(Quillmark::FMessage& message) override;
    // An update addressed to the port is noted for the next flush; a preview is shown
    // at once, after the noted update.
    void take(const Request& request);
    // Notes an update, with the scroll strip redrawn first when redraw.
    void noteUpdate(bool redraw);
    // Does the noted update: sends, the scroll strip redrawn when asked. A strip owed a
    // redraw is drawn when a window off the own cell needs it; a window on the own cell is
    // the own picture itself, sent without drawing the neighbours nobody sees.
    void flush();
    // Lays the previous, own and next picture into the scroll strip; 0.
    Quillmark::int32 drawScrollStrip();
    // Sends the window that the stored scroll positions give; 1.
    Quillmark::int32 send();
    // Converts the own picture's last drawing into the pixel bytes when the stored scroll
    // positions put the window on the own cell, where a send sends that picture itself: the
    // send then converts nothing. Called just after the drawing, while its pixels are fresh.
    void convertOwnPicture();
    // Whether the unit's bank (or the linked console's, when channels are aligned or scroll
    // freely) shows the mixer's first, respectively last, channel.
    bool isAtFirstChannel() const;
    bool isAtLastChannel() const;

    // Set with the strip's hatched flag: the window stays on the strip's own picture.
    void setScrollLocked(bool locked) { m_scrollLocked = locked; }
    bool isScrollLocked() const { return m_scrollLocked; }
    // The scroll strip as last drawn.
    Quillmark::UBitmap* stripBitmap() const { return m_stripBitmap.get(); }

    // The left edge of the window for a cap-slider travel (slider units, 3 = one channel).
    Quillmark::int32 windowLeft(double travel) const;

private:
    // The travel of the scroll in progress, from the store in use; 0 when idle.
    double storedTravel() const;
    // Sends the strip's window at the travel, read in place (the own picture itself while the
    // strip is owed a redraw and the window lies on the own cell).
    void sendWindow(double travel);
    // The rows that the own picture's last drawing painted, all of them when they are not
    // known.
    SmallDisplayRows ownChangedRows() const;
    // Whether the unit, or with linked units scrolled as one the first (last) linked unit,
    // is at the start (end) of the bank.
    bool isAtBankEdge(bool first) const;

    Quillmark::IPtr<Quillmark::IHostServiceDirectory> m_hostContext;
    Quillmark::int8 m_stripIndex;
    Quillmark::uint8 m_areaId;
    StripMap& m_unitState;
    Quillmark::IPtr<Quillmark::UBitmap> m_stripBitmap;
    bool m_scrollLocked { false };
    bool m_updateNoted { false };
    bool m_redrawNoted { false };
    // A redraw was asked for and not done yet.
    bool m_stripOwed { false };
};

} // namespace JLU
