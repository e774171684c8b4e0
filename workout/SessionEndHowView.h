#pragma once
#include <QWidget>
#include <memory>

class Button;
class Label;
class SessionEndHowViewDelegate;

// The enjoyment question: a rounded panel with the question and three coloured answers, over a
// dimmed backdrop that covers the session end.
class SessionEndHowView : public QWidget
{
    Q_OBJECT
public:
    explicit SessionEndHowView(QWidget* parent = nullptr);

    // Finds the outlets of the loaded layout and wires the answer buttons; called once after loading.
    void bindOutlets();
    void setValues();
    void applyShadow(QWidget* view);
    void doApplyShadow();
    void doOnBtnTap(int answer);

    void btnClickRed();
    void btnClickOrange();
    void btnClickGreen();

    // Weak: the prompt never keeps its screen alive; null once the delegate is gone.
    std::shared_ptr<SessionEndHowViewDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<SessionEndHowViewDelegate> delegate) { m_delegate = std::move(delegate); }

    QWidget* m_viewContainer = nullptr;
    Label* m_lblTitle = nullptr;

private:
    std::weak_ptr<SessionEndHowViewDelegate> m_delegate;
};
