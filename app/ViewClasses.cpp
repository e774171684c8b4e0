/*
 * Registers the compiled layouts once per process; later calls return at once.
 */
#include "app/ViewClasses.h"

#include "registerMidlineLayouts.h"

void registerViewClasses()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    registerMidlineLayouts();
}
