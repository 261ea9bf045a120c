// Must not compile in a Core-only target.
#include <QtWidgets/QtWidgets>

int probe()
{
    return QMessageBox::Ok;
}
