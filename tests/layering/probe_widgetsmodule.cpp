// Must not compile in a Core-only target.
#include <QtWidgets>

int probe()
{
    return QMessageBox::Ok;
}
