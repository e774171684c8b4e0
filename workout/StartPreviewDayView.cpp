#include "workout/StartPreviewDayView.h"

#include "data/SessionSelectorUtility.h"
#include "platform/Bundle.h"
#include "platform/Format.h"
#include "platform/Label.h"
#include "platform/Strings.h"
#include "platform/View.h"

#include <QtMath>

namespace {
constexpr double kTileRadius = 14;
} // namespace

StartPreviewDayView::StartPreviewDayView(QWidget* parent) : QWidget(parent) {}

void StartPreviewDayView::bindOutlets()
{
    m_viewContainer = findChild<QWidget*>(QStringLiteral("m_viewContainer"));
    m_ctrlText = findChild<Label*>(QStringLiteral("m_ctrlText"));
    m_ctrlCircle = findChild<QWidget*>(QStringLiteral("m_ctrlCircle"));
    m_viewLeftBox = findChild<QWidget*>(QStringLiteral("m_viewLeftBox"));
    m_viewRightBox = findChild<QWidget*>(QStringLiteral("m_viewRightBox"));
}

void StartPreviewDayView::arrangeItems()
{
    if (!m_viewContainer || !m_ctrlText || !m_ctrlCircle || !m_viewLeftBox || !m_viewRightBox)
        return;
    const double w = View::frame(this).width();
    const double u = w / 10.0;
    const double c = w - 2.0 * u;
    const auto rect = [](double x, double y, double width, double height) {
        return QRect(qRound(x), qRound(y), qRound(width), qRound(height));
    };
    View::setFrame(m_viewContainer, rect(u, 0, c, c));
    View::setFrame(m_ctrlText, rect(0, 0, c, c));
    View::setFrame(m_viewLeftBox, rect(0, c / 2 - u / 2, u, u));
    View::setFrame(m_viewRightBox, rect(w - u, c / 2 - u / 2, u, u));
    View::setFrame(m_ctrlCircle, rect(c - u - 5, 5, u, u));
    // Half the side in whole pixels: a style-sheet radius past half the side draws no rounding at all.
    View::setCornerRadius(m_ctrlCircle, m_ctrlCircle->width() / 2);
    // Rounded as the cards of the other screens are.
    View::setCornerRadius(m_viewContainer, kTileRadius);
}

void StartPreviewDayView::setValues()
{
    if (!m_viewContainer || !m_ctrlText || !m_ctrlCircle || !m_viewLeftBox || !m_viewRightBox)
        return;
    // Bold enough to read on the pale tiles, like the text of the cards of the other screens.
    m_ctrlText->setFontName(m_selected ? QStringLiteral("HelveticaNeue-Bold")
                                       : QStringLiteral("HelveticaNeue-Medium"),
                            m_selected ? 18 : 16);
    View::setBackgroundColor(m_viewContainer, m_selected ? SessionSelectorUtility::getSelectedBgColor()
                                                         : SessionSelectorUtility::getUnSelectedBgColor());
    const QColor darkText = Bundle::main().color(QStringLiteral("DarkText"));
    m_ctrlText->setTextColor(darkText);
    // The dot is drawn in the text colour so it reads on both tile colours.
    View::setBackgroundColor(m_ctrlCircle, darkText);
    View::setBackgroundColor(m_viewLeftBox, SessionSelectorUtility::getUnSelectedBgColor());
    View::setBackgroundColor(m_viewRightBox, SessionSelectorUtility::getUnSelectedBgColor());
    m_viewLeftBox->setHidden(m_index == 0);
    m_viewRightBox->setHidden(m_lastItem);
    m_ctrlCircle->setHidden(!m_completed);
    m_ctrlText->setText(format(L("Lang_Session_i"), m_index + 1));
}
