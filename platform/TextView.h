#pragma once
#include <QTextEdit>

// A read-only, scrolling block of text.
class TextView : public QTextEdit
{
    Q_OBJECT
    Q_PROPERTY(bool endsOnWholeLine READ endsOnWholeLine WRITE setEndsOnWholeLine)
public:
    explicit TextView(QWidget* parent = nullptr);
    void setText(const QString& text);
    QString text() const;
    void setTextColor(const QColor& color);
    // Size the text needs at the given width.
    QSize sizeThatFits(const QSize& size) const;
    QSize sizeHint() const override;
    // The visible part ends under a whole line of text, however tall the view is laid out, and a
    // scroll step is one line: no line shows cut through the middle.
    void setEndsOnWholeLine(bool wholeLine);
    bool endsOnWholeLine() const { return m_wholeLine; }
    int lineHeight() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void fitWholeLines();
    double exactLineHeight() const;
    bool m_wholeLine = false;
};
