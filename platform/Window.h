#pragma once
#include <QWidget>
#include <memory>

class ViewController;

// The one top-level window. Its root screen fills it; presented screens cover it.
class Window : public QWidget
{
    Q_OBJECT
public:
    explicit Window(QWidget* parent = nullptr);
    ~Window() override;
    static Window* keyWindow();
    // Where sheets over a screen go: the window holding its view, else the key window, else the
    // screen's own top-level widget when that is on display; nullptr when there is none.
    static QWidget* hostFor(ViewController* controller);
    // Children with this property set to true (presented screens, overlays) are kept covering the window.
    static constexpr char kCoversWindowProperty[] = "midlineCoversWindow";
    // Children with this property set to true (the review sheet, alerts) stay above every screen
    // of the window, whatever is presented after them.
    static constexpr char kAboveScreensProperty[] = "midlineAboveScreens";
    // Raises a child to the top of its siblings, yet under the siblings that stay above screens.
    static void raiseUnderSheets(QWidget* child);

    void setRootViewController(std::shared_ptr<ViewController> controller);
    ViewController* rootViewController() const { return m_root.get(); }
    void
    makeKeyAndVisible(); // shows the window at the idiom's size (not in tests' offscreen runs: shown too)

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    std::shared_ptr<ViewController> m_root;
};
