#pragma once

#include "base/core/object/FUnknown.h"
#include "ui/views/dragdrop/ole/OleTypes.h"

namespace Quillmark {

class IEnumFormatEtc;

// Data offered to or by another program in the formats of Ole: the clipboard's content
// and a drag's data. Only the format number of a request counts; the data comes as a
// global block that the caller releases with Ole::releaseStorageMedium.
class IDataObject : public FUnknown {
public:
    static constexpr FUID iid { 0x0000010E, 0x00000000, 0xC0000000, 0x00000046 };

    // kResultOk with the data in medium; an error with medium cleared.
    virtual tresult getData(const Ole::FormatEtc& format, Ole::StorageMedium& medium) = 0;
    virtual tresult getDataHere(const Ole::FormatEtc& format, Ole::StorageMedium& medium) = 0;
    // kResultOk when getData would give the format, else Ole::kFormatRefused.
    virtual tresult queryGetData(const Ole::FormatEtc& format) = 0;
    virtual tresult getCanonicalFormatEtc(const Ole::FormatEtc& format, Ole::FormatEtc& canonical) = 0;
    virtual tresult setData(const Ole::FormatEtc& format, Ole::StorageMedium& medium, bool release) = 0;
    // A new enumerator of the offered formats, with one reference for the caller.
    virtual tresult enumFormatEtc(uint32 direction, IEnumFormatEtc** enumerator) = 0;
    virtual tresult dAdvise(const Ole::FormatEtc& format, uint32 flags, FUnknown* sink, uint32* connection) = 0;
    virtual tresult dUnadvise(uint32 connection) = 0;
    virtual tresult enumDAdvise(FUnknown** enumerator) = 0;

protected:
    ~IDataObject() = default;
};

} // namespace Quillmark
