#pragma once

#include "extension/model/KIV_ChParameters.h"

#include "base/core/object/IPtr.h"

// A channel part that can bind again (rebind) after its host object changed, and that may
// watch a host object: when the host reports it destroyed the part stops depending on it.
// Whoever sets the watched object also makes the part its dependent.
class KIV_SubDevice : public KIV_ChParameters {
    QM_CLASS(KIV_SubDevice, KIV_ChParameters)
public:
    using KIV_ChParameters::KIV_ChParameters;
    // Stops depending on the watched object and lets it go.
    ~KIV_SubDevice() override;

    // Holds object as the watched object (null lets it go).
    void setWatchedObject(Quillmark::FUnknown* object) { m_watched = object; }
    Quillmark::FUnknown* watchedObject() const { return m_watched.get(); }

    // Stops depending on the watched object when it reports its destruction
    // (KIV_Model::kDestroyed); it stays held until the part goes.
    void update(Quillmark::FUnknown* changed, Quillmark::int32 message) override;
    // Builds the value list again from the current object; nothing in the base.
    virtual void rebind() { }

private:
    void stopWatching();

    Quillmark::IPtr<Quillmark::FUnknown> m_watched;
};
