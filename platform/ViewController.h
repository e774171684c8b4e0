#pragma once
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class NavigationController;

// A screen: its view comes from the layout file named at construction (loaded on first view()),
// outlets are bound by objectName, button actions by name. Held by std::shared_ptr.
class ViewController : public QObject, public std::enable_shared_from_this<ViewController>
{
    Q_OBJECT
public:
    enum class PresentationStyle { FullScreen, PageSheet, FormSheet };

    explicit ViewController(const QString& layoutName = QString());
    ~ViewController() override;

    // Screens alive in the process, so a leak of a whole screen shows as a number.
    static int liveCount();

    QString layoutName() const { return m_layoutName; }
    // Loads the view on first use: layout file (or an empty widget when there is none), bindOutlets(),
    // the owner wiring of tables and pickers, then viewDidLoad().
    QWidget* view();
    // The view, loaded as a child of parent when it is not loaded yet: made in place, its widgets
    // are styled once, not again when moved under the parent (a container places it there anyway).
    QWidget* loadViewIn(QWidget* parent);
    bool isViewLoaded() const { return !m_view.isNull(); }
    // The outlets bindOutlets() declared that the layout file lacks (or has of another class).
    const QStringList& missingOutlets() const { return m_missingOutlets; }

    virtual void viewDidLoad() {}
    virtual void viewWillAppear(bool animated) {}
    virtual void viewDidAppear(bool animated) {}
    virtual void viewWillDisappear(bool animated) {}
    virtual void viewDidDisappear(bool animated) {}
    virtual void viewDidLayoutSubviews() {}
    virtual void didReceiveMemoryWarning() {}

    NavigationController* navigationController() const;
    void setNavigationControllerInternal(NavigationController* nav); // out of line: needs the full class

    // Modal presentation over the whole window, animated by sliding up; completion after it settles.
    void presentViewController(std::shared_ptr<ViewController> controller, bool animated,
                               std::function<void()> completion = {});
    // Dismisses the controller presented by this one or, when none is, this one from its presenter.
    void dismissViewControllerAnimated(bool animated, std::function<void()> completion = {});
    ViewController* presentedViewController() const { return m_presented.get(); }
    ViewController* presentingViewController() const { return m_presenting; }
    void setModalPresentationStyle(PresentationStyle style) { m_presentationStyle = style; }
    PresentationStyle modalPresentationStyle() const { return m_presentationStyle; }

    // Containment: a child screen's view placed inside one of ours.
    void addChildViewController(std::shared_ptr<ViewController> child);
    void removeFromParentViewController();
    ViewController* parentViewController() const { return m_parent; }
    const std::vector<std::shared_ptr<ViewController>>& childViewControllers() const { return m_children; }

    // Runs the named action (as a click in the layout would). False when the class has none.
    bool performAction(const QString& name, QObject* sender = nullptr);
    bool hasAction(const QString& name) const { return m_actions.contains(name); }

    // Tells the screen its view was laid out (the window does this on every resize and show).
    void layoutIfNeeded();

protected:
    // Subclasses bind their outlets here: outlet(m_ctrlLblTitle, "m_ctrlLblTitle"), or
    // OUTLET(m_ctrlLblTitle).
    virtual void bindOutlets() {}
    template <typename T> void outlet(T*& member, const char* name)
    {
        member = m_view ? m_view->findChild<T*>(QString::fromLatin1(name)) : nullptr;
        if (!member)
            m_missingOutlets.append(QString::fromLatin1(name));
    }
    // Subclasses register their named actions in the constructor.
    void addAction(const QString& name, std::function<void(QObject* sender)> action);
    void addAction(const QString& name, std::function<void()> action);

private:
    friend class NavigationController;
    friend class Window;
    enum class Appearance { Disappeared, Appearing, Appeared, Disappearing };
    bool eventFilter(QObject* watched, QEvent* event) override;
    void wireView(QWidget* root);
    void unwireView();
    void runLayout();
    // Appearance callbacks as the containers send them: each runs once per change and reaches the
    // child screens whose views are inside this one.
    void sendWillAppear(bool animated);
    void sendDidAppear(bool animated);
    void sendWillDisappear(bool animated);
    void sendDidDisappear(bool animated);
    std::vector<ViewController*> visibleChildren() const;
    void followViewParent(); // a child screen appears or disappears with its view

    QString m_layoutName;
    QPointer<QWidget> m_view;
    QPointer<NavigationController> m_navigation;
    std::shared_ptr<ViewController> m_presented;
    QPointer<ViewController> m_presenting; // the presenter may go first
    ViewController* m_parent = nullptr;
    std::vector<std::shared_ptr<ViewController>> m_children;
    QHash<QString, std::function<void(QObject*)>> m_actions;
    PresentationStyle m_presentationStyle = PresentationStyle::FullScreen;
    bool m_inLayout = false;
    Appearance m_appearance = Appearance::Disappeared;
    quint64 m_slide = 0; // the running present or dismiss animation
    // What wireView() handed to tables, pickers and scroll views, so it can be taken back.
    struct Wiring
    {
        QPointer<QWidget> widget;
        const void* source = nullptr;
        const void* delegate = nullptr;
    };
    std::vector<Wiring> m_wiring;
    QStringList m_missingOutlets;
};

#define OUTLET(member) outlet(member, #member)
