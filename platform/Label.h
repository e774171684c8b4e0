#pragma once
#include <QColor>
#include <QLabel>

// A text label. Fonts are set by family name and size ("HelveticaNeue-Light", 18 maps to a light
// sans-serif); the colour is the text colour.
class Label : public QLabel
{
    Q_OBJECT
    Q_PROPERTY(QColor textColor READ textColor WRITE setTextColor)
    Q_PROPERTY(
        bool adjustsFontSizeToFitWidth READ adjustsFontSizeToFitWidth WRITE setAdjustsFontSizeToFitWidth)
public:
    explicit Label(QWidget* parent = nullptr);
    void setTextColor(const QColor& color);
    QColor textColor() const;
    void setFontName(const QString& family, double pointSize);
    // A one-line label whose text is wider than the label draws it smaller (down to half its
    // size) instead of clipping it.
    void setAdjustsFontSizeToFitWidth(bool adjusts);
    bool adjustsFontSizeToFitWidth() const { return m_adjustsFontSize; }
    // The font the text is drawn in now: the label's own, or smaller where it would not fit.
    QFont fittedFont() const;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_textColor;
    bool m_adjustsFontSize = false;
};
