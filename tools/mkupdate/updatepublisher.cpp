#include "updatepublisher.h"
#include "binarypatch.h"
#include "filehelper.h"
#include "filequery.h"
#include "foldertree.h"
#include "packagesignature.h"
#include "posixfiles.h"
#include "q7zip.h"
#include "qglobalpath.h"
#include "streamhash.h"
#include "updateinfohelper.h"
#include "versioncompare.h"

#include <QCryptographicHash>
#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QUrl>
#include <QXmlStreamWriter>

namespace
{
bool fail(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}

QString linkText(const QString &path)
{
    return PosixFiles::readLink(path);
}

QByteArray fileDigest(const QString &path, bool *ok)
{
    QString hex;
    *ok = StreamHash::fileHex(path, StreamHash::Sha256, &hex);
    return QByteArray::fromHex(hex.toLatin1());
}

bool isUnder(const QString &path, const QString &folder)
{
    return path.startsWith(folder + QLatin1Char('/'));
}

// Copies the new tree's entries into the staging folder: files with their modes, links as
// links with the same text.
bool stage(const QString &from, const QString &to, const QString &rel,
           const UpdatePublisher::Node &node, QString *error)
{
    const QString src = from + QLatin1Char('/') + rel;
    const QString dst = to + QLatin1Char('/') + rel;
    if (node.kind == UpdatePublisher::Node::Link) {
        if (!QGlobalPath::MakePath(QFileInfo(dst).absolutePath()) ||
            !PosixFiles::makeLink(node.linkTarget, dst))
            return fail(error, QStringLiteral("cannot stage link %1").arg(rel));
        return true;
    }
    QString why;
    // Mode bits as they are (0444 stays 0444 even for root, whom Qt's flags let write).
    if (!FolderTree::copyEntry(src, dst, &why))
        return fail(error, QStringLiteral("cannot stage %1: %2").arg(rel, why));
    return true;
}

QJsonObject packageObject(const QString &file, const QString &url, const QByteArray &secretKey,
                          QString *error)
{
    QJsonObject p;
    p[QStringLiteral("size")] = FileQuery::sizeText(QFileInfo(file).size());
    p[QStringLiteral("length")] = double(QFileInfo(file).size());
    p[QStringLiteral("url")] = url;
    QString md5, sha256;
    if (!FileQuery::md5Hex(file, &md5, error) ||
        !PackageSignature::sha256File(file, &sha256, error))
        return QJsonObject();
    p[QStringLiteral("md5")] = md5;
    p[QStringLiteral("sha256")] = sha256;
    if (!secretKey.isEmpty()) {
        QByteArray sig;
        if (!PackageSignature::signFile(file, secretKey, &sig, error))
            return QJsonObject();
        p[QStringLiteral("ed25519")] = QString::fromLatin1(sig);
    }
    return p;
}

QStringList topLevelNames(const QString &folder)
{
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
}
} // namespace

QString UpdatePublisher::linkLandsAt(const QString &linkPath, const QString &target)
{
    if (target.isEmpty() || target.startsWith(QLatin1Char('/')))
        return QString();
    const int slash = linkPath.lastIndexOf(QLatin1Char('/'));
    const QString folder = slash < 0 ? QString() : linkPath.left(slash);
    const QString lands =
        QDir::cleanPath(folder.isEmpty() ? target : folder + QLatin1Char('/') + target);
    if (lands == QLatin1String("..") || lands.startsWith(QLatin1String("../")))
        return QString();
    return lands;
}

bool UpdatePublisher::scanTree(const QString &root, Tree *tree, QString *error)
{
    tree->clear();
    const QFileInfo rootInfo(root);
    if (!rootInfo.isDir())
        return fail(error, QStringLiteral("not a folder: %1").arg(root));
    const QDir base(rootInfo.absoluteFilePath());
    QDirIterator it(base.path(),
                    QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString rel = base.relativeFilePath(path);
        const PosixFiles::Status st = PosixFiles::linkStatus(path);
        if (st.kind == PosixFiles::Kind::Missing)
            return fail(error, QStringLiteral("cannot read %1").arg(rel));
        Node node;
        if (st.kind == PosixFiles::Kind::Link) {
            node.kind = Node::Link;
            node.linkTarget = linkText(path);
            // A copy of the folder elsewhere must keep working: relative links inside it only.
            if (linkLandsAt(rel, node.linkTarget).isEmpty())
                return fail(error, QStringLiteral("link %1 -> %2 leads outside the folder")
                                       .arg(rel, node.linkTarget));
        } else if (st.kind == PosixFiles::Kind::Folder) {
            node.kind = Node::Folder;
        } else if (st.kind == PosixFiles::Kind::File) {
            node.kind = Node::File;
            node.mode = quint32(st.mode);
            bool ok = false;
            node.digest = fileDigest(path, &ok);
            if (!ok)
                return fail(error, QStringLiteral("cannot read %1").arg(rel));
        } else {
            return fail(error, QStringLiteral("not a file, folder or link: %1").arg(rel));
        }
        tree->insert(rel, node);
    }
    return true;
}

QList<UpdatePublisher::DeltaItem> UpdatePublisher::computeDelta(const Tree &oldTree,
                                                                const Tree &newTree)
{
    QList<DeltaItem> deletions, folders, files;
    const auto slashed = [](const QString &rel) { return QStringLiteral("/") + rel; };
    QString deletedFolder; // the last folder removed as a whole; its contents go with it
    for (auto it = oldTree.cbegin(); it != oldTree.cend(); ++it) {
        if (!deletedFolder.isEmpty() && isUnder(it.key(), deletedFolder))
            continue;
        const auto now = newTree.constFind(it.key());
        const bool wasFolder = it->kind == Node::Folder;
        const bool gone = now == newTree.cend();
        // A folder that became a file (or the other way round) is removed first.
        const bool kindFlip = !gone && (wasFolder != (now->kind == Node::Folder));
        if (gone || kindFlip) {
            deletions << DeltaItem{QStringLiteral("del"), !wasFolder, slashed(it.key())};
            if (wasFolder)
                deletedFolder = it.key();
        }
    }
    for (auto it = newTree.cbegin(); it != newTree.cend(); ++it) {
        const auto was = oldTree.constFind(it.key());
        const bool existed = was != oldTree.cend();
        if (it->kind == Node::Folder) {
            if (!existed || was->kind != Node::Folder)
                folders << DeltaItem{QStringLiteral("add"), false, slashed(it.key())};
            continue;
        }
        const quint32 mode = it->kind == Node::File ? (it->mode & 0777) : 0;
        if (!existed || was->kind == Node::Folder)
            files << DeltaItem{QStringLiteral("add"), true, slashed(it.key()), mode};
        else if (*was != *it)
            files << DeltaItem{QStringLiteral("mod"), true, slashed(it.key()), mode};
    }
    return deletions + folders + files;
}

QByteArray UpdatePublisher::deltaXml(const QList<DeltaItem> &items)
{
    QByteArray out;
    QXmlStreamWriter xml(&out);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(4);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("DeltaInfo"));
    for (const DeltaItem &item : items) {
        xml.writeEmptyElement(QStringLiteral("item"));
        xml.writeAttribute(QStringLiteral("state"), item.state);
        xml.writeAttribute(QStringLiteral("isFile"),
                           item.isFile ? QStringLiteral("1") : QStringLiteral("0"));
        xml.writeAttribute(QStringLiteral("fileName"), item.fileName);
        if (!item.patch.isEmpty()) {
            xml.writeAttribute(QStringLiteral("patch"), item.patch);
            xml.writeAttribute(QStringLiteral("from"), item.fromSha256);
            xml.writeAttribute(QStringLiteral("to"), item.toSha256);
        }
        if (item.mode != 0)
            xml.writeAttribute(QStringLiteral("mode"),
                               QStringLiteral("%1").arg(item.mode, 4, 8, QLatin1Char('0')));
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    return out;
}

QString UpdatePublisher::deltaFileName(const QList<DeltaItem> &items)
{
    for (const DeltaItem &item : items) {
        if (item.state == QLatin1String("patch"))
            return QStringLiteral("DeltaInfo.v2.xml");
    }
    return QStringLiteral("DeltaInfo.xml");
}

QString UpdatePublisher::packageUrl(const QString &urlBase, const QString &fileName)
{
    QString base = urlBase.trimmed();
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base + QLatin1Char('/') + QString::fromLatin1(QUrl::toPercentEncoding(fileName));
}

bool UpdatePublisher::addVersion(const QByteArray &document, const QJsonObject &entry,
                                 QByteArray *out, QString *error)
{
    QJsonObject root;
    if (!document.trimmed().isEmpty()) {
        UpdateInfoHelper check;
        if (!check.parsetJson(document))
            return fail(error,
                        QStringLiteral("the metadata cannot be read: %1").arg(check.errorString()));
        const QString version = entry.value(QStringLiteral("version")).toString();
        for (const QString &listed : check.versions()) {
            if (VersionCompare::compare(listed, version) == 0)
                return fail(error, QStringLiteral("version %1 is already listed").arg(version));
        }
        if (!check.versions().isEmpty() && !VersionCompare::isNewer(version, check.latestVersion()))
            return fail(error, QStringLiteral("version %1 is not newer than the listed %2")
                                   .arg(version, check.latestVersion()));
        root = QJsonDocument::fromJson(document).object();
    }
    QJsonArray versions = root.value(QStringLiteral("versions")).toArray();
    versions.append(entry);
    root[QStringLiteral("versions")] = versions;
    *out = QJsonDocument(root).toJson(QJsonDocument::Indented);
    UpdateInfoHelper check;
    if (!check.parsetJson(*out))
        return fail(
            error,
            QStringLiteral("the new metadata would not be readable: %1").arg(check.errorString()));
    return true;
}

bool UpdatePublisher::stampDocument(const QByteArray &document, const QString &appName,
                                    const QDateTime &published, const QDateTime &expires,
                                    QByteArray *out, QString *error)
{
    UpdateInfoHelper check;
    if (!check.parsetJson(document))
        return fail(error,
                    QStringLiteral("the metadata cannot be read: %1").arg(check.errorString()));
    if (!check.appName().isEmpty() && check.appName() != appName)
        return fail(error, QStringLiteral("the metadata is for the application \"%1\", not \"%2\"")
                               .arg(check.appName(), appName));
    if (check.published().isValid() && check.published() >= published)
        return fail(error, QStringLiteral("the metadata was already published at %1, not before %2")
                               .arg(check.published().toUTC().toString(Qt::ISODate),
                                    published.toUTC().toString(Qt::ISODate)));
    if (expires.isValid() && expires <= published)
        return fail(error, QStringLiteral("--expires lies before the publishing time"));
    QJsonObject root = QJsonDocument::fromJson(document).object();
    root[QStringLiteral("appName")] = appName;
    root[QStringLiteral("published")] = published.toUTC().toString(Qt::ISODateWithMs);
    if (expires.isValid())
        root[QStringLiteral("expires")] = expires.toUTC().toString(Qt::ISODateWithMs);
    else
        root.remove(QStringLiteral("expires"));
    *out = QJsonDocument(root).toJson(QJsonDocument::Indented);
    return true;
}

bool UpdatePublisher::readPassword(const QString &path, QString *password, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(error, QStringLiteral("cannot read the password file %1").arg(path));
    QByteArray line = file.readLine(4096);
    if (line.endsWith('\n'))
        line.chop(1);
    if (line.endsWith('\r'))
        line.chop(1);
    *password = QString::fromUtf8(line);
    if (password->isEmpty())
        return fail(error, QStringLiteral("the password file %1 is empty").arg(path));
    return true;
}

bool UpdatePublisher::readFeatures(const QString &path, QStringList *lines, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(error, QStringLiteral("cannot read the features file %1").arg(path));
    const QByteArray data = file.readAll();
    lines->clear();
    for (QByteArray line : data.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        const QString text = QString::fromUtf8(line.constData(), line.size());
        if (!text.trimmed().isEmpty())
            *lines << text;
    }
    return true;
}

bool UpdatePublisher::readSecretKey(const QString &path, QByteArray *secretKey, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(error, QStringLiteral("cannot read the key file %1").arg(path));
    const QByteArray key = file.read(1024).trimmed();
    QByteArray publicKey;
    if (!PackageSignature::publicKeyOf(key, &publicKey))
        return fail(error,
                    QStringLiteral("%1 holds no secret key made by mkupdate --keygen").arg(path));
    *secretKey = key;
    return true;
}

bool UpdatePublisher::generateKey(const QString &secretFile, QByteArray *publicKey, QString *error)
{
    const QFileInfo info(secretFile);
    if (info.exists() || info.isSymLink())
        return fail(error, QStringLiteral("%1 exists; a key is never overwritten").arg(secretFile));
    QByteArray secret;
    QString why;
    if (!PackageSignature::generateKeyPair(publicKey, &secret, &why))
        return fail(error, why);
    QSaveFile file(secretFile);
    // The mode is set before any byte of the key is written.
    const bool ok = file.open(QIODevice::WriteOnly) &&
                    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) &&
                    file.write(secret + '\n') == secret.size() + 1 && file.commit();
    secret.fill('\0');
    if (!ok)
        return fail(error,
                    QStringLiteral("cannot write %1: %2").arg(secretFile, file.errorString()));
    return true;
}

namespace
{
using Node = UpdatePublisher::Node;
using Tree = UpdatePublisher::Tree;
using DeltaItem = UpdatePublisher::DeltaItem;

// What publishing one version has read and settled before it builds anything.
struct PublishInputs {
    QString newDir;
    QString oldDir; // empty for a first version
    QString outDir;
    QString folderName;
    QString appName;
    QDateTime published;
    QString password;
    QByteArray secretKey;
    QStringList features;
    QByteArray existing; // the metadata document being extended
    QString fromVersion; // the newest version it lists
    Tree newTree, oldTree;
};

// The version, address and folders of the options, the folders made absolute and the output
// folder kept out of the application's.
bool resolveOptions(const UpdatePublisher::Options &o, PublishInputs *in, QString *error)
{
    if (!VersionCompare::isValid(o.version))
        return fail(error,
                    QStringLiteral("invalid version \"%1\" (digits and dots)").arg(o.version));
    const QUrl base(o.urlBase.trimmed());
    if (!base.isValid() ||
        (base.scheme() != QLatin1String("https") && base.scheme() != QLatin1String("http")) ||
        base.host().isEmpty())
        return fail(error, QStringLiteral("--url-base must be an http(s) address"));
    in->newDir = QDir::cleanPath(QFileInfo(o.newDir).absoluteFilePath());
    in->oldDir =
        o.oldDir.isEmpty() ? QString() : QDir::cleanPath(QFileInfo(o.oldDir).absoluteFilePath());
    in->outDir = QDir::cleanPath(QFileInfo(o.outDir).absoluteFilePath());
    for (const QString &dir : {in->newDir, in->oldDir}) {
        if (!dir.isEmpty() && (in->outDir == dir || isUnder(in->outDir, dir)))
            return fail(error, QStringLiteral("the output folder lies inside %1").arg(dir));
    }
    in->folderName = QFileInfo(in->newDir).fileName();
    if (in->folderName.isEmpty())
        return fail(error, QStringLiteral("--new must name the application's folder"));
    in->appName = o.appName.isEmpty() ? in->folderName : o.appName;
    in->published = o.published.isValid() ? o.published : QDateTime::currentDateTimeUtc();
    return true;
}

// The password, signing key, features and existing metadata the options name.
bool readInputFiles(const UpdatePublisher::Options &o, PublishInputs *in, QString *publicKey,
                    QString *error)
{
    if (!o.passwordFile.isEmpty() &&
        !UpdatePublisher::readPassword(o.passwordFile, &in->password, error))
        return false;
    if (!o.keyFile.isEmpty()) {
        if (!UpdatePublisher::readSecretKey(o.keyFile, &in->secretKey, error))
            return false;
        QByteArray key;
        if (!PackageSignature::publicKeyOf(in->secretKey, &key, error))
            return false;
        *publicKey = QString::fromLatin1(key);
    }
    if (!o.featuresFile.isEmpty() &&
        !UpdatePublisher::readFeatures(o.featuresFile, &in->features, error))
        return false;
    if (!o.metadataFile.isEmpty()) {
        QFile meta(o.metadataFile);
        if (!meta.open(QIODevice::ReadOnly))
            return fail(error, QStringLiteral("cannot read %1").arg(o.metadataFile));
        in->existing = meta.read(UpdateInfoHelper::MaxDocumentSize + 1);
    }
    return true;
}

// Whether the existing document takes the new version, checked before any archive is built;
// notes the newest listed version, which the upgrade archive starts from.
bool checkDocument(const UpdatePublisher::Options &o, PublishInputs *in, QString *error)
{
    QByteArray probe, stamped;
    if (!UpdatePublisher::addVersion(
            in->existing, QJsonObject{{QStringLiteral("version"), o.version}}, &probe, error) ||
        !UpdatePublisher::stampDocument(probe, in->appName, in->published, o.expires, &stamped,
                                        error))
        return false;
    UpdateInfoHelper listed;
    in->fromVersion = !in->existing.trimmed().isEmpty() && listed.parsetJson(in->existing)
                          ? listed.latestVersion()
                          : QString();
    return true;
}

enum class PatchOutcome { Patched, NotWorthIt, Failed };

// A changed file of some size: its patch against the old one, kept when that is smaller than
// the file itself.
PatchOutcome stagePatch(const PublishInputs &in, const QString &stageDir, const QString &rel,
                        const Node &was, const Node &now, DeltaItem *item, QString *error)
{
    const qint64 size = QFileInfo(in.newDir + QLatin1Char('/') + rel).size();
    const qint64 oldSize = QFileInfo(in.oldDir + QLatin1Char('/') + rel).size();
    if (size < UpdatePublisher::MinPatchSize || oldSize < UpdatePublisher::MinPatchSize ||
        qMax(size, oldSize) > BinaryPatch::maxFileSize())
        return PatchOutcome::NotWorthIt;
    const QString patchRel = UpdatePublisher::patchFolder() + QLatin1Char('/') + rel;
    const QString patchPath = stageDir + QLatin1Char('/') + patchRel;
    QString why;
    if (!QGlobalPath::MakePath(QFileInfo(patchPath).absolutePath()) ||
        !BinaryPatch::create(in.oldDir + QLatin1Char('/') + rel, in.newDir + QLatin1Char('/') + rel,
                             patchPath, 3, &why)) {
        fail(error, QStringLiteral("cannot make the patch of %1: %2").arg(rel, why));
        return PatchOutcome::Failed;
    }
    if (QFileInfo(patchPath).size() < size) {
        item->state = QStringLiteral("patch");
        item->patch = QLatin1Char('/') + patchRel;
        item->fromSha256 = QString::fromLatin1(was.digest.toHex());
        item->toSha256 = QString::fromLatin1(now.digest.toHex());
        return PatchOutcome::Patched;
    }
    // A patch left in the staging folder would travel in the archive, named by nothing.
    if (!QFile::remove(patchPath)) {
        fail(error, QStringLiteral("cannot remove %1").arg(patchPath));
        return PatchOutcome::Failed;
    }
    return PatchOutcome::NotWorthIt;
}

// Copies what the delta adds or changes into the staging folder, as patches where allowed and
// worth it; refuses an application whose own top-level names the upgrade archive needs.
bool stageDelta(const UpdatePublisher::Options &o, const PublishInputs &in, const QString &stageDir,
                QList<DeltaItem> *delta, QString *error)
{
    const QString patchFolder = UpdatePublisher::patchFolder();
    for (DeltaItem &item : *delta) {
        const QString rel = item.fileName.mid(1);
        if (rel == QLatin1String("DeltaInfo.xml") || rel == QLatin1String("DeltaInfo.v2.xml") ||
            rel == patchFolder || rel.startsWith(patchFolder + QLatin1Char('/')))
            return fail(error, QStringLiteral("the application has its own %1 at the top, "
                                              "which the upgrade archive needs")
                                   .arg(rel.section(QLatin1Char('/'), 0, 0)));
        if (item.state == QLatin1String("del") || !item.isFile)
            continue;
        const Node now = in.newTree.value(rel);
        const Node was = in.oldTree.value(rel);
        if (o.patches && item.state == QLatin1String("mod") && now.kind == Node::File &&
            was.kind == Node::File && was.digest != now.digest) {
            const PatchOutcome outcome = stagePatch(in, stageDir, rel, was, now, &item, error);
            if (outcome == PatchOutcome::Failed)
                return false;
            if (outcome == PatchOutcome::Patched)
                continue;
        }
        if (!stage(in.newDir, stageDir, rel, now, error))
            return false;
    }
    return true;
}

// The upgrade archive from the old tree to the new one, with its entry in the version's
// metadata.
bool writeUpgradeArchive(const UpdatePublisher::Options &o, const PublishInputs &in,
                         const QString &workDir, const QString &prefix,
                         UpdatePublisher::Result *result, QJsonObject *entry, QString *error)
{
    result->delta = UpdatePublisher::computeDelta(in.oldTree, in.newTree);
    const QString stageDir = workDir + QStringLiteral("/upgrade");
    if (!QGlobalPath::MakePath(stageDir))
        return fail(error, QStringLiteral("cannot create %1").arg(stageDir));
    if (!stageDelta(o, in, stageDir, &result->delta, error))
        return false;
    QString why;
    const QString deltaName = UpdatePublisher::deltaFileName(result->delta);
    if (!FileHelper::writeFileData(stageDir + QLatin1Char('/') + deltaName,
                                   UpdatePublisher::deltaXml(result->delta), &why))
        return fail(error, QStringLiteral("cannot write %1: %2").arg(deltaName, why));
    result->upgradeArchive = in.outDir + QLatin1Char('/') + prefix + QStringLiteral("_upgrade.7z");
    Q7Zip zip;
    zip.set7ZipExePath(Q7Zip::find7Zip(QString()));
    zip.setArchiveFilePath(result->upgradeArchive);
    if (!zip.create(stageDir, topLevelNames(stageDir), in.password))
        return fail(error, QStringLiteral("7z: %1").arg(zip.errorString()));
    const QJsonObject p = packageObject(
        result->upgradeArchive,
        UpdatePublisher::packageUrl(o.urlBase, QFileInfo(result->upgradeArchive).fileName()),
        in.secretKey, error);
    if (p.isEmpty())
        return false;
    QJsonObject upgrade = p;
    if (!in.fromVersion.isEmpty())
        upgrade[QStringLiteral("from")] = in.fromVersion;
    (*entry)[QStringLiteral("upgrade")] = upgrade;
    if (!in.password.isEmpty())
        (*entry)[QStringLiteral("password")] = in.password;
    return true;
}

// The portable archive unpacks into one folder named like the application folder; it is not
// encrypted, since its user never learns the password.
bool writePortableArchive(const UpdatePublisher::Options &o, const PublishInputs &in,
                          const QString &prefix, UpdatePublisher::Result *result,
                          QJsonObject *entry, QString *error)
{
    result->portableArchive =
        in.outDir + QLatin1Char('/') + prefix + QStringLiteral("_portable.7z");
    Q7Zip zip;
    zip.set7ZipExePath(Q7Zip::find7Zip(QString()));
    zip.setArchiveFilePath(result->portableArchive);
    if (!zip.create(QFileInfo(in.newDir).absolutePath(), {in.folderName}, QString()))
        return fail(error, QStringLiteral("7z: %1").arg(zip.errorString()));
    const QJsonObject portable = packageObject(
        result->portableArchive,
        UpdatePublisher::packageUrl(o.urlBase, QFileInfo(result->portableArchive).fileName()),
        in.secretKey, error);
    if (portable.isEmpty())
        return false;
    (*entry)[QStringLiteral("portable")] = portable;
    return true;
}

// The metadata document with the version's entry, and its detached signature when signed.
bool writeMetadata(const UpdatePublisher::Options &o, PublishInputs *in, const QJsonObject &entry,
                   UpdatePublisher::Result *result, QString *error)
{
    QByteArray added, document;
    if (!UpdatePublisher::addVersion(in->existing, entry, &added, error) ||
        !UpdatePublisher::stampDocument(added, in->appName, in->published, o.expires, &document,
                                        error))
        return false;
    const QString metaName = o.metadataFile.isEmpty() ? in->folderName + QStringLiteral(".json")
                                                      : QFileInfo(o.metadataFile).fileName();
    result->metadataFile = in->outDir + QLatin1Char('/') + metaName;
    QString why;
    // The signature covers the document's exact bytes; it is written first, so the document
    // never stands beside a signature of another one for longer than the two writes.
    if (!in->secretKey.isEmpty()) {
        QByteArray signature;
        if (!PackageSignature::signData(document, in->secretKey, &signature, &why))
            return fail(error, why);
        result->signatureFile = result->metadataFile + QStringLiteral(".sig");
        if (!FileHelper::writeFileData(result->signatureFile, signature + '\n', &why))
            return fail(error,
                        QStringLiteral("cannot write %1: %2").arg(result->signatureFile, why));
    }
    in->secretKey.fill('\0');
    if (!FileHelper::writeFileData(result->metadataFile, document, &why))
        return fail(error, QStringLiteral("cannot write %1: %2").arg(result->metadataFile, why));
    return true;
}
} // namespace

bool UpdatePublisher::publish(const Options &o, Result *result, QString *error)
{
    *result = Result();
    PublishInputs in;
    if (!resolveOptions(o, &in, error) || !readInputFiles(o, &in, &result->publicKey, error) ||
        !checkDocument(o, &in, error))
        return false;
    if (!scanTree(in.newDir, &in.newTree, error))
        return false;
    if (!in.oldDir.isEmpty() && !scanTree(in.oldDir, &in.oldTree, error))
        return false;
    if (!QGlobalPath::MakePath(in.outDir))
        return fail(error, QStringLiteral("cannot create %1").arg(in.outDir));

    QJsonObject entry;
    entry[QStringLiteral("version")] = o.version;
    entry[QStringLiteral("releaseDate")] =
        o.releaseDate.isEmpty() ? QDate::currentDate().toString(Qt::ISODate) : o.releaseDate;
    entry[QStringLiteral("features")] = QJsonArray::fromStringList(in.features);

    QTemporaryDir work(in.outDir + QStringLiteral("/.mkupdate-XXXXXX"));
    if (!work.isValid())
        return fail(error, QStringLiteral("cannot create a working folder in %1").arg(in.outDir));
    const QString prefix = in.folderName + QLatin1Char('_') + o.version;
    if (!in.oldDir.isEmpty() &&
        !writeUpgradeArchive(o, in, work.path(), prefix, result, &entry, error))
        return false;
    if (o.portable && !writePortableArchive(o, in, prefix, result, &entry, error))
        return false;
    return writeMetadata(o, &in, entry, result, error);
}
