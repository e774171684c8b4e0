/*
 * Builds a grid of session tiles and keeps one of them selected, with that session's exercises
 * listed in the labels. viewDidLoad reads the session and exercise tables and creates the tiles,
 * but their places are set only once layout gives the grid a real width. A tap arrives as a
 * notification from the tile, swaps the two looks and animates between them. The choice stays in
 * m_iSelectedIndex until Select copies it to g_iSessionIndex; Back leaves that global alone. Tile
 * indexes count from 0, while table keys and completion checks use session numbers from 1.
 */
#include "workout/SessionSelectorViewController.h"

#include "data/Globals.h"
#include "data/SessionSelectorUtility.h"
#include "platform/Button.h"
#include "platform/Device.h"
#include "platform/Format.h"
#include "platform/Label.h"
#include "platform/Log.h"
#include "platform/NavigationController.h"
#include "platform/NotificationCenter.h"
#include "platform/ScrollView.h"
#include "platform/Strings.h"
#include "platform/View.h"
#include "screens/ScreenUtility.h"
#include "workout/SessionItemView.h"

#include <QtMath>
#include <memory>
#include <utility>

namespace {
constexpr double kTileAnimationSeconds = 0.5;

// Whole-pixel edges of a fractional rectangle, so neighbouring tiles meet without gaps.
QRect pixelRect(const QRectF& r)
{
    // Both edges are rounded and the size is their difference; rounding the width itself could
    // leave a gap or overlap. With cells of 74.2 starting at 2, the shared edge 76.2 becomes 76
    // for both neighbours.
    const int left = qRound(r.left());
    const int top = qRound(r.top());
    return QRect(left, top, qRound(r.right()) - left, qRound(r.bottom()) - top);
}

QColor mix(const QColor& from, const QColor& to, double t)
{
    // With no valid start colour there is nothing to blend from, so the target colour applies at
    // once.
    if (!from.isValid())
        return to;
    return QColor::fromRgbF(float(from.redF() + (to.redF() - from.redF()) * t),
                            float(from.greenF() + (to.greenF() - from.greenF()) * t),
                            float(from.blueF() + (to.blueF() - from.blueF()) * t),
                            float(from.alphaF() + (to.alphaF() - from.alphaF()) * t));
}
} // namespace

SessionSelectorViewController::SessionSelectorViewController(const QString& layoutName)
    : ViewController(layoutName)
{
    addAction(QStringLiteral("BtnClickedSelect"), [this] { BtnClickedSelect(); });
    addAction(QStringLiteral("BtnClickedBack"), [this] { BtnClickedBack(); });
}

SessionSelectorViewController::~SessionSelectorViewController()
{
    // The observer and the animation callbacks capture this, so both are ended before the members
    // go.
    NotificationCenter::defaultCenter().removeObserver(this);
    finishTileAnimations();
    // Tiles still in the grid go with the view; the ones taken off it are ours.
    for (const QPointer<SessionItemView>& item : m_arrSessionViews) {
        if (item && !item->parentWidget())
            delete item.data();
    }
}

void SessionSelectorViewController::bindOutlets()
{
    OUTLET(m_ctrlLblSessionNo);
    OUTLET(m_ctrlLblExer1);
    OUTLET(m_ctrlLblExer2);
    OUTLET(m_ctrlLblExer3);
    OUTLET(m_ctrlLblExer4);
    OUTLET(m_ctrlLblExer5);
    OUTLET(m_ctrlLblExer6);
    OUTLET(m_ctrlBtnSelect);
    OUTLET(m_ctrlLblTitle);
    OUTLET(m_ctrlScrollView);
    OUTLET(backButton);
}

void SessionSelectorViewController::viewDidLoad()
{
    NotificationCenter& center = NotificationCenter::defaultCenter();
    // Dropping earlier registrations first keeps a repeated load from handling each tap twice.
    center.removeObserver(this);
    center.addObserver(this, QStringLiteral("EVENT_SESSION_ITEM_TAPPED"),
                       [this](const Notification& n) { handleSessionItemTapped(n); });

    if (m_ctrlBtnSelect)
        m_ctrlBtnSelect->setTitle(L("Lang_Select_Session"));
    if (backButton)
        backButton->setTitle(L("RETURN"));
    if (m_ctrlLblTitle)
        m_ctrlLblTitle->setText(L("Lang_Next_Session"));

    if (m_ctrlScrollView) {
        m_ctrlScrollView->setShowsHorizontalScrollIndicator(false);
        m_ctrlScrollView->setShowsVerticalScrollIndicator(true);
        m_ctrlScrollView->setScrollsToTop(false);
    }

    // Must be loaded before the index check and addSessions below, because sessionCount() is the
    // size of this map.
    m_DictSessionInfos = SessionSelectorUtility::getSessionInfos(g_iGender);
    m_DictExerciseInfos = SessionSelectorUtility::getExerciseInfos();

    // A stored index the table no longer has (or a corrupt negative one) starts over.
    if (g_iSessionIndex >= sessionCount() || g_iSessionIndex < 0)
        g_iSessionIndex = 0;

    m_arrSessionViews.clear();
    addSessions();
    m_iSelectedIndex = g_iSessionIndex;

    if (Device::isPad() && backButton)
        backButton->setHidden(true);
}

void SessionSelectorViewController::viewDidLayoutSubviews()
{
    // Only the first pass that gives the grid its real width places it; later passes keep it.
    // (Before the screen shows, its view still has the layout file's design size.)
    if (!m_ctrlScrollView || !view()->isVisible() || m_ctrlScrollView->width() <= 0)
        return;
    // A desktop window can shrink below the first width: then the tiles are placed again, or the
    // last column would be cut off.
    if (m_bLoaded && View::frame(m_ctrlScrollView).width() >= m_iArrangedWidth)
        return;
    m_bLoaded = true;
    // A step still to come would move its tile back towards a frame computed for the old width.
    finishTileAnimations();
    arrangeSessions();
}

SessionItemView* SessionSelectorViewController::tile(int index) const
{
    // Null for an index outside the list and for a tile already deleted, so callers check the
    // result.
    return index >= 0 && index < m_arrSessionViews.size() ? m_arrSessionViews.at(index).data() : nullptr;
}

void SessionSelectorViewController::addSessions()
{
    m_arrSessionViews.clear();
    if (!m_ctrlScrollView)
        return;
    const int count = sessionCount();
    for (int i = 0; i < count; ++i) {
        auto* item = ScreenUtility::getViewFromXib<SessionItemView>(QStringLiteral("SessionItemView"));
        // Stopping here, rather than skipping, keeps each tile's list position equal to its
        // m_iIndex. The list may then be shorter than sessionCount().
        if (!item)
            break;
        item->bindOutlets();
        item->setM_iIndex(i);
        // Completion is asked by session number, one above the tile index.
        item->setM_bCompleted(SessionSelectorUtility::isSessionCompleted(i + 1));
        // The unselected look now, while the tile is not shown: restyling shown tiles costs far more.
        item->arrangeItems();
        item->setValues();
        m_arrSessionViews.append(item);
        m_ctrlScrollView->addSubview(item);
    }
}

void SessionSelectorViewController::arrangeSessions()
{
    if (!m_ctrlScrollView)
        return;
    const int width = View::frame(m_ctrlScrollView).width();
    // Remembered so that viewDidLayoutSubviews places the tiles again only when the grid gets
    // narrower than this.
    m_iArrangedWidth = width;
    // Leaves a margin of 2 on the left and right, matching the starting x and y.
    const double usable = width - 4;
    double tileWidth = 70;
    // One tile is loaded just to read its design width, then deleted; 70 stands in when the layout
    // gives none.
    if (QWidget* probe = ScreenUtility::getViewFromXib(QStringLiteral("SessionItemView"))) {
        tileWidth = probe->width();
        delete probe;
    }
    // At least one column, even where the grid is narrower than a tile.
    const int cols = qMax(1, tileWidth > 0 ? int(usable / tileWidth) : 1);
    // Columns share the leftover width, so tiles grow to fill the row. A grid 320 wide has 316
    // usable; at a tile width of 70 that makes 4 columns of 79.
    const double cell = usable / cols;

    double x = 2;
    double y = 2;
    const int count = int(m_arrSessionViews.size());
    for (int i = 0; i < count; ++i) {
        if (i > 0 && i % cols == 0) {
            y += cell;
            x = 2;
        }
        if (SessionItemView* item = tile(i)) {
            // Stored before the look is applied, since both makeSessionFrame methods derive the
            // frame from it.
            item->setM_RectNormal(QRectF(x, y, cell, cell));
            if (i == m_iSelectedIndex)
                makeSessionFrameBigger(i);
            else
                makeSessionFrameNormal(i);
        }
        x += cell;
    }
    // y is the top of the last row here. Ten tiles of 79 in 4 columns end with y at 160, giving a
    // height of 241.
    m_ctrlScrollView->setContentSize(QSize(width, qCeil(y + cell + 2)));
}

void SessionSelectorViewController::makeSessionFrameNormal(int index)
{
    SessionItemView* item = tile(index);
    if (!item)
        return;
    View::setFrame(item, pixelRect(item->m_RectNormal()));
    item->setM_bSelected(false);
    item->arrangeItems();
    item->setValues();
}

void SessionSelectorViewController::makeSessionFrameBigger(int index)
{
    SessionItemView* item = tile(index);
    if (!item)
        return;
    // Grows by 4 on every side from the stored normal rectangle, not the current frame, so
    // repeated calls do not keep enlarging the tile.
    View::setFrame(item, pixelRect(item->m_RectNormal().adjusted(-4, -4, 4, 4)));
    item->setM_bSelected(true);
    item->arrangeItems();
    item->setValues();
    // The enlarged tile overlaps its neighbours and has to be drawn above them.
    item->raise();
    fillLabels(index);
}

void SessionSelectorViewController::fillLabels(int index)
{
    if (m_ctrlLblSessionNo)
        m_ctrlLblSessionNo->setText(format(L("Lang_Session_Number"), index + 1));
    const QString entry = m_DictSessionInfos.value(QString::number(index + 1));
    Label* const labels[] = {m_ctrlLblExer1, m_ctrlLblExer2, m_ctrlLblExer3,
                             m_ctrlLblExer4, m_ctrlLblExer5, m_ctrlLblExer6};
    // Cleared first because setExerciseName leaves a label untouched when its position has no
    // exercise; the previous session's text would remain.
    for (Label* label : labels) {
        if (label)
            label->setText(QStringLiteral(""));
    }
    // A session missing from the table gives an empty entry, which splits into one empty id and
    // leaves all six lines blank.
    const QStringList ids = entry.split(QLatin1Char(','));
    for (int k = 0; k < 6; ++k)
        setExerciseName(ids, k, labels[k]);
}

void SessionSelectorViewController::setExerciseName(const QStringList& ids, int position, Label* label)
{
    if (!label || position < 0 || position >= ids.size() || ids.at(position).trimmed().isEmpty())
        return;
    // An exercise the database does not name still gets its line, with a dash for the name.
    const QString name = m_DictExerciseInfos.value(ids.at(position).trimmed(), QStringLiteral("\u2014"));
    label->setText(format(QStringLiteral("%d) %@"), position + 1, name));
}

void SessionSelectorViewController::finishTileAnimations()
{
    // The map is emptied before any animation is finished, because the completion callback removes
    // entries from the member and must not alter the map being looped over.
    const QHash<SessionItemView*, quint64> running = std::exchange(m_tileAnimations, {});
    for (const quint64 id : running)
        Animation::finish(id);
}

void SessionSelectorViewController::handleSessionItemTapped(const Notification& notification)
{
    auto* touched = qobject_cast<SessionItemView*>(notification.object.value<QObject*>());
    // The notification is shared by name, so tiles that are not in this grid are ignored.
    if (!touched || !m_arrSessionViews.contains(touched))
        return;
    const int touchedIndex = touched->m_iIndex();

    // "animateViewChange": frames and colours move over half a second; texts and fonts change at
    // once. A change still running lands first.
    finishTileAnimations();
    struct Start
    {
        QPointer<SessionItemView> item;
        QRect frame;
        QColor color;
    };
    // Frames and colours are captured before the looks change. The code then applies the final
    // state and uses it as the animation's target.
    QList<Start> starts;
    for (SessionItemView* item : {tile(m_iSelectedIndex), touched}) {
        if (item && item->m_ctrlContainer)
            starts.append({item, View::frame(item), View::backgroundColor(item->m_ctrlContainer)});
    }
    // Normal comes before bigger so that tapping the selected tile again leaves it selected.
    makeSessionFrameNormal(m_iSelectedIndex);
    makeSessionFrameBigger(touchedIndex);
    for (const Start& start : starts) {
        SessionItemView* item = start.item;
        // Tapping the selected tile lists it twice in starts; a tile gets at most one animation.
        if (!item || m_tileAnimations.contains(item))
            continue;
        const QRect to = View::frame(item);
        const QColor toColor = View::backgroundColor(item->m_ctrlContainer);
        if (to == start.frame && toColor == start.color)
            continue;
        const QRect from = start.frame;
        const QColor fromColor = start.color;
        QPointer<SessionItemView> guard = item;
        const quint64 id = Animation::run(
            item, kTileAnimationSeconds,
            [guard, from, to, fromColor, toColor](double t) {
                if (!guard)
                    return;
                // Halfway from a width of 79 to 87 this gives 83.
                const auto lerp = [t](int a, int b) { return a + qRound((b - a) * t); };
                View::setFrame(guard,
                               QRect(lerp(from.x(), to.x()), lerp(from.y(), to.y()),
                                     lerp(from.width(), to.width()), lerp(from.height(), to.height())));
                // The square, dot and number follow the tile's width, so they are placed again at
                // each step.
                guard->arrangeItems();
                View::setBackgroundColor(guard->m_ctrlContainer, mix(fromColor, toColor, t));
            },
            [this, guard](bool) {
                if (guard)
                    m_tileAnimations.remove(guard.data());
            });
        m_tileAnimations.insert(item, id);
    }
    // Updated last, as the steps above still need the old selection.
    m_iSelectedIndex = touchedIndex;
}

void SessionSelectorViewController::BtnClickedSelect()
{
    // Stored before leaving; this is the only place the tapped choice reaches the global.
    g_iSessionIndex = m_iSelectedIndex;
    removeAllViews();
    if (NavigationController* navigation = navigationController())
        navigation->popViewControllerAnimated(true);
}

void SessionSelectorViewController::BtnClickedBack()
{
    removeAllViews();
    if (NavigationController* navigation = navigationController())
        navigation->popViewControllerAnimated(true);
}

void SessionSelectorViewController::removeAllViews()
{
    finishTileAnimations();
    if (!m_ctrlScrollView)
        return;
    // Only tiles are taken out, leaving the scroll view's other children. m_arrSessionViews still
    // points to them, which lets the destructor delete those without a parent.
    for (QWidget* subview : m_ctrlScrollView->subviews()) {
        if (qobject_cast<SessionItemView*>(subview))
            View::removeFromSuperview(subview);
    }
}
