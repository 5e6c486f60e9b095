#pragma once

#include "base/core/string/String.h"
#include "base/archives/files/FFileArchiveNode.h"

namespace Quillmark {

class FStreamer;

// One entry of a resource archive: a folder, or a file whose bytes lie in the archive
// stored as they are or deflated. Its directory record holds the flags, the offset and
// sizes of the data and the name.
class FResourceEntry : public FFileArchiveNode {
    QM_CLASS(FResourceEntry, FFileArchiveNode)
public:
    enum EntryFlags : int32 {
        kFolder = 1,
        kFile = 2,
        kCompressed = 4,
        // The name was written in UTF-8 naming mode.
        kUtf8Name = 8,
    };
    // The longest name kept, in UTF-16 units.
    static constexpr int32 kMaxNameLength = 255;

    explicit FResourceEntry(int32 entryFlags);

    // A copy of the record without children.
    [[nodiscard]] CmObject* clone() const override;

    bool isFolder() const override { return m_entryFlags & kFolder; }
    void getTitle(String& out) const override { out.assign(m_name); }
    void getName(String& out) const override { out.assign(m_name); }
    int32 compareName(const ConstString& name) const override
    {
        return m_name.compare(name, ConstString::kIgnoreCase);
    }
    void setName(const char16* name) override { m_name.assign(name ? name : u""); }
    int64 getOffset() const override { return m_offset; }
    int64 getStoredSize() const override { return m_storedSize; }
    int64 getSize() const override { return m_unpackedSize; }

    const String& name() const { return m_name; }
    int32 getEntryFlags() const { return m_entryFlags; }
    bool isCompressed() const { return m_entryFlags & kCompressed; }
    // Where the data lies now: stored bytes at offset, unpacked when compressed; the
    // compressed flag follows.
    void setData(int64 offset, int64 storedSize, int64 unpackedSize, bool compressed);

    // The directory record: offsets and sizes as int64 from version 3, else as int32 of
    // their low 32 bits; with utf8Names the name is written in UTF-8 naming mode, else in
    // the ANSI code page.
    bool write(FStreamer& stream, int32 version, bool utf8Names) const;
    // Reads a record as write made it; 32-bit values are widened with their sign. False
    // when the stream ends inside the record.
    bool read(FStreamer& stream, int32 version);

private:
    int32 m_entryFlags;
    int64 m_offset = 0;
    int64 m_storedSize = 0;
    int64 m_unpackedSize = 0;
    String m_name;
};

} // namespace Quillmark
