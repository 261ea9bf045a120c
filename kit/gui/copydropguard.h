#pragma once
#include <QObject>

// Drops that come from another program are taken as copies. A drag source that is told its
// data was moved (a file manager among them) deletes the original, so a move offered by an
// outside source is answered as a copy, and an outside drag that offers only a move is
// refused. Drags inside the program are left alone.
class CopyDropGuard : public QObject
{
    Q_OBJECT
public:
    // Installs the guard once on the application; later calls do nothing.
    static void install();

protected:
    [[nodiscard]] bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit CopyDropGuard(QObject *parent) : QObject(parent) {}
};
