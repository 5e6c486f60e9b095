#pragma once

#include "extension/device/encode/IUnitCommunication.h"

#include <vector>

// The communication core as tests of a unit's side start from: not reference-counted, no
// interfaces, the extension's own role, no workgroup, not modal, every unit ready (also on
// the monitor), and every packet taken and dropped. A test's core overrides what it records
// or answers otherwise.
class UnitCommunicationDouble : public IUnitCommunication {
public:
    Quillmark::tresult queryInterface(const Quillmark::FUID&, void** obj) override
    {
        *obj = nullptr;
        return Quillmark::kNoInterface;
    }
    Quillmark::uint32 addRef() override { return 1; }
    Quillmark::uint32 release() override { return 1; }
    Quillmark::int16 hostRole() override { return 0; }
    Quillmark::uint64 workgroupId() override { return 0; }
    bool sendManagementMessage(Quillmark::uint8, Quillmark::uint8, const std::vector<Quillmark::uint8>&) override
    {
        return false;
    }
    bool isModal() const override { return false; }
    bool isUnitReady(Quillmark::uint64) override { return true; }
    bool isUnitReadyOnMonitor(Quillmark::uint64) override { return true; }
    Quillmark::uint8 sendToUnit(Quillmark::int32, Quillmark::uint16, const std::vector<Quillmark::uint8>&,
        Quillmark::uint8, Quillmark::uint8) override
    {
        return 1;
    }
    Quillmark::uint8 sendToUnitChunked(Quillmark::int32, Quillmark::uint16, const Quillmark::uint8*, Quillmark::int32,
        Quillmark::uint8, Quillmark::uint8) override
    {
        return 1;
    }
};
