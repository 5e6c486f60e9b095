#pragma once

#include "base/core/object/FObject.h"
#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"
#include "base/core/string/String.h"
#include "base/core/templates/TArray.h"
#include "base/core/templates/TDictionary.h"
#include "base/objects/object/CmObject.h"
#include "extension/settings/unit/SetupItem.h"

#include <atomic>

namespace Quillmark {
class FMemoryStream;
class XmlStreamWriter;
} // namespace Quillmark

namespace kiv_setup {
class IKIV_Setup;
}

class IUnitPacketSender;
class SetupXmlNode;

// The setup data of one connected unit: its settings as unit setup items and groups, which
// it sends to the unit as hardware-setup documents (the whole setup, or one setting when its
// console setting changes), and the loader of the documents the unit sends back.
//
// A document is small XML without a declaration: one element per line, indented by tabs and
// ended by CR LF, element names in lower case. The root is the model id; "attribute" holds
// the format version; "setup_data" holds each setting as nested elements along its path,
// the last one empty with the value text (and the unit text when there is one).
//
// A received document arrives on a receive thread: its bytes are copied into a message to
// the setup data itself and applied on the main thread, where the console settings live.
class SetupDevice : public Quillmark::CmObject {
    QM_CLASS(SetupDevice, CmObject)
public:
    // The connection selectors: the console units' control connection, the I/O units' one.
    static constexpr Quillmark::uint16 kConsoleSelector = 2;
    static constexpr Quillmark::uint16 kIoUnitSelector = 8;
    // A received document longer than this is refused: the largest whole setup is a few
    // KiB.
    static constexpr Quillmark::int32 kMaxReceivedLength = 65536;
    // Received documents waiting for the main thread beyond this many are refused: a unit
    // cannot make them pile up while the main thread is held up.
    static constexpr Quillmark::int32 kMaxPendingDocuments = 16;
    // The message that carries a received document to the main thread.
    static constexpr const Quillmark::char8* kReceivedMessage = "HardwareSetupReceived";

    // One setting waiting in a send queue.
    class SetupData : public Quillmark::FObject {
    public:
        SetupData(const Quillmark::String& path, const Quillmark::String& value, const Quillmark::String& unit)
            : path(path)
            , value(value)
            , unit(unit)
        {
        }

        Quillmark::String path;
        Quillmark::String value;
        Quillmark::String unit;
    };

    // Keeps a reference to hostContext; the core outlives the setup data. connectionSelector
    // is one of the selectors above.
    SetupDevice(Quillmark::FUnknown* hostContext, IUnitPacketSender* communication, Quillmark::uint32 unitId,
        Quillmark::uint16 connectionSelector);
    // Leaves the settings' message groups and drops the messages still queued for it.
    ~SetupDevice() override;
    SetupDevice(const SetupDevice&) = delete;
    SetupDevice& operator=(const SetupDevice&) = delete;

    // Takes a document the unit sent, on a receive thread: a copy goes to the main thread,
    // which applies it at the messenger's next delivery. False, nothing applied, for an
    // empty document, one longer than kMaxReceivedLength, with kMaxPendingDocuments waiting,
    // or without a messenger.
    virtual bool loadHardwareSetup(const Quillmark::uint8* bytes, Quillmark::int32 length);

    // Attaches item to the console setting of the key in the section and keeps it under the
    // setting's name, joining the setting's message group. Without a setup, an item or such
    // a setting, the item is dropped.
    void addItem(kiv_setup::IKIV_Setup* setup, const Quillmark::char8* section, const Quillmark::char8* key,
        Quillmark::OPtr<SetupItem> item);
    // Keeps a group under its own name.
    void addGroup(Quillmark::OPtr<SetupItem> group);

    // With sendNow: sends one document to the unit, on the console units' session when
    // console is set and the I/O units' otherwise. A path names the one setting it holds,
    // an empty path sends every item; settings waiting in the queue of that session go
    // first, merged with the path into one document. Without sendNow, the setting is
    // queued (an empty path is refused). True when the document was queued on the unit's
    // connection, or the setting in the queue.
    bool sendHardwareSetup(const Quillmark::String& path, const Quillmark::String& value,
        const Quillmark::String& unit, bool console, bool sendNow);

    // A change message of an item's setting sends that item; a received document is applied.
    // Always 0.
    Quillmark::int32 handleMessage(Quillmark::FMessage& message) override;

    // The item or group of that name, or null.
    SetupItem* findItem(const Quillmark::char8* name);
    const Quillmark::String& modelId() const { return m_modelId; }
    Quillmark::uint32 unitId() const { return m_unitId; }

protected:
    // Hands a written document to the unit of the unit id as a hardware-setup item on the
    // connection of the selector, in the remote-control session, which both the console
    // units (console set) and the I/O units join; true when it was queued there.
    virtual bool sendDocument(Quillmark::FMemoryStream* document, bool console);
    Quillmark::FUnknown* hostContext() const { return m_hostContext; }
    // Lower-cases the model id, the root of the documents.
    void setModelId(const Quillmark::char8* modelId);

private:
    using SendQueue = Quillmark::TArray<Quillmark::OPtr<SetupData>>;

    // The document with every item, or with the one setting of a non-empty path.
    Quillmark::OPtr<Quillmark::FMemoryStream> writeDirectDocument(const Quillmark::String& path,
        const Quillmark::String& value, const Quillmark::String& unit);
    // The document of the queued settings merged into one tree; empties the queue.
    Quillmark::OPtr<Quillmark::FMemoryStream> writeMergedDocument(SendQueue& queue);
    // Writes the root, the format version and "setup_data" around what body writes.
    template<typename Body>
    Quillmark::OPtr<Quillmark::FMemoryStream> writeDocument(Body body);
    // Applies a received document on the main thread, one pass of the reader per item.
    void applyDocument(Quillmark::FMemoryStream& document);

    Quillmark::IPtr<Quillmark::FUnknown> m_hostContext;
    IUnitPacketSender* m_communication;
    Quillmark::uint32 m_unitId;
    Quillmark::uint16 m_connectionSelector;
    Quillmark::String m_modelId;
    Quillmark::TDictionary<Quillmark::String, Quillmark::OPtr<SetupItem>> m_items;
    // Queue 0 for the I/O units' session, queue 1 for the console units'.
    SendQueue m_sendQueues[2] { SendQueue(0, 10), SendQueue(0, 10) };
    // Received documents posted and not yet applied.
    std::atomic<Quillmark::int32> m_pendingDocuments { 0 };
};
