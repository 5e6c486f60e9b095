#pragma once

#include "crewlink/net/tests/TestSupport.h"

#include <QMessageBox>
#include <QObject>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <QApplication>
#include <QTemporaryDir>

#include <deque>
#include <memory>
#include <ostream>
#include <functional>
#include <string>
#include <vector>

// Failed expectations show texts as texts.
inline void PrintTo(const QString& text, std::ostream* stream)
{
    *stream << '"' << text.toStdString() << '"';
}

// A virtual X server of the test's own: Xvfb on a display it picks, $DISPLAY set to it
// while it runs.
class XvfbDisplay {
public:
    XvfbDisplay();
    ~XvfbDisplay();
    XvfbDisplay(const XvfbDisplay&) = delete;
    XvfbDisplay& operator=(const XvfbDisplay&) = delete;

    bool isRunning() const { return m_pid > 0; }

private:
    int m_pid = -1;
};

// The application of a window test: the user's folders in a temporary home, its own
// virtual display, the xcb platform without session bus or OpenGL, the Fusion style and
// the program's images. One per process.
class GuiApplication {
public:
    GuiApplication();
    ~GuiApplication();

    bool isReady() const { return m_application != nullptr; }
    QString homePath() const;

private:
    std::unique_ptr<QTemporaryDir> m_home;
    XvfbDisplay m_display;
    int m_argc = 1;
    char m_name[8] = "test";
    char* m_argv[1] = { m_name };
    std::unique_ptr<QApplication> m_application;
};

// Answers the program's modal message boxes, dialogs and file dialogs by a script, the
// way a person would: each box is recorded and answered with the next scripted button
// (No, or Ok, when the script has none left), each file dialog with the next scripted
// name typed into its file-name box (an empty one cancels). Another dialog is recorded
// with the text of its first label and accepted for Yes, rejected otherwise.
class ScriptedAnswers : public QObject {
public:
    struct Box {
        QString title;
        QString text;
        QSize size;
    };

    ScriptedAnswers();

    void answer(QMessageBox::StandardButton button) { m_buttons.push_back(button); }
    void chooseFile(const QString& path) { m_files.push_back(path); }
    // What the person does in the next dialog before answering it.
    void editDialog(std::function<void(QDialog*)> edit) { m_edits.push_back(std::move(edit)); }
    // A modal window the test shows itself: it is neither recorded nor answered when it is
    // the active one between the boxes it opens.
    void leaveOpen(const QWidget* window) { m_leftOpen.push_back(window); }

    std::vector<Box> boxes;
    // The file each file dialog proposed when it opened.
    QStringList proposals;

    QStringList texts() const;
    void clear()
    {
        boxes.clear();
        proposals.clear();
    }

private:
    void poll();

    QTimer m_timer;
    std::deque<QMessageBox::StandardButton> m_buttons;
    std::deque<QString> m_files;
    std::deque<std::function<void(QDialog*)>> m_edits;
    std::vector<const QWidget*> m_leftOpen;
};

// Grabs the widget into the build folder and expects it to match its golden image
// within a small pixel budget.
void expectGolden(QWidget* widget, const QString& name);

// Pixels of the image that differ from the golden one by more than the fuzz; -1 when
// either image cannot be read or their sizes differ.
long goldenDifference(const QString& actualPath, const QString& goldenPath);

// Runs the event loop until the condition holds; false after the time.
bool processUntil(const std::function<bool()>& condition, int timeoutMs = crewlink::test::kWaitMs);
