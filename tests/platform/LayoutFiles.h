#pragma once
#include "platform/Bundle.h"

#include <QDir>
#include <QFile>
#include <QString>

// Small layout files for loader and screen tests, written into a bundle folder of the test's own.
namespace LayoutFiles {

inline QString rect(int x, int y, int w, int h)
{
    return QStringLiteral("<property name=\"geometry\"><rect><x>%1</x><y>%2</y><width>%3</width>"
                          "<height>%4</height></rect></property>")
        .arg(x)
        .arg(y)
        .arg(w)
        .arg(h);
}

inline QString stringProperty(const QString& name, const QString& value, bool dynamic = true)
{
    return QStringLiteral("<property name=\"%1\"%2><string>%3</string></property>")
        .arg(name, dynamic ? QStringLiteral(" stdset=\"0\"") : QString(), value);
}

// A widget element: class, name, inner XML (properties, children, layouts).
inline QString widget(const QString& className, const QString& name, const QString& inner = QString())
{
    return QStringLiteral("<widget class=\"%1\" name=\"%2\">%3</widget>").arg(className, name, inner);
}

inline void write(const QString& bundleRoot, const QString& name, const QString& rootWidget)
{
    QDir().mkpath(bundleRoot + QStringLiteral("/layouts"));
    QFile file(bundleRoot + QStringLiteral("/layouts/") + name + QStringLiteral(".ui"));
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(
        QStringLiteral(
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ui version=\"4.0\"><class>%1</class>%2</ui>\n")
            .arg(name, rootWidget)
            .toUtf8());
}

inline void writeRaw(const QString& bundleRoot, const QString& name, const QByteArray& content)
{
    QDir().mkpath(bundleRoot + QStringLiteral("/layouts"));
    QFile file(bundleRoot + QStringLiteral("/layouts/") + name + QStringLiteral(".ui"));
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(content);
}

// Points the bundle at an empty folder under the test's home and returns it.
inline QString useEmptyBundle(const QString& home)
{
    const QString root = home + QStringLiteral("/layout-bundle");
    QDir().mkpath(root + QStringLiteral("/layouts"));
    Bundle::main().setRoot(root);
    return root;
}

} // namespace LayoutFiles
