/*
 * Shows one of two parts of the page data as read-only text in a single label. The kind given at
 * construction fixes both the object name and the part that writeFrom() formats. Data flows only
 * from the session to the label.
 */
#include "ui/other_pages.h"

#include <QLocale>
#include <QVBoxLayout>

namespace tsl::ui {

SummaryPage::SummaryPage(Kind kind, QWidget* parent) : QWidget(parent), m_kind(kind) {
    setObjectName(kind == Kind::Trimming ? QStringLiteral("trimmingPage")
                                         : QStringLiteral("customCurvePage"));
    m_text = new QLabel;
    m_text->setObjectName(objectName() + QStringLiteral("Summary"));
    m_text->setTextFormat(Qt::PlainText);
    m_text->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_text);
    layout->addStretch();
}

void SummaryPage::writeFrom(const session::Pages& pages) {
    // The C locale writes a point on every desktop. Seven significant digits hide the noise of
    // widening a float: 0.1f shows as 0.1, not 0.1000000015.
    const QLocale c = QLocale::c();
    if (m_kind == Kind::Trimming) {
        const auto& t = pages.trimming;
        m_text->setText(
            tr("Input trim: %1\nTrim point 1: %2\nTrim point 2: %3")
                .arg(!t.userTrim ? tr("Factory")
                                 : (t.twoPoints ? tr("User, two points") : tr("User, one point")))
                .arg(c.toString(static_cast<double>(t.point1), 'g', 7))
                .arg(c.toString(static_cast<double>(t.point2), 'g', 7)));
    } else {
        const auto& cc = pages.customCurve;
        // The free text goes in last, so a "%1" inside it is not taken for a placeholder by a
        // later arg().
        m_text->setText(tr("Custom curve: %1\nUpper range: %2\nLower range: %3\nLabel: %4")
                            .arg(cc.enabled ? tr("enabled") : tr("disabled"))
                            .arg(c.toString(static_cast<double>(cc.upper), 'g', 7))
                            .arg(c.toString(static_cast<double>(cc.lower), 'g', 7))
                            .arg(QString::fromStdString(cc.units)));
    }
}

}  // namespace tsl::ui
