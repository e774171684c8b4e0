#pragma once
#include <QAbstractButton>
#include <functional>

// An on/off switch; valueChanged runs when the user flips it (not on setOn).
class Switch : public QAbstractButton
{
    Q_OBJECT
public:
    explicit Switch(QWidget* parent = nullptr);
    ~Switch() override;
    bool isOn() const { return isChecked(); }
    void setOn(bool on, bool animated = false);
    QSize sizeHint() const override;
Q_SIGNALS:
    void valueChanged(bool on);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void slideKnob(bool animated);
    double m_knob = 0; // 0 off .. 1 on, the knob's drawn position
    quint64 m_animation = 0;
};
