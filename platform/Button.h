#pragma once
#include <QColor>
#include <QHash>
#include <QMargins>
#include <QPixmap>
#include <QPushButton>
#include <QString>

// A push button with a title and a background image per control state. The layout's dynamic
// property "action" names the screen's action a click runs.
class Button : public QPushButton
{
    Q_OBJECT
    // What a layout file sets: the normal state's title, background image, icon and title colour.
    Q_PROPERTY(QString title READ normalTitle WRITE setNormalTitle)
    Q_PROPERTY(QString backgroundImage READ normalBackgroundImage WRITE setNormalBackgroundImage)
    Q_PROPERTY(QString image READ normalImage WRITE setNormalImage)
    Q_PROPERTY(QColor titleColor READ normalTitleColor WRITE setNormalTitleColor)
public:
    enum class State { Normal, Highlighted, Disabled, Selected };
    explicit Button(QWidget* parent = nullptr);

    void setTitle(const QString& title, State state = State::Normal);
    QString title(State state = State::Normal) const;
    // Background image by bundle image name ("Play"); "" clears it. A missing image clears it too.
    void setBackgroundImage(const QString& imageName, State state = State::Normal);
    QString backgroundImageName(State state = State::Normal) const;
    // Edges of the background images (in image pixels) kept unstretched: the corners are drawn at
    // one scale and only the middle stretches, so a pill stays a pill at any size. Empty: the
    // whole image is stretched to the button.
    void setBackgroundCapInsets(const QMargins& insets);
    QMargins backgroundCapInsets() const { return m_capInsets; }
    void setImage(const QString& imageName, State state = State::Normal); // foreground icon
    QString imageName(State state = State::Normal) const;
    void setTitleColor(const QColor& color, State state = State::Normal);
    QColor titleColor(State state = State::Normal) const;

    // The state the button shows now (disabled, pressed, checked or normal).
    State currentState() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QString normalTitle() const { return title(State::Normal); }
    void setNormalTitle(const QString& title) { setTitle(title, State::Normal); }
    QString normalBackgroundImage() const { return backgroundImageName(State::Normal); }
    void setNormalBackgroundImage(const QString& name) { setBackgroundImage(name, State::Normal); }
    QString normalImage() const { return imageName(State::Normal); }
    void setNormalImage(const QString& name) { setImage(name, State::Normal); }
    QColor normalTitleColor() const { return titleColor(State::Normal); }
    void setNormalTitleColor(const QColor& color) { setTitleColor(color, State::Normal); }
    void adoptPlainText() const;
    void refresh();
    QPixmap pixmapFor(const QHash<int, QString>& names, State state) const;
    mutable QHash<int, QString> m_titles;
    QHash<int, QString> m_backgrounds;
    QHash<int, QString> m_images;
    QHash<int, QColor> m_titleColors;
    QMargins m_capInsets;
    mutable QString m_shownText; // what refresh() last put into QPushButton's text
};
