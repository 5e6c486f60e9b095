/*
 * Builds the question as one text label and places label, buttons and check box by hand, without a
 * layout. Height and width are computed from the font and the member names first, and the
 * positions and the final size all derive from them.
 */
#include "ui/AutoRegistDlg.h"

#include "model/WorkgroupMember.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QLabel>

namespace {

constexpr int LabelLeft = 40;
constexpr int LabelTop = 30;
constexpr int ButtonsLeft = 60;
constexpr int ExtraLines = 6;
constexpr int SideMargins = 90;
constexpr int FrameHeight = 110;

}

AutoRegistDlg::AutoRegistDlg(QWidget* parent, const std::vector<WorkgroupMember>& members)
    : QDialog(parent)
    , m_label(new QLabel(this))
    , m_buttons(new QDialogButtonBox(QDialogButtonBox::Yes | QDialogButtonBox::No, Qt::Horizontal, this))
    , m_checkBox(new QCheckBox(QStringLiteral("Show this message when unregistered members found."), this))
{
    QFont font;
    font.setFamily(QStringLiteral("Arial"));
    setFont(font);
    setWindowTitle(tr("VORDA Crew Link"));
    const QFontMetrics metrics(font);
    // The text takes four lines besides the members: heading, blank, blank and question.
    // ExtraLines leaves two more as space above the buttons, so three members give nine line
    // heights.
    const int height = metrics.lineSpacing() * (int(members.size()) + ExtraLines);

    const QString heading = QStringLiteral("The following unregistered members were found. ");
    QString text = heading + QStringLiteral("\n\n");
    int width = metrics.horizontalAdvance(heading);
    for (const WorkgroupMember& member : members) {
        const QString line = QStringLiteral("  - ") + member.nickname();
        // The longest line decides the width, be it the heading or a nickname.
        width = std::max(width, metrics.horizontalAdvance(line));
        text += line + QLatin1Char('\n');
    }
    text += QStringLiteral("\nRegister?");
    m_label->setText(text);
    m_label->move(LabelLeft, LabelTop);
    m_label->adjustSize();

    m_buttons->move(ButtonsLeft, height + LabelTop);
    m_buttons->adjustSize();
    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Reads the height of the button box, so it must follow the adjustSize call on it.
    m_checkBox->move(LabelLeft, m_buttons->height() + height + 40);
    m_checkBox->adjustSize();

    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    const int dialogWidth = std::max(width, metrics.horizontalAdvance(m_checkBox->text())) + SideMargins;
    resize(dialogWidth, height + FrameHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The width may grow but not shrink. The fixed height has to be set after this call, which
    // would otherwise lower the minimum height to FrameHeight.
    setMinimumSize(dialogWidth, FrameHeight);
    setFixedHeight(height + FrameHeight);
}
