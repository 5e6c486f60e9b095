#pragma once

#include "base/core/string/FString.h"
#include "base/core/object/OPtr.h"
#include "base/objects/containers/CmArray.h"
#include "base/objects/files/FPath.h"
#include "base/exchange/IDataPackageWriter.h"

namespace Quillmark {

// The plain data package that a sender fills and a receiver reads as it was filled. It
// has no class name of its own.
class UDataPackage : public CmObject, public IDataPackageWriter {
    QM_REFCOUNT_METHODS(CmObject)
public:
    // A new empty package; the caller owns its one reference.
    [[nodiscard]] static IDataPackageWriter* create();

    UDataPackage();
    UDataPackage(const UDataPackage&) = delete;
    UDataPackage& operator=(const UDataPackage&) = delete;

    // Answers IDataPackageWriter and IDataPackage, then as CmObject.
    tresult queryInterface(const FUID& iid, void** obj) override;

    bool hasObjects() override { return !m_objects.isEmpty(); }
    int32 countObjects() override { return m_objects.count(); }
    CmObject* getObject(int32 index) override { return m_objects.at(index); }
    bool hasText() override { return !m_text.isEmpty(); }
    bool getText(String& text) override;
    bool hasRichText() override { return !m_richText.isEmpty(); }
    bool getRichText(String& text) override;
    bool hasPaths() override { return !m_paths.isEmpty(); }
    int32 countPaths() override { return m_paths.count(); }
    FPath* getPath(int32 index) override;
    bool hasBitmap() override { return m_bitmap.get() != nullptr; }
    CmObject* getBitmap() override { return m_bitmap; }

    void addObject(CmObject* object) override { m_objects.add(object); }
    void setText(const ConstString& text) override { m_text.assign(text); }
    void setRichText(const ConstString& text) override { m_richText.assign(text); }
    void addPath(FPath* path) override { m_paths.add(path); }
    void setBitmap(CmObject* bitmap) override { m_bitmap = adoptRef(bitmap); }

private:
    CmArray m_objects { 0, 10 };
    CmArray m_paths { 0, 10 };
    FString m_text;
    FString m_richText;
    OPtr<CmObject> m_bitmap;
};

} // namespace Quillmark
