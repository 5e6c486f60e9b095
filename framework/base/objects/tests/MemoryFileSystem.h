/*
 * Stands in for a disk with a map from full path text to reference-counted memory streams and a
 * separate list of folder texts. Creating or opening a file hands out the stored stream itself
 * with one added reference, which closeStream drops again while openStreams keeps the balance. A
 * stream queued with failNextStream replaces the next created one, which is how a failing stream
 * gets under code that asks for a plain file. The iterator copies matching entries out of the file
 * system when it is built.
 */
#pragma once

#include "base/core/object/IPtr.h"
#include "base/objects/streams/FMemoryStream.h"
#include "base/objects/files/FPath.h"
#include "base/objects/files/FFileIterator.h"
#include "base/objects/files/FFileSystem.h"

#include <map>
#include <string>
#include <vector>

namespace Quillmark {

// A stream that fails after a number of bytes: reads answer -1, writes take nothing.
class FailingStream : public FMemoryStream {
public:
    // The flag picks the one direction that fails; the other passes straight through to the memory
    // stream.
    FailingStream(bool failReads, int64 limit)
        : m_failReads(failReads)
        , m_limit(limit)
    {
    }
    int64 readRaw(void* buffer, int64 size) override
    {
        // Only the starting position counts: with a limit of 10, a read of 4 at position 8 still
        // passes, and the next one at 10 or beyond answers -1.
        if (m_failReads && tell() >= m_limit)
            return -1;
        return FMemoryStream::readRaw(buffer, size);
    }
    int64 writeRaw(const void* buffer, int64 size) override
    {
        // A write that would cross the limit is refused whole, never cut short: with a limit of 10
        // at position 8, 2 bytes pass and 3 are refused.
        if (!m_failReads && tell() + size > m_limit)
            return 0;
        return FMemoryStream::writeRaw(buffer, size);
    }

private:
    bool m_failReads;
    int64 m_limit;
};

// Files and folders kept in memory by their full path texts; a file is a memory stream.
class MemoryFileSystem : public FFileSystem {
public:
    static std::u16string textOf(FPath* path)
    {
        String text;
        path->getFullPath(text);
        return std::u16string(text.wideText());
    }

    FMemoryStream& addFile(const char16* path, int64 size)
    {
        // An entry already under this path gets a new stream. The pointer holds its own reference,
        // so release() drops the one from new.
        IPtr<FMemoryStream>& stream = m_files[path];
        stream = new FMemoryStream;
        stream->release();
        stream->setSize(size);
        // A repeating pattern that shows misplaced bytes: index 36 holds 252, and index 37 wraps
        // from 259 to 3.
        for (int64 i = 0; i < size; ++i)
            stream->getData()[i] = static_cast<uint8>(i * 7);
        return *stream;
    }
    void addFolder(const char16* path) { m_folders.push_back(path); }
    FMemoryStream* file(const char16* path)
    {
        auto found = m_files.find(path);
        return found == m_files.end() ? nullptr : found->second.get();
    }
    // The next stream that createStream makes.
    void failNextStream(FMemoryStream* stream) { m_nextStream = stream; }
    // What getFileSize answers for every file, when not negative.
    int64 reportedSize = -1;
    int32 openStreams = 0;

    FStream* createStream(FPath* path, int32, int32*) override
    {
        // Creating over an existing path replaces its stream. The queued stream serves once and
        // keeps its creator's reference, so only a stream made here is released.
        IPtr<FMemoryStream>& stream = m_files[textOf(path)];
        stream = m_nextStream ? m_nextStream.get() : new FMemoryStream;
        if (!m_nextStream)
            stream->release();
        m_nextStream = nullptr;
        return handOut(stream);
    }
    FStream* openStream(FPath* path, int32, int32*) override
    {
        FMemoryStream* stream = file(textOf(path).c_str());
        if (!stream)
            return nullptr;
        // Openers share one stream object and so one position; each open moves it back to the
        // start.
        stream->rewind();
        return handOut(stream);
    }
    bool closeStream(FStream* stream) override
    {
        --openStreams;
        stream->release();
        return true;
    }
    // Folders are not looked at here or in exists, and a stream still handed out outlives its
    // entry.
    bool deleteFile(FPath* path) override { return m_files.erase(textOf(path)) == 1; }
    bool exists(FPath* path) override { return m_files.count(textOf(path)) == 1; }
    int64 getFileSize(FPath* path) override
    {
        if (reportedSize >= 0)
            return reportedSize;
        FMemoryStream* stream = file(textOf(path).c_str());
        return stream ? stream->getSize() : 0;
    }
    FFileIterator* newIterator(FPath* folder, int32) override;

private:
    FStream* handOut(FMemoryStream* stream)
    {
        ++openStreams;
        stream->addRef();
        return stream;
    }

    std::map<std::u16string, IPtr<FMemoryStream>> m_files;
    std::vector<std::u16string> m_folders;
    IPtr<FMemoryStream> m_nextStream;

    friend class MemoryFileIterator;
};

// Lists the files and folders whose folder text is the listed folder's full text plus a
// backslash.
class MemoryFileIterator : public FFileIterator {
public:
    MemoryFileIterator(MemoryFileSystem& fileSystem, FPath* folder)
        : FFileIterator(folder)
    {
        // For a folder "C:\a", "C:\a\b.txt" matches, while "C:\a\b\c.txt" has a further backslash
        // after the prefix and is left out.
        std::u16string prefix = MemoryFileSystem::textOf(folder) + u"\\";
        auto below = [&](const std::u16string& path) {
            return path.starts_with(prefix) && path.find(u'\\', prefix.size()) == std::u16string::npos;
        };
        for (auto& [path, stream] : fileSystem.m_files) {
            if (below(path))
                m_entries.push_back({ path, FPath::kFile });
        }
        for (auto& path : fileSystem.m_folders) {
            if (below(path))
                m_entries.push_back({ path, FPath::kFolder });
        }
    }
    FPath* current() override { return m_current; }
    FPath* next() override
    {
        // Past the end, current() turns null too. Otherwise the iterator's reference keeps the
        // returned path alive until the following next().
        if (m_index >= m_entries.size())
            return m_current = nullptr;
        auto& [path, kind] = m_entries[m_index++];
        m_current = new FPath(path.c_str(), kind);
        m_current->release();
        return m_current;
    }
    void rewind() override { m_index = 0; }

private:
    std::vector<std::pair<std::u16string, uint16>> m_entries;
    size_t m_index = 0;
    IPtr<FPath> m_current;
};

inline FFileIterator* MemoryFileSystem::newIterator(FPath* folder, int32)
{
    return new MemoryFileIterator(*this, folder);
}

} // namespace Quillmark
