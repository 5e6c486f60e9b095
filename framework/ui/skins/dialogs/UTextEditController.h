#pragma once

#include "base/core/object/IPtr.h"
#include "base/objects/containers/CmLinkedList.h"
#include "ui/controls/container/UValueContainer.h"

namespace Quillmark {

class FFileType;
class FStream;
class UTextStreamViewer;

// The controller of a skin template that shows a stream's text in a text stream viewer:
// it makes the viewer inside a scroll view for the element "editView", opens a file into
// it ("openFile"), saves a copy of the stream under another name ("saveFile") and titles
// its window after the file. A save that fails is reported and keeps the title. It holds
// the stream; the viewer belongs to the view tree.
class UTextEditController : public UValueContainer {
    QM_CLASS(UTextEditController, UValueContainer)
public:
    enum Tag : int32 {
        kOpenFileTag = 0,
        kSaveFileTag = 1,
    };
    static constexpr const char8* kEditViewName = "editView";
    // Vertical and horizontal bars, a border and automatic bars.
    static constexpr uint64 kScrollStyle = 0x93;
    // File system modes: reading shared, and reading and writing shared.
    static constexpr int32 kReadMode = 5;
    static constexpr int32 kWriteMode = 7;
    static constexpr const char16* kUntitled = u"Untitled";
    static constexpr const char16* kSaveFailed = u"The file could not be saved.";

    // stream may be null; the file types start with the plain-text type.
    explicit UTextEditController(FStream* stream);
    UTextEditController(const UTextEditController&) = delete;
    UTextEditController& operator=(const UTextEditController&) = delete;
    ~UTextEditController() override;

    // The caller keeps the type alive while the controller lives.
    void addFileType(FFileType& type);
    // The scroll view with the viewer for kEditViewName; null for other elements.
    [[nodiscard]] UView* createView(UIElement* element) override;
    // Shows the stream in the viewer and titles the window after it.
    void setStream(FStream* stream);
    // The window's title: text, or the path of the stream's file, or "Untitled".
    void updateTitle(const char16* text);
    void notify(CmObject* sender, int32 message) override;
    // "Before Open" titles the window (1); others 0.
    int32 handleMessage(FMessage& message) override;

    FStream* getStream() const { return m_stream.get(); }
    UTextStreamViewer* getViewer() const { return m_viewer; }

private:
    void openFile();
    void saveFile();

    IPtr<FStream> m_stream;
    UTextStreamViewer* m_viewer = nullptr;
    CmLinkedList m_fileTypes;
};

} // namespace Quillmark
