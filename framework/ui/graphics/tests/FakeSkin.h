#pragma once

#include "ui/graphics/bitmaps/UBitmapCollection.h"
#include "ui/graphics/skin/ISkinBitmapSource.h"
#include "ui/graphics/skin/USkinReloadListener.h"
#include "ui/graphics/UBitmap.h"
#include "base/core/object/IPtr.h"

#include <map>
#include <string>

namespace Quillmark::Test {

// A skin holder of bitmaps and collections by name, installed while it lives. reload()
// tells the listeners, as the skin holder does after loading a skin.
class FakeSkin : public ISkinBitmapSource {
public:
    FakeSkin() { ISkinBitmapSource::setCurrent(this); }
    ~FakeSkin() { ISkinBitmapSource::setCurrent(nullptr); }

    UBitmap* getBitmap(const char8* name, bool) override
    {
        auto found = bitmaps.find(name);
        return found == bitmaps.end() ? nullptr : found->second.get();
    }
    UBitmapCollection* getBitmapCollection(const char8* name) override
    {
        auto found = collections.find(name);
        return found == collections.end() ? nullptr : found->second.get();
    }

    void reload() { USkinReloadListener::notifySkinReloaded(); }

    std::map<std::string, IPtr<UBitmap>> bitmaps;
    std::map<std::string, IPtr<UBitmapCollection>> collections;
};

} // namespace Quillmark::Test
