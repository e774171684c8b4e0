/*
 * Runs the multimedia module against the built plug-in, to see which WAV files it accepts and that
 * playing them logs nothing, and then against a directory without one, where sounds come back null
 * and music calls do nothing. The log capture is opened before the first load attempt in each
 * test, so the line counts cover loading as well as playback.
 */
#include "platform/Log.h"
#include "platform/ModuleMusicPlayer.h"
#include "platform/MultimediaModule.h"
#include "tests/support/TestEnvironment.h"

#include <QFile>

namespace {

class MultimediaModuleTest : public TestEnvironment
{
};

TEST_F(MultimediaModuleTest, TheBuiltModuleLoadsOnlyPlayableWavFilesAsSounds)
{
    MultimediaModule module({home(), QStringLiteral(MIDLINE_TEST_MODULE_DIR)});
    Log::Capture capture;
    ASSERT_TRUE(module.load());
    EXPECT_NE(module.makeMusicPlayer(), nullptr);
    std::unique_ptr<SoundEffect> effect = module.makeSoundEffect();
    ASSERT_NE(effect, nullptr);
    EXPECT_FALSE(effect->load(writeFile(QStringLiteral("b.wav"), "ID3 not a wave file")));
    EXPECT_FALSE(effect->load(writeFile(QStringLiteral("c.wav"), "RIFF")));
    // The header stops right after the fmt tag, before any format data. The length of 16 is given
    // because the size field holds zero bytes, at which a plain C string would end.
    EXPECT_FALSE(effect->load(writeFile(QStringLiteral("d.wav"), QByteArray("RIFF\x24\0\0\0WAVEfmt ", 16))));
    EXPECT_FALSE(effect->load(home() + QStringLiteral("/missing.wav")));
    // Stop or play before any sound is loaded does nothing.
    effect->stop();
    effect->play();
    for (const char* name : {"start.wav", "Ding.wav"})
        EXPECT_TRUE(effect->load(QStringLiteral(MIDLINE_TEST_BUNDLE "/") + QLatin1String(name))) << name;
    // The player's own steps; the test machine may have no audio device, which must stay silent.
    effect->setPosition(0);
    effect->setVolume(1.0);
    effect->play();
    effect->setPosition(0.25);
    effect->play();
    effect->stop();
    effect->play();
    effect.reset();
    EXPECT_TRUE(capture.lines().isEmpty());
}

TEST_F(MultimediaModuleTest, AMissingModuleMeansSilenceSaidOnce)
{
    auto module = std::make_shared<MultimediaModule>(QStringList{home()});
    Log::Capture capture;
    EXPECT_EQ(module->makeSoundEffect(), nullptr);
    EXPECT_EQ(module->makeSoundEffect(), nullptr);
    ModuleMusicPlayer music(module);
    music.setQueue({MediaItem{7, QStringLiteral("Seven"), home() + QStringLiteral("/7.mp3")}});
    music.setRepeatMode(MusicPlayer::Repeat::All);
    music.prepareToPlay();
    music.play();
    music.stop();
    EXPECT_FALSE(module->load());
    // Two sound requests, the music player and the direct load all fail, yet they share one line:
    // the failure is reported once per module object.
    ASSERT_EQ(capture.lines().size(), 1);
    EXPECT_TRUE(capture.lines()[0].contains(MultimediaModule::fileName()));
}

TEST_F(MultimediaModuleTest, StoppingMusicNeverPlayedLeavesTheModuleUnloaded)
{
    auto module = std::make_shared<MultimediaModule>(QStringList{home()});
    Log::Capture capture;
    // The temporary player dies at the end of this statement, so the empty log covers its
    // destructor too.
    ModuleMusicPlayer(module).stop();
    EXPECT_TRUE(capture.lines().isEmpty());
}

} // namespace
