#pragma once

#include "ui/skins/alerts/IAlertService.h"

namespace Quillmark {

// The one alert service object, registered in the class factory by IAlertService's id.
// Its reference count is inert: it lives as long as the module. Creating it answers null
// while the application controller suppresses alerts.
class UAlertService final : public IAlertService {
public:
    static UAlertService& instance();

    tresult queryInterface(const FUID& iid, void** obj) override;
    uint32 addRef() override { return 1; }
    uint32 release() override { return 1; }

    int32 showWarning(const char16* message, const char16* title1, const char16* title2,
        const char16* title3) override;
    int32 askQuestion(const char16* message, const char16* title1, const char16* title2,
        const char16* title3, bool* notAgain) override;

private:
    UAlertService() = default;
};

} // namespace Quillmark
