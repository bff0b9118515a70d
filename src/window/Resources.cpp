#include "Resources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE must be used outside any namespace.
static void InitVennoryResources() { Q_INIT_RESOURCE(vennory); }

void LoadApplicationResources()
{
    static const bool loaded = (InitVennoryResources(), true);
    Q_UNUSED(loaded);
}
