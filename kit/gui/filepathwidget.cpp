#include "filepathwidget.h"
#include "veskdialogs.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>

FilePathWidget::FilePathWidget(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    m_edit = new QLineEdit(this);
    m_edit->setObjectName(QStringLiteral("lineEdit"));
    m_edit->setClearButtonEnabled(false);
    layout->addWidget(m_edit, 1);
    m_button = new QToolButton(this);
    m_button->setObjectName(QStringLiteral("toolButton_select"));
    m_button->setCursor(Qt::PointingHandCursor);
    m_button->setVisible(false);
    layout->addWidget(m_button);
    setFocusProxy(m_edit);
    connect(m_button, &QToolButton::clicked, this, &FilePathWidget::selectPathSlot);
}

void FilePathWidget::setGetDirectoryParam(const QString &caption, const QString &dir)
{
    m_directory = true;
    m_caption = caption;
    m_dir = dir;
}

void FilePathWidget::setGetOpenFileParam(const QString &caption, const QString &dir,
                                         const QString &filter)
{
    m_directory = false;
    m_caption = caption;
    m_dir = dir;
    m_filter = filter;
}

void FilePathWidget::setDefalutAction()
{
    m_button->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    m_button->setText(tr("浏览..."));
    m_button->setToolTip(tr("浏览..."));
    m_button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_button->setVisible(true);
}

void FilePathWidget::setIsSetPathInLineEdit(bool set)
{
    m_setPathInLineEdit = set;
}

void FilePathWidget::setText(const QString &text)
{
    m_edit->setText(text);
}

QString FilePathWidget::text() const
{
    return m_edit->text();
}

void FilePathWidget::setPlaceholderText(const QString &text)
{
    m_edit->setPlaceholderText(text);
}

QString FilePathWidget::startFolder() const
{
    // The nearest existing folder of what the field holds, else the configured one.
    QString path = QDir::fromNativeSeparators(m_edit->text().trimmed());
    while (!path.isEmpty() && QFileInfo(path).isAbsolute()) {
        if (QFileInfo(path).isDir())
            return path;
        const QString parent = QFileInfo(path).absolutePath();
        if (parent == path)
            break;
        path = parent;
    }
    return m_dir;
}

void FilePathWidget::selectPathSlot()
{
    const QString start = startFolder();
    const QString path = m_directory
                             ? VeskDialogs::getExistingDirectory(this, m_caption, start)
                             : VeskDialogs::getOpenFileName(this, m_caption, start, m_filter);
    if (path.isEmpty())
        return;
    m_selectedPath = QDir::fromNativeSeparators(path);
    if (m_setPathInLineEdit)
        m_edit->setText(m_selectedPath);
    emit selectedFinishSig();
}
