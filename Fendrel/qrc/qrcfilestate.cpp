// Reading the collection file for the tab and the texts about a file it cannot use.
#include "qrcfilestate.h"

#include "errortext.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace QrcFileState
{
Reading read(const QString &path)
{
    Reading r;
    const QFileInfo info(path);
    if (!info.exists()) {
        r.state = Missing;
        return r;
    }
    if (!info.isFile()) {
        r.state = Unreadable;
        r.detail = QCoreApplication::translate("QRCMainWidget", "不是文件");
        return r;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        r.state = Unreadable;
        r.detail = ErrorText::lastFailure();
        return r;
    }
    const QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        r.state = Unreadable;
        r.detail = ErrorText::lastFailure();
        return r;
    }
    r.document = QrcFile::read(data);
    if (r.document.prefixes.isEmpty() && !data.trimmed().isEmpty() && !data.contains("<RCC"))
        r.state = Unrecognised;
    return r;
}

QString text(State state, const QString &path, const QString &detail)
{
    const QString shown = QDir::toNativeSeparators(path);
    switch (state) {
    case Missing:
        return QCoreApplication::translate(
                   "QRCMainWidget",
                   "qrc文件不存在：%1\n显示的是最后读到的内容（只读），文件恢复后自动重新载入。")
            .arg(shown);
    case Unreadable:
        return QCoreApplication::translate(
                   "QRCMainWidget",
                   "无法读取qrc文件：%1（%2）\n不会写入该文件，可以读取后自动重新载入。")
            .arg(shown, detail);
    case Unrecognised:
        return QCoreApplication::translate(
                   "QRCMainWidget", "无法识别qrc文件的内容：%1\n不会写入该文件，以免覆盖其内容。")
            .arg(shown);
    case Ok:
        break;
    }
    return QString();
}
} // namespace QrcFileState
