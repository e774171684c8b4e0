#pragma once
#include <QString>
#include <sqlite3.h>

class SqliteStatement;

// One short-lived connection: opened by the constructor, closed by the destructor, so no
// connection outlives the operation that opened it. Every failure is logged.
class SqliteDatabase
{
public:
    enum class Mode { ReadOnly, ReadWrite, Create };
    SqliteDatabase(const QString& path, Mode mode);
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    bool isOpen() const { return m_db != nullptr; }
    sqlite3* handle() const { return m_db; }
    // One-shot statement(s); false (and a log line) on error.
    bool exec(const QString& sql);
    QString errorMessage() const;

    // Connections open right now, process-wide (tests check that every operation closes its own).
    static int openConnections();

private:
    sqlite3* m_db = nullptr;
};

// A prepared statement, finalised by its destructor (also when preparing or stepping failed).
class SqliteStatement
{
public:
    SqliteStatement(const SqliteDatabase& db, const QString& sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    bool isPrepared() const { return m_stmt != nullptr; }
    sqlite3_stmt* handle() const { return m_stmt; }
    // False (and a log line) when the value cannot be bound.
    bool bindInt(int index, int value);
    bool bindText(int index, const QString& value);
    // True while a row is there; false at the end or on error (logged).
    bool step();
    bool stepDone(); // for statements without rows: true when it ran to completion
    int columnInt(int column) const;
    double columnDouble(int column) const;
    QString columnText(int column) const; // "" for NULL or text that is not valid UTF-8
    // The same for any statement positioned on a row.
    static QString text(sqlite3_stmt* statement, int column);

private:
    sqlite3_stmt* m_stmt = nullptr;
    sqlite3* m_db = nullptr;
};
