// The installed tree (cmake --install) and the .deb (cpack) hold every program and the
// desktop files, and the freedesktop tools accept those files.
#include "testfiles.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using TestSupport::readText;

namespace
{
const QString kAppId = QStringLiteral("example.telvio.Fendrel");
const QList<int> kIconSizes{16, 22, 24, 32, 48, 64, 128, 256};

QStringList programs()
{
    return QStringLiteral(VESK_PROGRAMS).split(QLatin1Char(','), Qt::SkipEmptyParts);
}

struct Run {
    int code = -1;
    QString out;
};
Run runIn(const QString &program, const QStringList &args, const QProcessEnvironment &env,
          const QString &workDir = QString())
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.setProcessEnvironment(env);
    if (!workDir.isEmpty())
        p.setWorkingDirectory(workDir);
    p.start(program, args);
    Run r;
    if (!p.waitForFinished(120000))
        return r;
    r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAll());
    return r;
}

Run run(const QString &program, const QStringList &args, const QString &workDir = QString())
{
    return runIn(program, args, QProcessEnvironment::systemEnvironment(), workDir);
}

// Installed files, relative to the prefix; the .deb must carry the same under /usr.
QStringList expectedFiles()
{
    const QString bin = QStringLiteral(VESK_BINDIR);
    const QString data = QStringLiteral(VESK_DATADIR);
    QStringList files;
    for (const QString &p : programs())
        files << bin + "/" + p;
    files << data + "/applications/" + kAppId + ".desktop"
          << data + "/metainfo/" + kAppId + ".metainfo.xml"
          << data + "/mime/packages/" + kAppId + ".xml";
    for (int size : kIconSizes)
        files
            << QStringLiteral("%1/icons/hicolor/%2x%2/apps/%3.png").arg(data).arg(size).arg(kAppId);
    files << data + "/" VESK_PACKAGE "/translations/vesk_en.qm";
    // Not a program of the PATH: mkpackage places it into every package.
    files << QStringLiteral(VESK_LIBEXECDIR "/" VESK_PACKAGE "/uninstall");
    files << data + "/doc/" VESK_PACKAGE "/copyright"
          << data + "/doc/" VESK_PACKAGE "/changelog.gz";
    if (VESK_MAN_PAGES) {
        for (const QString &p : programs())
            files << QStringLiteral(VESK_MANDIR "/man1/") + p + ".1.gz";
    }
    return files;
}

// Tags of a lintian run: "E: fendrel: tag [detail]" lines, without the run's own notes.
QStringList lintianTags(const QString &output)
{
    static const QRegularExpression line(QStringLiteral("^([EWIPX]): [^ ]+: (.*)$"));
    QStringList tags;
    for (const QString &each : output.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch m = line.match(each);
        if (m.hasMatch())
            tags << m.captured(1) + QStringLiteral(": ") + m.captured(2);
    }
    return tags;
}
} // namespace

class TstInstall : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_prefix;
    QTemporaryDir m_debDir;
    QString m_deb;

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(programs().contains("Fendrel") && programs().contains("mkpackage"));
        const Run r = run(QStringLiteral(VESK_CMAKE),
                          {"--install", VESK_BUILD_DIR, "--prefix", m_prefix.path()});
        QVERIFY2(r.code == 0, qPrintable(r.out));
    }

    void everyFileInstalled()
    {
        for (const QString &f : expectedFiles())
            QVERIFY2(QFileInfo(m_prefix.filePath(f)).isFile(), qPrintable(f));
        for (const QString &p : programs())
            QVERIFY(QFileInfo(m_prefix.filePath(QString(VESK_BINDIR) + "/" + p)).isExecutable());
        QVERIFY(
            QFileInfo(m_prefix.filePath(QString(VESK_DATADIR) + "/" VESK_PACKAGE "/translations"))
                .isDir());
        for (int size : kIconSizes) {
            const QImage icon(m_prefix.filePath(QStringLiteral("%1/icons/hicolor/%2x%2/apps/%3.png")
                                                    .arg(VESK_DATADIR)
                                                    .arg(size)
                                                    .arg(kAppId)));
            QCOMPARE(icon.size(), QSize(size, size));
            QVERIFY(icon.hasAlphaChannel());
        }
    }

    // The installed packaging tool finds the installed uninstaller and puts it in the package.
    void packagingToolPlacesUninstaller()
    {
        QTemporaryDir work;
        QVERIFY(QDir().mkpath(work.filePath("App")));
        QFile program(work.filePath("App/App"));
        QVERIFY(program.open(QIODevice::WriteOnly));
        program.write("#!/bin/sh\n");
        program.close();
        program.setPermissions(program.permissions() | QFile::ExeOwner);
        const Run r = run(m_prefix.filePath(QString(VESK_BINDIR) + "/mkpackage"),
                          {work.filePath("App"), work.filePath("pkg")});
        QVERIFY2(r.code == 0, qPrintable(r.out));
        const QFileInfo placed(work.filePath("pkg/uninstall"));
        QVERIFY(placed.isExecutable());
        QCOMPARE(
            placed.size(),
            QFileInfo(m_prefix.filePath(VESK_LIBEXECDIR "/" VESK_PACKAGE "/uninstall")).size());
    }

    void desktopEntry()
    {
        const QString file =
            m_prefix.filePath(QString(VESK_DATADIR) + "/applications/" + kAppId + ".desktop");
        const QString text = readText(file);
        QVERIFY(text.contains("\nName=Fendrel\n"));
        QVERIFY(text.contains(QStringLiteral("\nName[zh_CN]=凡德尔\n")));
        QVERIFY(text.contains(
            "\nComment=Editor for qmake project files and Qt resource collections\n"));
        QVERIFY(text.contains("\nComment[zh_CN]="));
        QVERIFY(text.contains("\nExec=Fendrel %f\n"));
        QVERIFY(text.contains("\nIcon=" + kAppId + "\n"));
        // Only the types Fendrel opens: a style sheet it would ignore is not claimed.
        QVERIFY(text.contains("\nMimeType=text/x-qrc;text/x-pro;text/x-pri;\n"));
        if (QStandardPaths::findExecutable("desktop-file-validate").isEmpty())
            QSKIP("desktop-file-validate is not installed");
        const Run r = run("desktop-file-validate", {file});
        QVERIFY2(r.code == 0 && r.out.trimmed().isEmpty(), qPrintable(r.out));
    }

    void mimePackage()
    {
        const QString file =
            m_prefix.filePath(QString(VESK_DATADIR) + "/mime/packages/" + kAppId + ".xml");
        const QString text = readText(file);
        for (const char *suffix : {"qrc", "pro", "pri", "qss"})
            QVERIFY(text.contains(QStringLiteral("<glob pattern=\"*.%1\"/>").arg(suffix)));
        QCOMPARE(text.count("<comment xml:lang=\"zh_CN\">"), 4);
        if (QStandardPaths::findExecutable("update-mime-database").isEmpty())
            QSKIP("update-mime-database is not installed");
        // The database is built in a copy so the installed tree stays as installed.
        QTemporaryDir db;
        QVERIFY(QDir().mkpath(db.filePath("mime/packages")));
        QVERIFY(QFile::copy(file, db.filePath("mime/packages/" + kAppId + ".xml")));
        const Run r = run("update-mime-database", {db.filePath("mime")});
        QVERIFY2(r.code == 0 && !r.out.contains("rror"), qPrintable(r.out));
        const QString globs = readText(db.filePath("mime/globs2"));
        QVERIFY2(globs.contains("text/x-qrc:*.qrc") && globs.contains("text/x-pro:*.pro") &&
                     globs.contains("text/x-pri:*.pri"),
                 qPrintable(globs));
    }

    void metainfo()
    {
        const QString file =
            m_prefix.filePath(QString(VESK_DATADIR) + "/metainfo/" + kAppId + ".metainfo.xml");
        const QString text = readText(file);
        QVERIFY(text.contains("<id>" + kAppId + "</id>"));
        QVERIFY(
            text.contains("<launchable type=\"desktop-id\">" + kAppId + ".desktop</launchable>"));
        QVERIFY(text.contains(QStringLiteral("<name xml:lang=\"zh_CN\">凡德尔</name>")));
        QVERIFY(text.contains("/docs/screenshots/fendrel.png</image>"));
        QVERIFY(text.contains("<release version=\"" VESK_VERSION "\""));
        // The licence the tree carries (LICENSE), and only the types Fendrel opens.
        QVERIFY(text.contains("<project_license>MIT</project_license>"));
        QVERIFY(text.contains("<mediatype>text/x-pri</mediatype>"));
        QVERIFY(!text.contains("text/x-qss"));
        for (const QString &p : programs())
            QVERIFY2(text.contains("<binary>" + p + "</binary>"), qPrintable(p));
        if (QStandardPaths::findExecutable("appstreamcli").isEmpty())
            QSKIP("appstreamcli is not installed");
        const Run r = run("appstreamcli", {"validate", "--no-net", file});
        QVERIFY2(r.code == 0, qPrintable(r.out));
    }

    // The .deb CPack makes, once for the tests that read it.
    QString debianPackageFile()
    {
        if (!m_deb.isEmpty())
            return m_deb;
        // Staging and package go to a temporary folder, so parallel runs do not meet.
        const Run made = run(QStringLiteral(VESK_CPACK), {"-G", "DEB", "-B", m_debDir.path()},
                             QStringLiteral(VESK_BUILD_DIR));
        if (made.code != 0) {
            qWarning("%s", qPrintable(made.out));
            return QString();
        }
        const QStringList debs = QDir(m_debDir.path()).entryList({"*.deb"}, QDir::Files);
        if (debs.size() == 1)
            m_deb = m_debDir.filePath(debs.first());
        return m_deb;
    }

    void debianPackage()
    {
        if (QStandardPaths::findExecutable("dpkg-deb").isEmpty() ||
            QStandardPaths::findExecutable("dpkg-shlibdeps").isEmpty())
            QSKIP("dpkg-deb or dpkg-shlibdeps is not installed");
        const QString deb = debianPackageFile();
        QVERIFY(!deb.isEmpty());

        const Run fields = run("dpkg-deb", {"-f", deb});
        QVERIFY2(fields.code == 0, qPrintable(fields.out));
        QVERIFY(fields.out.contains("\nPackage: " VESK_PACKAGE "\n") ||
                fields.out.startsWith("Package: " VESK_PACKAGE "\n"));
        QVERIFY2(fields.out.contains("\nVersion: " VESK_VERSION "\n"), qPrintable(fields.out));
        const QString depends = fields.out.section("\nDepends: ", 1).section('\n', 0, 0);
        // ToYcon reads SVG pictures through Qt's SVG plugin.
        QVERIFY2(
            fields.out.section("\nRecommends: ", 1).section('\n', 0, 0).contains(VESK_QT_DEB_SVG),
            qPrintable(fields.out));
        QVERIFY2(depends.contains("p7zip-full"), qPrintable(fields.out));
        // Taken from the programs' libraries by dpkg-shlibdeps, not written by hand.
        QVERIFY2(depends.contains(VESK_QT_DEB_WIDGETS) && depends.contains(VESK_QT_DEB_CORE) &&
                     depends.contains("libc6"),
                 qPrintable(depends));

        const Run list = run("dpkg-deb", {"-c", deb});
        QVERIFY2(list.code == 0, qPrintable(list.out));
        QStringList files;
        for (const QString &line : list.out.split('\n', Qt::SkipEmptyParts)) {
            const QString path = line.section(' ', -1);
            if (!path.endsWith('/'))
                files << path;
        }
        for (const QString &f : expectedFiles())
            QVERIFY2(files.contains("./usr/" + f), qPrintable(f));
        // Nothing else: no build folders, no tests or benchmarks.
        QCOMPARE(files.size(), expectedFiles().size());
        QVERIFY(list.out.contains("./usr/" VESK_DATADIR "/" VESK_PACKAGE "/translations/\n"));
        // No folder without a file of its own either (the build's CMakeFiles and the like).
        QStringList folders;
        for (const QString &line : list.out.split('\n', Qt::SkipEmptyParts)) {
            const QString path = line.section(' ', -1);
            if (path.endsWith('/'))
                folders << path;
        }
        for (const QString &folder : folders) {
            bool used = false;
            for (const QString &f : files)
                used = used || f.startsWith(folder);
            QVERIFY2(used, qPrintable(folder));
        }
    }

    // Debian's checker accepts the package. Tags that remain are named here with their reason.
    void lintianAcceptsPackage()
    {
        // Its programs carry the sanitizers' runtime and their texts: no package that ships.
        if (VESK_SANITIZED)
            QSKIP("a sanitizer build: its package is not the one that is shipped");
        if (QStandardPaths::findExecutable("lintian").isEmpty())
            QSKIP("lintian is not installed (apt-get install lintian): the package is not checked");
        if (QStandardPaths::findExecutable("dpkg-deb").isEmpty() ||
            QStandardPaths::findExecutable("dpkg-shlibdeps").isEmpty())
            QSKIP("dpkg-deb or dpkg-shlibdeps is not installed");
        const QString deb = debianPackageFile();
        QVERIFY(!deb.isEmpty());
        const Run r = run("lintian", {"--pedantic", "--display-info", deb});
        const QStringList tags = lintianTags(r.out);
        QStringList refused;
        for (const QString &tag : tags) {
            // The flags are on (-D_FORTIFY_SOURCE=2 at -O2); a program whose copies and reads
            // all have sizes known only at run time gets no checked variant to call, which
            // the tag's own description names as a false positive.
            if (tag.startsWith("I: hardening-no-fortify-functions "))
                continue;
            // A build without VESK_HARDENING (the dev preset) is not what is shipped.
            if (!VESK_HARDENED && tag.contains(QRegularExpression("^[IW]: hardening-no-")))
                continue;
            refused << tag;
        }
        QVERIFY2(refused.isEmpty(), qPrintable(refused.join('\n') + "\n" + r.out));
        QVERIFY2(r.code == 0, qPrintable(r.out));
    }

    // A prefix whose share folder is an XDG data folder gets its MIME and desktop caches
    // refreshed by the install (file managers read those); any other prefix is told how.
    void installRefreshesCaches_data()
    {
        QTest::addColumn<bool>("xdg");
        QTest::newRow("share is XDG_DATA_HOME (~/.local)") << true;
        QTest::newRow("share outside the XDG data folders") << false;
    }
    void installRefreshesCaches()
    {
        QFETCH(bool, xdg);
        if (QStandardPaths::findExecutable("update-mime-database").isEmpty() ||
            QStandardPaths::findExecutable("update-desktop-database").isEmpty())
            QSKIP("update-mime-database or update-desktop-database is not installed");
        QTemporaryDir prefix;
        QTemporaryDir home;
        const QString share = prefix.filePath(VESK_DATADIR);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", home.path());
        env.insert("XDG_DATA_HOME", xdg ? share : home.filePath(".local/share"));
        env.insert("XDG_DATA_DIRS", home.filePath("system"));
        env.remove("DESTDIR");
        const Run r =
            runIn(QStringLiteral(VESK_CMAKE),
                  {"--install", QStringLiteral(VESK_BUILD_DIR), "--prefix", prefix.path()}, env);
        QVERIFY2(r.code == 0, qPrintable(r.out));
        const QString globs = share + "/mime/globs2";
        const QString handlers = share + "/applications/mimeinfo.cache";
        if (!xdg) {
            QVERIFY(!QFileInfo::exists(globs));
            QVERIFY(!QFileInfo::exists(handlers));
            QVERIFY2(r.out.contains("update-mime-database " + share + "/mime"), qPrintable(r.out));
            return;
        }
        const QString types = readText(globs);
        QVERIFY2(types.contains("text/x-qrc:*.qrc") && types.contains("text/x-pri:*.pri"),
                 qPrintable(types));
        const QString apps = readText(handlers);
        for (const char *type : {"text/x-qrc", "text/x-pro", "text/x-pri"})
            QVERIFY2(apps.contains(QString(type) + "=" + kAppId + ".desktop;"), qPrintable(apps));
        QVERIFY(!apps.contains("text/x-qss"));
    }
};

QTEST_MAIN(TstInstall)
#include "tst_install.moc"
