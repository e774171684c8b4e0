/*
 * Builds the word sets for the media picker and the mail composer by looking up each entry in the
 * string table through L(). Each call fills a new structure and keeps nothing between calls.
 */
#include "data/AppSheetTexts.h"

#include "platform/Strings.h"

MediaPickerTexts AppSheetTexts::mediaPicker()
{
    MediaPickerTexts texts;
    texts.title = L("MediaPicker_Title");
    texts.cancel = L("MediaPicker_Cancel");
    texts.done = L("MediaPicker_Done");
    texts.search = L("MediaPicker_Search");
    texts.unknownArtist = L("MediaPicker_UnknownArtist");
    // Keys containing "@" are looked up like the rest; no count or name is put into the text here,
    // so that is left to whoever shows it.
    texts.songCount = L("MediaPicker_Songs_@");
    texts.oneSong = L("MediaPicker_OneSong");
    texts.someOfSongs = L("MediaPicker_SomeOfSongs_@_@");
    texts.picked = L("MediaPicker_Picked_@_@");
    texts.looking = L("MediaPicker_Looking");
    texts.lookingForMore = L("MediaPicker_LookingForMore");
    texts.noMatch = L("MediaPicker_NoMatch_@");
    texts.lookingEmpty = L("MediaPicker_LookingEmpty");
    texts.empty = L("MediaPicker_Empty");
    return texts;
}

MailComposerTexts AppSheetTexts::mailComposer()
{
    MailComposerTexts texts;
    texts.title = L("MailComposer_Title");
    texts.cancel = L("MailComposer_Cancel");
    texts.send = L("MailComposer_Send");
    texts.to = L("MailComposer_To");
    texts.subject = L("MailComposer_Subject");
    texts.sending = L("MailComposer_Sending");
    return texts;
}
