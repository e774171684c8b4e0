/*
 * Finds and loads a run-time module by trying each folder in turn: the file must exist, load and
 * resolve each entry point, or the next folder gets its chance.
 */
#include "platform/ModuleLibrary.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace ModuleLibrary {

QStringList defaultFolders()
{
    const QString exeDir = QCoreApplication::applicationDirPath();
    return {exeDir, exeDir + QStringLiteral("/../lib/midline")};
}

std::unique_ptr<QLibrary> load(const QStringList& folders, const QString& fileName,
                               std::initializer_list<const char*> entryPoints, QString* reason)
{
    // why keeps the last copy that failed, not the last folder tried: when the first folder's copy
    // fails to load and the second holds none, the load error is reported.
    QString why = QStringLiteral("not found in %1").arg(folders.join(QStringLiteral(", ")));
    for (const QString& folder : folders) {
        const QString path = folder + QLatin1Char('/') + fileName;
        if (!QFileInfo::exists(path))
            continue;
        auto library = std::make_unique<QLibrary>(path);
        if (!library->load()) {
            why = library->errorString();
            continue;
        }
        bool whole = true;
        for (const char* entry : entryPoints)
            whole = whole && library->resolve(entry) != nullptr;
        if (whole)
            return library;
        why = QStringLiteral("%1 lacks its entry points").arg(path);
    }
    if (reason)
        *reason = why;
    return nullptr;
}

} // namespace ModuleLibrary
