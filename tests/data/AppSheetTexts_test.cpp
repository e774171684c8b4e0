/*
 * Checks that the texts for the song picker and the mail sheet are found in the table and that
 * values land in the right places of a sentence. Each test fetches one struct of texts and hands
 * its fields, with their names, to expectWords; the picker's test then formats some of them with
 * sample values.
 */
#include "data/AppSheetTexts.h"
#include "platform/Format.h"
#include "tests/support/TestEnvironment.h"

#include <utility>
#include <vector>

namespace {

using AppSheetTextsTest = TestEnvironment;

// A text the table lacks comes back as its key, which would show on the sheet as it is.
void expectWords(const std::vector<std::pair<const char*, QString>>& texts)
{
    // The checks do not stop the loop, so one run reports each bad field by name.
    for (const auto& [field, text] : texts) {
        EXPECT_FALSE(text.trimmed().isEmpty()) << field;
        EXPECT_FALSE(text.startsWith(QLatin1String("MediaPicker_")) ||
                     text.startsWith(QLatin1String("MailComposer_")))
            << field << ": " << text.toStdString();
    }
}

} // namespace

TEST_F(AppSheetTextsTest, TheSongPickerHasEveryWordFromTheTable)
{
    const MediaPickerTexts t = AppSheetTexts::mediaPicker();
    // The fields are listed by hand; one added to the struct is checked only once it is listed
    // here.
    expectWords({{"title", t.title},
                 {"cancel", t.cancel},
                 {"done", t.done},
                 {"search", t.search},
                 {"unknownArtist", t.unknownArtist},
                 {"songCount", t.songCount},
                 {"oneSong", t.oneSong},
                 {"someOfSongs", t.someOfSongs},
                 {"picked", t.picked},
                 {"looking", t.looking},
                 {"lookingForMore", t.lookingForMore},
                 {"noMatch", t.noMatch},
                 {"lookingEmpty", t.lookingEmpty},
                 {"empty", t.empty}});
    // The counts land where the sentence puts them.
    EXPECT_EQ(format(t.someOfSongs, QStringLiteral("2"), QStringLiteral("4")),
              QStringLiteral("2 of 4 songs"));
    // Formatted from the inside out: songCount with 4 gives "4 songs", which then fills the first
    // place of picked.
    EXPECT_EQ(format(t.picked, format(t.songCount, QStringLiteral("4")), QStringLiteral("1")),
              QStringLiteral("4 songs · 1 picked"));
    EXPECT_EQ(format(t.noMatch, QStringLiteral("zz")), QStringLiteral("No songs match “zz”"));
}

TEST_F(AppSheetTextsTest, TheMailSheetHasEveryWordFromTheTable)
{
    const MailComposerTexts t = AppSheetTexts::mailComposer();
    expectWords({{"title", t.title},
                 {"cancel", t.cancel},
                 {"send", t.send},
                 {"to", t.to},
                 {"subject", t.subject},
                 {"sending", t.sending}});
}
