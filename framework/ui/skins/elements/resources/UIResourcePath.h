#pragma once

#include "base/core/string/FString.h"

#include <atomic>

namespace Quillmark {

// The path of a skin's file resource: UTF-16 with every "/" turned into "\\". A path read from
// a tag is kept as the tag's UTF-8 bytes, in a block cut from UIElementPool, and the string is
// made from them on the first call of get (under a lock, so that threads may ask at once): a
// skin names hundreds of pictures, and reading and freeing a tree makes no string for a path
// nobody asks for. Not copyable; the owner's thread reads it into the element.
class UIResourcePath {
public:
    UIResourcePath() = default;
    UIResourcePath(const UIResourcePath&) = delete;
    UIResourcePath& operator=(const UIResourcePath&) = delete;
    ~UIResourcePath();

    // Takes a tag's value (null for none) of length bytes (strlen's, as the parser measured
    // it); the string is made from it when asked for.
    void keep(const char8* value, size_t length);
    const FString& get() const;
    void set(const String& path) { edit() = path; }
    // The string for a change: made, the kept bytes let go.
    FString& edit();
    // True for an empty path, without making the string.
    bool isEmpty() const { return m_kept ? m_keptLength == 0 : m_path.isEmpty(); }

private:
    void make() const;
    void drop();
    static void convert(FString& path, const char8* value);

    char8* m_kept = nullptr;
    uint32 m_keptLength = 0;
    mutable std::atomic<bool> m_made { true };
    mutable FString m_path;
};

} // namespace Quillmark
