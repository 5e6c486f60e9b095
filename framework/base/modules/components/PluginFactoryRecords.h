#pragma once

#include "base/core/object/FUID.h"
#include "base/core/string/String.h"
#include "base/core/object/Types.h"

namespace Quillmark {

// The records a plug-in factory hands out, read by layout: texts are zero-padded (a text
// that fills its field has no terminator), integers little-endian.

// What a factory tells of itself (452 bytes).
struct FactoryInfoRecord {
    // Classes may change between loads, so they are not cached.
    static constexpr int32 kClassesUncached = 1;
    // The module stays loaded once its factory was fetched.
    static constexpr int32 kKeepLoaded = 8;
    // The factory describes its classes in UTF-16 records.
    static constexpr int32 kUnicode = 0x10;

    char8 vendor[64];
    char8 url[256];
    char8 email[128];
    int32 flags;
};

// One class of a factory (116 bytes).
struct ClassInfoRecord {
    TUID cid;
    int32 cardinality;
    char8 category[32];
    char8 name[64];
};

// The extended 8-bit form (440 bytes).
struct ClassInfoFullRecord {
    ClassInfoRecord info;
    uint32 classFlags;
    char8 subCategories[128];
    char8 vendor[64];
    char8 version[64];
    char8 sdkVersion[64];
};

// The UTF-16 form (696 bytes); category and sub-categories stay 8-bit.
struct ClassInfoWideRecord {
    TUID cid;
    int32 cardinality;
    char8 category[32];
    char16 name[64];
    uint32 classFlags;
    char8 subCategories[128];
    char16 vendor[64];
    char16 version[64];
    char16 sdkVersion[64];
};

static_assert(sizeof(FactoryInfoRecord) == 452);
static_assert(sizeof(ClassInfoRecord) == 116);
static_assert(sizeof(ClassInfoFullRecord) == 440);
static_assert(sizeof(ClassInfoWideRecord) == 696);

// A record field's text up to its terminator or the end of the field.
template<typename Char, size_t N>
String fieldText(const Char (&field)[N])
{
    int32 length = 0;
    while (length < static_cast<int32>(N) && field[length])
        ++length;
    return String(field, length, false);
}

} // namespace Quillmark
