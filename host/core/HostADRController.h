#pragma once

#include "base/core/object/FObject.h"
#include "base/core/object/IPtr.h"
#include "base/modules/host/IADRController.h"
#include "base/modules/host/IHostControllerInstances.h"

#include <string>
#include <vector>

namespace Quillmark {
class UValue;
class IADRNotification;
} // namespace Quillmark

namespace hostsim {

class HostMixerObject;
class HostObject;

// The ADR controller of the host product that has one: the controller instance of category
// "Controller Instance" and name "ADR", which the host offers as its IHostControllerInstances.
// Its values are those of the mixer object "ADR" that it keeps in the host's tree, so that
// their changes land in the record ("value ADR/record = 1") and a script reads them ("get
// ADR/record"): the mode switches "freerun", "preActive", "rehearse", "review" and "record"
// (0 or 1), the take's "takeID" and "takeNumber" (0 to 9999) and its texts "preTime",
// "postTime", "takeStart", "takeEnd", "takeLength", "takeCharacter" and "takeDialog"; every
// value tells its dependents at once. Its guide and M&E tracks ("ADRGuideTrack",
// "ADRMAndETrack") are mixer channels that the host names; naming one tells the receivers
// that the controller changed. close() tells them that it goes: from then on the host answers
// no instance and the controller keeps no receiver. It holds no reference to a receiver.
// Main thread only.
class HostADRController final : public Quillmark::FObject,
                                public Quillmark::IHostControllerInstances,
                                public Quillmark::IADRController {
    QM_REFCOUNT_METHODS(FObject)
public:
    static constexpr const char* kObjectName = "ADR";
    static constexpr const char* kGuideTrack = "ADRGuideTrack";
    static constexpr const char* kMAndETrack = "ADRMAndETrack";
    static constexpr Quillmark::int32 kLargestTakeNumber = 9999;

    // Keeps its object "ADR" in tree, which outlives the controller.
    explicit HostADRController(HostObject& tree);
    ~HostADRController() override;

    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override;

    // IHostControllerInstances: the controller for "Controller Instance"/"ADR" until it closes.
    Quillmark::FUnknown* getInstance(const Quillmark::char8* category, const Quillmark::char8* name) override;
    // IADRController
    Quillmark::FUnknown* getValue(const Quillmark::char8* name) override;
    Quillmark::FUnknown* getObject(const Quillmark::char8* name) override;
    // kResultFalse once closed; a receiver added twice is kept once.
    Quillmark::tresult addNotification(Quillmark::IADRNotification* receiver) override;
    Quillmark::tresult removeNotification(Quillmark::IADRNotification* receiver) override;

    // The value of that name, or null.
    Quillmark::UValue* value(const std::string& name) const;
    // Makes channel (null: none) the track of that name (kGuideTrack or kMAndETrack) and tells
    // the receivers that the controller changed; false for any other name.
    bool setTrack(const std::string& name, HostMixerObject* channel);
    // Tells the receivers that the take or the tracks changed.
    void change();
    // Tells the receivers that the controller goes and lets them go; once only.
    void close();
    bool isClosed() const { return m_closed; }
    Quillmark::int32 countReceivers() const { return static_cast<Quillmark::int32>(m_receivers.size()); }

private:
    // Calls told on each receiver that is still registered when its turn comes.
    void tellReceivers(void (Quillmark::IADRNotification::*told)());

    Quillmark::IPtr<HostMixerObject> m_object;
    Quillmark::IPtr<HostMixerObject> m_guideTrack;
    Quillmark::IPtr<HostMixerObject> m_mAndETrack;
    std::vector<Quillmark::IADRNotification*> m_receivers;
    bool m_closed = false;
};

} // namespace hostsim
