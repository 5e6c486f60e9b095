#pragma once

#include "base/core/object/IPtr.h"
#include "base/objects/object/CmObject.h"
#include "ui/views/dragdrop/ole/IEnumFormatEtc.h"

#include <vector>

namespace Quillmark {

class IDataPackage;

// The formats a data package is offered in, in this order: text (8-bit, then UTF-16),
// files, rich text, bitmap. They are read from the package when the enumerator is made.
class OleFormatEnumerator : public CmObject, public IEnumFormatEtc {
    QM_CLASS(OleFormatEnumerator, CmObject)
    QM_REFCOUNT_METHODS(CmObject)
public:
    // Holds a reference to data; the caller owns the one reference of the new object.
    explicit OleFormatEnumerator(IDataPackage* data);
    OleFormatEnumerator(const OleFormatEnumerator&) = delete;
    OleFormatEnumerator& operator=(const OleFormatEnumerator&) = delete;

    // Answers IEnumFormatEtc, then as CmObject.
    tresult queryInterface(const FUID& iid, void** obj) override;

    tresult next(uint32 count, Ole::FormatEtc* formats, uint32* fetched) override;
    tresult skip(uint32 count) override;
    tresult reset() override;
    tresult clone(IEnumFormatEtc** enumerator) override;

private:
    uint32 m_index = 0;
    IPtr<IDataPackage> m_data;
    std::vector<uint16> m_formats;
};

} // namespace Quillmark
