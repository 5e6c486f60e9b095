/*
 * Connects a text viewer in a skin template with a stream and with the file dialogs. createView
 * makes the viewer and gives it the current stream; setStream replaces the stream later and
 * refreshes the window title. The template's two buttons arrive as value changes in notify, which
 * starts openFile or saveFile. The title is worked out in updateTitle, which has an effect only
 * while a window with this controller exists.
 */
#include "ui/skins/dialogs/UTextEditController.h"

#include "base/core/runtime/Alert.h"
#include "base/objects/files/FFileType.h"
#include "base/objects/files/FNFileSystem.h"
#include "base/objects/files/FNPath.h"
#include "base/objects/streams/FFileStream.h"
#include "base/objects/text/TranslationTable.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/valueobjects/UValue.h"
#include "ui/application/desktop/UDesktop.h"
#include "ui/controls/dialogs/FileSelection.h"
#include "ui/controls/textstream/UTextStreamViewer.h"
#include "ui/skins/model/UIViewElement.h"
#include "ui/views/view/UScrollView.h"
#include "ui/views/window/UWindow.h"

#include <cstring>

namespace Quillmark {

namespace {

// The path's text; false when it has none.
bool pathText(const FPath& path, String& text)
{
    return path.getFullPath(text) && !text.isEmpty();
}

} // namespace

UTextEditController::UTextEditController(FStream* stream)
    : m_stream(stream)
{
    // The list must not own its entries: textFileType is a shared object, and types from
    // addFileType belong to the caller.
    m_fileTypes.setOwnership(CmContainer::kNotOwned);
    m_fileTypes.add(const_cast<FFileType*>(&FFileType::textFileType()));
    addValue(this, kOpenFileTag, "openFile");
    addValue(this, kSaveFileTag, "saveFile");
}

UTextEditController::~UTextEditController() = default;

void UTextEditController::addFileType(FFileType& type)
{
    m_fileTypes.add(&type);
}

UView* UTextEditController::createView(UIElement* element)
{
    // Null tells the template builder that this element is not handled here.
    if (!element || std::strcmp(element->getName().narrowText(), kEditViewName) != 0)
        return nullptr;
    const URect size(static_cast<UIViewElement*>(element)->getSize());
    // The viewer gets the element's extent moved to the origin, as it lies inside the scroll view:
    // 10,20,210,120 becomes 0,0,200,100.
    m_viewer = new UTextStreamViewer(URect(0, 0, size.right - size.left, size.bottom - size.top), nullptr);
    // Given through setStream, so that the lines of the controller's stream are indexed.
    m_viewer->setStream(m_stream.get());
    return new UScrollView(size, kScrollStyle, m_viewer, 0);
}

void UTextEditController::setStream(FStream* stream)
{
    if (stream != m_stream.get())
        m_stream = stream;
    // The viewer is set even when the stream is the same one, so its content is read anew. Before
    // createView there is no viewer, and the stream waits in m_stream.
    if (m_viewer)
        m_viewer->setStream(stream);
    updateTitle(nullptr);
}

void UTextEditController::updateTitle(const char16* text)
{
    UDesktop* desktop = UDesktop::instance();
    UWindow* window = desktop ? desktop->findWindowByController(static_cast<CmObject*>(this)) : nullptr;
    if (!window)
        return;
    String title(text ? text : kUntitled);
    // A given text wins. Otherwise the path is used only if the stream is a file stream with an
    // FPath attached that yields a text; all else, a null stream included, stays "Untitled".
    if (!text && m_stream && m_stream->isTypeOf("FFileStream", true)) {
        FObject* attached = static_cast<FFileStream*>(m_stream.get())->getAttachedObject();
        String shown;
        if (attached && attached->isTypeOf("FPath", true) && pathText(*static_cast<FPath*>(attached), shown))
            title = shown;
    }
    window->setName(title.wideText());
}

void UTextEditController::openFile()
{
    CmContainer* types = m_fileTypes.count() > 0 ? &m_fileTypes : nullptr;
    OPtr<FNPath> path = askOpenPath(TranslationTable::translateText(u"Open File"), types, 0, nullptr, 0, 0);
    if (!path)
        return;
    OPtr<FStream> stream = adoptRef(FNFileSystem::instance().openStream(path.get(), kReadMode, nullptr));
    // setStream takes its own reference, so the local one may end here. If opening fails, the old
    // stream stays on display.
    if (stream)
        setStream(stream.get());
}

void UTextEditController::saveFile()
{
    if (!m_stream)
        return;
    CmContainer* types = m_fileTypes.count() > 0 ? &m_fileTypes : nullptr;
    OPtr<FNPath> path = askSavePath(TranslationTable::translateText(u"Save File"), types, 0, nullptr, 0, 0);
    if (!path)
        return;
    FNFileSystem& files = FNFileSystem::instance();
    FStream* target = files.createStream(path.get(), kWriteMode, nullptr);
    // A target that could not be created counts as a failed copy and leads to the same alert.
    bool copied = target && m_stream->copyTo(*target);
    files.closeStream(target);
    if (!copied) {
        // The window keeps the title of what it shows.
        showAlert(TranslationTable::translateText(kSaveFailed));
        return;
    }
    // Only the title changes to the new path; m_stream remains the stream that was opened.
    String text;
    if (pathText(*path, text))
        updateTitle(text.wideText());
}

void UTextEditController::notify(CmObject* sender, int32 message)
{
    if (message != UValue::kChanged || !sender || !sender->isTypeOf("UValue", true))
        return;
    auto* value = static_cast<UValue*>(sender);
    // A button's return to 0 is also a change and must not start the action a second time.
    if (value->getValue() <= 0)
        return;
    if (value->getTag() == kOpenFileTag)
        openFile();
    else if (value->getTag() == kSaveFileTag)
        saveFile();
}

int32 UTextEditController::handleMessage(FMessage& message)
{
    if (!message.isMessage("Before Open"))
        return 0;
    // A stream given to the constructor has not titled a window yet, so the title is set when the
    // window is about to open.
    updateTitle(nullptr);
    return 1;
}

} // namespace Quillmark
