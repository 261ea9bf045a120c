#pragma once
#include <QCoreApplication>
#include <QString>

class ProProject;
class QWidget;
class QLabel;
class QLineEdit;

// Project tab: the icon field, which brings a chosen icon into the project folder (copied or
// renamed, under the name the user confirms) and previews it.
class ProIconField
{
    // The texts stay the tab's, as the catalogue files them.
    Q_DECLARE_TR_FUNCTIONS(ProMainWidget)
public:
    // field holds the icon's file name in the project folder, preview shows it; questions and
    // results go to parent.
    ProIconField(const ProProject &project, QWidget *parent, QLineEdit *field, QLabel *preview)
        : m_project(project), m_parent(parent), m_field(field), m_preview(preview)
    {
    }

    void choose(const QString &path);
    void updatePreview();

private:
    void setName(const QString &name);

    const ProProject &m_project;
    QWidget *m_parent;
    QLineEdit *m_field;
    QLabel *m_preview;
};
