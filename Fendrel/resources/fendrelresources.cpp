#include "fendrelresources.h"

#include <QtGlobal>

// One line per .qrc file of this library (the name without ".qrc"); the embedded icon
// converter has its own library (toyconresource.h).
static void initAll()
{
    Q_INIT_RESOURCE(shell);
    Q_INIT_RESOURCE(pro);
}

void initFendrelResources()
{
    initAll();
}
