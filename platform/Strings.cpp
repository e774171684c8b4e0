#include "platform/Strings.h"

#include "platform/Bundle.h"
#include "platform/Log.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

namespace {
QTranslator* g_translator = nullptr;
}

namespace Strings {

void load()
{
    if (g_translator) {
        QCoreApplication::removeTranslator(g_translator);
        delete g_translator;
        g_translator = nullptr;
    }
    const QString name = QLocale().name(); // "de_DE"
    QStringList candidates{name, name.section(QLatin1Char('_'), 0, 0), QStringLiteral("en")};
    candidates.removeDuplicates();
    auto* translator = new QTranslator();
    for (const QString& lang : candidates) {
        // An exact file: QTranslator's own search would strip "_xx" down to other files. The
        // bundle answers only for a table that matches its manifest: Qt trusts what it loads.
        const QString path =
            Bundle::main().pathForResource(QStringLiteral("strings/midline_") + lang + QStringLiteral(".qm"));
        if (path.isEmpty())
            continue;
        if (translator->load(path)) {
            QCoreApplication::installTranslator(translator);
            g_translator = translator;
            return;
        }
        Log::write(QStringLiteral("Strings: cannot load %1").arg(path));
    }
    delete translator;
}

QString text(const QString& key)
{
    return qtTrId(key.toUtf8().constData());
}

} // namespace Strings
