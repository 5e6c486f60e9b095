#pragma once

#include "base/core/geometry/Point.h"
#include "base/core/object/OPtr.h"
#include "base/objects/object/CmObject.h"
#include "ui/views/dragdrop/ole/IDataObject.h"

namespace Quillmark {

class IDataPackage;
class UBitmap;

// Offers a framework data package to other programs, on the clipboard and during a drag:
// text, rich text, files and a bitmap are converted into their formats when asked for,
// never before. It answers kPrivateId with itself, so that a drop target of this module
// reaches the drag image.
class QlmkDataObject : public CmObject, public IDataObject {
    QM_CLASS(QlmkDataObject, CmObject)
    QM_REFCOUNT_METHODS(CmObject)
public:
    static constexpr FUID kPrivateId { 0x49876961, 0x11B94542, 0x8CD4DC99, 0x05751333 };
    // The drag image's opacity, relative to the bitmap's own.
    static constexpr double kDragImageAlpha = 0.8;

    // Holds a reference to data, which may be null (then nothing is offered).
    explicit QlmkDataObject(IDataPackage* data);
    QlmkDataObject(const QlmkDataObject&) = delete;
    QlmkDataObject& operator=(const QlmkDataObject&) = delete;

    // The data object of this module behind object, or null.
    static QlmkDataObject* fromDataObject(IDataObject* object);

    // Holds a copy of bitmap (may be null) at kDragImageAlpha, so the caller's pixels stay
    // as they are, and the image's offset from the pointer (0, 0 without one).
    void setDragImage(UBitmap* bitmap, const Point* offset);
    UBitmap* getDragImage() const { return m_dragBitmap; }
    const Point& getImageOffset() const { return m_imageOffset; }
    IDataPackage* getData() const { return m_data; }

    // A second object sharing the data and the drag image.
    [[nodiscard]] CmObject* clone() const override;

    // IDataObject and FUnknown's id: the data object face; kPrivateId: the object; other
    // ids go to the data package.
    tresult queryInterface(const FUID& iid, void** obj) override;

    tresult getData(const Ole::FormatEtc& format, Ole::StorageMedium& medium) override;
    tresult getDataHere(const Ole::FormatEtc&, Ole::StorageMedium&) override { return kNotImplemented; }
    tresult queryGetData(const Ole::FormatEtc& format) override;
    tresult getCanonicalFormatEtc(const Ole::FormatEtc&, Ole::FormatEtc&) override { return kNotImplemented; }
    tresult setData(const Ole::FormatEtc&, Ole::StorageMedium&, bool) override { return kNotImplemented; }
    tresult enumFormatEtc(uint32 direction, IEnumFormatEtc** enumerator) override;
    tresult dAdvise(const Ole::FormatEtc&, uint32, FUnknown*, uint32*) override { return kNotImplemented; }
    tresult dUnadvise(uint32) override { return kNotImplemented; }
    tresult enumDAdvise(FUnknown**) override { return kNotImplemented; }

private:
    IPtr<IDataPackage> m_data;
    OPtr<UBitmap> m_dragBitmap;
    Point m_imageOffset;

    tresult getText(uint16 format, Ole::StorageMedium& medium);
    tresult getRichText(Ole::StorageMedium& medium);
    tresult getFiles(Ole::StorageMedium& medium);
    tresult getBitmap(Ole::StorageMedium& medium);
};

} // namespace Quillmark
