/*
 * Lists the transfer formats of a data package, fixed at construction, and walks them with an
 * index that next() and skip() advance, reset() rewinds and clone() carries over.
 */
#include "ui/views/dragdrop/ole/OleFormatEnumerator.h"

#include "base/exchange/IDataPackage.h"
#include "platform/system/Assert.h"

#include <algorithm>

namespace Quillmark {

OleFormatEnumerator::OleFormatEnumerator(IDataPackage* data)
    : m_data(data)
{
    QM_ASSERT(data, "an enumerator needs data");
    // Text is offered twice, as the receiver may know just one of the two encodings.
    if (data->hasText())
        m_formats.insert(m_formats.end(), { Ole::kFormatText, Ole::kFormatUnicodeText });
    if (data->hasPaths())
        m_formats.push_back(Ole::kFormatDropFiles);
    if (data->hasRichText())
        m_formats.push_back(Ole::richTextFormat());
    if (data->hasBitmap())
        m_formats.push_back(Ole::kFormatDib);
}

tresult OleFormatEnumerator::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IEnumFormatEtc>(iid, this, obj))
        return kResultOk;
    return CmObject::queryInterface(iid, obj);
}

tresult OleFormatEnumerator::next(uint32 count, Ole::FormatEtc* formats, uint32* fetched)
{
    QM_ASSERT(formats || count == 0, "next needs room for the formats");
    // Of four formats with the index at 3, a request for 5 yields one and kResultFalse.
    uint32 n = std::min<uint32>(count, uint32(m_formats.size()) - m_index);
    for (uint32 i = 0; i < n; ++i)
        formats[i] = Ole::formatOf(m_formats[m_index + i]);
    m_index += n;
    if (fetched)
        *fetched = n;
    return n == count ? kResultOk : kResultFalse;
}

tresult OleFormatEnumerator::skip(uint32 count)
{
    uint32 left = uint32(m_formats.size()) - m_index;
    // Compared with what is left rather than added first, so a huge count cannot overflow and the
    // index never passes the end.
    if (count > left) {
        m_index = uint32(m_formats.size());
        return kResultFalse;
    }
    m_index += count;
    return kResultOk;
}

tresult OleFormatEnumerator::reset()
{
    m_index = 0;
    return kResultOk;
}

tresult OleFormatEnumerator::clone(IEnumFormatEtc** enumerator)
{
    QM_ASSERT(enumerator, "clone needs a place for the enumerator");
    // The copy reads the formats from the package again; the caller owns its reference.
    auto* copy = new OleFormatEnumerator(m_data);
    copy->m_index = m_index;
    *enumerator = copy;
    return kResultOk;
}

} // namespace Quillmark
