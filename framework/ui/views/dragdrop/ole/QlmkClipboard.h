#pragma once

#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"
#include "base/exchange/UDataConverter.h"
#include "base/objects/object/CmObject.h"
#include "ui/views/dragdrop/ole/IClipboard.h"

namespace Quillmark {

class IDataObject;

// The process's clipboard over OleClipboard: what the framework copies goes there as a
// QlmkDataObject and is rendered only when a program pastes; another program's copy is
// read through an OleImportDataSource in a UDataConverter, kept while that copy stays.
// What this module copied reads back as the very data package it put there. Main thread
// only; the helpers follow the calling order of the interface.
class QlmkClipboard : public CmObject, public IClipboard {
    QM_CLASS(QlmkClipboard, CmObject)
    QM_REFCOUNT_METHODS(CmObject)
public:
    // The clipboard, made on first use and kept for the module (no reference added).
    static IClipboard* getClipboard();

    // Puts a framework object on the clipboard.
    static void putObjectOnClipboard(CmObject* object);
    // Puts the data on the clipboard (the caller keeps its reference).
    static void putDataOnClipboard(IDataPackage* data);
    static void clearClipboard();
    // The clipboard's first object, when className is null or the object is of that class
    // (bases included); else null.
    static CmObject* getClipboardObject(const char8* className = nullptr);
    // Lets a clipboard manager keep what this module copied, then empties the clipboard:
    // the application's shutdown, before the framework's services go.
    static void handOverAndClear();

    QlmkClipboard() = default;
    QlmkClipboard(const QlmkClipboard&) = delete;
    QlmkClipboard& operator=(const QlmkClipboard&) = delete;

    // Answers IClipboard, then as CmObject.
    tresult queryInterface(const FUID& iid, void** obj) override;

    void setData(IDataPackage* data) override;
    IDataPackage* getData() override;

private:
    OPtr<UDataConverter> m_cache;
    // The data object the cache was read from; null for an empty cache.
    IPtr<IDataObject> m_cachedObject;
};

} // namespace Quillmark
