/*
 * Puts a modal-looking rating sheet over the key window and stores the chosen star count in the
 * preferences. A request passes its checks, marks the prompt as used, then builds and raises the
 * sheet. The chosen rating lives as a dynamic property on the sheet: a star click writes it and
 * redraws the row, and Submit reads it back. Both buttons end in the same close step, and one
 * function-local state object holds the request count and a guarded pointer to the open sheet.
 */
#include "platform/StoreReview.h"

#include "platform/Format.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/Strings.h"
#include "platform/ThemeColors.h"
#include "platform/Window.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QtMath>

namespace {
// Both keys name values that stay in the user's preferences. Renaming this one would let the sheet
// appear again where it has already been shown.
const QString kPromptedKey = QStringLiteral("StoreReviewPrompted");
const QString kRatingKey = QStringLiteral("StoreReviewRating");
constexpr int kStars = 5;
constexpr int kStarSize = 36;

// The sheet belongs to its host window, which may delete it first; QPointer then turns null by
// itself, so the pointer never dangles.
struct State
{
    int requests = 0;
    QPointer<QWidget> sheet;
};

State& state()
{
    static State s;
    return s;
}

// Draws one star, solid or as an outline. The pixmap holds 72 by 72 device pixels at ratio 2, so
// painting below still works in 36 by 36 logical units and stays sharp on dense screens.
QIcon starIcon(bool filled)
{
    const qreal ratio = 2;
    QPixmap pixmap(int(kStarSize * ratio), int(kStarSize * ratio));
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath star;
    const QPointF centre(kStarSize / 2.0, kStarSize / 2.0 + 1);
    // Ten corners, 36 degrees apart, alternate between the outer radius (16.56) and the inner one
    // (6.84). Starting at -90 degrees puts the first tip straight up, since y grows downwards:
    // corner 0 lies at (18, 2.44).
    for (int i = 0; i < 10; ++i) {
        const qreal radius = (i % 2 == 0) ? kStarSize * 0.46 : kStarSize * 0.19;
        const qreal angle = qDegreesToRadians(-90.0 + i * 36.0);
        const QPointF point(centre.x() + radius * qCos(angle), centre.y() + radius * qSin(angle));
        if (i == 0)
            star.moveTo(point);
        else
            star.lineTo(point);
    }
    star.closeSubpath();
    p.setPen(QPen(filled ? ThemeColors::yellow : ThemeColors::secondaryText, 1.6, Qt::SolidLine, Qt::RoundCap,
                  Qt::RoundJoin));
    p.setBrush(filled ? ThemeColors::yellow : QColor(Qt::transparent));
    p.drawPath(star);
    return QIcon(pixmap);
}

// Does nothing when no sheet is open, so it may be called at any time. It runs inside the clicked
// signal of a button on the sheet, hence deleteLater: deleting at once would destroy the sender
// while it is still emitting.
void close()
{
    State& s = state();
    if (s.sheet) {
        s.sheet->hide();
        s.sheet->deleteLater();
    }
    // Until the event loop deletes the sheet the pointer would still be set; clearing it makes
    // isShowing() false straight away.
    s.sheet = nullptr;
}

// Stores the rating and brings the widgets in line with it: 3 fills stars 1 to 3 and outlines 4
// and 5, while 0 outlines them all and disables Submit. The widgets are found by object name, so
// the names here must match those given in build().
void showRating(QWidget* sheet, int rating)
{
    sheet->setProperty("rating", rating);
    for (int i = 1; i <= kStars; ++i) {
        if (auto* star = sheet->findChild<QPushButton*>(QStringLiteral("storeReviewStar%1").arg(i)))
            star->setIcon(starIcon(i <= rating));
    }
    if (auto* submit = sheet->findChild<QPushButton*>(QStringLiteral("storeReviewSubmit")))
        submit->setEnabled(rating > 0);
}

// Builds the whole sheet as a hidden child of host, which owns it. The caller shows and raises it.
QWidget* build(QWidget* host)
{
    auto* sheet = new QWidget(host);
    sheet->setObjectName(QStringLiteral("storeReview"));
    sheet->setProperty(Window::kCoversWindowProperty, true);
    sheet->setProperty(Window::kAboveScreensProperty, true);
    sheet->setAttribute(Qt::WA_StyledBackground, true);
    // A focused button gains a 2px border and loses 2px of padding on each side (8 + 2 = 10, 14 +
    // 2 = 16), so Submit and Not Now keep their size when focus moves.
    sheet->setStyleSheet(ThemeColors::fill(QStringLiteral(
        "#storeReview { background-color: @Shade@; }"
        "#storeReviewPanel { background-color: @Panel@; border: 1px solid @Separator@; border-radius: 14px; }"
        "#storeReviewPanel QLabel { color: @White@; background: transparent; }"
        "#storeReviewTitle { font-size: 17px; font-weight: bold; }"
        "#storeReviewMessage { font-size: 14px; color: @MessageText@; }"
        "#storeReviewPanel QPushButton { border: none; border-radius: 10px; padding: 10px 16px;"
        " font-size: 15px; font-weight: bold; }"
        "#storeReviewPanel QPushButton:focus { outline: none; border: 2px solid @White@; padding: 8px 14px; }"
        "QPushButton#storeReviewSubmit { background-color: @Yellow@; color: @DarkText@; }"
        "QPushButton#storeReviewSubmit:pressed { background-color: @YellowPressed@; }"
        "QPushButton#storeReviewSubmit:disabled { background-color: @Disabled@; color: @DisabledText@; }"
        "QPushButton#storeReviewNotNow { background-color: @SecondaryButton@; color: @White@; }"
        "#storeReviewPanel QPushButton[star=\"true\"] { background: transparent; padding: 2px; }")));

    auto* panel = new QWidget(sheet);
    panel->setObjectName(QStringLiteral("storeReviewPanel"));
    panel->setAttribute(Qt::WA_StyledBackground, true);
    panel->setFixedWidth(300);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(20, 22, 20, 16);
    column->setSpacing(8);

    auto* title = new QLabel(L("StoreReview_Title"), panel);
    title->setObjectName(QStringLiteral("storeReviewTitle"));
    title->setAlignment(Qt::AlignHCenter);
    column->addWidget(title);
    auto* message = new QLabel(L("StoreReview_Message"), panel);
    message->setObjectName(QStringLiteral("storeReviewMessage"));
    message->setAlignment(Qt::AlignHCenter);
    message->setWordWrap(true);
    column->addWidget(message);

    auto* stars = new QHBoxLayout();
    stars->setSpacing(4);
    stars->addStretch();
    for (int i = 1; i <= kStars; ++i) {
        auto* star = new QPushButton(panel);
        star->setObjectName(QStringLiteral("storeReviewStar%1").arg(i));
        // The style sheet's [star="true"] selector matches this property. It is set before the
        // sheet is first shown, because a later change would not restyle the button by itself.
        star->setProperty("star", true);
        star->setIconSize(QSize(kStarSize, kStarSize));
        star->setCursor(Qt::PointingHandCursor);
        star->setAccessibleName(format(L("StoreReview_Star_i"), i));
        // The sheet is the connection's context object, so the captured pointer is not used after
        // the sheet is gone.
        QObject::connect(star, &QPushButton::clicked, sheet, [sheet, i] { showRating(sheet, i); });
        stars->addWidget(star);
    }
    stars->addStretch();
    column->addSpacing(4);
    column->addLayout(stars);
    column->addSpacing(10);

    auto* buttons = new QHBoxLayout();
    buttons->setSpacing(10);
    auto* notNow = new QPushButton(L("StoreReview_NotNow"), panel);
    notNow->setObjectName(QStringLiteral("storeReviewNotNow"));
    auto* submit = new QPushButton(L("StoreReview_Submit"), panel);
    submit->setObjectName(QStringLiteral("storeReviewSubmit"));
    buttons->addWidget(notNow);
    buttons->addWidget(submit);
    column->addLayout(buttons);

    QObject::connect(notNow, &QPushButton::clicked, sheet, [] { close(); });
    QObject::connect(submit, &QPushButton::clicked, sheet, [sheet] {
        // Read at click time, so it is the last star chosen. A rating of 0 means none was, and
        // nothing is stored.
        const int rating = sheet->property("rating").toInt();
        if (rating <= 0)
            return;
        Preferences::standard().setInteger(kRatingKey, rating);
        Preferences::standard().synchronize();
        close();
    });

    auto* outer = new QVBoxLayout(sheet);
    outer->addStretch();
    outer->addWidget(panel, 0, Qt::AlignHCenter);
    outer->addStretch();
    // Has to follow the creation of the stars and Submit, as it looks them up. It gives the stars
    // their first icons and starts with Submit disabled.
    showRating(sheet, 0);
    sheet->setGeometry(host->rect());
    return sheet;
}
} // namespace

namespace StoreReview {

// Counts each call, then shows the sheet only if none is open, the stored flag is unset and there
// is a window to hold it.
void requestReview()
{
    State& s = state();
    ++s.requests;
    // As a store rations its prompt: once per installation, and never twice on screen.
    if (s.sheet || Preferences::standard().boolForKey(kPromptedKey))
        return;
    QWidget* host = Window::keyWindow();
    // Returns before the flag is stored, so a request made without a window does not use up the
    // prompt.
    if (!host) {
        Log::write(QStringLiteral("No window for the review request"));
        return;
    }
    // Written before the sheet appears: the prompt counts as used however the sheet ends, Not Now
    // included.
    Preferences::standard().setBool(kPromptedKey, true);
    Preferences::standard().synchronize();
    s.sheet = build(host);
    s.sheet->show();
    s.sheet->raise();
}

bool isShowing()
{
    return !state().sheet.isNull();
}

int requestCount()
{
    return state().requests;
}

// Closes the sheet and zeroes the count, but leaves the stored flag and rating in the preferences
// as they are.
void resetForTesting()
{
    close();
    state().requests = 0;
}

} // namespace StoreReview
