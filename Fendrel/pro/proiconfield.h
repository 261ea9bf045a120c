#pragma once
#include <QCoreApplication>
#include <QString>

class ProMainWidget;
class QLabel;
class QLineEdit;

// Project tab: the icon field, which brings a chosen icon into the project folder (copied or
// renamed, under the name the user confirms) and previews it.
class ProIconField
{
    // The texts stay the tab's, as the catalogue files them.
    Q_DECLARE_TR_FUNCTIONS(ProMainWidget)
public:
    // field holds the icon's file name in the project folder, preview shows it.
    ProIconField(ProMainWidget *tab, QLineEdit *field, QLabel *preview)
        : m_tab(tab), m_field(field), m_preview(preview)
    {
    }

    void choose(const QString &path);
    void updatePreview();

private:
    void setName(const QString &name);

    ProMainWidget *m_tab;
    QLineEdit *m_field;
    QLabel *m_preview;
};
