#pragma once

#include "base/objects/containers/CmArray.h"

namespace Quillmark {

class FFileSystem;
class FPath;
class FXmlAttribute;

// Keeps the title and tool-tip texts that skins give in "mutations.xml", a list for the
// skin's translators: it starts with the texts of the file in the skin's resources, adds
// each new one, and at shutdown writes the list into the user's settings folder when it
// grew. All of it works in developer mode only; otherwise the shutdown writes nothing.
//
// The file: an element "skin" holding an element "mutations" holding, per text in order,
// an empty element "string" whose attribute "title" is the text. Main thread only.
class SkinTitleRecorder {
public:
    static constexpr const char8* kFileName = "mutations.xml";

    // The resource source of the current skin, or null; installed by the skin holder.
    using SourceLookup = FFileSystem* (*)();

    // Starts with the texts of the "string" elements (at any depth) of "mutations.xml" in
    // source, in order and with repeats; empty when source is null or has no such file.
    explicit SkinTitleRecorder(FFileSystem* source);
    SkinTitleRecorder(const SkinTitleRecorder&) = delete;
    SkinTitleRecorder& operator=(const SkinTitleRecorder&) = delete;

    // Adds text for an attribute named "[title]" or "[tip]", unless the list holds it.
    void recordTitle(const FXmlAttribute& attribute, const char8* text);
    // The texts, CmString items in order.
    const CmArray& getTexts() const { return m_texts; }
    int32 getReadCount() const { return m_readCount; }
    // Writes the file at path of target when texts were added since it was read; true when
    // nothing needed writing or the file was written.
    bool save(FFileSystem& target, FPath& path);

    // Developer mode, off by default.
    static void setDeveloperMode(bool on);
    static bool isDeveloperMode();
    static void setSourceLookup(SourceLookup lookup);
    // The process's recorder, made on first use over the looked-up source.
    static SkinTitleRecorder& instance();
    // The shutdown step: in developer mode, saves instance() as "mutations.xml" in the
    // settings folder; otherwise nothing. True.
    static bool saveAtShutdown();

private:
    void read(FFileSystem& source);
    bool holds(const char8* text) const;
    void append(const char8* text);

    CmArray m_texts;
    int32 m_readCount = 0;
};

} // namespace Quillmark
