/*
 * Keeps a spinner's whole state in a timer, present only while it runs, and a step count.
 */
#pragma once
#include <QWidget>
#include <memory>

class Timer;

// A spinning busy indicator.
class ActivityIndicator : public QWidget
{
    Q_OBJECT
public:
    explicit ActivityIndicator(QWidget* parent = nullptr);
    ~ActivityIndicator() override;
    void startAnimating();
    void stopAnimating();
    bool isAnimating() const { return bool(m_timer); }
    QSize sizeHint() const override { return {37, 37}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::shared_ptr<Timer> m_timer;
    // Stays within 0 to 11 and restarts at 0 with each new animation.
    int m_step = 0;
};
