#include "ui/skins/elements/resources/UIResourcePath.h"

#include "base/core/runtime/Assert.h"
#include "ui/skins/model/UIElementPool.h"

#include <cstring>
#include <mutex>

namespace Quillmark {

UIResourcePath::~UIResourcePath()
{
    // Only the block goes back: the members, which go with the object, are not cleared, so
    // that a tree's teardown writes nothing into their line of its resources.
    if (m_kept)
        UIElementPool::give(m_kept, m_keptLength + 1);
}

void UIResourcePath::keep(const char8* value, size_t length)
{
    QM_ASSERT(value ? std::strlen(value) == length : length == 0, "the value's length");
    drop();
    auto* kept = length > 0 ? static_cast<char8*>(UIElementPool::take(length + 1)) : nullptr;
    // An empty value, or one without memory for its block, is made at once.
    if (!kept) {
        convert(m_path, value ? value : "");
        return;
    }
    std::memcpy(kept, value, length + 1);
    m_kept = kept;
    m_keptLength = uint32(length);
    m_made.store(false, std::memory_order_relaxed);
}

const FString& UIResourcePath::get() const
{
    if (!m_made.load(std::memory_order_acquire))
        make();
    return m_path;
}

FString& UIResourcePath::edit()
{
    get();
    drop();
    return m_path;
}

void UIResourcePath::make() const
{
    static std::mutex making;
    std::lock_guard<std::mutex> lock(making);
    if (m_made.load(std::memory_order_relaxed))
        return;
    convert(m_path, m_kept);
    m_made.store(true, std::memory_order_release);
}

void UIResourcePath::drop()
{
    if (!m_kept)
        return;
    UIElementPool::give(m_kept, m_keptLength + 1);
    m_kept = nullptr;
    m_keptLength = 0;
    m_made.store(true, std::memory_order_relaxed);
}

void UIResourcePath::convert(FString& path, const char8* value)
{
    // Straight from the UTF-8 bytes into UTF-16 (8-bit as it is when they do not convert).
    path.assignUtf8(value);
    path.replaceChars(u"/", u'\\');
}

} // namespace Quillmark
