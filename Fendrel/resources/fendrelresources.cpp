#include "fendrelresources.h"

#include <QtGlobal>

// One line per .qrc file in this folder (the name without ".qrc").
static void initAll()
{
    Q_INIT_RESOURCE(shell);
}

void initFendrelResources()
{
    initAll();
}
