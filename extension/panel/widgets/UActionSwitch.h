#pragma once

#include "ui/controls/switches/USwitch.h"

#include "base/core/object/IPtr.h"
#include "base/core/string/String.h"

// A switch of a touch page that carries the host command it stands for: the page reads the
// command's category and name from it to run the command or to show whether the host can
// run it now, and may keep a further text on it. To the framework it is a plain switch: its
// class name and type test are USwitch's, and a copy is a plain USwitch.
//
// Rules of use: the page constructs it with its rectangle, its image (or none) and the host
// context, makes itself the target of the switch's value, adds it as a subview and fills
// the texts when it assigns a command. A switch with an empty category or name still
// switches; only the page's lookups find no command. Main thread only.
class UActionSwitch final : public Quillmark::USwitch {
public:
    UActionSwitch(const Quillmark::URect& size, Quillmark::UBitmap* image, Quillmark::FUnknown* hostContext);
    ~UActionSwitch() override;

    void setCommand(const Quillmark::String& category, const Quillmark::String& name);
    void setExtraText(const Quillmark::String& text) { m_extraText = text; }
    const Quillmark::String& commandCategory() const { return m_commandCategory; }
    const Quillmark::String& commandName() const { return m_commandName; }
    const Quillmark::String& extraText() const { return m_extraText; }
    Quillmark::FUnknown* hostContext() const { return m_hostContext.get(); }

private:
    Quillmark::IPtr<Quillmark::FUnknown> m_hostContext;
    Quillmark::String m_commandCategory;
    Quillmark::String m_commandName;
    Quillmark::String m_extraText;
};
