#include "toyconresource.h"

#include <QtGlobal>

void initToyconResource()
{
    Q_INIT_RESOURCE(toycon);
}
