#pragma once
#include "platform/MultimediaHost.h"
#include "platform/Services.h"
#include <QStringList>
#include <memory>

class QLibrary;

// Loads midline_multimedia, the Qt Multimedia adapters, when first needed: the app starts without
// Qt Multimedia and the audio libraries behind it. Without the module sounds are silent and there
// is no music, which the log says once.
class MultimediaModule
{
public:
    // Looks for the module in these folders, in order.
    explicit MultimediaModule(QStringList folders);
    ~MultimediaModule();
    // Beside the binary (the build tree), then ../lib/midline (installed).
    static QStringList defaultFolders();
    static QString fileName();

    // Tries once; true when the module is loaded.
    bool load();
    std::unique_ptr<SoundEffect> makeSoundEffect(); // null without the module
    std::unique_ptr<MusicPlayer> makeMusicPlayer(); // null without the module

private:
    QStringList m_folders;
    bool m_tried = false;
    std::unique_ptr<QLibrary> m_library; // never unloaded: its objects may live to the end
    MidlineMakeSoundEffect m_makeSoundEffect = nullptr;
    MidlineMakeMusicPlayer m_makeMusicPlayer = nullptr;
};
