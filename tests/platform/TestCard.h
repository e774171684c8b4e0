#pragma once
#include <QWidget>

// App classes, as the screens' layouts name theirs.
class TestCard : public QWidget
{
    Q_OBJECT
public:
    explicit TestCard(QWidget* parent = nullptr) : QWidget(parent) {}
};

class TestCardDetail : public TestCard
{
    Q_OBJECT
public:
    explicit TestCardDetail(QWidget* parent = nullptr) : TestCard(parent) {}
};
