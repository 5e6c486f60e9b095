#pragma once

#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"
#include "ui/views/controller/FController.h"

namespace Quillmark {

class CmContainer;
class FPath;
class UStringListValue;
class UValueContainer;

// A list of folder paths edited by a skin template: "addPath" asks for a folder and adds
// it once, "removePath" removes the entry selected in "pathList", which shows the texts of
// the caller's list. The caller's list (referenced, may be null) gets the same changes;
// its items that are no paths are left out of "pathList".
class UPathListController : public FController {
    QM_CLASS(UPathListController, FController)
public:
    static constexpr int32 kAddPathTag = 0;
    static constexpr int32 kRemovePathTag = 1;
    static constexpr int32 kPathListTag = 2;

    UPathListController();
    UPathListController(const UPathListController&) = delete;
    UPathListController& operator=(const UPathListController&) = delete;
    ~UPathListController() override;

    // "pathList" is filled from list afresh.
    void setPathList(CmContainer* list);
    CmContainer* getPathList() const { return m_list; }
    bool contains(const FPath& path) const;

    UValue* findValue(const char8* name) override;
    void notify(CmObject* sender, int32 message) override;

private:
    void addPath();
    void removePath();

    OPtr<UValueContainer> m_values;
    UStringListValue* m_pathList = nullptr;
    IPtr<CmContainer> m_list;
};

} // namespace Quillmark
