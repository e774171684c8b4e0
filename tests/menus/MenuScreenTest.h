#pragma once

#include "app/ExercisesAppDelegate.h"
#include "app/RootViewController.h"
#include "platform/Application.h"
#include "platform/Bundle.h"
#include "platform/Device.h"
#include "platform/LayoutLoader.h"
#include "platform/NavigationController.h"
#include "tests/support/AppTest.h"
#include "tests/support/Shots.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QTranslator>
#include <memory>

// Gives string-table keys other texts while it lives (it is asked before the bundle's table).
class StringOverride : public QTranslator
{
public:
    explicit StringOverride(QHash<QString, QString> texts) : m_texts(std::move(texts))
    {
        QCoreApplication::installTranslator(this);
    }
    ~StringOverride() override { QCoreApplication::removeTranslator(this); }
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char* disambiguation,
                      int n) const override
    {
        return m_texts.value(QString::fromUtf8(source));
    }

private:
    QHash<QString, QString> m_texts;
};

// A launched app on the real bundle, at its home menu, for the menu pages.
class MenuScreenTest : public AppTest
{
protected:
    void launch(Device::Idiom idiom = Device::Idiom::Phone)
    {
        Device::setIdiom(idiom);
        AppTest::launch();
        nav = app->navigationController();
        home = dynamic_cast<RootViewController*>(nav->rootViewController());
        ASSERT_NE(home, nullptr);
        advance(1);
    }

    // Pushes a new screen (made and set up by the caller) as the menus do, and lets it settle.
    template <typename T> T* push(std::shared_ptr<T> screen)
    {
        T* raw = screen.get();
        nav->pushViewController(std::move(screen), true);
        advance(1);
        return raw;
    }

    template <typename T> T* top() const { return dynamic_cast<T*>(nav->topViewController()); }

    // Writes a file into a private copy of the bundle (entered into its manifest when it is a
    // property list), so a test can give a screen a broken or missing resource.
    void putInBundle(const QString& name, const QByteArray* content)
    {
        if (m_bundle.isEmpty())
            m_bundle = privateBundle();
        const QString path = m_bundle + QLatin1Char('/') + name;
        QFile::remove(path);
        if (!content)
            return;
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(*content);
        file.close();
        if (name.endsWith(QStringLiteral(".plist")))
            addToManifest(m_bundle, name);
    }

    // Pictures for a person to look at, only when MIDLINE_SHOTS names a folder:
    // MIDLINE_SHOTS=/tmp/shots test_menus --gtest_filter=*Png*
    void shoot(const QString& name) const { shots::saveSizes(nav->view(), name); }

    static QString idiomName(Device::Idiom idiom)
    {
        return idiom == Device::Idiom::Pad ? QStringLiteral("pad") : QStringLiteral("phone");
    }

    NavigationController* nav = nullptr;
    RootViewController* home = nullptr;

private:
    QString m_bundle;
};
