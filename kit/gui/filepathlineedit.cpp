#include "filepathlineedit.h"
#include "veskdialogs.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QStyle>

FilePathLineEdit::FilePathLineEdit(QWidget *parent) : QLineEdit(parent)
{
    connect(this, &QLineEdit::returnPressed, this, [this] {
        if (isReadOnly() || text().trimmed().isEmpty())
            return;
        m_selectedPath = QDir::fromNativeSeparators(text().trimmed());
        emit selectedFinishSig();
    });
}

void FilePathLineEdit::installAction(bool leading, const QIcon &icon, const QString &text)
{
    if (m_action) {
        removeAction(m_action);
        m_action->deleteLater();
    }
    m_action = addAction(icon, leading ? QLineEdit::LeadingPosition : QLineEdit::TrailingPosition);
    m_action->setToolTip(text);
    m_action->setText(text);
    connect(m_action, &QAction::triggered, this, &FilePathLineEdit::openChooserSlot);
}

void FilePathLineEdit::setAction(bool leading, const QString &iconPath, const QString &text)
{
    QIcon icon(iconPath);
    if (icon.isNull() || icon.availableSizes().isEmpty())
        icon = style()->standardIcon(QStyle::SP_DialogOpenButton);
    installAction(leading, icon, text);
}

void FilePathLineEdit::setDefalutAction()
{
    installAction(false, style()->standardIcon(QStyle::SP_DirOpenIcon), tr("选择"));
}

void FilePathLineEdit::setIsSetPathInLineEdit(bool set)
{
    m_setPathInLineEdit = set;
}

void FilePathLineEdit::setGetOpenFileParam(const QString &caption, const QString &dir,
                                           const QString &filter, QString *)
{
    m_caption = caption;
    m_dir = dir;
    m_filter = filter;
}

void FilePathLineEdit::setChooseDirectory(bool directory)
{
    m_directory = directory;
}

void FilePathLineEdit::openChooserSlot()
{
    QString start = m_dir;
    if (start.isEmpty() && !text().isEmpty())
        start = QFileInfo(text()).absolutePath();
    const QString path = m_directory
                             ? VeskDialogs::getExistingDirectory(this, m_caption, start)
                             : VeskDialogs::getOpenFileName(this, m_caption, start, m_filter);
    if (path.isEmpty())
        return;
    m_selectedPath = path;
    if (m_setPathInLineEdit)
        setText(path);
    emit selectedFinishSig();
}
