/*
 * Turns a unit's settings into small XML documents sent to it as packets, and applies the
 * documents that come back. An outgoing setting passes from sendHardwareSetup through one of the
 * two document writers, both built on writeDocument, to sendDocument. Incoming bytes are posted by
 * loadHardwareSetup as a message to the object itself, and handleMessage passes them on to
 * applyDocument. Sending and applying both rely on m_items and the model id, so a subclass adds
 * its items and sets the id before its first send.
 */
#include "extension/settings/unit/SetupDevice.h"

#include "base/objects/streams/FMemoryStream.h"
#include "base/runtime/messages/FMessenger.h"
#include "base/xml/writer/XmlStreamWriter.h"
#include "extension/protocol/HardwareSetupPacket.h"
#include "extension/protocol/IUnitPacketSender.h"
#include "extension/settings/console/IKIV_Setup.h"
#include "extension/settings/unit/MyXmlReader.h"
#include "extension/settings/unit/SetupXmlNode.h"

#include <string>

using namespace Quillmark;

namespace {

constexpr const char8* kSetupDataElement = "setup_data";
// The send helpers' session flag of the remote-control session (1 is the monitor session).
constexpr uint8 kRemoteControlSession = 0;
constexpr const char8* kReceivedDocumentAttribute = "document";

// The item's path; empty for an item without one.
String setupItemPath(SetupItem& item)
{
    const char8* path = item.getXmlPath();
    return String(path ? path : "");
}

// A setting along its path, each segment an element of its own, the last one empty.
void writeSetupChain(XmlStreamWriter& writer, const String& path, const String& value, const String& unit)
{
    // For "LED/BRIGHTNESS/LOW" slash is 3, so segment is "LED" and rest is "BRIGHTNESS/LOW". The
    // next call splits off "BRIGHTNESS", and the third finds no slash in "LOW" and writes the
    // leaf. The elements then close from the inside out as the calls return.
    const int32 slash = path.findNext(0, char8('/'));
    if (slash < 0) {
        SetupXmlNode::writeLeaf(writer, path, value, unit);
        return;
    }
    String segment;
    String rest;
    path.extract(segment, 0, slash);
    path.extract(rest, uint32(slash + 1));
    const String name = SetupXmlNode::elementName(segment);
    writer.startElement(name.narrowText(), 0);
    writeSetupChain(writer, rest, value, unit);
    writer.endElement(name.narrowText(), false);
}

} // namespace

SetupDevice::SetupDevice(FUnknown* hostContext, IUnitPacketSender* communication, uint32 unitId,
    uint16 connectionSelector)
    : m_hostContext(hostContext)
    , m_communication(communication)
    , m_unitId(unitId)
    , m_connectionSelector(connectionSelector)
{
}

SetupDevice::~SetupDevice()
{
    FMessenger* messenger = FMessenger::instance();
    if (!messenger)
        return;
    // Entries without a console setting are skipped, as there is no message group to leave. The
    // groups are left before the cancel below, so a change posted in between is cancelled as well.
    for (const auto& item : m_items) {
        if (kiv_setup::IKIV_SetupItem* host = item.value->hostItem())
            messenger->removeFromGroup(host->getMessageGroup(), this);
    }
    // This is the same FObject pointer that loadHardwareSetup posts to, so received documents
    // still waiting are dropped too.
    messenger->cancelMessages(static_cast<FObject*>(this));
}

// Must run before the first send: the id names the root element, and applyDocument looks for
// received values below it.
void SetupDevice::setModelId(const char8* modelId)
{
    m_modelId.assign(modelId);
    m_modelId.toLower();
}

void SetupDevice::addItem(kiv_setup::IKIV_Setup* setup, const char8* section, const char8* key,
    OPtr<SetupItem> item)
{
    SetupItem::keepAttached(m_items, setup, section, key, std::move(item), this);
}

// Unlike addItem, this joins no message group. The first group of a name stays and a later one is
// dropped.
void SetupDevice::addGroup(OPtr<SetupItem> group)
{
    const String name(group->getName());
    if (!m_items.contains(name))
        m_items.add(name, group);
}

SetupItem* SetupDevice::findItem(const char8* name)
{
    if (!name)
        return nullptr;
    return m_items.lookup(String(name)).value.get();
}

bool SetupDevice::sendHardwareSetup(const String& path, const String& value, const String& unit, bool console,
    bool sendNow)
{
    // Each session has its own queue, so a send for one leaves the settings waiting for the other
    // untouched.
    SendQueue& queue = m_sendQueues[console ? 1 : 0];
    if (!sendNow)
        return !path.isEmpty() && queue.add(adoptRef(new SetupData(path, value, unit)));
    OPtr<FMemoryStream> document;
    if (queue.isEmpty()) {
        document = writeDirectDocument(path, value, unit);
    } else {
        // With settings waiting, an empty path adds nothing: the document then holds the queued
        // settings and not every item.
        if (!path.isEmpty())
            queue.add(adoptRef(new SetupData(path, value, unit)));
        document = writeMergedDocument(queue);
    }
    return sendDocument(document.get(), console);
}

// The console flag has done its work in sendHardwareSetup, where it picks the queue; both kinds of
// unit get the same session here.
bool SetupDevice::sendDocument(FMemoryStream* document, bool)
{
    if (!m_communication)
        return false;
    // The reserved byte of the send helpers is passed as 1, as the encoders pass it. Both
    // kinds of unit take their documents on the remote-control session: the I/O units join
    // no other, and the console units' control connection is there too.
    const std::vector<uint8> packet = HardwareSetupPacket::build(document);
    return m_communication->sendToUnit(int32(m_unitId), m_connectionSelector, packet, 1, kRemoteControlSession) != 0;
}

// body runs while the setup_data element is open, so it has to close every element it opens
// itself.
template<typename Body>
OPtr<FMemoryStream> SetupDevice::writeDocument(Body body)
{
    OPtr<FMemoryStream> document = adoptRef(new FMemoryStream);
    XmlStreamWriter writer(document.get());
    writer.startElement(m_modelId.narrowText(), 0);
    writer.startElement("attribute", 0);
    writer.startElement("format_version", 0);
    writer.openStartTag("version");
    writer.addAttribute("value", "1.00");
    // No endElement call follows for "version", so this call has to finish the element.
    writer.closeStartTag(1);
    writer.endElement("format_version", false);
    writer.endElement("attribute", false);
    writer.startElement(kSetupDataElement, 0);
    body(writer);
    writer.endElement(kSetupDataElement, false);
    writer.endElement(m_modelId.narrowText(), false);
    return document;
}

// A given path is written with the caller's value and unit, without a look at m_items. With an
// empty path both are ignored, and each item is asked for its current text.
OPtr<FMemoryStream> SetupDevice::writeDirectDocument(const String& path, const String& value, const String& unit)
{
    return writeDocument([&](XmlStreamWriter& writer) {
        if (!path.isEmpty()) {
            writeSetupChain(writer, path, value, unit);
            return;
        }
        for (const auto& item : m_items) {
            String text;
            item.value->getValueText(text);
            writeSetupChain(writer, setupItemPath(*item.value), text, String(item.value->getUnit()));
        }
    });
}

// A path without "/" (or starting with one) is a leaf at the top, dropped when a top
// node of its name exists; any other path goes below the top node of its first segment.
OPtr<FMemoryStream> SetupDevice::writeMergedDocument(SendQueue& queue)
{
    // Settings with the same first segment share one top node: "LED/BRIGHTNESS/LOW" and
    // "LED/BRIGHTNESS/HIGH" both go below one "LED", where the direct document would write a chain
    // for each.
    OPtr<SetupXmlNode> top = adoptRef(new SetupXmlNode(kSetupDataElement));
    for (const OPtr<SetupData>& setting : queue) {
        const int32 slash = setting->path.findNext(0, char8('/'));
        if (slash <= 0) {
            if (top->findChild(setting->path))
                continue;
            OPtr<SetupXmlNode> leaf = adoptRef(new SetupXmlNode(setting->path));
            leaf->setLeaf(setting->value, setting->unit);
            top->appendChild(leaf);
            continue;
        }
        top->addSetting(setting->path, setting->value, setting->unit);
    }
    queue.removeAll();
    // The children are written and not top itself, because writeDocument already puts the
    // setup_data element around them.
    return writeDocument([&](XmlStreamWriter& writer) {
        for (const auto& child : top->children())
            child.value->write(writer);
    });
}

bool SetupDevice::loadHardwareSetup(const uint8* bytes, int32 length)
{
    FMessenger* messenger = FMessenger::instance();
    if (!bytes || length <= 0 || length > kMaxReceivedLength || !messenger)
        return false;
    // The message is handled after this call has returned, so it carries a copy and not the
    // caller's bytes.
    OPtr<FMemoryStream> copy = adoptRef(new FMemoryStream);
    if (copy->write(bytes, length, nullptr) != kResultOk)
        return false;
    // fetch_add gives the count before this document: with 16 waiting it returns 16, so the
    // document is refused and the count put back. The place is taken before the post, since the
    // main thread may handle the message and count down before postMessage returns.
    if (m_pendingDocuments.fetch_add(1) >= kMaxPendingDocuments) {
        --m_pendingDocuments;
        return false;
    }
    OPtr<FMessage> message = adoptRef(new FMessage(kReceivedMessage));
    message->setObject(kReceivedDocumentAttribute, copy.take(), true);
    messenger->postMessage(static_cast<FObject*>(this), message.take());
    return true;
}

int32 SetupDevice::handleMessage(FMessage& message)
{
    if (message.isMessage(kReceivedMessage)) {
        // The place is given back whether or not the message holds a stream, so the count keeps
        // matching the posts.
        --m_pendingDocuments;
        if (auto* document = dynamic_cast<FMemoryStream*>(message.getObject(kReceivedDocumentAttribute)))
            applyDocument(*document);
        return 0;
    }
    // The message name is looked up as an item name, which works because items are kept under the
    // name of their console setting. Unknown names are ignored.
    SetupItem* item = findItem(message.getName());
    if (!item)
        return 0;
    String text;
    item->getValueText(text);
    sendHardwareSetup(setupItemPath(*item), text, String(item->getUnit()), true, true);
    return 0;
}

// Values found are applied in item order; each changed setting announces itself, which
// sends it to the unit again.
void SetupDevice::applyDocument(FMemoryStream& document)
{
    OPtr<MyXmlReader> reader = adoptRef(new MyXmlReader(&document));
    // With the model id "jmx-100" and the item path "LED/BRIGHTNESS/LOW", the reader is asked for
    // "jmx-100/setup_data/led/brightness/low". The item's path is lowered because the reader
    // compares with case.
    const std::string prefix = std::string(m_modelId.narrowText()) + "/" + kSetupDataElement + "/";
    for (const auto& item : m_items) {
        String path = setupItemPath(*item.value);
        path.toLower();
        std::string value;
        // A setting the document lacks keeps its value, so a document may hold just some of them.
        if (!reader->find(prefix + path.narrowText(), value))
            continue;
        // The parser gives UTF-8.
        String text;
        text.assignUtf8(value.c_str());
        item.value->setValueText(text);
    }
}
