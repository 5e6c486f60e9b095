#include "host/project/HostProject.h"

#include "host/objects/HostObjectList.h"
#include "host/objects/HostTexts.h"
#include "host/project/HostProjectZoom.h"

#include "base/core/object/OPtr.h"
#include "base/modules/host/IProjectStorageNotification.h"
#include "base/runtime/valueobjects/UIntValue.h"
#include "base/runtime/valueobjects/UStringListValue.h"
#include "base/runtime/valueobjects/UStringValue.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

using namespace Quillmark;

namespace hostsim {

namespace {

const char16* const kHostSnapModes[] = { u"Bar", u"Beat", u"Quantize", u"Events", u"Cursor", nullptr };
const char16* const kHostGridTypes[] = { u"Bars", u"Beats", u"Frames", nullptr };

// Immediate before it holds anything: a value that tells of a change without being
// immediate would make the framework's own update handler before the host's.
IPtr<UValue> projectSetting(UValue* value)
{
    OPtr<UValue> made = adoptRef(value);
    made->setImmediate(true);
    return IPtr<UValue>(made.get());
}

IPtr<UValue> projectChoices(const char16* const* texts)
{
    OPtr<UStringListValue> made = adoptRef(new UStringListValue);
    made->setImmediate(true);
    for (const char16* const* text = texts; *text; ++text)
        made->addString(*text);
    made->setValue(0);
    return IPtr<UValue>(made.get());
}

constexpr HostProject::Signature kDefaultSignature {};
constexpr double kSecondsPerMinute = 60;

bool isSignature(HostProject::Signature signature)
{
    const bool powerOfTwo = signature.note > 0 && (signature.note & (signature.note - 1)) == 0;
    return signature.beats >= 1 && signature.beats <= HostProject::kMostBeats && powerOfTwo
        && signature.note <= HostProject::kShortestNote;
}

} // namespace

HostProject::HostProject(std::string name)
    : HostObject(std::move(name))
{
    setSampleRate(48000);
    OPtr<HostTrackNode> tracks = adoptRef(new HostTrackNode(kObjects));
    addChild(kObjects, static_cast<IHostObjectTree*>(tracks.get()));
    m_tracks = tracks.get();
    m_activeMarkers = adoptRef(new HostTrackNode("Markers", HostTrackNode::kMarker));
    m_zoom = adoptRef(new HostProjectZoom);
    m_settings["snapMode"] = projectChoices(kHostSnapModes);
    m_settings["snapOnOff"] = projectSetting(new UIntValue(0, 1));
    m_settings["gridType"] = projectChoices(kHostGridTypes);
    m_settings["tool"] = projectSetting(new UIntValue(0, 2));
    m_tempo = projectSetting(new UStringValue);
    m_signature = projectSetting(new UStringValue);
    setTempo(kDefaultTempo);
    setSignature(kDefaultSignature);
}

HostProject::~HostProject() = default;

FUnknown* HostProject::getSettingsValue(const char8* name)
{
    auto setting = name ? m_settings.find(name) : m_settings.end();
    return setting == m_settings.end() ? nullptr : static_cast<IValue*>(setting->second.get());
}

UValue& HostProject::snapMode() const
{
    return *m_settings.at("snapMode");
}

tresult HostProject::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IHostProject>(iid, this, obj) || answerInterface<IHostProjectAttributes>(iid, this, obj)
        || answerInterface<IHostProjectSettings>(iid, this, obj) || answerInterface<IHostProjectLength>(iid, this, obj)
        || answerInterface<IHostProjectZoom>(iid, this, obj) || answerInterface<IHostProjectStorage>(iid, this, obj)
        || answerInterface<TrackMixer::ITrackNode>(iid, m_tracks.get(), obj))
        return kResultOk;
    return HostObject::queryInterface(iid, obj);
}

FUnknown* HostProject::getZoomObject()
{
    return static_cast<IHostZoomValues*>(m_zoom.get());
}

double HostProject::convertPosition(double position)
{
    return position * kSecondsPerMinute / tempo();
}

tresult HostProject::setProjectAttribute(const char8* name, const VariantValue& value)
{
    if (!name)
        return kInvalidArgument;
    m_projectAttributes[name] = value;
    return kResultOk;
}

tresult HostProject::getProjectAttribute(const char8* name, VariantValue& value)
{
    auto found = name ? m_projectAttributes.find(name) : m_projectAttributes.end();
    if (found == m_projectAttributes.end())
        return kResultFalse;
    value = found->second;
    return kResultOk;
}

tresult HostProject::removeProjectAttribute(const char8* name)
{
    return name && m_projectAttributes.erase(name) > 0 ? kResultOk : kResultFalse;
}

tresult HostProject::addStorageNotification(IProjectStorageNotification* notification)
{
    if (!notification
        || std::find(m_storageNotifications.begin(), m_storageNotifications.end(), notification)
            != m_storageNotifications.end())
        return kResultFalse;
    m_storageNotifications.push_back(notification);
    return kResultOk;
}

tresult HostProject::removeStorageNotification(IProjectStorageNotification* notification)
{
    const auto found = std::find(m_storageNotifications.begin(), m_storageNotifications.end(), notification);
    if (found == m_storageNotifications.end())
        return kResultFalse;
    m_storageNotifications.erase(found);
    return kResultOk;
}

void HostProject::store()
{
    // A copy: a notification may remove itself while it is told.
    const std::vector<IProjectStorageNotification*> told = m_storageNotifications;
    for (IProjectStorageNotification* notification : told)
        notification->onProjectStored(static_cast<IHostProject*>(this));
}

void HostProject::setSampleRate(float rate)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(rate));
    setAttributeText(kSampleRate, text);
}

float HostProject::sampleRate()
{
    std::string text;
    if (!getAttributeText(kSampleRate, text))
        return 0;
    char* end = nullptr;
    const float rate = std::strtof(text.c_str(), &end);
    return end && *end == '\0' && end != text.c_str() ? rate : 0;
}

bool HostProject::setTempo(double quarterNotesPerMinute)
{
    if (!(quarterNotesPerMinute >= kSlowestTempo && quarterNotesPerMinute <= kFastestTempo))
        return false;
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", quarterNotesPerMinute);
    m_tempo->setText(wideOf(text).c_str());
    return true;
}

bool HostProject::setSignature(Signature signature)
{
    if (!isSignature(signature))
        return false;
    char text[32];
    std::snprintf(text, sizeof text, "%d/%d", signature.beats, signature.note);
    m_signature->setText(wideOf(text).c_str());
    return true;
}

double HostProject::tempo() const
{
    const std::string text = utf8TextOf(*m_tempo);
    char* end = nullptr;
    const double tempo = std::strtod(text.c_str(), &end);
    const bool whole = end != text.c_str() && *end == '\0';
    return whole && tempo >= kSlowestTempo && tempo <= kFastestTempo ? tempo : kDefaultTempo;
}

HostProject::Signature HostProject::signature() const
{
    const std::string text = utf8TextOf(*m_signature);
    Signature read;
    char slash = 0;
    char after = 0;
    const bool parsed = std::sscanf(text.c_str(), "%d%c%d%c", &read.beats, &slash, &read.note, &after) == 3;
    return parsed && slash == '/' && isSignature(read) ? read : kDefaultSignature;
}

void HostProject::setLength(double seconds)
{
    m_length = std::max(seconds, 0.0);
}

IHostObjectList* HostProject::getObjectList(int32 index)
{
    if (index != 0)
        return nullptr;
    return new HostObjectList(child(kObjects));
}

FUnknown* HostProject::getActiveMarkerTrack()
{
    return static_cast<TrackMixer::ITrackNode*>(m_activeMarkers.get());
}

FUnknown* HostProject::getTrackHandle(FUnknown* track)
{
    HostTrackNode* node = HostTrackNode::cast(track);
    if (!node)
        return nullptr;
    node->addRef();
    return static_cast<TrackMixer::ITrackNode*>(node);
}

} // namespace hostsim
