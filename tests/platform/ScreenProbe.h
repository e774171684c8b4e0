/*
 * Turns the order of screen callbacks into a list of strings that a test can compare in one go;
 * layout passes are counted instead.
 */
#pragma once
#include "platform/ViewController.h"

#include <QStringList>

// A screen that writes every lifecycle callback into a shared journal ("A.willAppear", ...).
class ScreenProbe : public ViewController
{
public:
    ScreenProbe(const QString& name, QStringList* journal, const QString& layout = QString())
        : ViewController(layout), m_name(name), m_journal(journal)
    {
    }
    QString name() const { return m_name; }
    // Kept out of the journal, so expected journals need not say how often a screen was laid out.
    int layouts = 0;

    void viewDidLoad() override { note(QStringLiteral("didLoad")); }
    // The animated flag is ignored here and in the three below, so animated and immediate
    // transitions leave the same entries.
    void viewWillAppear(bool) override { note(QStringLiteral("willAppear")); }
    void viewDidAppear(bool) override { note(QStringLiteral("didAppear")); }
    void viewWillDisappear(bool) override { note(QStringLiteral("willDisappear")); }
    void viewDidDisappear(bool) override { note(QStringLiteral("didDisappear")); }
    void viewDidLayoutSubviews() override { ++layouts; }

private:
    void note(const QString& what)
    {
        if (m_journal)
            m_journal->append(m_name + QLatin1Char('.') + what);
    }
    QString m_name;
    // Not owned, so it must outlive the probe; null is allowed and makes the probe silent.
    QStringList* m_journal;
};
