/*
 * Keeps one overlay for the whole process: show() records the request, then reuses or builds the
 * widgets, and dismiss() clears the record and removes them. Request and widgets are tracked
 * apart, so isShown() and status() answer from the record even when there was no window to draw
 * on. The host window owns the overlay as its Qt child, while the shared state holds guarded
 * pointers that turn null when the widgets are destroyed.
 */
#include "platform/BusyOverlay.h"

#include "platform/ActivityIndicator.h"
#include "platform/Log.h"
#include "platform/Window.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>
#include <QWidget>

namespace {
struct State
{
    bool shown = false;
    QString status;
    QPointer<QWidget> overlay;
    QPointer<QLabel> label;
    QPointer<ActivityIndicator> spinner;
};

State& state()
{
    static State s;
    return s;
}

void close()
{
    State& s = state();
    if (s.spinner)
        s.spinner->stopAnimating();
    if (s.overlay) {
        s.overlay->hide();
        // Deletion waits for the event loop, so this may run inside an event of the overlay
        // itself; hide() takes it off the screen at once.
        s.overlay->deleteLater();
    }
    // The guarded pointer would stay set until the deferred deletion runs, and show() would reuse
    // a widget about to go. The label and spinner pointers are replaced by the next build().
    s.overlay = nullptr;
}

void build(QWidget* host)
{
    State& s = state();
    auto* overlay = new QWidget(host);
    overlay->setObjectName(QStringLiteral("busyOverlay"));
    overlay->setProperty(Window::kCoversWindowProperty, true);
    overlay->setAttribute(Qt::WA_StyledBackground, true);
    // The one sheet also reaches the box and the label, which it finds by object name among the
    // overlay's descendants.
    overlay->setStyleSheet(
        QStringLiteral("#busyOverlay { background-color: rgba(0, 0, 0, 150); }"
                       "#busyBox { background-color: rgba(35, 35, 43, 230); border-radius: 12px; }"
                       "#busyStatus { color: #FFFFFF; font-size: 14px; background: transparent; }"));

    auto* box = new QWidget(overlay);
    box->setObjectName(QStringLiteral("busyBox"));
    box->setAttribute(Qt::WA_StyledBackground, true);
    auto* boxLayout = new QVBoxLayout(box);
    boxLayout->setContentsMargins(24, 20, 24, 20);
    boxLayout->setSpacing(10);
    auto* spinner = new ActivityIndicator(box);
    boxLayout->addWidget(spinner, 0, Qt::AlignHCenter);
    auto* label = new QLabel(box);
    label->setObjectName(QStringLiteral("busyStatus"));
    label->setAlignment(Qt::AlignHCenter);
    label->setWordWrap(true);
    boxLayout->addWidget(label, 0, Qt::AlignHCenter);

    auto* outer = new QVBoxLayout(overlay);
    outer->addStretch();
    outer->addWidget(box, 0, Qt::AlignHCenter);
    outer->addStretch();

    // The overlay is in no layout of the host, so it takes its first geometry here.
    overlay->setGeometry(host->rect());
    s.overlay = overlay;
    s.label = label;
    s.spinner = spinner;
}
} // namespace

namespace BusyOverlay {

void show(const QString& status)
{
    State& s = state();
    s.shown = true;
    s.status = status;
    Window* host = Window::keyWindow();
    // The key window may have changed since the last call. The overlay is then closed and built
    // anew, not moved; a null host closes it too, before the early return below.
    if (s.overlay && s.overlay->parentWidget() != host)
        close();
    if (!host) {
        Log::write(QStringLiteral("No window for the busy overlay"));
        return;
    }
    if (!s.overlay)
        build(host);
    s.label->setText(status);
    // A hidden label takes no room in the layout, so the box closes around the spinner.
    s.label->setVisible(!status.isEmpty());
    s.spinner->startAnimating();
    s.overlay->show();
    Window::raiseUnderSheets(s.overlay);
}

void dismiss()
{
    State& s = state();
    s.shown = false;
    s.status.clear();
    close();
}

bool isShown()
{
    return state().shown;
}

QString status()
{
    return state().status;
}

} // namespace BusyOverlay
