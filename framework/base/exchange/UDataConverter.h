#pragma once

#include "base/core/object/OPtr.h"
#include "base/objects/containers/CmArray.h"
#include "base/objects/text/CmString.h"
#include "base/exchange/IDataPackage.h"

#include <functional>

namespace Quillmark {

// A read-only view over a data package that answers a receiver's questions by converting
// what the package holds through the converter registry: paths made of its objects, text
// made of its first convertible object, a bitmap made of its objects or paths and, unless
// told otherwise, its paths, text and bitmap offered as objects. What is converted is kept
// from the first question on; later changes of the package are not seen.
class UDataConverter : public CmObject, public IDataPackage {
    QM_CLASS(UDataConverter, CmObject)
    QM_REFCOUNT_METHODS(CmObject)
public:
    // The source's paths, text and bitmap are offered as objects as well.
    static constexpr int32 kWithData = 0;
    // Objects only as the source has them.
    static constexpr int32 kObjectsOnly = 1;

    // Holds a reference to source, which may be null.
    UDataConverter(IDataPackage* source, int32 mode);
    UDataConverter(const UDataConverter&) = delete;
    UDataConverter& operator=(const UDataConverter&) = delete;

    // Answers IDataPackage, then as CmObject.
    tresult queryInterface(const FUID& iid, void** obj) override;
    // A view over the same source in the same mode that shares what was converted so far.
    [[nodiscard]] CmObject* clone() const override;

    bool hasObjects() override;
    int32 countObjects() override;
    CmObject* getObject(int32 index) override;
    bool hasText() override { return prepareText(true); }
    bool getText(String& text) override;
    bool hasRichText() override;
    bool getRichText(String& text) override;
    bool hasPaths() override { return preparePaths(true); }
    int32 countPaths() override;
    FPath* getPath(int32 index) override;
    bool hasBitmap() override { return prepareBitmap(true); }
    CmObject* getBitmap() override;

    // Each true when the source has the item itself or when it is converted (and kept);
    // with testOnly set nothing is converted, only whether something would convert is told.
    bool prepareText(bool testOnly);
    bool preparePaths(bool testOnly);
    bool prepareBitmap(bool testOnly);

private:
    // Fills the converted objects from the source's paths, text and bitmap, once.
    void collectObjects();
    // Appends what the registry makes of item as a "CmObject", else item itself.
    void addAsObject(CmObject* item);
    // The source as a framework object, or null.
    CmObject* sourceObject() const;
    // The first of the source's objects, and then with withPaths of its paths, that
    // accept answers true for; null when none does.
    CmObject* findInSource(bool withPaths, const std::function<bool(CmObject*)>& accept) const;

    IPtr<IDataPackage> m_source;
    int32 m_mode;
    CmArray m_convertedObjects { 0, 10 };
    CmArray m_convertedPaths { 0, 10 };
    IPtr<CmObject> m_convertedBitmap;
    IPtr<CmString> m_convertedText;
};

} // namespace Quillmark
