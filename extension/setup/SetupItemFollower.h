#pragma once

#include "base/core/object/Types.h"
#include "base/objects/object/CmObject.h"

#include <functional>
#include <set>

namespace kiv_setup {
class IKIV_SetupItem;
} // namespace kiv_setup

// The receiver of a setup window's page in the messenger groups of the setup items it shows:
// it joins each item's group once and calls the page back for every message delivered
// through them (an item changed, by this window or elsewhere).
//
// Rules of use: the page owns it and calls stop() before it goes, which leaves every group,
// drops the messages still on their way and forgets the call-back. Main thread only.
class SetupItemFollower final : public Quillmark::CmObject {
public:
    explicit SetupItemFollower(std::function<void()> changed);
    ~SetupItemFollower() override;

    // Joins the item's group; nothing for a null item or a group joined already.
    void follow(kiv_setup::IKIV_SetupItem* item);
    void stop();

    Quillmark::int32 handleMessage(Quillmark::FMessage& message) override;

private:
    std::function<void()> m_changed;
    std::set<Quillmark::int32> m_groups;
};
