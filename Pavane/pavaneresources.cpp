#include "pavaneresources.h"

#include <QtGlobal>

void initPavaneResources()
{
    Q_INIT_RESOURCE(pavane);
}
