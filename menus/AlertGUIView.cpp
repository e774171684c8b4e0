/*
 * Fills a popup card from the "Popup.plist" record chosen by its tag and carries out the Yes and
 * No buttons. bindOutlets has to run before Set_Values, which skips widgets that are not bound,
 * and the tag has to be set before either Set_Values or a click, since both look the record up
 * again. Yes either presents a mail composer or opens a link. The link path slides the popup away
 * at once, while the mail path does so only when the composer reports its result to this object as
 * its delegate.
 */
#include "menus/AlertGUIView.h"
#include "data/AppSheetTexts.h"

#include "platform/Application.h"
#include "platform/Bundle.h"
#include "platform/Button.h"
#include "platform/Format.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/Log.h"
#include "platform/Strings.h"
#include "platform/View.h"
#include "screens/ScreenUtility.h"

#include <QDebug>
#include <QFile>
#include <QPainter>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QUrl>
#include <QVariantList>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {
// A missing key gives an empty text, so callers need no separate check for it.
QString text(const QVariantMap& record, const char* key)
{
    return record.value(QString::fromLatin1(key)).toString();
}

// The whole file as UTF-8 text; null when it is missing, unreadable or not valid UTF-8.
QString readUtf8Resource(const QString& fullName)
{
    const QString path = Bundle::main().pathForResource(fullName);
    if (path.isEmpty())
        return QString();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QStringDecoder decoder(QStringDecoder::Utf8);
    QString result = decoder.decode(file.readAll());
    if (decoder.hasError())
        return QString();
    return result;
}
} // namespace

AlertGUIView::AlertGUIView(QWidget* parent) : QWidget(parent) {}

AlertGUIView::~AlertGUIView()
{
    // The composer can outlive the popup and would then report to a destroyed delegate. The weak
    // pointer yields nothing when the composer has gone first.
    if (auto composer = m_composer.lock())
        composer->setMailComposeDelegate(nullptr);
}

void AlertGUIView::bindOutlets()
{
    // A second run would connect the buttons again, and one click would then run its action twice.
    if (m_bound)
        return;
    m_bound = true;
    m_ctrlTitle = findChild<Label*>(QStringLiteral("m_ctrlTitle"));
    m_ctrlDetail = findChild<Label*>(QStringLiteral("m_ctrlDetail"));
    m_ctrlImgBg = findChild<ImageView*>(QStringLiteral("m_ctrlImgBg"));
    m_ctrlBtnYes = findChild<Button*>(QStringLiteral("m_ctrlBtnYes"));
    m_ctrlBtnNo = findChild<Button*>(QStringLiteral("m_ctrlBtnNo"));
    // The layout names each button's action; the popup is no screen, so it runs them itself.
    for (Button* button : findChildren<Button*>()) {
        QString action = button->property("action").toString();
        // Action names may carry trailing colons: "BtnClick_Yes:" is matched as "BtnClick_Yes".
        while (action.endsWith(QLatin1Char(':')))
            action.chop(1);
        if (action == QLatin1String("BtnClick_Yes"))
            connect(button, &QPushButton::clicked, this, &AlertGUIView::BtnClick_Yes);
        else if (action == QLatin1String("BtnClick_No"))
            connect(button, &QPushButton::clicked, this, &AlertGUIView::BtnClick_No);
    }
    if (m_ctrlImgBg)
        m_ctrlImgBg->hide(); // until a record brings a picture
}

int AlertGUIView::integerValue(const QVariant& value)
{
    constexpr double lowest = std::numeric_limits<int>::min();
    constexpr double highest = std::numeric_limits<int>::max();
    // Clamping happens in double, which holds every int exactly, because converting an
    // out-of-range double to int is undefined.
    const auto clamped = [&](double n) { return int(std::clamp(n, lowest, highest)); };
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? 1 : 0;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return clamped(double(value.toLongLong()));
    case QMetaType::Float:
    case QMetaType::Double: {
        const double d = value.toDouble();
        // NaN is tested first since clamping would let it through. The fraction is cut towards
        // zero: 2.9 gives 2 and -2.9 gives -2.
        return std::isnan(d) ? 0 : clamped(std::trunc(d));
    }
    case QMetaType::QString:
    case QMetaType::QByteArray: {
        // Leading spaces, a sign and digits count; the rest of the text is ignored.
        static const QRegularExpression leadingNumber(QStringLiteral("^\\s*([+-]?\\d+)"));
        const QRegularExpressionMatch match = leadingNumber.match(value.toString());
        // Going through double lets a long run of digits be clamped rather than fail: "4000000000"
        // gives 2147483647.
        return match.hasMatch() ? clamped(match.captured(1).toDouble()) : 0;
    }
    default:
        return 0;
    }
}

std::optional<QVariantMap> AlertGUIView::popupRecord(int id)
{
    // A missing file or one that holds no list gives an empty list, and so no record.
    const QVariantList records = Bundle::main().plist(QStringLiteral("Popup.plist")).toList();
    for (const QVariant& element : records) {
        const QVariantMap record = element.toMap();
        QString printed;
        // The temporary QDebug writes into printed and is finished at the end of this statement,
        // so the text is complete for the log line below.
        QDebug(&printed) << record;
        Log::write(format(QStringLiteral("oDictTemp '%@'"), printed.trimmed()));
        // A record without an "Id" reads as 0 and so matches id 0, which is also the initial tag.
        if (integerValue(record.value(QStringLiteral("Id"))) == id)
            return record;
    }
    return std::nullopt;
}

std::optional<QVariantMap> AlertGUIView::Get_Dict() const
{
    return popupRecord(m_iAlertTag);
}

void AlertGUIView::Set_Values()
{
    const std::optional<QVariantMap> record = Get_Dict();
    if (!record) {
        Log::write(QStringLiteral("Not Found"));
        // Without a record the widgets keep whatever they showed before.
        return;
    }
    if (m_ctrlTitle)
        m_ctrlTitle->setText(text(*record, "Title"));
    if (m_ctrlDetail)
        m_ctrlDetail->setText(text(*record, "Description"));
    if (m_ctrlBtnNo)
        m_ctrlBtnNo->setTitle(text(*record, "ButtonNoText"));
    if (m_ctrlBtnYes)
        m_ctrlBtnYes->setTitle(text(*record, "ButtonYesText"));
    if (m_ctrlImgBg) {
        if (record->contains(QStringLiteral("Image")))
            m_ctrlImgBg->setImageName(text(*record, "Image"));
        // Visibility follows the image actually held: a name that yields no image leaves the
        // picture hidden, and a record without "Image" keeps the one already set.
        m_ctrlImgBg->setVisible(!m_ctrlImgBg->image().isNull());
    }
}

void AlertGUIView::BtnClick_Yes()
{
    const std::optional<QVariantMap> record = Get_Dict();
    if (!record) {
        Log::write(QStringLiteral("Not Found"));
        return;
    }
    // A record without an "Action" makes Yes do nothing, and the popup stays open.
    if (!record->contains(QStringLiteral("Action")))
        return;

    if (text(*record, "Action") == QStringLiteral("email")) {
        if (!MailComposer::canSendMail()) {
            ScreenUtility::displayAlertView(QStringLiteral(""), L("Lang_CannotSendMail_Alert"), L("Lang_OK"),
                                            m_ParentViewController.data());
            // The popup stays open behind the alert, so No can still close it.
            return;
        }
        const QString subject = text(*record, "EmailSubject");
        QString body = text(*record, "EmailBody");
        const QString htmlName = text(*record, "EmailHtmlBody");
        const QString recipient = text(*record, "EmailTo");
        bool isHtml = false;
        // The named resource replaces "EmailBody" only when it can be read and is not empty;
        // otherwise the plain body is sent as plain text.
        if (!htmlName.isEmpty()) {
            const QString html = readUtf8Resource(htmlName);
            if (!html.isEmpty()) {
                body = html;
                isHtml = true;
            }
        }
        displayComposerSheet(subject, body, recipient, isHtml);
        // The popup is not hidden yet: mailComposeControllerDidFinish does that once the composer
        // is done.
        return;
    }

    // Any action other than "email" is treated as a link.
    const QString link = text(*record, "Link");
    if (link.isEmpty())
        return;
    Application::shared().openURL(QUrl(link), [](bool opened) {
        if (opened)
            Log::write(QStringLiteral("Opened url"));
    });
    // Hides the popup whether or not the link could be opened; the callback only logs success.
    Slide_Hide_View();
}

void AlertGUIView::BtnClick_No()
{
    Slide_Hide_View();
}

void AlertGUIView::displayComposerSheet(const QString& subject, const QString& body, const QString& recipient,
                                        bool isHtml)
{
    auto composer = std::make_shared<MailComposer>();
    composer->setMailComposeDelegate(this);
    composer->setTintColor(QColor(108, 138, 213));
    composer->setTexts(AppSheetTexts::mailComposer());
    if (!recipient.isEmpty())
        composer->setToRecipients({recipient});
    composer->setSubject(subject);
    composer->setMessageBody(body, isHtml);
    // Held weakly, so this member does not keep the composer alive; it only lets the destructor
    // reach it.
    m_composer = composer;
    if (m_ParentViewController)
        m_ParentViewController->presentViewController(composer, true);
}

void AlertGUIView::mailComposeControllerDidFinish(MailComposer& composer, Result result)
{
    switch (result) {
    case Result::Cancelled:
        Log::write(QStringLiteral("Result: canceled"));
        break;
    case Result::Saved:
        Log::write(QStringLiteral("Result: saved"));
        break;
    case Result::Sent:
        Log::write(QStringLiteral("Result: sent"));
        break;
    case Result::Failed:
        Log::write(QStringLiteral("Result: failed"));
        break;
    default:
        Log::write(QStringLiteral("Result: not sent"));
        break;
    }
    if (m_ParentViewController)
        m_ParentViewController->dismissViewControllerAnimated(true);
    // Every result closes the popup, including a cancelled or failed mail.
    Slide_Hide_View();
}

void AlertGUIView::Slide_Hide_View()
{
    QRect frame = View::frame(this);
    // Moves the popup down by its own height: at y 0 with height 800 it ends at y 800. The widget
    // is neither hidden nor deleted here.
    frame.translate(0, frame.height());
    Animation::frame(this, frame, 0.5);
}

void AlertGUIView::paintEvent(QPaintEvent*)
{
    // Dims the screen beneath the card.
    QPainter painter(this);
    // An alpha of 170 out of 255 covers the screen by two thirds, so it still shows through.
    painter.fillRect(rect(), QColor(8, 8, 12, 170));
}
