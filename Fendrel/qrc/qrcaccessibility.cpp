// Screen-reader names of the collection editor's controls, and menus a reader can name.
#include "qrcaccessibility.h"

#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTreeView>
#include <QTreeWidget>
#include <utility>

namespace QrcAccessibility
{

namespace
{
template <typename T>
void name(QWidget *editor, const char *objectName, const QString &text,
          const QString &description = QString())
{
    if (T *w = editor->findChild<T *>(QLatin1String(objectName))) {
        w->setAccessibleName(text);
        if (!description.isEmpty())
            w->setAccessibleDescription(description);
    }
}
} // namespace

void nameEditorControls(QWidget *editor)
{
    name<QCheckBox>(editor, "checkBox_newFileAdd",
                    QCoreApplication::translate("QrcAccessibility", "有新文件时自动添加"),
                    QCoreApplication::translate(
                        "QrcAccessibility",
                        "只有前缀项中有与新文件路径相同的文件，或当前只有一项前缀项时才会添加"));
    name<QCheckBox>(editor, "checkBox_addToThePrefix",
                    QCoreApplication::translate("QrcAccessibility", "添加至指定前缀"));
    name<QComboBox>(editor, "comboBox_addToPrefix",
                    QCoreApplication::translate("QrcAccessibility", "指定的前缀"));
    name<QTreeWidget>(editor, "treeWidget_noAdd",
                      QCoreApplication::translate("QrcAccessibility", "未添加的文件列表"));
    name<QTreeView>(editor, "treeWidget_qrc",
                    QCoreApplication::translate("QrcAccessibility", "qrc资源列表"));
    for (const auto &field :
         {std::make_pair("lineEdit_custom_width",
                         QCoreApplication::translate("QrcAccessibility", "宽度")),
          std::make_pair("lineEdit_custom_height",
                         QCoreApplication::translate("QrcAccessibility", "高度"))}) {
        if (auto *edit = editor->findChild<QLineEdit *>(QLatin1String(field.first))) {
            edit->setAccessibleName(field.second);
            edit->setPlaceholderText(field.second);
            edit->setToolTip(field.second);
        }
    }
}

void execMenu(QMenu *menu, const QPoint &pos)
{
    for (QAction *action : menu->actions()) {
        if (QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(action))
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(iface));
    }
    menu->exec(pos);
}

} // namespace QrcAccessibility
