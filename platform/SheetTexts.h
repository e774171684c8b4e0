#pragma once
#include <QString>

// The words on the sheets the platform draws for the app. The platform carries no texts of its
// own: the app fills these from its string table. Counts are format() texts taking the
// numbers written as the user's locale writes them ("%@").
struct MediaPickerTexts
{
    QString title; // the bar's title
    QString cancel;
    QString done;
    QString search; // the filter's placeholder
    QString unknownArtist;
    QString songCount;      // "%@" (a number): every song is shown
    QString oneSong;        // the same for exactly one song
    QString someOfSongs;    // "%@" shown of "%@"
    QString picked;         // "%@" status, "%@" picked
    QString looking;        // looking through the folder, nothing found yet
    QString lookingForMore; // looking again, songs shown
    QString noMatch;        // "%@": the filter
    QString lookingEmpty;   // the empty list while looking
    QString empty;          // nothing in the folder
};

struct MailComposerTexts
{
    QString title;
    QString cancel;
    QString send;
    QString to;
    QString subject;
    QString sending; // the title while the mail client is being opened
};
