// Builds the read-only exercise database from SQL text files, run in the order given.
// Usage: midline_make_exercise_db OUTPUT.sql INPUT.sql...
// Any SQL error fails the build; a half-written database never replaces a good one.
#include <sqlite3.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace {

bool readFile(const char* path, std::string& text)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s OUTPUT.sql INPUT.sql...\n", argv[0]);
        return 2;
    }
    const std::string output = argv[1];
    const std::string temporary = output + ".tmp";
    std::remove(temporary.c_str());

    sqlite3* db = nullptr;
    if (sqlite3_open(temporary.c_str(), &db) != SQLITE_OK) {
        std::fprintf(stderr, "%s: cannot create: %s\n", temporary.c_str(), sqlite3_errmsg(db));
        sqlite3_close(db);
        return 1;
    }

    bool ok = true;
    for (int i = 2; i < argc && ok; ++i) {
        std::string sql;
        if (!readFile(argv[i], sql)) {
            std::fprintf(stderr, "%s: cannot read\n", argv[i]);
            ok = false;
            break;
        }
        char* message = nullptr;
        if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
            std::fprintf(stderr, "%s: SQL error: %s\n", argv[i], message ? message : "unknown");
            ok = false;
        }
        sqlite3_free(message);
    }

    // Foreign keys are checked per statement only when enabled; check the whole file once more
    // so a dangling exercise id in a session or list never reaches the app.
    if (ok) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA foreign_key_check", -1, &stmt, nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "foreign key check: %s\n", sqlite3_errmsg(db));
            ok = false;
        } else {
            while (sqlite3_step(stmt) == SQLITE_ROW) {
                std::fprintf(stderr, "dangling reference in table %s, row %lld\n",
                             reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)),
                             static_cast<long long>(sqlite3_column_int64(stmt, 1)));
                ok = false;
            }
        }
        sqlite3_finalize(stmt);
    }

    if (ok && sqlite3_exec(db, "VACUUM", nullptr, nullptr, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "vacuum: %s\n", sqlite3_errmsg(db));
        ok = false;
    }
    if (sqlite3_close(db) != SQLITE_OK) {
        std::fprintf(stderr, "%s: cannot close\n", temporary.c_str());
        ok = false;
    }
    if (!ok) {
        std::remove(temporary.c_str());
        return 1;
    }
    if (std::rename(temporary.c_str(), output.c_str()) != 0) {
        std::fprintf(stderr, "%s: cannot write\n", output.c_str());
        std::remove(temporary.c_str());
        return 1;
    }
    return 0;
}
