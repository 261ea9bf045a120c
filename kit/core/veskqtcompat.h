#pragma once
// The calls Qt 5.15 and Qt 6 spell differently, with no one form that compiles on both; the
// rest of the tree uses what both have.
#include <QLibraryInfo>
#include <QSettings>
#include <QString>
#include <QTextStream>
#include <QtGlobal>

namespace VeskQtCompat
{

// An INI file read and written as UTF-8 (Qt 6's settings always are; Qt 5's need saying so).
inline void setIniUtf8(QSettings &settings)
{
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
    settings.setIniCodec("UTF-8");
#else
    Q_UNUSED(settings)
#endif
}

// A text stream that reads and writes UTF-8 whatever the locale says.
inline void setUtf8(QTextStream &stream)
{
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
    stream.setCodec("UTF-8");
#else
    stream.setEncoding(QStringConverter::Utf8);
#endif
}

// The folder of Qt's own translations (qtbase_*.qm).
inline QString qtTranslationsPath()
{
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
    return QLibraryInfo::location(QLibraryInfo::TranslationsPath);
#else
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
#endif
}

} // namespace VeskQtCompat
