#pragma once
#include <QColor>
#include <QLabel>

// A text label. Fonts are set by family name and size ("HelveticaNeue-Light", 18 maps to a light
// sans-serif); the colour is the text colour.
class Label : public QLabel
{
    Q_OBJECT
    Q_PROPERTY(QColor textColor READ textColor WRITE setTextColor)
  public:
    explicit Label(QWidget* parent = nullptr);
    void setTextColor(const QColor& color);
    QColor textColor() const;
    void setFontName(const QString& family, double pointSize);

  private:
    QColor m_textColor;
};
