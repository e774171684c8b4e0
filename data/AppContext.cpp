/*
 * Keeps one file-local pointer to the context made last, which its destructor clears again.
 */
#include "data/AppContext.h"

namespace {
AppContext* g_current = nullptr;
}

AppContext* AppContext::shared()
{
    return g_current;
}

AppContext::AppContext()
{
    g_current = this;
}

AppContext::~AppContext()
{
    // A context that a later one has replaced must not clear the newer one's registration.
    if (g_current == this)
        g_current = nullptr;
}
