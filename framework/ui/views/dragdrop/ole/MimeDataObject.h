#pragma once

#include "base/objects/object/CmObject.h"
#include "ui/views/dragdrop/ole/IDataObject.h"

#include <map>
#include <string>
#include <vector>

namespace Quillmark {

// The transfer formats as the X selections and drags carry them, by MIME type: UTF-16 and
// 8-bit text as "text/plain;charset=utf-8" and "text/plain", rich text as "text/rtf", the
// file list as "text/uri-list" of "file" URLs, the packed bitmap as "image/bmp" (with the
// .bmp file header). A MimeDataObject offers what another program sent under those types
// in the transfer formats; the static operations give a data object's formats as types.
class MimeDataObject : public CmObject, public IDataObject {
    QM_REFCOUNT_METHODS(CmObject)
public:
    static constexpr const char8* kUtf8Text = "text/plain;charset=utf-8";
    static constexpr const char8* kPlainText = "text/plain";
    static constexpr const char8* kRichText = "text/rtf";
    static constexpr const char8* kUriList = "text/uri-list";
    static constexpr const char8* kBitmap = "image/bmp";

    // The types object offers, in the order of its formats.
    static std::vector<std::string> offeredTypes(IDataObject& object);
    // The data of object as type; false when it does not offer it.
    static bool exportType(IDataObject& object, const std::string& type, std::vector<uint8>& bytes);

    MimeDataObject() = default;
    MimeDataObject(const MimeDataObject&) = delete;
    MimeDataObject& operator=(const MimeDataObject&) = delete;

    // Keeps what another program sent as type, replacing what it sent before.
    void setType(const std::string& type, std::vector<uint8> bytes) { m_types[type] = std::move(bytes); }

    // Answers IDataObject, then as CmObject.
    tresult queryInterface(const FUID& iid, void** obj) override;

    // Converts the received data into the format; a file list keeps the "file" URLs of
    // this machine only.
    tresult getData(const Ole::FormatEtc& format, Ole::StorageMedium& medium) override;
    tresult getDataHere(const Ole::FormatEtc&, Ole::StorageMedium&) override { return kNotImplemented; }
    tresult queryGetData(const Ole::FormatEtc& format) override;
    tresult getCanonicalFormatEtc(const Ole::FormatEtc&, Ole::FormatEtc&) override { return kNotImplemented; }
    tresult setData(const Ole::FormatEtc&, Ole::StorageMedium&, bool) override { return kNotImplemented; }
    tresult enumFormatEtc(uint32, IEnumFormatEtc**) override { return kNotImplemented; }
    tresult dAdvise(const Ole::FormatEtc&, uint32, FUnknown*, uint32*) override { return kNotImplemented; }
    tresult dUnadvise(uint32) override { return kNotImplemented; }
    tresult enumDAdvise(FUnknown**) override { return kNotImplemented; }

private:
    std::map<std::string, std::vector<uint8>> m_types;

    const std::vector<uint8>* find(const char8* type) const;
    // The block of the format made of the received types; false when none serves.
    bool blockOf(uint16 format, std::vector<uint8>& block) const;
};

} // namespace Quillmark
