/*
 * Fills eight selectors and five status labels from a good setup-data reply, and writes a selector
 * the user changes back to the unit as one element. Selector signals lead to the update slots and
 * from there to write, which drops the text while a reply is being filled in. The two output
 * status labels also depend on their selectors: showOutputStatus composes the text from both, and
 * reviewOutputStatus takes it apart again when a selector changes.
 */
#include "ui/PropertyVamo64D.h"
#include "ui/PropertyDlg.h"
#include "ui/RuxOptionLists.h"

#include "net/HandedOffEvent.h"
#include "net/HardwareSetupReplyEvent.h"
#include "net/SetupXmlReader.h"

namespace {

// Names in the setup data, used to look up reply values and, except for the madi_sts_ ones, also
// to write settings. The texts in RuxOptionLists must keep the order in which the model's
// settingIndex numbers the values of a name.
const char* const SrcKey = "src";
const char* const InputClockKey = "src_in_clksrc";
const char* const OutputClockKey = "src_out_clksrc";
const char* const InputRateKey = "madi_fs_rate";
const char* const OutputFrameKey = "madi_out_frame";
const char* const OutputChannelKey = "madi_out_ch";
const char* const PanelLockKey = "panel_lock";
const char* const InputFsKey = "madi_sts_in_fs";
const char* const InputFrameKey = "madi_sts_in_frame";
const char* const InputChannelKey = "madi_sts_in_ch";
const char* const OutputFrameStatusKey = "madi_sts_out_frame";
const char* const OutputChannelStatusKey = "madi_sts_out_ch";

}

PropertyVamo64D::PropertyVamo64D(QWidget* parent)
    : QWidget(parent)
    , m_dialog(qobject_cast<PropertyDlg*>(parent))
{
    setupUi(this);
    const std::pair<QComboBox*, const QStringList*> lists[] = { { m_wordClockSource, &RuxOptionLists::vamoWordClock() },
        { m_src, &RuxOptionLists::offOn() }, { m_inputClockSource, &RuxOptionLists::inputClock() },
        { m_outputClockSource, &RuxOptionLists::outputClock() }, { m_inputRate, &RuxOptionLists::inputRate() },
        { m_outputFrame, &RuxOptionLists::outputFrame() }, { m_outputChannel, &RuxOptionLists::outputChannels() },
        { m_panelSwitchLock, &RuxOptionLists::panelLock() } };
    for (const auto& [combo, texts] : lists)
        combo->addItems(*texts);
    const auto changed = QOverload<int>::of(&QComboBox::currentIndexChanged);
    // Connected after the lists are filled, since adding the first text changes the index and
    // would write it to the unit. The slots take no index and read their selector instead.
    connect(m_wordClockSource, changed, this, &PropertyVamo64D::updateWordClockSource);
    connect(m_src, changed, this, &PropertyVamo64D::updateSRC);
    connect(m_inputClockSource, changed, this, &PropertyVamo64D::updateInputClockSource);
    connect(m_outputClockSource, changed, this, &PropertyVamo64D::updateOutputClockSource);
    connect(m_inputRate, changed, this, &PropertyVamo64D::updateInputRate);
    connect(m_outputFrame, changed, this, &PropertyVamo64D::updateOutputFrame);
    connect(m_outputChannel, changed, this, &PropertyVamo64D::updateOutputChannel);
    connect(m_panelSwitchLock, changed, this, &PropertyVamo64D::updatePanelSwitchLock);
}

void PropertyVamo64D::customEvent(QEvent* event)
{
    receiveHandedOffEvent(event);
    if (event->type() != crewlink::HardwareSetupReplyEvent::kType)
        return;
    const auto* reply = static_cast<crewlink::HardwareSetupReplyEvent*>(event);
    // A failed reply leaves the page as it is, enabled or not.
    if (reply->result != 0)
        return;
    setEnabled(true);
    crewlink::SetupValues values;
    crewlink::readSetupXml(reply->text, m_model.setupDataPath(), &values);
    // Changing a selector calls its update slot at once, inside fill; the flag makes write drop
    // what the unit itself has just reported.
    m_filling = true;
    fill(values);
    m_filling = false;
}

void PropertyVamo64D::fill(const crewlink::SetupValues& values)
{
    // Changes text only on a hit, so text may be used only after this has returned true.
    const auto present = [&](const QString& key, QString& text) {
        const auto found = values.constFind(key);
        if (found != values.constEnd())
            text = found->first;
        return found != values.constEnd();
    };
    const auto index = [this](const char* key, const QString& text) { return m_model.settingIndex(QLatin1String(key), text); };
    QString text;
    if (present(m_model.clockSourceElement(-1), text))
        m_wordClockSource->setCurrentIndex(m_model.clockSourceIndex(text));
    const std::pair<const char*, QComboBox*> before[] = { { SrcKey, m_src }, { InputClockKey, m_inputClockSource },
        { OutputClockKey, m_outputClockSource } };
    for (const auto& [key, combo] : before) {
        if (present(QLatin1String(key), text))
            combo->setCurrentIndex(index(key, text));
    }
    if (present(QLatin1String(InputFsKey), text))
        m_inputFs->setText(RuxOptionLists::inputFs().at(index(InputFsKey, text)));
    // The output selectors must be set before their status labels below, because showOutputStatus
    // compares the status with the selector's current text.
    const std::pair<const char*, QComboBox*> settings[] = { { InputRateKey, m_inputRate }, { OutputFrameKey, m_outputFrame },
        { OutputChannelKey, m_outputChannel } };
    for (const auto& [key, combo] : settings) {
        if (present(QLatin1String(key), text))
            combo->setCurrentIndex(index(key, text));
    }
    if (present(QLatin1String(InputFrameKey), text))
        m_inputFrameStatus->setText(RuxOptionLists::inputFrame().at(index(InputFrameKey, text)));
    if (present(QLatin1String(InputChannelKey), text))
        m_inputChannelStatus->setText(RuxOptionLists::madiInputChannels().at(index(InputChannelKey, text)));
    if (present(QLatin1String(OutputFrameStatusKey), text))
        showOutputStatus(m_outputFrameStatus, m_outputFrame, RuxOptionLists::outputFrameStatus(), index(OutputFrameStatusKey, text));
    if (present(QLatin1String(OutputChannelStatusKey), text))
        showOutputStatus(m_outputChannelStatus, m_outputChannel, RuxOptionLists::outputChannelStatus(), index(OutputChannelStatusKey, text));
    if (present(QLatin1String(PanelLockKey), text))
        m_panelSwitchLock->setCurrentIndex(index(PanelLockKey, text));
}

// A setting at index 0, or one that reads like the status, shows the status alone. Otherwise
// setting X and status Y give X, a blank, the arrow and Y. No blank may follow the arrow, because
// reviewOutputStatus takes everything behind it as the status.
void PropertyVamo64D::showOutputStatus(QLabel* label, const QComboBox* setting, const QStringList& texts, int index)
{
    const QString& status = texts.at(index);
    if (setting->currentIndex() == 0 || setting->currentText() == status)
        label->setText(status);
    else
        label->setText(QStringLiteral("%1 %2%3").arg(setting->currentText(), RuxOptionLists::statusArrow(), status));
}

// Redraws the label for a new setting without waiting for a reply. From X, a blank, a
// one-character arrow and Y, it finds the arrow at 2, and mid(3) yields Y; a label without an
// arrow is taken as the status itself. Text that is not in the list leaves the label alone.
void PropertyVamo64D::reviewOutputStatus(QLabel* label, const QComboBox* setting, const QStringList& texts)
{
    QString status = label->text();
    const int arrow = status.indexOf(RuxOptionLists::statusArrow());
    if (arrow >= 0)
        status = status.mid(arrow + RuxOptionLists::statusArrow().size());
    const int index = int(texts.indexOf(status));
    if (index >= 0)
        showOutputStatus(label, setting, texts, index);
}

void PropertyVamo64D::write(const QString& element)
{
    // Text without a value attribute is not sent, nor is anything from a page whose parent is no
    // PropertyDlg.
    if (!m_filling && m_dialog != nullptr && element.contains(QLatin1String(" value=")))
        m_dialog->sendSetupData(m_model.setupDataTemplate(element), this, false);
}

void PropertyVamo64D::writeSetting(const char* key, int index)
{
    write(m_model.settingElement(QLatin1String(key), index));
}

void PropertyVamo64D::updateWordClockSource()
{
    // The word clock has its own element in the model and does not use the keys above.
    write(m_model.clockSourceElement(m_wordClockSource->currentIndex()));
}

void PropertyVamo64D::updateSRC()
{
    writeSetting(SrcKey, m_src->currentIndex());
}

void PropertyVamo64D::updateInputClockSource()
{
    // Two values only: an index other than 0 is sent as 1, so 2 would become 1 too.
    writeSetting(InputClockKey, m_inputClockSource->currentIndex() == 0 ? 0 : 1);
}

void PropertyVamo64D::updateOutputClockSource()
{
    writeSetting(OutputClockKey, m_outputClockSource->currentIndex() == 0 ? 0 : 1);
}

void PropertyVamo64D::updateInputRate()
{
    writeSetting(InputRateKey, m_inputRate->currentIndex());
}

void PropertyVamo64D::updateOutputFrame()
{
    writeSetting(OutputFrameKey, m_outputFrame->currentIndex());
    // Runs during a fill as well, when the write above is dropped, so a reply that brings a new
    // setting but no status still updates the label.
    reviewOutputStatus(m_outputFrameStatus, m_outputFrame, RuxOptionLists::outputFrameStatus());
}

void PropertyVamo64D::updateOutputChannel()
{
    writeSetting(OutputChannelKey, m_outputChannel->currentIndex());
    reviewOutputStatus(m_outputChannelStatus, m_outputChannel, RuxOptionLists::outputChannelStatus());
}

void PropertyVamo64D::updatePanelSwitchLock()
{
    writeSetting(PanelLockKey, m_panelSwitchLock->currentIndex());
}
