#pragma once

#include "platform/Label.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QList>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QWidget>

// Pictures of a screen for a person to look at, written only when MIDLINE_SHOTS names a folder.
namespace shots {

inline constexpr QSize kLargeWindow{1680, 1050};

inline QString folder()
{
    return qEnvironmentVariable("MIDLINE_SHOTS");
}

inline void save(QWidget* window, const QString& name)
{
    const QString where = folder();
    if (where.isEmpty() || !window)
        return;
    QDir().mkpath(where);
    window->grab().save(where + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// The window laid out at another size, as a user resizing it would leave it.
inline void resizeWindow(QWidget* window, const QSize& size)
{
    window->resize(size);
    for (int pass = 0; pass < 3; ++pass)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

// The picture at the window's size, then at its smallest and at a large desktop size; the
// window is left at the size it had.
inline void saveSizes(QWidget* anyWidgetOfTheWindow, const QString& name)
{
    if (folder().isEmpty() || !anyWidgetOfTheWindow)
        return;
    QWidget* window = anyWidgetOfTheWindow->window();
    const QSize was = window->size();
    save(window, name);
    resizeWindow(window, window->minimumSize());
    save(window, name + QStringLiteral("_min"));
    resizeWindow(window, kLargeWindow);
    save(window, name + QStringLiteral("_large"));
    resizeWindow(window, was);
}

// The one-line labels of the window whose text is wider than the room the layout gave them,
// which the user would see cut off.
inline QStringList clippedLabels(QWidget* anyWidgetOfTheWindow)
{
    QStringList clipped;
    for (QLabel* label : anyWidgetOfTheWindow->window()->findChildren<QLabel*>()) {
        if (!label->isVisibleTo(label->window()) || label->wordWrap() || label->text().isEmpty() ||
            Qt::mightBeRichText(label->text()))
            continue;
        // A label that shrinks its text to fit is measured in the font it draws with.
        const auto* fitting = qobject_cast<const Label*>(label);
        const QFontMetrics metrics(fitting ? fitting->fittedFont() : label->font());
        const int needed = metrics.horizontalAdvance(label->text());
        if (needed > label->contentsRect().width())
            clipped << QStringLiteral("%1 \"%2\" needs %3 of %4")
                           .arg(label->objectName(), label->text())
                           .arg(needed)
                           .arg(label->contentsRect().width());
    }
    return clipped;
}

// clippedLabels, and the wrapping labels that still do not fit: a word wider than the label, or
// more lines than its height shows.
inline QStringList cutOffLabels(QWidget* anyWidgetOfTheWindow)
{
    QStringList cut = clippedLabels(anyWidgetOfTheWindow);
    for (QLabel* label : anyWidgetOfTheWindow->window()->findChildren<QLabel*>()) {
        if (!label->isVisibleTo(label->window()) || !label->wordWrap() || label->text().isEmpty() ||
            Qt::mightBeRichText(label->text()))
            continue;
        const int room = label->contentsRect().width();
        for (const QString& word : label->text().split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const int needed = label->fontMetrics().horizontalAdvance(word);
            if (needed > room)
                cut << QStringLiteral("%1 word \"%2\" needs %3 of %4")
                           .arg(label->objectName(), word)
                           .arg(needed)
                           .arg(room);
        }
        const int height = label->heightForWidth(label->width());
        if (height > label->height())
            cut << QStringLiteral("%1 \"%2\" needs a height of %3 of %4")
                       .arg(label->objectName(), label->text())
                       .arg(height)
                       .arg(label->height());
    }
    return cut;
}

// What keeps the screen's widget named "column" from being a column no wider than cap in the
// middle of the window, with the widgets given within its width; empty when nothing does.
inline QStringList offCentredColumn(QWidget* screenView, const QList<QWidget*>& inside, int cap = 720)
{
    QWidget* window = screenView->window();
    auto* column = screenView->findChild<QWidget*>(QStringLiteral("column"));
    if (!column)
        return {QStringLiteral("no column")};
    QStringList faults;
    const QRect box(column->mapTo(window, QPoint(0, 0)), column->size());
    if (box.width() > cap)
        faults << QStringLiteral("column %1 wide").arg(box.width());
    if (qAbs(box.left() - (window->width() - 1 - box.right())) > 1)
        faults << QStringLiteral("column off centre at %1..%2").arg(box.left()).arg(box.right());
    for (QWidget* widget : inside) {
        if (!widget) {
            faults << QStringLiteral("missing widget");
            continue;
        }
        const QRect where(widget->mapTo(window, QPoint(0, 0)), widget->size());
        if (where.left() < box.left() || where.right() > box.right())
            faults << QStringLiteral("%1 outside the column").arg(widget->objectName());
    }
    return faults;
}

} // namespace shots
