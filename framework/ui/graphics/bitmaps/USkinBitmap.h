#pragma once

#include "ui/graphics/bitmaps/UDelegatedBitmap.h"
#include "ui/graphics/skin/USkinReloadListener.h"
#include "base/core/string/String.h"

namespace Quillmark {

// A delegated bitmap that follows the skin's bitmap of a name: it looks the name up when
// made and after every skin reload. While no skin offered the name it is invalid and
// draws nothing; a reloaded skin that lacks the name leaves the old bitmap in place.
class USkinBitmap : public UDelegatedBitmap, private USkinReloadListener {
    QM_CLASS(USkinBitmap, UDelegatedBitmap)
public:
    explicit USkinBitmap(const char8* name);
    // The same name and delegate, listening on its own.
    USkinBitmap(const USkinBitmap& other);

    [[nodiscard]] CmObject* clone() const override { return new USkinBitmap(*this); }

    // The skin's bitmap.
    UBitmap* getResolvedBitmap() override { return getUnderlyingBitmap(); }

    const String& getName() const { return m_name; }

protected:
    ~USkinBitmap() override = default;

private:
    void onSkinReloaded() override { lookUp(); }
    // Takes the skin's valid bitmap of the name as the delegate; otherwise keeps the old.
    void lookUp();

    String m_name;
};

} // namespace Quillmark
