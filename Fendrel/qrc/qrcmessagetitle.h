// Title of the collection tab's information boxes, shared by the tab and its parts.
#pragma once
#include <QCoreApplication>
#include <QString>

inline QString qrcMessageTitle()
{
    return QCoreApplication::translate("QRCMainWidget", "提示");
}
