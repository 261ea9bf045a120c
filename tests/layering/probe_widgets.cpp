// Must not compile in a Core-only target.
#include <QtWidgets/QMessageBox>

int probe()
{
    return QMessageBox::Ok;
}
