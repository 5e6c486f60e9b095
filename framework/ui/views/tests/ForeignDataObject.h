/*
 * Offers memory blocks through the OLE data object interface, from a map that a test fills by
 * format number. A caller can ask with queryGetData and fetch with getData; both look at the
 * format number alone and ignore the rest of the request. The remaining data calls answer that
 * they are not implemented.
 */
#pragma once

#include "base/objects/object/CmObject.h"
#include "ui/views/dragdrop/ole/IDataObject.h"

#include <map>
#include <memory>
#include <vector>

namespace Quillmark::Test {

// A data object of another program: it offers exactly the blocks it was given.
class ForeignDataObject : public CmObject, public IDataObject {
    QM_REFCOUNT_METHODS(CmObject)
public:
    // A format counts as offered as soon as its key exists, even with an empty block, which
    // getData then delivers with size 0.
    std::map<uint16, std::vector<uint8>> blocks;

    tresult queryInterface(const FUID& iid, void** obj) override
    {
        if (answerInterface<IDataObject>(iid, this, obj))
            return kResultOk;
        return CmObject::queryInterface(iid, obj);
    }
    tresult getData(const Ole::FormatEtc& format, Ole::StorageMedium& medium) override
    {
        // An absent format leaves the medium untouched, and its result code differs from the one
        // queryGetData gives for the same format.
        auto block = blocks.find(format.format);
        if (block == blocks.end())
            return kResultUnexpected;
        medium.global = std::make_unique<Ole::GlobalMemory>(block->second.data(), uint32(block->second.size()));
        medium.storage = Ole::kStorageGlobal;
        return kResultOk;
    }
    tresult getDataHere(const Ole::FormatEtc&, Ole::StorageMedium&) override { return kNotImplemented; }
    tresult queryGetData(const Ole::FormatEtc& format) override
    {
        return blocks.count(format.format) ? kResultOk : Ole::kFormatRefused;
    }
    tresult getCanonicalFormatEtc(const Ole::FormatEtc&, Ole::FormatEtc&) override { return kNotImplemented; }
    tresult setData(const Ole::FormatEtc&, Ole::StorageMedium&, bool) override { return kNotImplemented; }
    tresult enumFormatEtc(uint32, IEnumFormatEtc**) override { return kNotImplemented; }
    tresult dAdvise(const Ole::FormatEtc&, uint32, FUnknown*, uint32*) override { return kNotImplemented; }
    tresult dUnadvise(uint32) override { return kNotImplemented; }
    tresult enumDAdvise(FUnknown**) override { return kNotImplemented; }
};

} // namespace Quillmark::Test
