#pragma once

#include "base/objects/object/CmObject.h"

#include <functional>
#include <vector>

namespace kiv_setup {
class IKIV_SetupItem;
}

// The receiver through which a setup page hears the change messages of the setup items it
// shows: it joins each item's messenger group and hands every message it gets to the page.
// A member of its page, which calls leave before it goes; the messenger only borrows it.
// Main thread only.
class SetupItemListener final : public Quillmark::CmObject {
public:
    // Answers non-zero for a message the page handled.
    using Handler = std::function<Quillmark::int32(Quillmark::FMessage&)>;

    explicit SetupItemListener(Handler handler);
    ~SetupItemListener() override;
    SetupItemListener(const SetupItemListener&) = delete;
    SetupItemListener& operator=(const SetupItemListener&) = delete;

    // Joins the item's group once; nothing for a null item or without a messenger.
    void join(kiv_setup::IKIV_SetupItem* item);
    // Leaves every joined group and cancels the messages still queued for this receiver.
    void leave();

    Quillmark::int32 handleMessage(Quillmark::FMessage& message) override;

private:
    Handler m_handler;
    std::vector<Quillmark::int32> m_groups;
};
