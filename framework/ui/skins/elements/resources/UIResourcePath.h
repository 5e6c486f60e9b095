#pragma once

#include "base/core/string/FString.h"
#include "ui/skins/model/UIKeptText.h"

namespace Quillmark {

// The path of a skin's file resource: UTF-16 with every "/" turned into "\\". A path read from
// a tag is kept as the tag's UTF-8 bytes until the string is asked for (UIKeptText): a skin
// names hundreds of pictures. Not copyable; the owner's thread reads it into the element.
class UIResourcePath {
public:
    UIResourcePath() = default;
    UIResourcePath(const UIResourcePath&) = delete;
    UIResourcePath& operator=(const UIResourcePath&) = delete;

    // Takes a tag's value (null for none); the string is made from it when asked for.
    void keep(const char8* value);
    const FString& get() const { return m_path.get(convert); }
    void set(const String& path) { edit() = path; }
    // The string for a change: made, the kept bytes let go.
    FString& edit() { return m_path.edit(convert); }
    // True for an empty path, without making the string.
    bool isEmpty() const { return !m_path.isKept() && m_path.string().isEmpty(); }

private:
    static void convert(FString& path, const char8* value, uint32 length);

    UIKeptText m_path;
};

} // namespace Quillmark
