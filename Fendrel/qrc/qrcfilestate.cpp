// Reading the collection file for the tab and the texts about a file it cannot use.
#include "qrcfilestate.h"

#include "errortext.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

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
    return readBytes(data);
}

Reading readBytes(const QByteArray &data)
{
    Reading r;
    r.bytes = data;
    r.document = QrcFile::read(data);
    const auto lineNumbers = [](const QList<int> &lines) {
        QStringList numbers;
        for (int line : lines)
            numbers << QString::number(line + 1);
        return numbers.join(QStringLiteral(", "));
    };
    if (r.document.prefixes.isEmpty() && !data.trimmed().isEmpty() && !data.contains("<RCC")) {
        r.state = Unrecognised;
    } else if (!r.document.conflictLines.isEmpty()) {
        r.state = Conflicted;
        r.detail = lineNumbers(r.document.conflictLines);
    } else if (!r.document.unreadLines.isEmpty()) {
        r.state = Damaged;
        r.detail = lineNumbers(r.document.unreadLines);
    }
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
    case Conflicted:
        return QCoreApplication::translate("QRCMainWidget",
                                           "qrc文件含有合并冲突标记（第 %2 行）：%1\n"
                                           "显示的是能读到的内容（只读），不会写入该文件；"
                                           "解决冲突后自动重新载入。")
            .arg(shown, detail);
    case Damaged:
        return QCoreApplication::translate("QRCMainWidget",
                                           "qrc文件已损坏，第 %2 行的条目无法读取：%1\n"
                                           "显示的是能读到的内容（只读），不会写入该文件。")
            .arg(shown, detail);
    case Ok:
        break;
    }
    return QString();
}
} // namespace QrcFileState
