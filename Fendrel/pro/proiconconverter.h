#pragma once
#include <QCoreApplication>
#include <QString>

class QWidget;

// Project tab: the icon converter the program carries, written out beside the program (or
// into the user's data) and started on demand.
class ProIconConverter
{
    // The texts stay the tab's, as the catalogue files them.
    Q_DECLARE_TR_FUNCTIONS(ProMainWidget)
public:
    static QString programName() { return QStringLiteral("ToYcon"); }
    // Writes the converter into dir (with execute permission) unless a file of that name is
    // there already; returns its path, "" on failure.
    static QString extract(const QString &dir, QString *error = nullptr);
    // Starts the converter on its own; a failure is shown over parent.
    static void start(QWidget *parent);
};
