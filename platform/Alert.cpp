/*
 * Shows an alert as a child widget that covers its host, and reports the chosen button through a
 * handler. show() builds the alert, enters it in openAlerts(), places it and focuses a button. A
 * click or a prepared answer then reaches clickButton(), which takes the alert off the list before
 * it runs the handler. That list decides which alerts count as open. It and the two counters are
 * shared without a lock, so everything here belongs on the GUI thread.
 */
#include "platform/Alert.h"

#include "platform/Log.h"
#include "platform/RunLoop.h"
#include "platform/ThemeColors.h"
#include "platform/ViewController.h"
#include "platform/Window.h"

#include <QBoxLayout>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <algorithm>

namespace {
constexpr int kMargin = 24;
constexpr int kMaxPanelWidth = 320;

// Kept in the order shown, newest last. An entry turns null by itself when its alert is destroyed
// along with the host, and current() sweeps such entries out.
QList<QPointer<Alert>>& openAlerts()
{
    static QList<QPointer<Alert>> list;
    return list;
}

int g_nextAnswer = -1;
int g_shown = 0;

// The focus ring's 2 pixels are taken off the padding, 10 to 8 and 16 to 14, so a button keeps its
// size when it gains focus.
const QString& sheetStyle()
{
    static const QString style = ThemeColors::fill(QStringLiteral(
        "#alertPanel { background-color: @Panel@; border: 1px solid @Separator@; border-radius: 14px; }"
        "#alertPanel QLabel { color: @White@; background: transparent; }"
        "#alertTitle { font-weight: bold; font-size: 17px; }"
        "#alertMessage { font-size: 14px; color: @MessageText@; }"
        "#alertPanel QPushButton { background-color: @Yellow@; color: @DarkText@; border: none;"
        " border-radius: 10px; padding: 10px 16px; font-size: 15px; font-weight: bold; }"
        "#alertPanel QPushButton:pressed { background-color: @YellowPressed@; }"
        // The panel's buttons look alike: the one Return presses carries a ring.
        "#alertPanel QPushButton:focus { outline: none; border: 2px solid @White@; padding: 8px 14px; }"));
    return style;
}
} // namespace

Alert::Alert(QWidget* host, const QString& title, const QString& message, const QStringList& buttons,
             Handler handler)
    : QWidget(host), m_title(title), m_message(message), m_buttons(buttons), m_handler(std::move(handler))
{
    setObjectName(QStringLiteral("alert"));
    setProperty(Window::kAboveScreensProperty, true);
    setStyleSheet(sheetStyle());

    m_panel = new QFrame(this);
    m_panel->setObjectName(QStringLiteral("alertPanel"));
    auto* column = new QVBoxLayout(m_panel);
    column->setContentsMargins(20, 20, 20, 16);
    column->setSpacing(8);

    // An empty title or message gets no label, so it leaves no blank line in the panel. The name
    // given here is what the style sheet's selectors match.
    auto addText = [this, column](const QString& text, const char* name) {
        if (text.isEmpty())
            return;
        auto* label = new QLabel(text, m_panel);
        label->setObjectName(QString::fromLatin1(name));
        label->setAlignment(Qt::AlignHCenter);
        label->setWordWrap(true);
        // Without this a label could take text that looks like markup for rich text.
        label->setTextFormat(Qt::PlainText);
        column->addWidget(label);
    };
    addText(title, "alertTitle");
    addText(message, "alertMessage");
    column->addSpacing(8);

    // Two buttons sit side by side; more stack up, as the phone lays them out.
    QBoxLayout* row = buttons.size() <= 2 ? static_cast<QBoxLayout*>(new QHBoxLayout())
                                          : static_cast<QBoxLayout*>(new QVBoxLayout());
    row->setSpacing(10);
    column->addLayout(row);
    for (int i = 0; i < buttons.size(); ++i) {
        auto* button = new QPushButton(buttons.at(i), m_panel);
        button->setObjectName(QStringLiteral("alertButton%1").arg(i));
        button->setCursor(Qt::PointingHandCursor);
        // The index is captured by value and becomes the number the handler receives.
        connect(button, &QPushButton::clicked, this, [this, i] { clickButton(i); });
        row->addWidget(button);
    }

    // A child is not resized with its parent unless a layout does it, so the alert watches the
    // host's resize events.
    host->installEventFilter(this);
}

Alert* Alert::show(ViewController* parent, const QString& title, const QString& message,
                   const QStringList& buttons, Handler handler)
{
    // Without a host the handler never runs and the caller gets null.
    QWidget* host = Window::hostFor(parent);
    if (!host) {
        Log::write(
            QStringLiteral("No window to show the alert \"%1\" in").arg(title.isEmpty() ? message : title));
        return nullptr;
    }
    auto* alert = new Alert(host, title, message, buttons, std::move(handler));
    openAlerts().append(alert);
    ++g_shown;
    alert->place();
    // Qualified because the static show() hides the one inherited from QWidget.
    alert->QWidget::show();
    alert->raise();
    // The last button takes the focus: of Cancel and OK, in that order, it is OK.
    if (const QList<QPushButton*> list = alert->m_panel->findChildren<QPushButton*>(); !list.isEmpty())
        list.last()->setFocus();

    if (g_nextAnswer >= 0) {
        const int answer = g_nextAnswer;
        // Cleared before the click, so an alert opened by the handler does not use up the same
        // answer.
        g_nextAnswer = -1;
        QPointer<Alert> guard(alert);
        // Deferred so that show() has returned before the handler runs. The guard covers an alert
        // destroyed in the meantime.
        RunLoop::main().schedule(
            0,
            [guard, answer] {
                if (guard)
                    guard->clickButton(answer);
            },
            alert);
    }
    return alert;
}

Alert* Alert::current()
{
    auto& list = openAlerts();
    list.removeAll(QPointer<Alert>());
    return list.isEmpty() ? nullptr : list.last().data();
}

void Alert::setNextAnswer(int buttonIndex)
{
    g_nextAnswer = buttonIndex;
}

int Alert::shownCount()
{
    return g_shown;
}

void Alert::resetForTesting()
{
    const QList<QPointer<Alert>> list = openAlerts();
    openAlerts().clear();
    for (const QPointer<Alert>& alert : list) {
        if (!alert)
            continue;
        // Dropping the handler means a reset alert closes without reporting an answer.
        alert->m_handler = {};
        alert->hide();
        alert->deleteLater();
    }
    g_nextAnswer = -1;
    g_shown = 0;
}

void Alert::clickButton(int index)
{
    // A second click, or a prepared answer that arrives after a real click, ends here, so the
    // handler runs at most once.
    if (!openAlerts().contains(this))
        return; // closed already
    // A wrong index leaves the alert open: with two buttons, 2 is logged and ignored.
    if (index < 0 || index >= m_buttons.size()) {
        Log::write(QStringLiteral("Alert has no button %1").arg(index));
        return;
    }
    // Done ahead of the handler, so current() no longer returns this alert while the handler runs,
    // and a new one can be shown from it.
    openAlerts().removeAll(QPointer<Alert>(this));
    if (QWidget* host = parentWidget())
        host->removeEventFilter(this);
    hide();
    // Deletion waits because this call may come from the clicked signal of a button inside the
    // alert.
    deleteLater();
    // Moved into a local, the handler stays valid while it runs, even if it causes this alert to
    // be destroyed.
    const Handler handler = std::move(m_handler);
    m_handler = {};
    if (handler)
        handler(index);
}

void Alert::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), ThemeColors::shade);
}

bool Alert::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        place();
    return QWidget::eventFilter(watched, event);
}

void Alert::place()
{
    QWidget* host = parentWidget();
    if (!host)
        return;
    setGeometry(host->rect());
    // A host 300 wide gives 300 - 48 = 252, one of 1000 is capped at 320, and one of 220 is raised
    // from 172 to 200.
    const int width = std::clamp(host->width() - 2 * kMargin, 200, kMaxPanelWidth);
    m_panel->setFixedWidth(width);
    // The labels wrap, so the height depends on the width and can be asked for only once that is
    // fixed.
    const int height =
        m_panel->hasHeightForWidth() ? m_panel->heightForWidth(width) : m_panel->sizeHint().height();
    m_panel->setFixedHeight(std::max(height, m_panel->minimumSizeHint().height()));
    m_panel->move((host->width() - width) / 2, (host->height() - m_panel->height()) / 2);
}
