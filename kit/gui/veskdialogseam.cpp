#include "veskdialogseam.h"

#include <QDebug>
#include <QStandardPaths>

namespace
{
QList<QVariant> &answers()
{
    static QList<QVariant> list;
    return list;
}
QList<VeskDialogSeam::Record> &log()
{
    static QList<VeskDialogSeam::Record> list;
    return list;
}
} // namespace

void VeskDialogSeam::pushAnswer(const QVariant &answer)
{
    answers().append(answer);
}

void VeskDialogSeam::clear()
{
    answers().clear();
    log().clear();
}

bool VeskDialogSeam::active()
{
    return !answers().isEmpty() || QStandardPaths::isTestModeEnabled();
}

bool VeskDialogSeam::hasAnswer()
{
    return !answers().isEmpty();
}

QVariant VeskDialogSeam::takeAnswer()
{
    if (answers().isEmpty())
        return QVariant();
    return answers().takeFirst();
}

void VeskDialogSeam::record(const Record &record)
{
    log().append(record);
}

QList<VeskDialogSeam::Record> VeskDialogSeam::records()
{
    return log();
}

VeskDialogSeam::Record VeskDialogSeam::last()
{
    return log().isEmpty() ? Record() : log().last();
}

int VeskDialogSeam::count(const QString &kind)
{
    if (kind.isEmpty())
        return log().size();
    int n = 0;
    for (const Record &r : log())
        n += r.kind == kind;
    return n;
}
