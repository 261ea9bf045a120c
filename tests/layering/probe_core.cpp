// Compiles in a Core-only target: the rule refuses widgets, nothing else.
#include <QtCore/QString>
#include <QtCore>

int probe()
{
    return QString::number(7).size();
}
