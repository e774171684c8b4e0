/*
 * Wraps an SQLite connection and a prepared statement so that their destructors release the
 * handles. Failures are logged where they happen and then show as a null handle, so later calls on
 * an unopened connection or an unprepared statement return false, 0 or an empty text. A caller
 * opens the database, prepares a statement, binds its values, steps, and reads the columns while a
 * row is current.
 */
#include "data/SqliteDatabase.h"

#include "platform/Log.h"

#include <QStringDecoder>
#include <atomic>

namespace {
// Atomic because connections may be opened and closed on several threads.
std::atomic<int> g_openConnections{0};
}

SqliteDatabase::SqliteDatabase(const QString& path, Mode mode)
{
    // Only Create may make a new file; the other two modes fail when the file is missing.
    int flags = SQLITE_OPEN_READONLY;
    if (mode == Mode::ReadWrite)
        flags = SQLITE_OPEN_READWRITE;
    else if (mode == Mode::Create)
        flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite normally hands out a handle even when opening fails, and it carries the detailed
        // message. Without one, only the general text for the code is left.
        Log::write(QStringLiteral("Error opening database '%1': %2")
                       .arg(path, QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc))));
        sqlite3_close_v2(db); // the handle of a failed open still needs closing
        return;
    }
    m_db = db;
    ++g_openConnections;
}

SqliteDatabase::~SqliteDatabase()
{
    // A failed open was never counted, so leaving here keeps the counter balanced.
    if (!m_db)
        return;
    if (sqlite3_close_v2(m_db) != SQLITE_OK)
        Log::write(QStringLiteral("Error closing database: %1").arg(errorMessage()));
    --g_openConnections;
}

bool SqliteDatabase::exec(const QString& sql)
{
    if (!m_db)
        return false;
    char* error = nullptr;
    // Runs the statements of the text in order and stops at the first error; the ones before it
    // have already run.
    const int rc = sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        Log::write(
            QStringLiteral("Error executing '%1': %2").arg(sql, QString::fromUtf8(error ? error : "")));
        // SQLite allocated the message, so it has to be released with SQLite's own function.
        sqlite3_free(error);
        return false;
    }
    return true;
}

QString SqliteDatabase::errorMessage() const
{
    return m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QString();
}

int SqliteDatabase::openConnections()
{
    return g_openConnections.load();
}

SqliteStatement::SqliteStatement(const SqliteDatabase& db, const QString& sql) : m_db(db.handle())
{
    if (!m_db)
        return;
    if (sqlite3_prepare_v2(m_db, sql.toUtf8().constData(), -1, &m_stmt, nullptr) != SQLITE_OK) {
        Log::write(
            QStringLiteral("Error preparing '%1': %2").arg(sql, QString::fromUtf8(sqlite3_errmsg(m_db))));
        // Finalising a null statement does nothing, so this holds however far the preparation got.
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
    }
}

SqliteStatement::~SqliteStatement()
{
    sqlite3_finalize(m_stmt);
}

// A statement that did not prepare has said so already; binding to it just fails.
bool SqliteStatement::bindInt(int index, int value)
{
    if (!m_stmt)
        return false;
    if (sqlite3_bind_int(m_stmt, index, value) == SQLITE_OK)
        return true;
    Log::write(
        QStringLiteral("Error binding %1: %2").arg(index).arg(QString::fromUtf8(sqlite3_errmsg(m_db))));
    return false;
}

bool SqliteStatement::bindText(int index, const QString& value)
{
    if (!m_stmt)
        return false;
    const QByteArray utf8 = value.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, which it needs because utf8 is gone when this
    // method returns. Parameter indexes start at 1, unlike column indexes, which start at 0.
    if (sqlite3_bind_text(m_stmt, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT) == SQLITE_OK)
        return true;
    Log::write(
        QStringLiteral("Error binding %1: %2").arg(index).arg(QString::fromUtf8(sqlite3_errmsg(m_db))));
    return false;
}

bool SqliteStatement::step()
{
    if (!m_stmt)
        return false;
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc != SQLITE_DONE)
        Log::write(QStringLiteral("Error stepping: %1").arg(QString::fromUtf8(sqlite3_errmsg(m_db))));
    return false;
}

bool SqliteStatement::stepDone()
{
    if (!m_stmt)
        return false;
    // A single step runs an INSERT completely. A statement that returns a row counts as successful
    // too.
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_DONE || rc == SQLITE_ROW)
        return true;
    Log::write(QStringLiteral("Error stepping: %1").arg(QString::fromUtf8(sqlite3_errmsg(m_db))));
    return false;
}

int SqliteStatement::columnInt(int column) const
{
    // SQL NULL also reads as 0, for example the avg() of no rows.
    return m_stmt ? sqlite3_column_int(m_stmt, column) : 0;
}

double SqliteStatement::columnDouble(int column) const
{
    return m_stmt ? sqlite3_column_double(m_stmt, column) : 0.0;
}

QString SqliteStatement::columnText(int column) const
{
    return m_stmt ? text(m_stmt, column) : QString();
}

QString SqliteStatement::text(sqlite3_stmt* statement, int column)
{
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    if (!bytes)
        return QStringLiteral("");
    // Stateless makes a character cut off at the end count as an error instead of being held back
    // for a next call.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The byte count is asked for after sqlite3_column_text, since that call may convert the value
    // and the count must be that of the UTF-8 form.
    const QString decoded = utf8.decode(QByteArrayView(bytes, sqlite3_column_bytes(statement, column)));
    // Bytes that are no UTF-8 read as "", however many valid characters surround them.
    return utf8.hasError() ? QStringLiteral("") : decoded;
}
