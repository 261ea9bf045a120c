#include "fendrelresources.h"

#include <QtGlobal>

// One line per .qrc file in this folder (the name without ".qrc").
static void initAll()
{
    Q_INIT_RESOURCE(shell);
    Q_INIT_RESOURCE(pro);
    Q_INIT_RESOURCE(toycon);
}

void initFendrelResources()
{
    initAll();
}
