#pragma once

// The class of the container-reader variant of the test module: a host plug-in of category
// "VirtualFileSystem" that reads containers of the type "tcr", text files of lines
// "name=content", as flat folders of files named by each line's name.

#include "base/core/object/FObject.h"
#include "base/modules/components/IPluginBase.h"
#include "base/objects/files/IFileSystemProvider.h"
#include "base/objects/files/IPathAccess.h"
#include "base/objects/files/IPluginFileSystem.h"
#include "base/objects/streams/FMemoryStream.h"

#include <cstring>
#include <map>
#include <string>

inline constexpr Quillmark::FUID kTestContainerReaderClassId { 0x7C0A7A1E, 0x4E5D4B72, 0x9D3E61C8, 0x2F4B8A10 };

namespace TestContainer {

using namespace Quillmark;

// The files of one container by name.
class FileSystem final : public FObject, public IPluginFileSystem {
    QM_REFCOUNT_METHODS(FObject)
public:
    explicit FileSystem(std::map<std::u16string, std::string> files)
        : m_files(std::move(files))
    {
    }

    tresult queryInterface(const FUID& iid, void** obj) override
    {
        return answerInterface<IPluginFileSystem>(iid, this, obj) ? kResultOk : FObject::queryInterface(iid, obj);
    }
    tresult openRead(IPathAccess* path, int32, IByteStream** stream) override
    {
        auto file = m_files.find(nameOf(path));
        if (file == m_files.end())
            return kResultFalse;
        auto* memory = new FMemoryStream;
        memory->writeRaw(file->second.data(), static_cast<int64>(file->second.size()));
        memory->rewind();
        *stream = memory;
        return kResultOk;
    }
    tresult exists(IPathAccess* path, int32) override { return m_files.count(nameOf(path)) ? kResultOk : kResultFalse; }
    tresult getSize(IPathAccess* path, int64* size) override
    {
        auto file = m_files.find(nameOf(path));
        if (file == m_files.end())
            return kResultFalse;
        *size = static_cast<int64>(file->second.size());
        return kResultOk;
    }
    IPluginFileIterator* newIterator(int8, IPathAccess*) override { return nullptr; }
    tresult openWrite(IPathAccess*, int32, IByteStream**) override { return kResultFalse; }
    tresult deleteFile(IPathAccess*) override { return kResultFalse; }
    tresult rename(IPathAccess*, const char16*) override { return kResultFalse; }
    tresult move(IPathAccess*, IPathAccess*) override { return kResultFalse; }
    tresult createFolder(IPathAccess*) override { return kResultFalse; }

private:
    static std::u16string nameOf(IPathAccess* path)
    {
        char16 buffer[IPathAccess::kBufferSize] = {};
        return path && path->getName(buffer) == kResultOk ? std::u16string(buffer) : std::u16string();
    }

    std::map<std::u16string, std::string> m_files;
};

// The plug-in class: reads "tcr" containers, for reading only.
class Reader final : public FObject, public IFileSystemProvider, public IPluginBase {
public:
    static constexpr const char8* kCategory = "VirtualFileSystem";
    static constexpr const char8* kName = "Test Container Reader";

    uint32 addRef() override { return FObject::addRef(); }
    uint32 release() override { return FObject::release(); }
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        if (answerInterface<IFileSystemProvider>(iid, this, obj) || answerInterface<IPluginBase>(iid, this, obj))
            return kResultOk;
        return FObject::queryInterface(iid, obj);
    }
    tresult initialize(FUnknown*) override { return kResultOk; }
    tresult terminate() override { return kResultOk; }
    tresult getFileType(PluginFileTypeRecord* record) override
    {
        record->code = 0x54435452; // "TCTR"
        std::strcpy(record->extension, "tcr");
        std::strcpy(record->description, "Test Container");
        return kResultOk;
    }
    tresult canDo(const char8* capability) override
    {
        return std::strcmp(capability, "CanRead") == 0 ? kResultOk : kResultFalse;
    }
    IPluginFileSystem* createFileSystem(IByteStream* container) override
    {
        std::string text;
        char piece[4096];
        for (int32 read = 0; container->read(piece, sizeof piece, &read) == kResultOk && read > 0;)
            text.append(piece, static_cast<size_t>(read));
        std::map<std::u16string, std::string> files;
        for (size_t start = 0; start < text.size();) {
            size_t end = text.find('\n', start);
            std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
            start = end == std::string::npos ? text.size() : end + 1;
            size_t equals = line.find('=');
            if (equals != std::string::npos)
                files[std::u16string(line.begin(), line.begin() + static_cast<long>(equals))] = line.substr(equals + 1);
        }
        return new FileSystem(std::move(files));
    }
};

} // namespace TestContainer
