#pragma once
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

class ViewController;

// An alert with buttons, shown as a modal sheet inside the window over the presenting screen.
// Tests answer it with setNextAnswer() (the next alert picks that button on the next pass of the
// run loop) or by clicking a button of Alert::current().
class Alert : public QWidget
{
    Q_OBJECT
public:
    using Handler = std::function<void(int buttonIndex)>;
    static Alert* show(ViewController* parent, const QString& title, const QString& message,
                       const QStringList& buttons, Handler handler = {});
    static Alert* current();                    // the alert on screen, or nullptr
    static void setNextAnswer(int buttonIndex); // -1: none (the alert waits)
    static int shownCount();                    // alerts shown since the last reset
    static void resetForTesting();

    QString title() const { return m_title; }
    QString message() const { return m_message; }
    QStringList buttonTitles() const { return m_buttons; }
    void clickButton(int index); // closes the alert, then runs the handler

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Alert(QWidget* host, const QString& title, const QString& message, const QStringList& buttons,
          Handler handler);
    void place();
    QString m_title;
    QString m_message;
    QStringList m_buttons;
    Handler m_handler;
    QWidget* m_panel = nullptr;
};
