#pragma once

#include "ui/graphics/bitmaps/UBitmapCollection.h"
#include "ui/graphics/skin/USkinReloadListener.h"
#include "base/core/object/IPtr.h"
#include "base/core/string/String.h"

namespace Quillmark {

// A bitmap collection of the skin, looked up by name after every skin reload. Until the
// first reload, and while the skin has no collection of the name, it is invalid and
// answers no bitmaps. Its lookups read only the skin's collection; addBitmap fills its
// own arrays, which nothing reads.
class USkinBitmapCollection : public UBitmapCollection, private USkinReloadListener {
    QM_CLASS(USkinBitmapCollection, UBitmapCollection)
public:
    // Keeps a copy of the name.
    explicit USkinBitmapCollection(const char8* name);
    // The same name and skin collection, listening on its own.
    USkinBitmapCollection(const USkinBitmapCollection& other);

    [[nodiscard]] CmObject* clone() const override { return new USkinBitmapCollection(*this); }

    bool isValid() const override { return m_skinCollection; }
    bool addResourceBitmap(int32 resourceId, ModuleHandle module) override;
    int32 getBitmapCount() const override;
    bool selectBitmap(int32 index) override;
    UBitmap* getCurrentBitmap() const override;
    UBitmap* getBitmapAt(int32 index) const override;
    UBitmap* getBitmapByName(const char8* name) const override;

    const String& getName() const { return m_name; }

protected:
    ~USkinBitmapCollection() override = default;

private:
    // Holds the reloaded skin's collection of the name, or none.
    void onSkinReloaded() override;

    IPtr<UBitmapCollection> m_skinCollection;
    String m_name;
};

} // namespace Quillmark
