#pragma once

#include "base/core/object/FObject.h"
#include "base/modules/host/IHostPort.h"

#include <string>
#include <utility>

namespace hostsim {

// One port of the host: its direction (IHostPort::kInput or kOutput), its kind, whether the
// host hides it and whether it merges several devices' MIDI ("merged").
class HostPort final : public Quillmark::FObject, public Quillmark::IHostPort {
    QM_REFCOUNT_METHODS(FObject)
public:
    HostPort(Quillmark::int32 direction, std::string kind, bool hidden = false, bool merged = false)
        : m_direction(direction)
        , m_kind(std::move(kind))
        , m_hidden(hidden)
        , m_merged(merged)
    {
    }

    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override
    {
        if (Quillmark::answerInterface<Quillmark::IHostPort>(iid, this, obj))
            return Quillmark::kResultOk;
        return FObject::queryInterface(iid, obj);
    }

    Quillmark::int32 getDirection() override { return m_direction; }
    bool isKind(const Quillmark::char8* kind) override { return kind && m_kind == kind; }
    bool isHidden() override { return m_hidden; }
    bool isMerged() const { return m_merged; }

private:
    Quillmark::int32 m_direction;
    std::string m_kind;
    bool m_hidden;
    bool m_merged;
};

} // namespace hostsim
