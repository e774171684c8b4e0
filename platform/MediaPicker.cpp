/*
 * Builds a sheet that lists the music library's songs, filters them and hands the picks to a
 * delegate once. Songs and filter text go into the model, which keeps the rows that pass. Picks by
 * click, key or prepared answer go through togglePick(), which edits m_picked; pickedChanged()
 * then rebuilds m_pickOrder, which the model reads by reference and the row delegate paints as
 * numbers. Changes to songs, filter or picks reach updateStatus(), which derives the texts and the
 * spinner anew. The widgets exist only after viewDidLoad(), and the first done() or cancel() shuts
 * out any later answer.
 */
#include "platform/MediaPicker.h"

#include "platform/ActivityIndicator.h"
#include "platform/Format.h"
#include "platform/RunLoop.h"
#include "platform/ThemeColors.h"

#include <QAbstractListModel>
#include <QBoxLayout>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollBar>
#include <QStyledItemDelegate>

namespace {
struct NextAnswer
{
    bool set = false;
    bool cancel = false;
    QList<quint64> ids;
};

// One answer is shared by the whole process, so a later setNextAnswer() replaces an earlier one
// that no picker has taken yet.
NextAnswer& nextAnswer()
{
    static NextAnswer answer;
    return answer;
}

constexpr int kMaxSheetWidth = 720; // the mail sheet's width
constexpr int kRowHeight = 60;
constexpr int kMarkLeft = 16;
constexpr int kMarkSize = 26;
constexpr int kTextLeft = kMarkLeft + kMarkSize + 14;

// Case and accents do not count: "arzte" finds "Ärzte".
QString folded(const QString& text)
{
    QString out = text.toCaseFolded();
    bool ascii = true;
    for (QChar c : std::as_const(out)) {
        if (c.unicode() >= 0x80) {
            ascii = false;
            break;
        }
    }
    if (ascii)
        return out;
    // Form KD splits a letter from its accent, so "ä" becomes "a" plus a combining mark, and the
    // loop then drops the mark. Song texts and filter words must both pass through here, or they
    // would not match.
    const QString parts = out.normalized(QString::NormalizationForm_KD);
    out.clear();
    for (QChar c : parts) {
        if (!c.isMark())
            out += c;
    }
    return out;
}

// Rounds to the nearest second and shows hours only when there are some: 3725400 ms gives 3725 s
// and "1:02:05", while 59600 ms rounds up to 60 s and "1:00". Zero or a negative length gives an
// empty string, for which the row reserves no width.
QString lengthText(qint64 ms)
{
    if (ms <= 0)
        return QString();
    const qint64 seconds = (ms + 500) / 1000;
    const qint64 h = seconds / 3600;
    const qint64 m = (seconds / 60) % 60;
    const qint64 s = seconds % 60;
    if (h > 0)
        return QStringLiteral("%1:%2:%3")
            .arg(h)
            .arg(m, 2, 10, QLatin1Char('0'))
            .arg(s, 2, 10, QLatin1Char('0'));
    return QStringLiteral("%1:%2").arg(m).arg(s, 2, 10, QLatin1Char('0'));
}
} // namespace

// The library's songs and the filter's view of them; the pick numbers come from the picker.
class MediaPicker::Model : public QAbstractListModel
{
public:
    enum Role { ArtistRole = Qt::UserRole + 1, LengthRole, PickRole };

    explicit Model(const QHash<quint64, int>& pickOrder) : m_pickOrder(pickOrder) {}

    void setSongs(QList<MediaItem> songs)
    {
        m_songs = std::move(songs);
        // m_folded runs parallel to m_songs. The newline between title and artist stops a filter
        // word from matching across the end of one and the start of the other.
        m_folded.clear();
        m_folded.reserve(m_songs.size());
        for (const MediaItem& item : std::as_const(m_songs))
            m_folded.append(folded(item.title + QLatin1Char('\n') + item.artist));
        filter();
    }
    void setFilter(const QString& text)
    {
        // Each word must occur somewhere in the title or artist, in any order: "moon blue" finds
        // "Blue Moon". An empty filter gives no words and lets every song through.
        m_words = folded(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        filter();
    }
    int songCount() const { return int(m_songs.size()); }
    // row counts the filtered rows, not the library's songs, and the caller must keep it below
    // rowCount().
    const MediaItem& at(int row) const { return m_songs.at(m_shown.at(row)); }
    // Searches all songs, filtered out or not, so a pick survives a filter that hides it. An
    // unknown id gives a default item, which callers tell by its persistentId of 0.
    MediaItem song(quint64 id) const
    {
        for (const MediaItem& item : m_songs) {
            if (item.persistentId == id)
                return item;
        }
        return MediaItem();
    }
    int rowOf(quint64 id) const
    {
        for (int row = 0; row < m_shown.size(); ++row) {
            if (at(row).persistentId == id)
                return row;
        }
        return -1;
    }
    // Taking back one pick renumbers those after it, so the whole shown range is announced. An
    // empty list has no first or last index to give.
    void picksChanged()
    {
        if (!m_shown.isEmpty())
            Q_EMIT dataChanged(index(0), index(int(m_shown.size()) - 1), {PickRole});
    }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : int(m_shown.size());
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || index.row() >= m_shown.size())
            return QVariant();
        const MediaItem& item = at(index.row());
        switch (role) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole:
            return item.title;
        case ArtistRole:
            return item.artist;
        case LengthRole:
            return lengthText(item.durationMs);
        case PickRole:
            // An id missing from the hash gives 0, which the delegate reads as not picked; real
            // pick numbers start at 1.
            return m_pickOrder.value(item.persistentId);
        default:
            return QVariant();
        }
    }

private:
    void filter()
    {
        // The reset brackets the rebuild of m_shown, so the view drops its old indexes and asks
        // for the rows afresh.
        beginResetModel();
        m_shown.clear();
        m_shown.reserve(m_songs.size());
        for (int i = 0; i < m_songs.size(); ++i) {
            const QString& text = m_folded.at(i);
            bool all = true;
            for (const QString& word : std::as_const(m_words)) {
                if (!text.contains(word)) {
                    all = false;
                    break;
                }
            }
            if (all)
                m_shown.append(i);
        }
        endResetModel();
    }

    // Refers to the picker's own hash, so renumbering needs no copy here, but the hash must
    // outlive the model and picksChanged() must follow a change to it.
    const QHash<quint64, int>& m_pickOrder;
    QList<MediaItem> m_songs;
    QStringList m_folded;
    QStringList m_words;
    QList<int> m_shown;
};

namespace {
// One song a row: its pick mark (the pick number when picked), title over artist, and length.
class SongDelegate : public QStyledItemDelegate
{
public:
    SongDelegate(QString unknownArtist, QObject* parent)
        : QStyledItemDelegate(parent), m_unknownArtist(std::move(unknownArtist))
    {
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override
    {
        // Every row has this one height, which setUniformItemSizes() on the list relies on.
        return {option.rect.width(), kRowHeight};
    }

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        using Model = MediaPicker::Model;
        const QRect r = option.rect;
        const int pick = index.data(Model::PickRole).toInt();
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        if (option.state & QStyle::State_MouseOver)
            p->fillRect(r, ThemeColors::panel);

        const QRectF mark(r.left() + kMarkLeft, r.top() + (r.height() - kMarkSize) / 2.0, kMarkSize,
                          kMarkSize);
        if (pick > 0) {
            p->setPen(Qt::NoPen);
            p->setBrush(ThemeColors::yellow);
            p->drawEllipse(mark);
            QFont number = option.font;
            number.setPixelSize(13);
            number.setBold(true);
            p->setFont(number);
            p->setPen(ThemeColors::darkText);
            p->drawText(mark, Qt::AlignCenter, QString::number(pick));
        } else {
            p->setPen(QPen(QColor(0x5A, 0x5A, 0x68), 1.6));
            p->setBrush(Qt::NoBrush);
            // A pen strokes half its width outside the outline; the 1 pixel inset keeps that 0.8
            // pixel half within the mark's square.
            p->drawEllipse(mark.adjusted(1, 1, -1, -1));
        }

        QFont small = option.font;
        small.setPixelSize(13);
        const QString length = index.data(Model::LengthRole).toString();
        // The length reserves its own width plus a 16 pixel gap. In a row 720 wide starting at 0,
        // a length 28 wide takes 44, so textRight is 719 - 16 - 44 = 659 and the title gets 659 -
        // 56 = 603. The qMax below keeps a very narrow row from giving a negative width.
        const int lengthWidth = length.isEmpty() ? 0 : QFontMetrics(small).horizontalAdvance(length) + 16;
        const int textRight = r.right() - 16 - lengthWidth;
        const int textWidth = qMax(0, textRight - (r.left() + kTextLeft));

        QFont title = option.font;
        title.setPixelSize(15);
        title.setBold(pick > 0);
        p->setFont(title);
        p->setPen(pick > 0 ? ThemeColors::yellow : ThemeColors::text);
        const QString titleText =
            QFontMetrics(title).elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, textWidth);
        p->drawText(QRect(r.left() + kTextLeft, r.top() + 10, textWidth, 22),
                    Qt::AlignLeft | Qt::AlignVCenter, titleText);

        p->setFont(small);
        p->setPen(ThemeColors::secondaryText);
        QString artist = index.data(Model::ArtistRole).toString();
        if (artist.isEmpty())
            artist = m_unknownArtist;
        p->drawText(QRect(r.left() + kTextLeft, r.top() + 32, textWidth, 18),
                    Qt::AlignLeft | Qt::AlignVCenter,
                    QFontMetrics(small).elidedText(artist, Qt::ElideRight, textWidth));
        if (!length.isEmpty())
            p->drawText(QRect(textRight, r.top(), r.right() - 16 - textRight, r.height()),
                        Qt::AlignRight | Qt::AlignVCenter, length);

        p->setPen(QPen(ThemeColors::separator, 1));
        p->drawLine(QPointF(r.left() + kTextLeft, r.bottom() + 0.5), QPointF(r.right(), r.bottom() + 0.5));
        p->restore();
    }

private:
    QString m_unknownArtist;
};

// Space and Return pick the song under the keyboard's cursor, as a click would; Escape cancels
// from anywhere in the sheet.
class SheetKeys : public QObject
{
public:
    SheetKeys(QWidget* root, QListView* list, std::function<void(const QModelIndex&)> pick,
              std::function<void()> cancel)
        : QObject(root), m_list(list), m_pick(std::move(pick)), m_cancel(std::move(cancel))
    {
        // Watches both the list and the root. Key presses a child widget leaves unhandled travel
        // up to the root, so Escape is seen there even while the filter field has focus.
        root->installEventFilter(this);
        list->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Escape) {
            m_cancel();
            return true;
        }
        // Only presses aimed at the list count, so a space typed in the filter stays text. They
        // are swallowed even without a current row, which keeps the list's own key handling from
        // acting on them.
        if (watched == m_list && (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter)) {
            if (m_list->currentIndex().isValid())
                m_pick(m_list->currentIndex());
            return true;
        }
        return false;
    }

private:
    QListView* m_list;
    std::function<void(const QModelIndex&)> m_pick;
    std::function<void()> m_cancel;
};

// The @names@ are filled in by ThemeColors::fill() in viewDidLoad(). The # selectors match the
// object names set there, so a renamed widget loses its style unless this changes too.
const char* const kStyle =
    "#mediaPicker { background-color: @Background@; }"
    "#mediaPickerBar { background-color: @Panel@; border-bottom: 1px solid @CellBorder@; }"
    "#mediaPickerTitle { color: @White@; font-size: 17px; font-weight: bold; background: transparent; }"
    "QPushButton#mediaPickerCancel { background: transparent; color: @Yellow@; font-size: 16px; font-weight: "
    "normal;"
    " padding: 6px 4px; border: none; }"
    "QPushButton#mediaPickerCancel:pressed { color: @YellowPressed@; }"
    "QPushButton#mediaPickerDone { font-size: 15px; padding: 7px 18px; border-radius: 10px; }"
    "QLineEdit#mediaPickerFilter { background-color: @Panel@; color: @White@; border: 1px solid @CellBorder@;"
    " border-radius: 10px; padding: 8px 12px; font-size: 15px; selection-background-color: @Yellow@;"
    " selection-color: @DarkText@; }"
    "QLineEdit#mediaPickerFilter:focus { border: 1px solid @Yellow@; }"
    "#mediaPickerStatus { color: @TextSecondary@; font-size: 13px; background: transparent; }"
    "#mediaPickerEmpty { color: @TextSecondary@; font-size: 15px; background: transparent; }"
    "QListView#mediaPickerList { background-color: transparent; border: none; outline: none; }";
} // namespace

MediaPicker::MediaPicker(MediaType types) : ViewController(QString()), m_types(types) {}

// Defaulted here, where Model is a complete type, because destroying m_model's unique_ptr needs
// its definition.
MediaPicker::~MediaPicker() = default;

void MediaPicker::setAllowsPickingMultipleItems(bool allows)
{
    m_multiple = allows;
    // Before the view loads there is no button yet; viewDidLoad() then shows or hides it by
    // m_multiple.
    if (m_doneButton)
        m_doneButton->setVisible(allows);
}

void MediaPicker::setNextAnswer(const QList<quint64>& persistentIds)
{
    nextAnswer() = NextAnswer{true, false, persistentIds};
}

void MediaPicker::setNextAnswerCancel()
{
    nextAnswer() = NextAnswer{true, true, {}};
}

void MediaPicker::resetForTesting()
{
    nextAnswer() = NextAnswer();
}

void MediaPicker::viewDidLoad()
{
    QWidget* root = view();
    root->setObjectName(QStringLiteral("mediaPicker"));
    root->setAttribute(Qt::WA_StyledBackground, true);
    root->setStyleSheet(ThemeColors::fill(QString::fromLatin1(kStyle)));

    // A column of readable width in the middle of a wide window, as the mail sheet does.
    auto* centring = new QHBoxLayout(root);
    centring->setContentsMargins(0, 0, 0, 0);
    centring->setSpacing(0);
    auto* sheet = new QWidget(root);
    sheet->setObjectName(QStringLiteral("mediaPickerSheet"));
    sheet->setMaximumWidth(kMaxSheetWidth);
    centring->addStretch(1);
    // The stretch of 1000 against 1 and 1 gives the sheet nearly all the width until it reaches
    // its maximum. In a window 1000 wide the 280 left over are split into about 140 on each side.
    centring->addWidget(sheet, 1000);
    centring->addStretch(1);

    auto* column = new QVBoxLayout(sheet);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* bar = new QWidget(root);
    bar->setObjectName(QStringLiteral("mediaPickerBar"));
    bar->setAttribute(Qt::WA_StyledBackground, true);
    bar->setFixedHeight(56);
    auto* barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(14, 0, 14, 0);
    auto* cancelButton = new QPushButton(m_texts.cancel, bar);
    cancelButton->setObjectName(QStringLiteral("mediaPickerCancel"));
    auto* title = new QLabel(m_texts.title, bar);
    title->setObjectName(QStringLiteral("mediaPickerTitle"));
    title->setAlignment(Qt::AlignCenter);
    m_doneButton = new QPushButton(m_texts.done, bar);
    m_doneButton->setObjectName(QStringLiteral("mediaPickerDone"));
    m_doneButton->setVisible(m_multiple); // a single pick answers at once
    for (QPushButton* b : {cancelButton, m_doneButton}) {
        b->setCursor(Qt::PointingHandCursor);
        b->setMinimumWidth(80);
    }
    barRow->addWidget(cancelButton);
    barRow->addWidget(title, 1);
    barRow->addWidget(m_doneButton);
    column->addWidget(bar);
    connect(cancelButton, &QPushButton::clicked, this, [this] { cancel(); });
    connect(m_doneButton, &QPushButton::clicked, this, [this] { done(); });

    auto* search = new QVBoxLayout();
    search->setContentsMargins(16, 12, 16, 6);
    search->setSpacing(8);
    m_filterField = new QLineEdit(root);
    m_filterField->setObjectName(QStringLiteral("mediaPickerFilter"));
    m_filterField->setPlaceholderText(m_texts.search);
    m_filterField->setClearButtonEnabled(true);
    search->addWidget(m_filterField);
    auto* statusRow = new QHBoxLayout();
    statusRow->setSpacing(8);
    m_busy = new ActivityIndicator(root);
    m_busy->setObjectName(QStringLiteral("mediaPickerBusy"));
    m_busy->setFixedSize(18, 18);
    m_status = new QLabel(root);
    m_status->setObjectName(QStringLiteral("mediaPickerStatus"));
    statusRow->addWidget(m_busy);
    statusRow->addWidget(m_status, 1);
    search->addLayout(statusRow);
    column->addLayout(search);
    connect(m_filterField, &QLineEdit::textChanged, this,
            [this](const QString& text) { setFilterText(text); });

    auto* listArea = new QGridLayout();
    listArea->setContentsMargins(0, 0, 0, 0);
    m_model = std::make_unique<Model>(m_pickOrder);
    m_list = new QListView(root);
    m_list->setObjectName(QStringLiteral("mediaPickerList"));
    m_list->setUniformItemSizes(true);
    // A picked song is shown by its mark, not by selection; the current row still moves with the
    // arrow keys, and SheetKeys picks from it.
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setMouseTracking(true);
    m_list->viewport()->setAttribute(Qt::WA_Hover, true);
    m_list->setItemDelegate(new SongDelegate(m_texts.unknownArtist, m_list));
    m_list->setModel(m_model.get());
    m_list->setCursor(Qt::PointingHandCursor);
    auto pick = [this](const QModelIndex& index) {
        if (index.isValid() && index.row() < m_model->rowCount())
            togglePick(m_model->at(index.row()).persistentId);
    };
    connect(m_list, &QListView::clicked, this, pick);
    new SheetKeys(root, m_list, pick, [this] { cancel(); });
    m_empty = new QLabel(root);
    m_empty->setObjectName(QStringLiteral("mediaPickerEmpty"));
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setWordWrap(true);
    m_empty->setContentsMargins(32, 0, 32, 0);
    // List and message share one grid cell, so the message lies over the list instead of taking
    // room from it.
    listArea->addWidget(m_list, 0, 0);
    listArea->addWidget(m_empty, 0, 0);
    column->addLayout(listArea, 1);

    // Connected before the reload() below, so no signal from it is missed. The library may be
    // absent; the sheet then shows an empty list.
    if (const auto& library = Services::get().musicLibrary) {
        connect(library.get(), &MusicLibrary::songsChanged, this, [this] { reloadSongs(); });
        connect(library.get(), &MusicLibrary::loadingChanged, this, [this] { updateStatus(); });
    }
    reloadSongs();
    // reloadSongs() calls this only when the picks change, so the Done button needs it here to
    // start out disabled.
    pickedChanged();
    // What the folder holds now, not what it held at the last look.
    if (const auto& library = Services::get().musicLibrary)
        library->reload();
}

void MediaPicker::viewDidAppear(bool)
{
    NextAnswer& next = nextAnswer();
    if (!next.set)
        return;
    // Taken out and cleared in one step, so only one picker uses it. The reply waits for the next
    // pass so that the appearing finishes before the delegate hears back; naming this as owner
    // drops it if the picker is destroyed first.
    const NextAnswer answer = std::exchange(next, NextAnswer());
    RunLoop::main().schedule(
        0,
        [this, answer] {
            if (answer.cancel) {
                cancel();
                return;
            }
            for (quint64 id : answer.ids) {
                // togglePick() would take back a song already picked, so a repeated id is skipped.
                // Without multiple picks the first song the library has answers the picker, and
                // later calls return early.
                if (!m_pickOrder.contains(id))
                    togglePick(id);
            }
            if (m_multiple)
                done();
        },
        this);
}

void MediaPicker::reloadSongs()
{
    const auto& library = Services::get().musicLibrary;
    const QList<MediaItem> songs = library ? library->songs() : QList<MediaItem>();
    // Keep the song at the top of the list in view across a change of the list.
    quint64 top = 0;
    // A list still at its first row leaves top at 0 and is not scrolled afterwards, so songs added
    // above that row come into view.
    if (m_list && m_model->rowCount() > 0) {
        const QModelIndex first = m_list->indexAt(QPoint(4, 4));
        if (first.isValid() && first.row() > 0)
            top = m_model->at(first.row()).persistentId;
    }
    m_model->setSongs(songs);
    // Picks follow the library: a song gone from it is no longer picked.
    QList<MediaItem> still;
    // Each pick is replaced by the library's present copy, in the same pick order, so the delegate
    // gets current details. The search ignores the filter, so a hidden pick is kept.
    for (const MediaItem& picked : std::as_const(m_picked)) {
        const MediaItem now = m_model->song(picked.persistentId);
        if (now.persistentId != 0)
            still.append(now);
    }
    if (still != m_picked) {
        m_picked = still;
        pickedChanged();
    }
    if (top != 0) {
        const int row = m_model->rowOf(top);
        if (row >= 0)
            m_list->scrollTo(m_model->index(row), QAbstractItemView::PositionAtTop);
    }
    updateStatus();
}

void MediaPicker::setFilterText(const QString& text)
{
    if (text == m_filter)
        return;
    // Stored before setText(), whose textChanged signal calls back into this method; the nested
    // call then finds the text equal and returns.
    m_filter = text;
    view();
    if (m_filterField->text() != text)
        m_filterField->setText(text);
    m_model->setFilter(text);
    updateStatus();
}

QList<MediaItem> MediaPicker::shownItems() const
{
    QList<MediaItem> items;
    if (!m_model)
        return items;
    for (int row = 0; row < m_model->rowCount(); ++row)
        items.append(m_model->at(row));
    return items;
}

void MediaPicker::togglePick(quint64 persistentId)
{
    view();
    if (m_answered || persistentId == 0)
        return;
    if (m_pickOrder.contains(persistentId)) {
        // Pick numbers start at 1 and list positions at 0. With A, B and C picked, taking back B
        // removes position 2 - 1 = 1, and pickedChanged() then renumbers C from 3 to 2.
        m_picked.removeAt(m_pickOrder.value(persistentId) - 1);
    } else {
        const MediaItem item = m_model->song(persistentId);
        if (item.persistentId == 0)
            return;
        if (!m_multiple)
            m_picked.clear();
        m_picked.append(item);
    }
    pickedChanged();
    if (!m_multiple && !m_picked.isEmpty())
        done();
}

void MediaPicker::pickedChanged()
{
    // The numbers are rebuilt from m_picked before the model is told, as the repaint reads them
    // through PickRole. Call this after any edit of m_picked.
    m_pickOrder.clear();
    for (int i = 0; i < m_picked.size(); ++i)
        m_pickOrder.insert(m_picked[i].persistentId, i + 1);
    if (m_model)
        m_model->picksChanged();
    if (m_doneButton)
        m_doneButton->setEnabled(!m_picked.isEmpty());
    updateStatus();
}

void MediaPicker::updateStatus()
{
    if (!m_status)
        return;
    const auto& library = Services::get().musicLibrary;
    const bool loading = library && library->isLoading();
    const QLocale locale;
    const int total = m_model->songCount();
    QString status;
    // Loading outranks the filter's count. Otherwise 3 rows of 120 songs fill someOfSongs with 3
    // and 120, and with two picks that text goes whole into the picked text, with 2 beside it.
    if (loading)
        status = total == 0 ? m_texts.looking : m_texts.lookingForMore;
    else if (m_model->rowCount() < total)
        status = format(m_texts.someOfSongs, locale.toString(m_model->rowCount()), locale.toString(total));
    else
        status = total == 1 ? m_texts.oneSong : format(m_texts.songCount, locale.toString(total));
    if (!m_picked.isEmpty())
        status = format(m_texts.picked, status, locale.toString(int(m_picked.size())));
    m_status->setText(status);
    if (loading != m_busy->isAnimating()) {
        if (loading)
            m_busy->startAnimating();
        else
            m_busy->stopAnimating();
    }
    m_busy->setVisible(loading);

    QString empty;
    // A filter that matches nothing comes first: songs exist, so the message names the filter text
    // even while loading goes on. The other two messages are for a library with no songs.
    if (m_model->rowCount() == 0) {
        if (total > 0)
            empty = format(m_texts.noMatch, m_filter.trimmed());
        else if (loading)
            empty = m_texts.lookingEmpty;
        else
            empty = m_texts.empty;
    }
    m_empty->setText(empty);
    m_empty->setVisible(!empty.isEmpty());
}

void MediaPicker::done()
{
    if (m_answered)
        return;
    // Set before the delegate is called, so a done() or cancel() made from inside that call, or
    // afterwards, does nothing.
    m_answered = true;
    if (m_delegate)
        m_delegate->mediaPicker(*this, m_picked);
}

void MediaPicker::cancel()
{
    if (m_answered)
        return;
    // Shares m_answered with done(), so whichever comes first is the only answer; it counts as
    // given even without a delegate.
    m_answered = true;
    if (m_delegate)
        m_delegate->mediaPickerDidCancel(*this);
}
