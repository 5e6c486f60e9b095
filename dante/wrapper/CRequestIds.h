#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>

// The requests of one device or of the conmon wrapper that are outstanding: 128 entries,
// each with the layer's request handle (written by the layer through the place take
// answers) and a description saying what the request was for. No entry free means no
// request is sent (NOBUFS). Guarded by its own lock.
namespace Dante {

inline constexpr std::size_t kRequestIds = 128;
inline constexpr std::int32_t kNoDescription = -1;

// Descriptions: component refreshes 0 to 5, and these.
enum RequestDescription : std::int32_t {
    kDescriptionCapabilities = 7,
    kDescriptionRxName = 11,
    kDescriptionRxSubscription = 12,
    kDescriptionSubscribe = 103,
    kDescriptionUnsubscribe = 105,
    kDescriptionIdentify = 106,
    kDescriptionSampleRate = 107,
    kDescriptionPullUp = 109,
    kDescriptionInterface = 111,
};

template<class Request>
class CRequestIds {
public:
    struct Entry {
        bool free = true;
        Request* id = nullptr;
        std::int32_t description = kNoDescription;
    };

    // The place for the request handle of a new entry; null when none is free.
    Request** take(std::int32_t description)
    {
        std::lock_guard guard(m_lock);
        for (Entry& entry : m_entries) {
            if (!entry.free)
                continue;
            entry = { false, nullptr, description };
            return &entry.id;
        }
        return nullptr;
    }
    // The description of the entry of request (its place or its handle); -1 when none.
    std::int32_t descriptionOf(const void* request) const
    {
        std::lock_guard guard(m_lock);
        const Entry* entry = find(request);
        return entry ? entry->description : kNoDescription;
    }
    bool release(const void* request)
    {
        std::lock_guard guard(m_lock);
        Entry* entry = find(request);
        if (!entry)
            return false;
        *entry = {};
        return true;
    }
    // Calls cancel with every used handle; an entry whose cancel answers true is freed.
    template<class Cancel>
    void cancelAll(Cancel cancel)
    {
        std::lock_guard guard(m_lock);
        for (Entry& entry : m_entries) {
            if (!entry.free && cancel(entry.id))
                entry = {};
        }
    }
    // Whether an entry of the description is outstanding.
    bool holds(std::int32_t description) const
    {
        std::lock_guard guard(m_lock);
        for (const Entry& entry : m_entries) {
            if (!entry.free && entry.description == description)
                return true;
        }
        return false;
    }
    std::size_t used() const
    {
        std::lock_guard guard(m_lock);
        std::size_t count = 0;
        for (const Entry& entry : m_entries)
            count += entry.free ? 0 : 1;
        return count;
    }

private:
    Entry* find(const void* request) const
    {
        if (!request)
            return nullptr;
        for (const Entry& entry : m_entries) {
            if (!entry.free && (request == &entry.id || request == entry.id))
                return const_cast<Entry*>(&entry);
        }
        return nullptr;
    }

    mutable std::mutex m_lock;
    Entry m_entries[kRequestIds];
};

} // namespace Dante
