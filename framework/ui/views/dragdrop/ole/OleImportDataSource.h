#pragma once

#include "base/core/object/OPtr.h"
#include "base/exchange/IDataPackage.h"
#include "base/objects/containers/CmArray.h"
#include "ui/views/dragdrop/ole/IDataObject.h"

namespace Quillmark {

class UBitmap;

// Makes the data object of another program (the clipboard's, or a foreign drag's) look
// like a framework data package. It never holds objects; files and the bitmap are read on
// first demand and kept. Every block is read within its size, whatever it holds.
class OleImportDataSource : public CmObject, public IDataPackage {
    QM_CLASS(OleImportDataSource, CmObject)
    QM_REFCOUNT_METHODS(CmObject)
public:
    // Holds a reference to dataObject, which may be null.
    explicit OleImportDataSource(IDataObject* dataObject);
    OleImportDataSource(const OleImportDataSource&) = delete;
    OleImportDataSource& operator=(const OleImportDataSource&) = delete;

    // Answers IDataPackage, then as CmObject.
    tresult queryInterface(const FUID& iid, void** obj) override;
    // A second source sharing the data object and the bitmap, with a copy of the files.
    [[nodiscard]] CmObject* clone() const override;

    // Replaces the data object; what was read from the old one stays.
    void setDataObject(IDataObject* dataObject) { m_dataObject = dataObject; }

    bool hasObjects() override { return false; }
    int32 countObjects() override { return 0; }
    CmObject* getObject(int32) override { return nullptr; }
    // UTF-16 text is preferred over 8-bit.
    bool hasText() override;
    bool getText(String& text) override;
    bool hasRichText() override;
    bool getRichText(String& text) override;
    bool hasPaths() override;
    int32 countPaths() override;
    // Folders are of kind folder, shell links resolved to their targets.
    FPath* getPath(int32 index) override;
    bool hasBitmap() override;
    CmObject* getBitmap() override;

private:
    IPtr<IDataObject> m_dataObject;
    CmArray m_files { 0, 10 };
    OPtr<UBitmap> m_bitmap;

    bool offers(uint16 format);
    // The text of the format's block up to its first zero or its end.
    bool readText(uint16 format, String& text);
    void readFiles();
};

} // namespace Quillmark
