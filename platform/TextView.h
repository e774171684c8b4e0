#pragma once
#include <QTextEdit>

// A read-only, scrolling block of text.
class TextView : public QTextEdit
{
    Q_OBJECT
public:
    explicit TextView(QWidget* parent = nullptr);
    void setText(const QString& text);
    QString text() const;
    void setTextColor(const QColor& color);
    // Size the text needs at the given width.
    QSize sizeThatFits(const QSize& size) const;
};
