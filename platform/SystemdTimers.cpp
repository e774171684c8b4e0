/*
 * Turns notification requests into files: a JSON request file for each, and for a moment still
 * ahead a timer and service unit pair that systemctl then loads and starts. schedule drives the
 * writing; storedRequest and storedRequests read the request files back, and removeAll clears both
 * units and requests. One key, made by keyFor from the identifier, names the files of a request
 * and so ties them together. The object keeps only its configuration; the folders hold the state.
 * Units must be written before daemon-reload, and stopped before their files go.
 */
#include "platform/SystemdTimers.h"

#include "platform/Bundle.h"
#include "platform/Log.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>

namespace {
const QString kRequestSuffix = QStringLiteral(".request");
const QString kCategoriesFile = QStringLiteral("categories.json");
// With 180 characters of key and 8 of ".service", 67 are left for the prefix.
const int kMaxKeyLength = 180; // unit names stop at 255 characters

// These words are stored in the request files and deliveryFromName matches them exactly, so
// changing one alters how files already on disk are read.
QString deliveryName(SystemdTimers::Delivery delivery)
{
    switch (delivery) {
    case SystemdTimers::Delivery::Timer:
        return QStringLiteral("timer");
    case SystemdTimers::Delivery::App:
        return QStringLiteral("app");
    case SystemdTimers::Delivery::Never:
        break;
    }
    return QStringLiteral("never");
}

SystemdTimers::Delivery deliveryFromName(const QString& name)
{
    if (name == QLatin1String("timer"))
        return SystemdTimers::Delivery::Timer;
    if (name == QLatin1String("app"))
        return SystemdTimers::Delivery::App;
    return SystemdTimers::Delivery::Never;
}

// A value taken as the rest of its line (Description=): no quotes, specifiers escaped.
QString plainValue(const QString& value)
{
    QString out;
    for (const QChar c : value) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            continue;
        // systemd reads '%' as the start of a specifier and "%%" as a plain sign: "100%" is
        // written as "100%%".
        if (c == QLatin1Char('%'))
            out += QLatin1Char('%');
        out += c;
    }
    return out;
}

// Writes to a temporary file and renames it over the target on commit, so a reader finds the old
// content or the new, not half of it.
bool writeFileAtomically(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // The result needs no check here: QSaveFile remembers a write error and commit then returns
    // false.
    file.write(bytes);
    return file.commit();
}

QString firstLine(const QByteArray& output)
{
    const QStringList lines = QString::fromLocal8Bit(output).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString& line : lines) {
        if (!line.trimmed().isEmpty())
            return line.trimmed();
    }
    return QString();
}
} // namespace

SystemdTimers::SystemdTimers(Config config) : m_config(std::move(config)) {}

SystemdTimers::Config SystemdTimers::defaultConfig()
{
    const QString app = QCoreApplication::applicationName();
    QString prefix;
    // Only ASCII letters and digits are kept, because the prefix goes into unit names and also
    // into the wildcard patterns of removeAll. "My App 2" gives "myapp2" and so the prefix
    // "myapp2-notify-".
    for (const QChar c : app.toLower()) {
        if ((c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
            (c >= QLatin1Char('0') && c <= QLatin1Char('9')))
            prefix += c;
    }
    if (prefix.isEmpty())
        prefix = QStringLiteral("app");
    Config config;
    config.unitFolder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                        QStringLiteral("/systemd/user");
    config.requestFolder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                           QLatin1Char('/') + Bundle::main().bundleIdentifier() +
                           QStringLiteral("/notifications");
    config.unitPrefix = prefix + QStringLiteral("-notify-");
    config.program = QCoreApplication::applicationFilePath();
    config.description = app + QStringLiteral(" notification");
    config.dataHome = qEnvironmentVariable("XDG_DATA_HOME");
    return config;
}

// '_' itself is escaped to "_5f", so in this form each '_' begins an escape and different
// identifiers keep different keys. "a b" gives "a_20b".
QString SystemdTimers::keyFor(const QString& identifier)
{
    QString key;
    const QByteArray bytes = identifier.toUtf8();
    for (const char byte : bytes) {
        const uchar b = uchar(byte);
        if ((b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9') || b == '-')
            key += QLatin1Char(char(b));
        else
            key += QStringLiteral("_%1").arg(uint(b), 2, 16, QLatin1Char('0'));
    }
    // "_h" never comes out of the escaping above ('h' is no hex digit), so the two forms never meet.
    if (key.isEmpty() || key.size() > kMaxKeyLength)
        key = QStringLiteral("_h") +
              QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex());
    // The hash form has 42 characters, "_h" and 40 hex digits, and cannot be turned back into the
    // identifier; that is read from the request file.
    return key;
}

// Guards the keys that storedRequest and removeRequest turn into a path: without '/' and '.' a key
// cannot lead out of the request folder. It checks characters and length, not whether '_' starts a
// proper escape.
bool SystemdTimers::isValidKey(const QString& key)
{
    if (key.isEmpty() || key.size() > kMaxKeyLength + 2)
        return false;
    for (const QChar c : key) {
        const bool ok = (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
                        (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
                        (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('-') ||
                        c == QLatin1Char('_');
        if (!ok)
            return false;
    }
    return true;
}

QString SystemdTimers::timerName(const QString& key) const
{
    return m_config.unitPrefix + key + QStringLiteral(".timer");
}

QString SystemdTimers::serviceName(const QString& key) const
{
    return m_config.unitPrefix + key + QStringLiteral(".service");
}

// The text 50% of "all" becomes "50%% of \"all\"". Only a command line has '$' doubled, as systemd
// expands variables there but not in Environment=.
QString SystemdTimers::quoted(const QString& value, bool commandLine)
{
    QString out = QStringLiteral("\"");
    for (const QChar c : value) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            continue;
        if (c == QLatin1Char('\\') || c == QLatin1Char('"'))
            out += QLatin1Char('\\');
        else if (c == QLatin1Char('%'))
            out += QLatin1Char('%');
        else if (commandLine && c == QLatin1Char('$'))
            out += QLatin1Char('$');
        out += c;
    }
    return out + QLatin1Char('"');
}

// The C locale keeps the digits ASCII whatever the user's language is. With no time zone in the
// text, systemd takes the moment as local time.
QString SystemdTimers::onCalendar(const CalendarTrigger& trigger)
{
    return QStringLiteral("%1 %2").arg(QLocale::c().toString(trigger.date, QStringLiteral("yyyy-MM-dd")),
                                       QLocale::c().toString(trigger.time, QStringLiteral("HH:mm:ss")));
}

QString SystemdTimers::requestPath(const QString& key) const
{
    return m_config.requestFolder + QLatin1Char('/') + key + kRequestSuffix;
}

// The names and formats here are the ones storedRequest reads, so both must change together. An
// existing file for the key is replaced, which is how schedule changes the delivery later.
bool SystemdTimers::writeRequestFile(const QString& key, const NotificationRequest& request,
                                     Delivery delivery)
{
    const QJsonObject object{
        {QStringLiteral("identifier"), request.identifier},
        {QStringLiteral("title"), request.title},
        {QStringLiteral("body"), request.body},
        {QStringLiteral("badge"), request.badge},
        {QStringLiteral("sound"), request.defaultSound},
        {QStringLiteral("category"), request.categoryIdentifier},
        {QStringLiteral("date"), QLocale::c().toString(request.trigger.date, QStringLiteral("yyyy-MM-dd"))},
        {QStringLiteral("time"), QLocale::c().toString(request.trigger.time, QStringLiteral("HH:mm:ss"))},
        {QStringLiteral("repeats"), request.trigger.repeats},
        {QStringLiteral("delivery"), deliveryName(delivery)},
    };
    if (writeFileAtomically(requestPath(key), QJsonDocument(object).toJson()))
        return true;
    Log::write(QStringLiteral("Could not write the notification file '%1'").arg(requestPath(key)));
    return false;
}

// Writes the service first, so a new timer file is not there without the unit it starts. If either
// write fails both files are removed, and nothing of this key is left to start.
bool SystemdTimers::writeUnits(const QString& key, const CalendarTrigger& trigger)
{
    const QString description = plainValue(m_config.description);
    const QString timer =
        QStringLiteral("[Unit]\nDescription=%1\n\n[Timer]\nOnCalendar=%2\nPersistent=false\n"
                       "AccuracySec=1s\nUnit=%3\n\n[Install]\nWantedBy=timers.target\n");
    QString service = QStringLiteral("[Unit]\nDescription=%1\n\n[Service]\n").arg(description);
    // The user manager has its own environment, so a changed data folder is passed on for the
    // started program to find the same request files.
    if (!m_config.dataHome.isEmpty())
        service += QStringLiteral("Environment=%1\n")
                       .arg(quoted(QStringLiteral("XDG_DATA_HOME=") + m_config.dataHome, false));
    service += QStringLiteral("ExecStart=%1 --notify %2\n").arg(quoted(m_config.program, true), key);

    // This form of arg fills all three places in one pass, so a '%' inside the description is not
    // taken for a place marker.
    const QString timerText = timer.arg(description, onCalendar(trigger), serviceName(key));
    const QString folder = m_config.unitFolder + QLatin1Char('/');
    if (writeFileAtomically(folder + serviceName(key), service.toUtf8()) &&
        writeFileAtomically(folder + timerName(key), timerText.toUtf8()))
        return true;
    Log::write(QStringLiteral("Could not write the timer units in '%1'").arg(m_config.unitFolder));
    removeUnitFiles({key});
    return false;
}

// Also removes the link that enable makes. Files that are not there are passed over, so it suits
// pairs written only in part.
void SystemdTimers::removeUnitFiles(const QStringList& keys)
{
    for (const QString& key : keys) {
        QFile::remove(m_config.unitFolder + QLatin1Char('/') + timerName(key));
        QFile::remove(m_config.unitFolder + QLatin1Char('/') + serviceName(key));
        QFile::remove(m_config.unitFolder + QStringLiteral("/timers.target.wants/") + timerName(key));
    }
}

// Blocks for up to 5 seconds until the command starts and 30 more until it ends. started tells a
// command that could not be run from one that failed; a timeout or a crash leaves started true and
// exitCode at -1, so callers test both. error may hold text after a success too.
SystemdTimers::Run SystemdTimers::systemctl(const QStringList& arguments) const
{
    Run run;
    const QString program = QStandardPaths::findExecutable(QStringLiteral("systemctl"));
    if (program.isEmpty()) {
        run.error = QStringLiteral("systemctl not found");
        return run;
    }
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setStandardInputFile(QProcess::nullDevice());
    process.start();
    if (!process.waitForStarted(5000)) {
        run.error = process.errorString();
        return run;
    }
    run.started = true;
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished(1000);
        run.error = QStringLiteral("systemctl did not answer");
        return run;
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.error = firstLine(process.readAll());
    if (run.exitCode != 0 && run.error.isEmpty())
        run.error = QStringLiteral("exit code %1").arg(run.exitCode);
    return run;
}

// Each request gets its file first and its units second, so a timer cannot fire before its text
// can be read. A request whose file cannot be written is skipped and the others go on. The result
// speaks only for the systemd part: Started is also returned when no timer had to be started.
SystemdTimers::Outcome SystemdTimers::schedule(const QList<NotificationRequest>& requests,
                                               const QDateTime& now, QStringList* failedWrites)
{
    QStringList withUnits;
    QList<QPair<QString, NotificationRequest>> toApp; // what the app shows if the timers cannot
    for (const NotificationRequest& request : requests) {
        const QString key = keyFor(request.identifier);
        const QDateTime moment = request.trigger.nextMoment();
        const bool future = moment.isValid() && moment > now;
        if (!writeRequestFile(key, request, future ? Delivery::Timer : Delivery::Never)) {
            if (failedWrites)
                failedWrites->append(request.identifier);
            continue;
        }
        if (!future)
            continue;
        if (writeUnits(key, request.trigger)) {
            withUnits.append(key);
            toApp.append({key, request});
        } else {
            writeRequestFile(key, request, Delivery::App);
        }
    }
    if (withUnits.isEmpty())
        return Outcome::Started;

    // Makes files and delivery agree again: once the units are gone, a file still saying "timer"
    // would leave the request with nobody to show it.
    const auto fallBack = [&] {
        removeUnitFiles(withUnits);
        for (const auto& entry : toApp)
            writeRequestFile(entry.first, entry.second, Delivery::App);
    };
    // systemd sees new unit files only after a reload, so this must come before enable.
    const Run reload = systemctl({QStringLiteral("--user"), QStringLiteral("daemon-reload")});
    if (!reload.started || reload.exitCode != 0) {
        Log::write(QStringLiteral("No user systemd manager (%1): notifications show only while the app runs")
                       .arg(reload.error));
        fallBack();
        return Outcome::NoManager;
    }
    QStringList timers;
    for (const QString& key : withUnits)
        timers.append(timerName(key));
    // One call for all timers: enable makes the links in timers.target.wants that bring them back
    // when the user manager next starts, and --now starts them at once.
    const Run start = systemctl(
        QStringList{QStringLiteral("--user"), QStringLiteral("enable"), QStringLiteral("--now")} + timers);
    if (!start.started || start.exitCode != 0) {
        Log::write(
            QStringLiteral("Timers could not be started (%1): notifications show only while the app runs")
                .arg(start.error));
        // Some timers may have started before the failure. They are stopped while their unit files
        // still exist; only then are the files deleted and the manager told to read the folder
        // again.
        systemctl(QStringList{QStringLiteral("--user"), QStringLiteral("disable"), QStringLiteral("--now")} +
                  timers);
        fallBack();
        systemctl({QStringLiteral("--user"), QStringLiteral("daemon-reload")});
        return Outcome::Failed;
    }
    return Outcome::Started;
}

// Finds units by their prefix in the folder, not from a list in memory, so those of earlier runs
// go as well. The categories file lies beside the requests but lacks their suffix and stays.
void SystemdTimers::removeAll()
{
    const QDir units(m_config.unitFolder);
    const QStringList timers =
        units.entryList({m_config.unitPrefix + QStringLiteral("*.timer")}, QDir::Files);
    const QStringList services =
        units.entryList({m_config.unitPrefix + QStringLiteral("*.service")}, QDir::Files);
    if (!timers.isEmpty()) {
        const Run stop = systemctl(
            QStringList{QStringLiteral("--user"), QStringLiteral("disable"), QStringLiteral("--now")} +
            timers);
        if (stop.started && stop.exitCode != 0)
            Log::write(
                QStringLiteral("Timers could not be stopped (%1); their files are deleted").arg(stop.error));
    }
    const QDir wants(m_config.unitFolder + QStringLiteral("/timers.target.wants"));
    // Links may dangle, so they are listed without following them.
    for (const QString& link :
         wants.entryList({m_config.unitPrefix + QStringLiteral("*.timer")}, QDir::Files | QDir::System))
        QFile::remove(wants.filePath(link));
    for (const QString& name : timers + services)
        QFile::remove(units.filePath(name));
    if (!timers.isEmpty() || !services.isEmpty())
        systemctl({QStringLiteral("--user"), QStringLiteral("daemon-reload")});

    const QDir requests(m_config.requestFolder);
    for (const QString& name : requests.entryList({QStringLiteral("*") + kRequestSuffix}, QDir::Files))
        QFile::remove(requests.filePath(name));
}

// Gives nullopt for a bad key or a file that cannot be opened, and for broken content as well,
// then with a log line. Missing values become empty, 0 or false; only identifier, date and time
// are required.
std::optional<SystemdTimers::Stored> SystemdTimers::storedRequest(const QString& key) const
{
    if (!isValidKey(key))
        return std::nullopt;
    QFile file(requestPath(key));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QJsonParseError error;
    // Reads at most 64 KiB; a longer text is cut off, fails to parse and counts as unreadable.
    const QJsonDocument document = QJsonDocument::fromJson(file.read(64 * 1024), &error);
    // A failed parse gives an empty object, so the lines below can run before all errors are
    // checked together.
    const QJsonObject o = document.object();
    Stored stored;
    stored.key = key;
    stored.request.identifier = o.value(QStringLiteral("identifier")).toString();
    stored.request.title = o.value(QStringLiteral("title")).toString();
    stored.request.body = o.value(QStringLiteral("body")).toString();
    stored.request.badge = o.value(QStringLiteral("badge")).toInt();
    stored.request.defaultSound = o.value(QStringLiteral("sound")).toBool();
    stored.request.categoryIdentifier = o.value(QStringLiteral("category")).toString();
    stored.request.trigger.date =
        QLocale::c().toDate(o.value(QStringLiteral("date")).toString(), QStringLiteral("yyyy-MM-dd"));
    stored.request.trigger.time =
        QLocale::c().toTime(o.value(QStringLiteral("time")).toString(), QStringLiteral("HH:mm:ss"));
    stored.request.trigger.repeats = o.value(QStringLiteral("repeats")).toBool();
    stored.delivery = deliveryFromName(o.value(QStringLiteral("delivery")).toString());
    if (error.error != QJsonParseError::NoError || !document.isObject() ||
        stored.request.identifier.isEmpty() || !stored.request.trigger.date.isValid() ||
        !stored.request.trigger.time.isValid()) {
        Log::write(QStringLiteral("The notification file '%1' is unreadable").arg(file.fileName()));
        return std::nullopt;
    }
    return stored;
}

// The order is by file name, that is by key and not by time. Unreadable files are left out.
// "a_20b.request" gives the key "a_20b".
QList<SystemdTimers::Stored> SystemdTimers::storedRequests() const
{
    QList<Stored> list;
    const QDir folder(m_config.requestFolder);
    for (const QString& name :
         folder.entryList({QStringLiteral("*") + kRequestSuffix}, QDir::Files, QDir::Name)) {
        if (auto stored = storedRequest(name.chopped(kRequestSuffix.size())))
            list.append(*stored);
    }
    return list;
}

// Deletes the request file only; units of the same key stay. False also when there was no such
// file.
bool SystemdTimers::removeRequest(const QString& key)
{
    return isValidKey(key) && QFile::remove(requestPath(key));
}

bool SystemdTimers::writeCategories(const QList<NotificationCategory>& categories)
{
    QJsonArray array;
    for (const NotificationCategory& category : categories) {
        QJsonArray actions;
        for (const NotificationAction& action : category.actions) {
            actions.append(QJsonObject{{QStringLiteral("identifier"), action.identifier},
                                       {QStringLiteral("title"), action.title},
                                       {QStringLiteral("foreground"), action.foreground}});
        }
        array.append(QJsonObject{{QStringLiteral("identifier"), category.identifier},
                                 {QStringLiteral("actions"), actions}});
    }
    const QString path = m_config.requestFolder + QLatin1Char('/') + kCategoriesFile;
    if (writeFileAtomically(path, QJsonDocument(array).toJson()))
        return true;
    Log::write(QStringLiteral("Could not write the notification file '%1'").arg(path));
    return false;
}

// A missing or broken file gives an empty list without a log line. Values of the wrong type turn
// into empty strings or false, and the entry is kept.
QList<NotificationCategory> SystemdTimers::categories() const
{
    QFile file(m_config.requestFolder + QLatin1Char('/') + kCategoriesFile);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<NotificationCategory> list;
    const QJsonArray array = QJsonDocument::fromJson(file.read(256 * 1024)).array();
    for (const QJsonValue& value : array) {
        const QJsonObject o = value.toObject();
        NotificationCategory category;
        category.identifier = o.value(QStringLiteral("identifier")).toString();
        for (const QJsonValue& a : o.value(QStringLiteral("actions")).toArray()) {
            const QJsonObject action = a.toObject();
            category.actions.append(NotificationAction{action.value(QStringLiteral("identifier")).toString(),
                                                       action.value(QStringLiteral("title")).toString(),
                                                       action.value(QStringLiteral("foreground")).toBool()});
        }
        list.append(category);
    }
    return list;
}
