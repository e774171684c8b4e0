#pragma once
#include <QtGlobal>
#include <cstddef>
#include <cstdint>

// The readers log what they refuse; a fuzz run would spend its time printing that.
inline void silenceQtMessages()
{
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
}

#define MIDLINE_FUZZ_INIT                                                                                    \
    extern "C" int LLVMFuzzerInitialize(int*, char***)                                                       \
    {                                                                                                        \
        silenceQtMessages();                                                                                 \
        return 0;                                                                                            \
    }
