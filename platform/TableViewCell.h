#pragma once
#include <QMargins>
#include <QString>
#include <QWidget>

class Label;

// One row of a table. Subclasses (loaded from a layout file whose root is the cell) bind their
// labels in bindOutlets(). The content view is the cell itself unless the layout holds a child
// named "contentView".
class TableViewCell : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString reuseIdentifier READ reuseIdentifier WRITE setReuseIdentifier)
public:
    enum class Accessory { None, DisclosureIndicator, DetailDisclosureButton, Checkmark };
    explicit TableViewCell(QWidget* parent = nullptr);

    QString reuseIdentifier() const;
    void setReuseIdentifier(const QString& identifier);
    QWidget* contentView();
    void setAccessoryType(Accessory accessory);
    Accessory accessoryType() const { return m_accessory; }
    // The strip at the right that the accessory takes (empty without one), in the cell's coordinates.
    QRect accessoryRect() const;
    void setSeparatorInset(const QMargins& inset)
    {
        m_separatorInset = inset;
        m_ownSeparatorInset = true;
    }
    QMargins separatorInset() const { return m_separatorInset; }
    // Whether setSeparatorInset() was called: then the cell's inset wins over the table's.
    bool hasOwnSeparatorInset() const { return m_ownSeparatorInset; }
    void setLayoutMargins(const QMargins& margins) { m_layoutMargins = margins; }
    QMargins layoutMargins() const { return m_layoutMargins; }
    void setPreservesSuperviewLayoutMargins(bool on) { m_preserves = on; }
    bool preservesSuperviewLayoutMargins() const { return m_preserves; }
    void setSelectedLook(bool selected);
    bool isSelectedLook() const { return m_selected; }

    // Called by the loader after a layout file made the cell; binds outlets by objectName.
    virtual void bindOutlets() {}
    // Lays out its subviews at once (after its width changed).
    void layoutSubviewsNow();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void fitContentView();
    QString m_reuseIdentifier;
    Accessory m_accessory = Accessory::None;
    QMargins m_separatorInset{15, 0, 0, 0};
    bool m_ownSeparatorInset = false;
    QMargins m_layoutMargins{8, 8, 8, 8};
    bool m_preserves = true;
    bool m_selected = false;
};
