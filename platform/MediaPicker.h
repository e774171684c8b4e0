#pragma once
#include "platform/Services.h"
#include "platform/SheetTexts.h"
#include "platform/ViewController.h"
#include <QHash>
#include <QList>
#include <memory>

class MediaPicker;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class ActivityIndicator;

class MediaPickerDelegate
{
public:
    virtual ~MediaPickerDelegate() = default;
    // The picked songs, in the order they were picked.
    virtual void mediaPicker(MediaPicker& picker, const QList<MediaItem>& mediaItemCollection) = 0;
    virtual void mediaPickerDidCancel(MediaPicker& picker) = 0;
};

// A sheet over the window listing the music library's songs (title, artist, length) with a filter.
// A click picks a song or takes it back; Done hands the picks to the delegate in pick order,
// Cancel hands nothing. The delegate dismisses the sheet. While the library is still looking
// through its folder the sheet shows what it knows and says it is busy.
// Tests answer it with setNextAnswer().
class MediaPicker : public ViewController
{
    Q_OBJECT
public:
    enum class MediaType { Music = 1 };
    explicit MediaPicker(MediaType types = MediaType::Music);
    ~MediaPicker() override;

    MediaType mediaTypes() const { return m_types; }
    void setDelegate(MediaPickerDelegate* delegate) { m_delegate = delegate; }
    MediaPickerDelegate* delegate() const { return m_delegate; }
    void setAllowsPickingMultipleItems(bool allows);
    bool allowsPickingMultipleItems() const { return m_multiple; }
    // Before the sheet shows.
    void setTexts(const MediaPickerTexts& texts) { m_texts = texts; }
    const MediaPickerTexts& texts() const { return m_texts; }

    // What the sheet does, as the user would do it.
    void setFilterText(const QString& text);
    QList<MediaItem> shownItems() const; // the songs the filter lets through, in list order
    void togglePick(quint64 persistentId);
    QList<MediaItem> pickedItems() const { return m_picked; }
    void done();
    void cancel();

    // The next picker to appear answers on the following pass of the run loop: with the songs of
    // these ids that the library has, in this order, or with Cancel.
    static void setNextAnswer(const QList<quint64>& persistentIds);
    static void setNextAnswerCancel();
    static void resetForTesting();

    class Model;

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

private:
    void reloadSongs();
    void applyFilter();
    void updateStatus();
    void pickedChanged();

    MediaType m_types;
    MediaPickerTexts m_texts;
    MediaPickerDelegate* m_delegate = nullptr;
    bool m_multiple = false;
    bool m_answered = false;
    QString m_filter;
    QList<MediaItem> m_picked;
    QHash<quint64, int> m_pickOrder; // persistent id -> 1-based place in m_picked
    std::unique_ptr<Model> m_model;
    QLineEdit* m_filterField = nullptr;
    QListView* m_list = nullptr;
    QLabel* m_status = nullptr;
    QLabel* m_empty = nullptr;
    QPushButton* m_doneButton = nullptr;
    ActivityIndicator* m_busy = nullptr;
};
