#include "ui/skins/model/UIKeptText.h"

#include "ui/skins/model/UIElementPool.h"

#include <cstring>
#include <mutex>

namespace Quillmark {

void UIKeptText::giveBack() const { UIElementPool::give(const_cast<char8*>(m_kept), m_keptLength + 1); }

bool UIKeptText::keepPooled(const char8* bytes, size_t length)
{
    QM_ASSERT(bytes && length > 0, "bytes to keep");
    auto* block = static_cast<char8*>(UIElementPool::take(length + 1));
    if (!block)
        return false;
    std::memcpy(block, bytes, length);
    block[length] = 0;
    hold(block, length, true);
    return true;
}

void UIKeptText::release()
{
    if (m_pooled)
        giveBack();
    m_kept = nullptr;
    m_keptLength = 0;
    m_pooled = false;
    m_made.store(true, std::memory_order_relaxed);
}

FString& UIKeptText::edit(Conversion convert)
{
    get(convert);
    drop();
    return m_string;
}

const FString& UIKeptText::string() const
{
    QM_ASSERT(!m_kept, "nothing kept, so that the string stands for the text");
    return m_string;
}

void UIKeptText::make(Conversion convert) const
{
    static std::mutex making;
    std::lock_guard<std::mutex> lock(making);
    if (m_made.load(std::memory_order_relaxed))
        return;
    convert(m_string, m_kept, m_keptLength);
    m_made.store(true, std::memory_order_release);
}

} // namespace Quillmark
