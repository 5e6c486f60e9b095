#pragma once

#include "base/core/runtime/Assert.h"
#include "base/core/string/FString.h"

#include <atomic>
#include <cstddef>

namespace Quillmark {

// A string that a tag's value gives, kept as the value's 8-bit bytes until the string is asked
// for: a skin's tree holds tens of thousands of names and paths that nobody reads, and reading
// and freeing it then makes no string for them. The bytes lie in a block cut from UIElementPool
// or in storage of the owner's that outlives their keeping (an element's room for a short name).
// The string is made from them on the first call of get, by the owner's conversion, under a lock,
// so that threads may ask at once. The owner's thread keeps, edits and drops; one owner passes
// the same conversion to every call. Not copyable.
class UIKeptText {
public:
    // Makes the string from the kept bytes (length of them, a 0 behind).
    using Conversion = void (*)(FString& string, const char8* bytes, uint32 length);

    explicit UIKeptText(const char8* text = nullptr)
        : m_string(text)
    {
    }
    UIKeptText(const UIKeptText&) = delete;
    UIKeptText& operator=(const UIKeptText&) = delete;
    // Gives a pooled block back; the members, which go with the object, are not cleared, so that
    // a tree's teardown writes nothing into their line.
    ~UIKeptText()
    {
        if (m_kept && m_pooled)
            giveBack();
    }

    // Keeps a copy of length bytes (at least one) in a block cut from the pool; false, with the
    // text unchanged, without memory for the block.
    bool keepPooled(const char8* bytes, size_t length);
    // Keeps length bytes (at least one) that lie, a 0 behind them, in the owner's storage.
    void keepInPlace(const char8* bytes, size_t length)
    {
        QM_ASSERT(bytes && length > 0 && bytes[length] == 0, "bytes to keep, a 0 behind them");
        hold(bytes, length, false);
    }
    // Lets the kept bytes go, the string as it stands; nothing kept is no change.
    void drop()
    {
        if (m_kept)
            release();
    }

    bool isKept() const { return m_kept != nullptr; }
    // The kept bytes (a 0 behind them), or null.
    const char8* keptBytes() const { return m_kept; }

    const FString& get(Conversion convert) const
    {
        if (!m_made.load(std::memory_order_acquire))
            make(convert);
        return m_string;
    }
    // The string for a change: made, the kept bytes let go.
    FString& edit(Conversion convert);
    // The string while nothing is kept.
    const FString& string() const;

private:
    // Inline: a reader keeps a name for nearly every element.
    void hold(const char8* bytes, size_t length, bool pooled)
    {
        drop();
        m_kept = bytes;
        m_keptLength = uint32(length);
        m_pooled = pooled;
        m_made.store(false, std::memory_order_relaxed);
    }
    // Lets the kept bytes go (some are kept).
    void release();
    // Gives the pooled block back.
    void giveBack() const;
    void make(Conversion convert) const;

    const char8* m_kept = nullptr;
    uint32 m_keptLength = 0;
    bool m_pooled = false;
    mutable std::atomic<bool> m_made { true };
    mutable FString m_string;
};

} // namespace Quillmark
