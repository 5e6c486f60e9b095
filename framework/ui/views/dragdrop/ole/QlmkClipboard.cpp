/*
 * Connects the framework's data packages to the process clipboard in both directions. Copying
 * wraps a package in a QlmkDataObject and gives it to OleClipboard; pasting either gets that
 * package back through queryInterface or builds a converter over an imported source. The converter
 * is cached together with the data object it was read from, and setData drops both.
 */
#include "ui/views/dragdrop/ole/QlmkClipboard.h"

#include "base/exchange/UDataPackage.h"
#include "platform/system/Assert.h"
#include "ui/views/dragdrop/ole/OleClipboard.h"
#include "ui/views/dragdrop/ole/OleImportDataSource.h"
#include "ui/views/dragdrop/ole/QlmkDataObject.h"

namespace Quillmark {

IClipboard* QlmkClipboard::getClipboard()
{
    static QlmkClipboard clipboard;
    return &clipboard;
}

void QlmkClipboard::putObjectOnClipboard(CmObject* object)
{
    QM_ASSERT(object, "putObjectOnClipboard needs an object");
    OPtr<IDataPackageWriter> container = adoptRef(UDataPackage::create());
    container->addObject(object);
    putDataOnClipboard(container);
}

void QlmkClipboard::putDataOnClipboard(IDataPackage* data)
{
    QM_ASSERT(data, "putDataOnClipboard needs data");
    // The new converter's reference passes to setData, which adopts it, so nothing is released
    // here.
    getClipboard()->setData(new UDataConverter(data, UDataConverter::kObjectsOnly));
}

void QlmkClipboard::clearClipboard()
{
    getClipboard()->setData(nullptr);
}

CmObject* QlmkClipboard::getClipboardObject(const char8* className)
{
    CmObject* object = getClipboard()->getData()->getObject(0);
    if (!object || (className && !object->isTypeOf(className, true)))
        return nullptr;
    return object;
}

void QlmkClipboard::handOverAndClear()
{
    // The hand-over comes first because clearing takes away the data it is meant to pass on.
    OleClipboard::handOver();
    clearClipboard();
}

tresult QlmkClipboard::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IClipboard>(iid, this, obj))
        return kResultOk;
    return CmObject::queryInterface(iid, obj);
}

void QlmkClipboard::setData(IDataPackage* data)
{
    OPtr<IDataPackage> handed = adoptRef(data);
    m_cache = nullptr;
    m_cachedObject = nullptr;
    if (!handed) {
        OleClipboard::setClipboard(nullptr);
        return;
    }
    OPtr<QlmkDataObject> object = adoptRef(new QlmkDataObject(handed));
    OleClipboard::setClipboard(object);
}

IDataPackage* QlmkClipboard::getData()
{
    IDataObject* raw = nullptr;
    if (OleClipboard::getClipboard(&raw) != kResultOk) {
        // A cache without a cached object is the empty converter and is reused; one read from an
        // earlier data object is replaced.
        if (!m_cache || m_cachedObject) {
            m_cache = adoptRef(new UDataConverter(nullptr, UDataConverter::kWithData));
            m_cachedObject = nullptr;
        }
        return m_cache.get();
    }
    OPtr<IDataObject> current = adoptRef(raw);
    // Comparing addresses is enough because m_cachedObject keeps its object alive, so a new data
    // object cannot turn up at the same address.
    if (m_cache && m_cachedObject == current.get())
        return m_cache.get();
    // This module's own data answers the data package's id through its QlmkDataObject,
    // which the clipboard keeps alive.
    if (OPtr<IDataPackage> own = adoptRef(queryInterfaceOf<IDataPackage>(current.get())))
        return own.get();
    OPtr<OleImportDataSource> imported = adoptRef(new OleImportDataSource(current));
    m_cache = adoptRef(new UDataConverter(imported, UDataConverter::kWithData));
    m_cachedObject = current;
    return m_cache.get();
}

} // namespace Quillmark
