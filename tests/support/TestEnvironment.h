#pragma once
#include "platform/testing/FakeServices.h"
#include "tests/support/QtPrinters.h"
#include <QDateTime>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// The state of the layers above the platform that every test starts from afresh; each test
// program compiles the one of tests/support/*Layers.cpp that matches what it links.
void setUpTestedLayers();

// Every test runs in a home of its own (data and config folders in a temporary directory),
// on virtual time with a fixed clock, with the built bundle and fake outside services.
class TestEnvironment : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    QString home() const { return m_home.path(); }
    QString dataFolder() const; // where "UserData.sql" lives
    QString preferencesFile() const;
    QString bundleRoot() const { return QStringLiteral(MIDLINE_TEST_BUNDLE); }
    // Copies the built bundle into the temporary folder so a test may break a resource.
    QString privateBundle();
    // Enters a file of a bundle folder into that folder's manifest, as the build does for the
    // property lists and string tables: a test's own versions are then read like the built ones.
    static void addToManifest(const QString& bundleFolder, const QString& relativePath);
    // Writes a file into the temporary home and returns its path.
    QString writeFile(const QString& name, const QByteArray& bytes);
    void setNow(const QDateTime& moment);
    // Advances virtual time in steps, so animations and timers run as they would.
    void advance(double seconds);

    FakeServices fakes;

private:
    QTemporaryDir m_home;
};
