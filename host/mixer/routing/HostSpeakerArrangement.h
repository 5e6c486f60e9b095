/*
 * Declares a container of 64-bit speaker entries that can hold further containers of its own kind.
 * A channel fills it through the add methods, and a reader then walks it by count and index.
 * Nothing is removed, so an index keeps its meaning.
 */
#pragma once

#include "base/core/object/FObject.h"
#include "base/core/object/OPtr.h"
#include "base/modules/trackmixer/ISpeakerArrangement.h"

#include <vector>

namespace hostsim {

// A speaker arrangement that a channel fills; the host context makes a fresh, empty one
// for each request (HostObjectFactory).
class HostSpeakerArrangement final : public Quillmark::FObject, public Quillmark::TrackMixer::ISpeakerArrangement {
    QM_REFCOUNT_METHODS(FObject)
public:
    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override;

    Quillmark::int32 countEntries() override { return static_cast<Quillmark::int32>(m_entries.size()); }
    Quillmark::uint64 getEntryBits(Quillmark::int32 index) override;
    Quillmark::int32 countSubArrangements() override { return static_cast<Quillmark::int32>(m_subs.size()); }
    Quillmark::TrackMixer::ISpeakerArrangement* getSubArrangement(Quillmark::int32 index) override;
    Quillmark::tresult addEntry(Quillmark::uint64 bits) override;
    Quillmark::TrackMixer::ISpeakerArrangement* addSubArrangement() override;

private:
    std::vector<Quillmark::uint64> m_entries;
    // Owns the nested arrangements; a raw pointer from either method above needs its own reference
    // to outlast this object.
    std::vector<Quillmark::OPtr<HostSpeakerArrangement>> m_subs;
};

} // namespace hostsim
