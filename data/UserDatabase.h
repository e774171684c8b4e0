#pragma once
#include <QDateTime>
#include <QString>

// The user's achievements, "UserData.sql": one `Achievement` row per saved result.
namespace UserDatabase {
// Creates the file when missing and makes sure the table and the lookup index exist, so a file
// left without them (an early reader's open, say) doesn't swallow every later Save. Never
// deletes or rewrites rows; a file that is no database is left as it is. False on any failure.
bool ensureSchema(const QString& path);
// Average of the three latest results of the exercise, truncated; 10 when there is none or the
// file can't be read.
int exerciseTarget(const QString& path, int exerciseId);
// One row for a Save at moment; true only when the row was stored.
bool insertAchievement(const QString& path, int exerciseId, const QDateTime& moment, int achieved);
} // namespace UserDatabase
