/*
 * Sets a 14-pixel application font first, then the bundle's style sheet, unless its text comes
 * back null.
 */
#include "app/Theme.h"

#include "platform/Bundle.h"

#include <QApplication>
#include <QFont>

void applyTheme()
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(14);
    QApplication::setFont(font);
    const QString sheet = Bundle::main().text(QStringLiteral("theme.qss"));
    if (!sheet.isNull())
        qApp->setStyleSheet(sheet);
}
