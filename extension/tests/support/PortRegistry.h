/*
 * Holds the ports a test adds and answers three host interfaces about them: the list, the names
 * and the attributes. All three read the same vector, so a port added once is at once visible
 * through each. Calls that take a port first match its pointer against that vector, and a port of
 * another registry gets an empty name and no attributes.
 */
#pragma once

#include "base/core/object/FObject.h"
#include "base/core/object/OPtr.h"
#include "base/modules/host/IHostPort.h"
#include "base/modules/host/IHostPortAttributes.h"
#include "base/modules/host/IHostPortList.h"
#include "base/modules/host/IPortRegistryNotification.h"

#include <string>
#include <utility>
#include <vector>

namespace ExtensionTest {

using namespace Quillmark;

// One port of the test host: direction, kind, name and whether the host merges it.
class RegistryPort final : public FObject, public IHostPort {
    QM_REFCOUNT_METHODS(FObject)
public:
    // In the initialisers, the name in parentheses is the parameter, which hides the member of the
    // same name.
    RegistryPort(int32 direction, std::string kind, std::u16string name, bool merged)
        : name(std::move(name))
        , merged(merged)
        , m_direction(direction)
        , m_kind(std::move(kind))
    {
    }
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        if (answerInterface<IHostPort>(iid, this, obj))
            return kResultOk;
        return FObject::queryInterface(iid, obj);
    }
    int32 getDirection() override { return m_direction; }
    // The null test comes first because a std::string cannot be compared with a null pointer.
    bool isKind(const char8* kind) override { return kind && m_kind == kind; }
    bool isHidden() override { return false; }

    // Being const, the text never moves, so the pointer getPortName hands out lasts as long as the
    // port.
    const std::u16string name;
    const bool merged;

private:
    int32 m_direction;
    std::string m_kind;
};

// The test host's port registry: ports in the order added, with their names and the
// "merged" attribute.
class PortRegistry final : public FObject, public IHostPortList, public IHostPortNames, public IHostPortAttributes {
    QM_REFCOUNT_METHODS(FObject)
public:
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        if (answerInterface<IHostPortList>(iid, this, obj) || answerInterface<IHostPortNames>(iid, this, obj)
            || answerInterface<IHostPortAttributes>(iid, this, obj))
            return kResultOk;
        return FObject::queryInterface(iid, obj);
    }
    // Appends a port; answers it (the registry keeps it).
    RegistryPort* addPort(int32 direction, std::u16string name, bool merged = false, std::string kind = IHostPort::kMidiKind)
    {
        // The vector takes over the new port's first reference and the caller gets a plain
        // pointer. That pointer survives later additions, because growing the vector moves the
        // OPtr and not the port.
        return m_ports.emplace_back(adoptRef(new RegistryPort(direction, std::move(kind), std::move(name), merged))).get();
    }

    int32 countPorts() override { return static_cast<int32>(m_ports.size()); }
    IHostPort* getPort(int32 index) override
    {
        // With two ports, indexes 0 and 1 answer a port, while -1 and 2 give null.
        return index >= 0 && index < countPorts() ? m_ports[static_cast<size_t>(index)].get() : nullptr;
    }
    const char16* getPortName(IHostPort* port) override
    {
        RegistryPort* found = find(port);
        return found ? found->name.c_str() : u"";
    }
    bool hasPortAttribute(IHostPort* port, const char8* attribute) override
    {
        RegistryPort* found = find(port);
        // Building a std::string makes this a comparison of characters rather than of addresses,
        // and attribute has to be tested for null before that.
        return found && attribute && std::string(attribute) == kMergedAttribute && found->merged;
    }

private:
    // Compares addresses only, so an unknown or null port is never dereferenced, and a match gives
    // the concrete type without a downcast.
    RegistryPort* find(IHostPort* port) const
    {
        for (const OPtr<RegistryPort>& kept : m_ports) {
            if (kept.get() == port)
                return kept.get();
        }
        return nullptr;
    }

    std::vector<OPtr<RegistryPort>> m_ports;
};

} // namespace ExtensionTest
