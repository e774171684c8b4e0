#pragma once
#include <QLibrary>
#include <QString>
#include <QStringList>
#include <initializer_list>
#include <memory>

// The run-time modules (sounds and music, song tags, charts) are found and loaded alike: the first
// folder that holds the file and whose copy loads with every entry point wins.
namespace ModuleLibrary {

// Beside the executable, then where the install puts them.
QStringList defaultFolders();

// The loaded library, or null with why not in reason (for the module's one log line).
std::unique_ptr<QLibrary> load(const QStringList& folders, const QString& fileName,
                               std::initializer_list<const char*> entryPoints, QString* reason);

} // namespace ModuleLibrary
