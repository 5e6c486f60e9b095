#pragma once

#include "base/core/object/IPtr.h"
#include "base/objects/object/CmObject.h"
#include "ui/application/commands/IPlugCommandHandler.h"

namespace Quillmark {

// A plug-in's command handler in the command manager's handler list: it answers action
// messages by asking the handler it wraps.
class GPlugCommandHandler : public CmObject {
    QM_CLASS(GPlugCommandHandler, CmObject)
public:
    // Takes a reference to handler.
    explicit GPlugCommandHandler(IPlugCommandHandler* handler);
    GPlugCommandHandler(const GPlugCommandHandler& other) = default;
    GPlugCommandHandler& operator=(const GPlugCommandHandler&) = delete;

    [[nodiscard]] CmObject* clone() const override { return new GPlugCommandHandler(*this); }
    int32 handleMessage(FMessage& message) override;

    IPlugCommandHandler* getHandler() const { return m_handler.get(); }

private:
    IPtr<IPlugCommandHandler> m_handler;
};

} // namespace Quillmark
