// Project tab: the icon field (bringing the icon into the project folder, its preview).
#include "proiconfield.h"
#include "proiconchoice.h"
#include "proproject.h"
#include "qglobalpath.h"
#include "veskdialogs.h"
#include "veskmessagebox.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>

void ProIconField::setName(const QString &name)
{
    m_field->setText(name);
    if (name.isEmpty())
        m_preview->clear();
    else
        updatePreview();
}

void ProIconField::choose(const QString &path)
{
    const QString proFile = m_project.path();
    if (proFile.isEmpty())
        return;
    const QString dir = m_project.folder();
    const QFileInfo source(path);
    if (dir.isEmpty() || path.isEmpty() || source.path().isEmpty())
        return;

    const QString ownName = source.fileName();
    bool ok = false;
    QString name = VeskDialogs::getText(m_parent, tr("图标名称"), tr("图标名称确认"),
                                        QLineEdit::Normal, ownName, &ok);
    if (!ok || name.isEmpty())
        name = ownName;
    if (!name.endsWith(QLatin1String(".ico")))
        name += QStringLiteral(".ico");
    const QString target = dir + QLatin1Char('/') + name;

    const bool sameFolder =
        QFileInfo(source.absolutePath()).canonicalFilePath() == QFileInfo(dir).canonicalFilePath();
    if (!sameFolder) {
        if (QFile::exists(target)) {
            const int answer = VeskMessageBox::question(
                m_parent, tr("结果"), tr("图标已存在工程目录下,是否覆盖？"), true,
                QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
            if (answer != QMessageBox::Yes)
                return;
        }
        // The kit copies beside the target and renames over it: a failed copy never costs
        // the icon already there.
        QString reason;
        const bool copied = QGlobalPath::CopyOneFile(path, target, true, &reason);
        if (copied) {
            // Only a convenience for editing the copy: a read-only icon serves as well, and
            // the next copy replaces it by a rename all the same.
            (void)QFile::setPermissions(target, QFile::permissions(target) | QFile::WriteOwner);
            VeskMessageBox::information(m_parent, tr("结果"), tr("图标已移动到工程目录下"));
            setName(name);
        } else {
            VeskMessageBox::information(
                m_parent, tr("结果"), tr("图标无法移动到工程目录下") + QLatin1Char('\n') + reason);
            setName(QString());
        }
        return;
    }
    if (source.fileName() != name) {
        if (QFile::rename(path, target)) {
            VeskMessageBox::information(m_parent, tr("结果"), tr("图标已重命名"));
            setName(name);
        } else {
            VeskMessageBox::information(m_parent, tr("结果"), tr("图标无法重命名"));
            setName(QString());
        }
        return;
    }
    setName(name);
}

void ProIconField::updatePreview()
{
    const QString dir = m_project.folder();
    if (dir.isEmpty())
        return;
    const QString file = QStringLiteral("%1/%2").arg(dir, m_field->text());
    // An .ico holds several sizes and QPixmap takes the first, often 16 px.
    QPixmap pixmap;
    QImageReader reader(file);
    if (reader.imageCount() > 1) {
        const QSize want = m_preview->size();
        QImage best;
        for (int i = 0; i < reader.imageCount() && reader.jumpToImage(i); ++i) {
            const QImage frame = reader.read();
            if (frame.isNull())
                continue;
            if (ProIconChoice::betterFrame(frame.size(), best.isNull() ? QSize() : best.size(),
                                           want))
                best = frame;
        }
        pixmap = QPixmap::fromImage(best);
    }
    if (pixmap.isNull())
        pixmap.load(file);
    if (pixmap.isNull())
        return;
    m_preview->setPixmap(
        pixmap.scaled(m_preview->size(), Qt::IgnoreAspectRatio, Qt::FastTransformation));
}
