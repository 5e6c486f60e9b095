#pragma once

#include "base/core/object/Types.h"
#include "base/core/string/CodePage.h"

#include <cstdlib>
#include <memory>

namespace Quillmark {

class String;

// A growable byte buffer: a block of C heap memory with an allocated size, a fill size
// (how much of it holds data) and a growth step. The memory comes from malloc, so it can
// be handed over to other code (pass) and taken from another buffer (take).
//
// Growth rule: an operation that needs room for n bytes in all grows the allocation to n
// rounded up to a multiple of the growth step. Every growing operation that cannot get
// memory reports failure and leaves the content as it was.
class Buffer {
public:
    static constexpr uint32 kDefaultGrowthStep = 4096;

    Buffer() = default;
    // n bytes of undefined content, fill 0.
    explicit Buffer(uint32 n);
    // n bytes, each set to value, fill 0.
    Buffer(uint32 n, uint8 value);
    // A copy of n bytes, fill n.
    Buffer(const void* bytes, uint32 n);
    Buffer(const Buffer& other);
    Buffer& operator=(const Buffer& other);
    virtual ~Buffer() = default;

    // Converts 8-bit text in the code page (kCodePageAnsi, kCodePageUtf8) to UTF-16, refusing
    // bytes that are not valid in it. The fill size then counts the UTF-16 text; a
    // terminator follows it. On failure the 8-bit text stays, a terminator perhaps added.
    virtual bool toWideString(uint32 codePage);
    // Converts UTF-16 text to 8-bit text in the code page, the same way round.
    virtual bool toMultibyteString(uint32 codePage);

    // Frees this buffer's memory and takes other's memory and sizes; other ends empty.
    void take(Buffer& other);
    // Hands out the memory, which the caller frees with free(); the buffer ends empty.
    [[nodiscard]] void* pass();

    uint8* getData() const { return m_data.get(); }
    uint32 getSize() const { return m_size; }
    uint32 getFillSize() const { return m_fillSize; }
    uint32 getGrowthStep() const { return m_growthStep; }
    // 0 is replaced by the default step at the next growth.
    void setGrowthStep(uint32 step) { m_growthStep = step; }

    // Reallocates to exactly n bytes (0 frees), cutting the fill size to fit; true when
    // the buffer has memory exactly when n is not 0.
    bool setSize(uint32 n);
    // Makes room for n bytes in all by the growth rule.
    bool grow(uint32 n);
    bool setFillSize(uint32 n);
    bool shrinkToFill();
    // Sets the bytes from the fill size to the end of the allocation.
    void fillup(uint8 value);
    // Sets every allocated byte.
    void fill(uint8 value);

    // Append at the fill position; text is appended without its terminator.
    bool put(uint8 byte);
    bool put(char8 c);
    bool put(char16 unit);
    bool put(const void* bytes, uint32 n);
    bool put(const char8* text);
    bool put(const char16* text);
    // The string's UTF-16 text with its terminator: (length + 1) * 2 bytes.
    bool put(const String& text);

    // Insert at the front; a null or empty text gives false.
    bool prepend(const char8* text);
    bool prepend(const char16* text);
    bool prepend(uint8 byte);
    bool prepend(char16 unit);

    // amount > 0 opens a gap of amount bytes at position (its bytes keep whatever they
    // held); amount < 0 removes -amount filled bytes at position. Nothing happens when
    // growing fails, when the removal would empty the buffer, or when the removed range
    // does not lie within the filled bytes.
    void shiftAt(uint32 position, int32 amount);
    // Moves every allocated byte up (amount > 0) or down (amount < 0) and sets the bytes
    // uncovered to value; a shift by the allocated size or more sets every byte.
    void shiftContent(int32 amount, uint8 value);
    // Copies n bytes from offset from to offset to, ranges may overlap; the allocation
    // grows to exactly to + n when needed. False when n is 0 or the source range is not
    // allocated.
    bool copy(uint32 from, uint32 to, uint32 n);

    // Reads up to n bytes from the fill position on, moving the fill size past them.
    uint32 get(void* out, uint32 n);
    // The byte at index, or a spare byte reset to 0 when index is not allocated.
    uint8* operator[](uint32 index);
    // Equal allocations with equal bytes; the fill sizes are not compared.
    bool operator==(const Buffer& other) const;

    // out becomes two upper-case hexadecimal digits per allocated byte; false when there
    // is no memory or the text would be too long for a string.
    bool toHexString(String& out) const;
    // Two upper- or lower-case hexadecimal digits per byte. On a bad digit the bytes
    // converted so far stay and the fill size is 0.
    bool fromHexString(const char8* text);

private:
    struct FreeMemory {
        void operator()(void* memory) const { std::free(memory); }
    };
    using Memory = std::unique_ptr<uint8, FreeMemory>;

    // Inserts n bytes at position, moving the filled bytes from there up. bytes may lie
    // within this buffer.
    bool insert(uint32 position, const void* bytes, uint32 n);
    // Grows to fillSize + n and moves the filled bytes from position up by n.
    bool openGap(uint32 position, uint32 n);

    Memory m_data;
    uint32 m_size = 0;
    uint32 m_fillSize = 0;
    uint32 m_growthStep = kDefaultGrowthStep;
};

} // namespace Quillmark
