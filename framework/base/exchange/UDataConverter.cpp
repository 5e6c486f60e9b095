/*
 * Answers a receiver's questions about a data package from the source where it has an item of the
 * kind asked for, and otherwise from a conversion made on demand and kept. For text, paths and
 * bitmap, the has-questions run the prepare methods in test mode, which only ask the registry,
 * while the count and get calls run them for real and read the kept result. The kept result is
 * what stops a second conversion, so an attempt that yields nothing is repeated on the next call.
 * With a null source these questions are answered with false, zero or null.
 */
#include "base/exchange/UDataConverter.h"

#include "base/objects/files/FPath.h"
#include "base/exchange/Converter.h"

namespace Quillmark {

namespace {

// Takes over made, the result of a conversion, when it is of className; releases it
// otherwise, so that a converter answering with something else is not taken for one.
template<class T>
OPtr<T> keepAs(CmObject* made, const char8* className)
{
    if (made && !made->isTypeOf(className, true)) {
        made->release();
        made = nullptr;
    }
    // The cast checks nothing itself and relies on the name test above. The reference that came
    // with made passes to the returned pointer; null stays null.
    return adoptRef(static_cast<T*>(made));
}

// Adds every item of from to to, each with a reference of its own.
void shareItems(const CmArray& from, CmArray& to)
{
    for (int32 i = 0; i < from.count(); ++i) {
        CmObject* item = from.at(i);
        // The arrays filled here own their items, so both views need a reference for the same
        // item.
        item->addRef();
        to.add(item);
    }
}

} // namespace

UDataConverter::UDataConverter(IDataPackage* source, int32 mode)
    : m_source(source)
    , m_mode(mode)
{
    // Both arrays own what they hold, so whoever adds an item hands over one reference with it and
    // must take an extra one first where the item belongs to the source.
    m_convertedObjects.setOwnership(CmContainer::kOwned);
    m_convertedPaths.setOwnership(CmContainer::kOwned);
}

tresult UDataConverter::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IDataPackage>(iid, this, obj))
        return kResultOk;
    return CmObject::queryInterface(iid, obj);
}

CmObject* UDataConverter::clone() const
{
    auto* copy = new UDataConverter(m_source, m_mode);
    // The items themselves are shared, not copied. Where an array arrives filled, collectObjects
    // and preparePaths of the copy take it as done and convert nothing again.
    shareItems(m_convertedObjects, copy->m_convertedObjects);
    shareItems(m_convertedPaths, copy->m_convertedPaths);
    copy->m_convertedBitmap = m_convertedBitmap;
    copy->m_convertedText = m_convertedText;
    return copy;
}

// Lets prepareText offer the package as a whole to the registry before its single objects.
CmObject* UDataConverter::sourceObject() const
{
    return CmObject::fromInterface(m_source);
}

// The source must not be null; the prepare methods check that first. The search ends at the first
// item taken, so an accept that converts, as in prepareBitmap, does no work for later items. Null
// items are passed over, and no reference is added to the result.
CmObject* UDataConverter::findInSource(bool withPaths, const std::function<bool(CmObject*)>& accept) const
{
    for (int32 i = 0; i < m_source->countObjects(); ++i) {
        CmObject* object = m_source->getObject(i);
        if (object && accept(object))
            return object;
    }
    if (!withPaths)
        return nullptr;
    for (int32 i = 0; i < m_source->countPaths(); ++i) {
        CmObject* path = m_source->getPath(i);
        if (path && accept(path))
            return path;
    }
    return nullptr;
}

void UDataConverter::addAsObject(CmObject* item)
{
    CmObject* made = Converter::convert(item, "CmObject");
    // Either way the array receives exactly one reference: the one that came with the conversion,
    // or one added here because the caller keeps its own to item.
    if (!made) {
        made = item;
        made->addRef();
    }
    m_convertedObjects.add(made);
}

void UDataConverter::collectObjects()
{
    // A filled array marks the work as done. In kObjectsOnly mode the array stays empty, so
    // countObjects gives 0 for a source without objects.
    if (!m_source || m_mode != kWithData || !m_convertedObjects.isEmpty())
        return;
    if (m_source->hasPaths()) {
        for (int32 i = 0; i < m_source->countPaths(); ++i) {
            if (FPath* path = m_source->getPath(i))
                addAsObject(path);
        }
    }
    if (m_source->hasText()) {
        // The local pointer gives up its reference at the end of the block; if the string itself
        // was stored, the reference added by addAsObject keeps it alive.
        OPtr<CmString> text = adoptRef(new CmString);
        m_source->getText(*text);
        addAsObject(text);
    }
    // The bitmap goes in last and without a try at conversion. A source with two paths, a text and
    // a bitmap thus offers the paths at 0 and 1, the text at 2 and the bitmap at 3.
    if (CmObject* bitmap = m_source->hasBitmap() ? m_source->getBitmap() : nullptr) {
        bitmap->addRef();
        m_convertedObjects.add(bitmap);
    }
}

bool UDataConverter::hasObjects()
{
    if (!m_source)
        return false;
    if (m_source->hasObjects())
        return true;
    // Before anything is collected the answer rests on what the source holds, so asking converts
    // nothing. The mode is tested as in collectObjects, or kObjectsOnly would promise objects that
    // are not delivered.
    if (m_convertedObjects.isEmpty() && m_mode == kWithData
        && (m_source->hasPaths() || m_source->hasText() || m_source->hasBitmap()))
        return true;
    return !m_convertedObjects.isEmpty();
}

int32 UDataConverter::countObjects()
{
    if (!m_source)
        return 0;
    // Objects of the source shut out the converted ones: with one object and three paths the count
    // is 1. getObject follows the same rule, so its indices fit this count.
    if (m_source->hasObjects())
        return m_source->countObjects();
    collectObjects();
    return m_convertedObjects.count();
}

CmObject* UDataConverter::getObject(int32 index)
{
    if (!m_source)
        return nullptr;
    if (m_source->hasObjects())
        return m_source->getObject(index);
    // Collecting here too lets a receiver fetch an item without having counted first.
    collectObjects();
    return m_convertedObjects.at(index);
}

bool UDataConverter::prepareText(bool testOnly)
{
    if (!m_source)
        return false;
    if (m_source->hasText() || m_convertedText)
        return true;
    CmObject* package = sourceObject();
    // Only one origin is used: the whole package if the registry can turn it into text, else the
    // first single object that it can. Texts of further objects are not appended, and paths are
    // not searched.
    CmObject* from = package && Converter::canConvertToString(package)
        ? package
        : findInSource(false, [](CmObject* object) { return Converter::canConvertToString(object); });
    if (!from)
        return false;
    if (testOnly)
        return true;
    // A converter may accept the object and still return null or something other than a CmString;
    // the result is then false although the test run said true.
    m_convertedText = keepAs<CmString>(Converter::convertToString(from), "CmString");
    return m_convertedText.get() != nullptr;
}

bool UDataConverter::getText(String& text)
{
    if (!m_source)
        return false;
    if (m_source->hasText())
        return m_source->getText(text);
    // When nothing can be converted, text is left as it was.
    if (!prepareText(false) || !m_convertedText)
        return false;
    text.assign(*m_convertedText);
    return true;
}

bool UDataConverter::hasRichText()
{
    return m_source && m_source->hasRichText();
}

bool UDataConverter::getRichText(String& text)
{
    return m_source && m_source->getRichText(text);
}

bool UDataConverter::preparePaths(bool testOnly)
{
    if (!m_source)
        return false;
    if (m_source->hasPaths() || !m_convertedPaths.isEmpty())
        return true;
    // One convertible object settles the test, while the loop below takes each one that converts:
    // if two of three objects do, countPaths gives 2.
    if (testOnly)
        return findInSource(false, [](CmObject* object) { return Converter::canConvertToPath(object); })
            != nullptr;
    for (int32 i = 0; i < m_source->countObjects(); ++i) {
        CmObject* object = m_source->getObject(i);
        if (!object || !Converter::canConvertToPath(object))
            continue;
        // The array takes over the reference of the new path. A null result leaves no gap, so the
        // index of a path need not be that of its object.
        if (CmObject* path = Converter::convertToPath(object))
            m_convertedPaths.add(path);
    }
    return !m_convertedPaths.isEmpty();
}

int32 UDataConverter::countPaths()
{
    if (!m_source)
        return 0;
    if (m_source->hasPaths())
        return m_source->countPaths();
    preparePaths(false);
    return m_convertedPaths.count();
}

FPath* UDataConverter::getPath(int32 index)
{
    if (!m_source)
        return nullptr;
    if (m_source->hasPaths())
        return m_source->getPath(index);
    preparePaths(false);
    CmObject* item = m_convertedPaths.at(index);
    // The array holds plain objects as the converters returned them, so the type is tested before
    // the cast and callers must be ready for null.
    return item && item->isTypeOf("FPath", true) ? static_cast<FPath*>(item) : nullptr;
}

bool UDataConverter::prepareBitmap(bool testOnly)
{
    if (!m_source)
        return false;
    if (m_source->hasBitmap() || m_convertedBitmap)
        return true;
    if (testOnly)
        return findInSource(true, [](CmObject* item) { return Converter::canConvertToBitmap(item); })
            != nullptr;
    // Here the conversion is part of the search: an item that gives no UBitmap is passed over and
    // the next is tried, whereas prepareText settles on its first candidate.
    return findInSource(true, [this](CmObject* item) {
        m_convertedBitmap = keepAs<CmObject>(Converter::convertToBitmap(item), "UBitmap");
        return m_convertedBitmap.get() != nullptr;
    }) != nullptr;
}

CmObject* UDataConverter::getBitmap()
{
    if (!m_source)
        return nullptr;
    if (m_source->hasBitmap())
        return m_source->getBitmap();
    prepareBitmap(false);
    return m_convertedBitmap;
}

} // namespace Quillmark
