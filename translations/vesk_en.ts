<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>BinaryPatch</name>
    <message>
        <location filename="../kit/core/binarypatch.cpp" line="+69"/>
        <location line="+2"/>
        <location line="+33"/>
        <location line="+3"/>
        <source>无法读取文件：%1</source>
        <translation>Cannot read the file: %1</translation>
    </message>
    <message>
        <location line="-34"/>
        <source>文件过大，无法生成补丁：%1</source>
        <translation>The file is too large for a patch: %1</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>无法生成补丁：%1</source>
        <translation>Cannot make the patch: %1</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>无法生成补丁：%1（%2）</source>
        <translation>Cannot make the patch: %1 (%2)</translation>
    </message>
    <message>
        <location line="+5"/>
        <location line="+15"/>
        <location line="+28"/>
        <location line="+10"/>
        <source>无法写入文件：%1</source>
        <translation>Cannot write the file: %1</translation>
    </message>
    <message>
        <location line="-34"/>
        <source>补丁无法应用：%1</source>
        <translation>The patch cannot be applied: %1</translation>
    </message>
</context>
<context>
    <name>CheckLineEdit</name>
    <message>
        <location filename="../kit/gui/checklineedit.cpp" line="+59"/>
        <source>不能包含中文字符</source>
        <translation>must not contain Chinese characters</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>内容太短</source>
        <translation>too short</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>内容太长</source>
        <translation>too long</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>输入内容不符合要求</source>
        <translation>The input is not valid</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>不能为空</source>
        <translation>must not be empty</translation>
    </message>
</context>
<context>
    <name>CheckUpdateWidget</name>
    <message>
        <location filename="../Ostrel/checkupdatewidget.ui" line="+14"/>
        <source>CheckUpdateWidget</source>
        <translation>CheckUpdateWidget</translation>
    </message>
    <message>
        <location line="+45"/>
        <location line="+10"/>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>更新内容</source>
        <translation>Changes</translation>
    </message>
    <message>
        <location line="+44"/>
        <location filename="../Ostrel/checkupdatewidget.cpp" line="+293"/>
        <location line="+96"/>
        <source>忽略</source>
        <translation>Ignore</translation>
    </message>
    <message>
        <location filename="../Ostrel/checkupdatewidget.cpp" line="-246"/>
        <source>检查更新</source>
        <translation>Check for updates</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>正在检查....</source>
        <translation>Checking...</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>未知错误</source>
        <translation>Unknown error</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>未连接网络</source>
        <translation>No network connection</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>参数错误</source>
        <translation>Wrong argument</translation>
    </message>
    <message>
        <location line="+3"/>
        <location line="+196"/>
        <source>更新提示</source>
        <translation>Update</translation>
    </message>
    <message>
        <location line="-39"/>
        <source>当前版本：%1</source>
        <translation>Current version: %1</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>正在下载元信息....</source>
        <translation>Downloading the update information...</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>下载元信息失败</source>
        <translation>Could not download the update information</translation>
    </message>
    <message>
        <location line="-76"/>
        <source>版本历程</source>
        <translation>Version history</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>已是最新版</source>
        <translation>You have the latest version</translation>
    </message>
    <message>
        <location line="+8"/>
        <location line="+99"/>
        <source>取消忽略</source>
        <translation>Stop ignoring</translation>
    </message>
    <message>
        <location line="-89"/>
        <source>最新版本：%1 发布日期：%2</source>
        <translation>Latest version: %1  Released: %2</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+23"/>
        <source>新版本特征</source>
        <translation>What&apos;s new</translation>
    </message>
    <message>
        <location line="-21"/>
        <source>暂无更新包</source>
        <translation>No update package available</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>最新版本：%1 发布日期：%2   文件大小：%3</source>
        <translation>Latest version: %1  Released: %2   Size: %3</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>立即更新</source>
        <translation>Update now</translation>
    </message>
    <message>
        <location line="+60"/>
        <source>无法保存这项选择：%1</source>
        <translation>Cannot keep this choice: %1</translation>
    </message>
    <message>
        <location line="+72"/>
        <source>下载 </source>
        <translation>Download </translation>
    </message>
    <message>
        <location line="+36"/>
        <source>准备下载.....</source>
        <translation>Preparing the download...</translation>
    </message>
    <message>
        <location line="+18"/>
        <location line="+2"/>
        <source>下载失败</source>
        <translation>Download failed</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>下载更新文件失败：%1</source>
        <translation>Could not download the update file: %1</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>升级文件错误</source>
        <translation>Upgrade file error</translation>
    </message>
    <message>
        <location line="-100"/>
        <location line="+4"/>
        <source>升级文件MD5对比不一致</source>
        <translation>The upgrade file&apos;s MD5 does not match</translation>
    </message>
    <message>
        <location line="+105"/>
        <location line="+11"/>
        <location line="+9"/>
        <source>下载完成</source>
        <translation>Download complete</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>新版本已下载完成，
执行安装程序将会退出，是否继续</source>
        <translation>The new version has been downloaded.
Running the installer closes this program. Continue?</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>执行安装失败</source>
        <translation>Could not run the installer</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>无法执行该安装文件：%1，请自行点击安装。</source>
        <translation>Cannot run the installer %1. Please start it yourself.</translation>
    </message>
    <message>
        <location line="+79"/>
        <source>解压文件失败</source>
        <translation>Could not unpack the file</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>升级失败</source>
        <translation>Upgrade failed</translation>
    </message>
    <message>
        <location line="-36"/>
        <source>升级 </source>
        <translation>Upgrade </translation>
    </message>
    <message>
        <location line="+1"/>
        <source>正在升级.....</source>
        <translation>Upgrading...</translation>
    </message>
    <message>
        <location line="+44"/>
        <location line="+17"/>
        <source>升级完成</source>
        <translation>Upgrade complete</translation>
    </message>
    <message>
        <location line="-16"/>
        <source>新版本位置：%1</source>
        <translation>New version location: %1</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>升级完成,请重新启动吧！在该路径下: %1</source>
        <translation>Upgrade complete. Please restart the program from: %1</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>以下条目的路径超出程序目录，已跳过：
%1</source>
        <translation>These entries point outside the program folder and were skipped:
%1</translation>
    </message>
    <message>
        <location line="-2"/>
        <source>程序所在的文件夹不可写入，新版本已放在您的用户数据文件夹中。</source>
        <translation>The program&apos;s folder cannot be written, so the new version was placed in your user data folder.</translation>
    </message>
    <message>
        <location line="-251"/>
        <source>签名校验失败</source>
        <translation>Signature check failed</translation>
    </message>
    <message>
        <location line="-382"/>
        <source>无法读取该文件。</source>
        <translation>The file cannot be read.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>该文件不是可在本系统上运行的程序。</source>
        <translation>The file is not a program that runs on this system.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>无法将该文件设为可执行。</source>
        <translation>The file cannot be made executable.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>系统无法启动该程序。</source>
        <translation>The system could not start the program.</translation>
    </message>
    <message>
        <location line="+189"/>
        <source>元信息无法读取：内容不是有效的更新信息</source>
        <translation>The update information cannot be read: it is not a valid update document</translation>
    </message>
    <message>
        <location line="-13"/>
        <source>下载元信息失败：%1</source>
        <translation>Downloading the update information failed: %1</translation>
    </message>
    <message>
        <location line="+122"/>
        <source>元信息中没有任何版本</source>
        <translation>The update information lists no version</translation>
    </message>
    <message>
        <location line="-133"/>
        <source>找不到服务器：%1</source>
        <translation>Server not found: %1</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>无法下载更新信息的签名：%1</source>
        <translation>Cannot download the signature of the update information: %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>更新信息的签名无效，已拒绝使用</source>
        <translation>The signature of the update information is not valid; it was refused</translation>
    </message>
    <message>
        <location line="+84"/>
        <source>请通过软件包管理器更新</source>
        <translation>Update through the package manager</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>本程序由软件包管理器安装，新版本请通过软件包管理器安装。</source>
        <translation>This program was installed by the package manager; install the new version through the package manager.</translation>
    </message>
    <message>
        <location line="+76"/>
        <source>重试</source>
        <translation>Retry</translation>
    </message>
    <message>
        <location line="+135"/>
        <source>新版本已下载完成，
是否现在升级？升级完成后将退出本程序。</source>
        <translation>The new version has been downloaded.
Upgrade now? This program exits once the upgrade is done.</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>新版本已下载完成，
该版本是绿色免安装包，
请自行解压替换运行（请用 7z x -snld 解压，以保留其中的符号链接）。
文件所在位置：%1</source>
        <translation>The new version has been downloaded.
This version is a portable package;
unpack it and replace the old files yourself (unpack with 7z x -snld to keep its symbolic links).
File location: %1</translation>
    </message>
    <message>
        <location line="+92"/>
        <source>已安装的文件与升级包不符，改为下载完整版本.....</source>
        <translation>The installed files do not match the upgrade package; downloading the whole version instead.....</translation>
    </message>
    <message>
        <location line="-437"/>
        <source>没有设置更新地址：%1 的 [Update] 中没有 Url，共享设置中也没有 softUpdateUrl。</source>
        <translation>No update address is set: the [Update] group of %1 has no Url, and the shared settings have no softUpdateUrl.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>不知道当前版本：%1 的 [Update] 中没有 Version，共享设置中也没有 softVersion。</source>
        <translation>The current version is not known: the [Update] group of %1 has no Version, and the shared settings have no softVersion.</translation>
    </message>
</context>
<context>
    <name>DesktopFiles</name>
    <message>
        <location filename="../kit/platform/desktopfiles.cpp" line="+229"/>
        <source>第 %1 行不是有效的 UTF-8 文本，文件未修改</source>
        <translation>line %1 is not valid UTF-8 text; the file was not changed</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>第 %1 行含有单独的回车符，文件未修改</source>
        <translation>line %1 holds a carriage return that ends no line; the file was not changed</translation>
    </message>
</context>
<context>
    <name>ErrorText</name>
    <message>
        <location filename="../kit/core/errortext.cpp" line="+14"/>
        <source>操作失败</source>
        <translation>the operation failed</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>磁盘空间不足</source>
        <translation>the disk is full</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>超出磁盘配额</source>
        <translation>the disk quota is exceeded</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>文件超出允许的大小</source>
        <translation>the file is larger than allowed</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>没有权限</source>
        <translation>permission denied</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>文件系统为只读</source>
        <translation>the file system is read-only</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>文件或文件夹不存在</source>
        <translation>no such file or folder</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>目标是一个文件夹</source>
        <translation>the target is a folder</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>路径中的某一级不是文件夹</source>
        <translation>a part of the path is not a folder</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>目标已存在</source>
        <translation>the target already exists</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>文件夹不为空</source>
        <translation>the folder is not empty</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>文件名过长</source>
        <translation>the file name is too long</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>不在同一个文件系统上</source>
        <translation>not on the same file system</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>读写设备出错</source>
        <translation>input/output error</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>文件正被占用</source>
        <translation>the file is busy</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>打开的文件过多</source>
        <translation>too many open files</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>符号链接层数过多</source>
        <translation>too many levels of symbolic links</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>内存不足</source>
        <translation>out of memory</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>系统错误（错误码 %1）</source>
        <translation>system error (code %1)</translation>
    </message>
    <message>
        <location filename="../kit/core/filehelper.cpp" line="+62"/>
        <location line="+7"/>
        <source>无法读取文件：%1（%2）</source>
        <translation>Cannot read the file: %1 (%2)</translation>
    </message>
    <message>
        <location line="+74"/>
        <source>那里是一个链接，不会写入它指向的文件</source>
        <translation>A link is in the way; the file it leads to is not written</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>那里不是普通文件</source>
        <translation>What is in the way is not a regular file</translation>
    </message>
</context>
<context>
    <name>Fendrel::MainWidget</name>
    <message>
        <location filename="../Fendrel/shell/mainwidget.ui" line="+38"/>
        <source>最近打开</source>
        <translation>Recent</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>支持打开 *.pro  *.qrc</source>
        <translation>Opens *.pro and *.qrc files</translation>
    </message>
    <message>
        <location filename="../Fendrel/shell/fendrelapp.cpp" line="+79"/>
        <source>qmake 项目文件与 Qt 资源集合编辑器</source>
        <translation>Editor for qmake project files and Qt resource collections</translation>
    </message>
    <message>
        <location filename="../Fendrel/shell/mainwidget.cpp" line="+47"/>
        <location line="+5"/>
        <source>打开文件</source>
        <translation>Open file</translation>
    </message>
    <message>
        <location line="-2"/>
        <source>要打开的文件</source>
        <translation>File to open</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>项目与资源集合 (*.pro *.pri *.qrc);;qmake 项目 (*.pro *.pri);;Qt 资源集合 (*.qrc);;所有文件 (*)</source>
        <translation>Projects and resource collections (*.pro *.pri *.qrc);;qmake projects (*.pro *.pri);;Qt resource collections (*.qrc);;All files (*)</translation>
    </message>
    <message>
        <location line="+37"/>
        <source>打开文件 (%1)</source>
        <translation>Open file (%1)</translation>
    </message>
    <message>
        <location line="+53"/>
        <source>错误提示</source>
        <translation>Error</translation>
    </message>
    <message>
        <location line="+0"/>
        <location line="+19"/>
        <source>不支持打开该类型文件。%1</source>
        <translation>This file type cannot be opened. %1</translation>
    </message>
    <message>
        <location line="-5"/>
        <source>无法打开 %1：文件不存在。</source>
        <translation>Cannot open %1: the file does not exist.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>无法打开 %1：这是一个文件夹。</source>
        <translation>Cannot open %1: it is a folder.</translation>
    </message>
    <message>
        <location line="+35"/>
        <source>关闭标签页 (%1)</source>
        <translation>Close tab (%1)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>关闭 %1</source>
        <translation>Close %1</translation>
    </message>
    <message>
        <location line="+146"/>
        <source>凡德尔</source>
        <translation>Fendrel</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1 — %2</source>
        <translation>%1 — %2</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>无法在文件管理器中显示：%1</source>
        <translation>Cannot show in the file manager: %1</translation>
    </message>
</context>
<context>
    <name>FendrelCli</name>
    <message>
        <location filename="../Fendrel/shell/fendrelcli.cpp" line="+106"/>
        <source>无法读取文件：%1</source>
        <translation>Cannot read the file: %1</translation>
    </message>
    <message>
        <location line="+92"/>
        <source>%1：qrc健康正常</source>
        <translation>%1: the collection is healthy</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1：发现 %2 个问题</source>
        <translation>%1: %2 problem(s) found</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>文件为只读</source>
        <translation>the file is read-only</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>写入失败</source>
        <translation>Write failed</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>写入qrc文件失败：%1（%2）</source>
        <translation>Could not write the collection file: %1 (%2)</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>%1：清除无效项共 %2 项</source>
        <translation>%1: %2 missing entr(y/ies) removed</translation>
    </message>
    <message>
        <location line="+57"/>
        <source>表单（%1）：</source>
        <translation>Form (%1):</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>没有项目配置文件（%1）</source>
        <translation>No per-project settings file (%1)</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>项目中的版本信息：</source>
        <translation>Version information in the project:</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>未设置，qmake 生成自己的资源脚本</source>
        <translation>not set; qmake writes its own resource script</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>qmake 不再生成自己的资源脚本，上面的版本变量不会写入程序</source>
        <translation>qmake writes no resource script of its own; the version variables above do not reach the program</translation>
    </message>
    <message>
        <location line="+92"/>
        <source>不支持打开该类型文件</source>
        <translation>This file type cannot be opened</translation>
    </message>
    <message>
        <location line="-119"/>
        <source>标签页表单显示（读自项目文件）：</source>
        <translation>The tab&apos;s form shows (read from the project file):</translation>
    </message>
    <message>
        <location line="-209"/>
        <source>%1：含有合并冲突标记（第 %2 行），未处理</source>
        <translation>%1: holds merge-conflict markers (line %2), left alone</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1：第 %2 行的条目无法读取，未处理</source>
        <translation>%1: the entries of line %2 cannot be read, left alone</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>%1：第 %2 行第 %3 列无法按 XML 读取（%4），rcc 不会编译该文件</source>
        <translation>%1: not readable as XML at line %2, column %3 (%4); rcc will not compile it</translation>
    </message>
    <message>
        <location line="+282"/>
        <source>--format 只能是 text 或 json</source>
        <translation>--format must be text or json</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>用法：Fendrel --check 文件 | --clean 文件.qrc [--format json]</source>
        <translation>Usage: Fendrel --check FILE | --clean FILE.qrc [--format json]</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>--clean 只能用于 .qrc 文件</source>
        <translation>--clean works on .qrc files only</translation>
    </message>
</context>
<context>
    <name>FileEditCommand</name>
    <message>
        <location filename="../kit/gui/fileeditcommand.cpp" line="+84"/>
        <location line="+10"/>
        <source>%1 已在别处被改动。</source>
        <translation>%1 has been changed elsewhere.</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>无法将 %1 重命名为 %2：%3</source>
        <translation>Cannot rename %1 to %2: %3</translation>
    </message>
    <message>
        <location line="+42"/>
        <source>无法写入 %1：%2</source>
        <translation>Cannot write %1: %2</translation>
    </message>
</context>
<context>
    <name>FilePathLineEdit</name>
    <message>
        <location filename="../kit/gui/filepathlineedit.cpp" line="+41"/>
        <source>选择</source>
        <translation>Choose</translation>
    </message>
</context>
<context>
    <name>FilePathWidget</name>
    <message>
        <location filename="../kit/gui/filepathwidget.cpp" line="+48"/>
        <location line="+1"/>
        <source>浏览...</source>
        <translation>Browse...</translation>
    </message>
</context>
<context>
    <name>FolderTree</name>
    <message>
        <location filename="../kit/core/foldertree.cpp" line="+183"/>
        <source>源文件夹不存在：%1</source>
        <translation>The source folder does not exist: %1</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>目标文件夹位于源文件夹之内：%1</source>
        <translation>The target folder lies inside the source folder: %1</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>以下链接指向 %1 之外，未复制任何文件：
%2</source>
        <translation>These links point outside %1; nothing was copied:
%2</translation>
    </message>
    <message>
        <location line="+104"/>
        <location line="+15"/>
        <source>源文件不存在：%1</source>
        <translation>The source file does not exist: %1</translation>
    </message>
    <message>
        <location line="-7"/>
        <location line="+12"/>
        <source>不是普通文件：%1</source>
        <translation>Not a regular file: %1</translation>
    </message>
    <message>
        <location line="+41"/>
        <location line="+6"/>
        <location line="+16"/>
        <location line="+10"/>
        <source>无法删除：%1（%2）</source>
        <translation>Cannot delete: %1 (%2)</translation>
    </message>
    <message>
        <location line="-6"/>
        <source>不会删除主目录、根目录或包含主目录的文件夹：%1</source>
        <translation>The home folder, the root folder or a folder holding the home folder is never deleted: %1</translation>
    </message>
    <message>
        <location line="-22"/>
        <location line="+32"/>
        <source>无法删除文件夹：%1（%2）</source>
        <translation>Cannot delete the folder: %1 (%2)</translation>
    </message>
    <message>
        <location line="-319"/>
        <source>无法读取链接：%1（%2）</source>
        <translation>Cannot read the link: %1 (%2)</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>目标位置已有同名文件夹：%1</source>
        <translation>A folder of that name is already at the target: %1</translation>
    </message>
    <message>
        <location line="-5"/>
        <location line="+9"/>
        <location line="+5"/>
        <source>无法创建链接：%1（%2）</source>
        <translation>Cannot create the link: %1 (%2)</translation>
    </message>
    <message>
        <location line="+45"/>
        <source>无法读取：%1（%2）</source>
        <translation>Cannot read: %1 (%2)</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>目标位置已有同名文件或链接：%1</source>
        <translation>A file or link of that name is already at the target: %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>无法创建文件夹：%1（%2）</source>
        <translation>Cannot create the folder: %1 (%2)</translation>
    </message>
    <message>
        <location line="+50"/>
        <source>目标文件夹不是空的：%1</source>
        <translation>The target folder is not empty: %1</translation>
    </message>
</context>
<context>
    <name>IcoWriter</name>
    <message>
        <location filename="../tools/ToYcon/icowriter.cpp" line="+90"/>
        <source>图标不能写到输入图片上：%1</source>
        <translation>The icon cannot be written over the input image: %1</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>无法读取图片：%1（%2）</source>
        <translation>Cannot read the image: %1 (%2)</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>无法写入图标：%1（%2）</source>
        <translation>Cannot write the icon: %1 (%2)</translation>
    </message>
    <message>
        <location line="-30"/>
        <source>图片太大：%1（%2×%3 像素，最多 %4 百万像素）</source>
        <translation>Picture too large: %1 (%2×%3 pixels, at most %4 megapixels)</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>无法转换图片：%1（内存不足）</source>
        <translation>Cannot convert the picture: %1 (out of memory)</translation>
    </message>
</context>
<context>
    <name>InstallerInfoData</name>
    <message>
        <location filename="../kit/core/installerinfodata.cpp" line="+488"/>
        <location line="+24"/>
        <source>“%1”不能作为卸载登记的名称</source>
        <translation>&quot;%1&quot; cannot name an uninstall registration</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>无法删除 %1（%2）</source>
        <translation>Cannot remove %1 (%2)</translation>
    </message>
</context>
<context>
    <name>LookResourceWidget</name>
    <message>
        <location filename="../Fendrel/qrc/lookresourcewidget.ui" line="+14"/>
        <source>查看资源信息</source>
        <translation>Resource details</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>资源信息如下：</source>
        <translation>Resource details:</translation>
    </message>
    <message>
        <location filename="../Fendrel/qrc/lookresourcewidget.cpp" line="+30"/>
        <source>正在载入缩略图 %v/%m</source>
        <translation>Loading thumbnails %v/%m</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>缩略图载入进度</source>
        <translation>Thumbnail loading progress</translation>
    </message>
</context>
<context>
    <name>NetApi</name>
    <message>
        <location filename="../kit/core/netapi.cpp" line="+53"/>
        <source>证书是自签名的</source>
        <translation>the certificate is self-signed</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>证书的签发者不受信任</source>
        <translation>the certificate&apos;s issuer is not trusted</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>证书已过期</source>
        <translation>the certificate has expired</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>证书尚未生效</source>
        <translation>the certificate is not valid yet</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>证书与服务器名称不符</source>
        <translation>the certificate does not match the server&apos;s name</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>证书已被吊销</source>
        <translation>the certificate has been revoked</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>证书无效</source>
        <translation>the certificate is invalid</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>服务器的证书不受信任（%1）</source>
        <translation>The server&apos;s certificate is not trusted (%1)</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>服务器拒绝连接</source>
        <translation>The server refused the connection</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>服务器提前关闭了连接</source>
        <translation>The server closed the connection early</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>找不到服务器</source>
        <translation>The server cannot be found</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>连接超时</source>
        <translation>Connection timed out</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>连接已取消</source>
        <translation>The connection was cancelled</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>无法建立安全连接（TLS 握手失败）</source>
        <translation>No secure connection could be made (TLS handshake failed)</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>网络暂时不可用</source>
        <translation>The network is not available at the moment</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>重定向次数过多</source>
        <translation>Too many redirects</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>拒绝不安全的重定向</source>
        <translation>Refused an unsafe redirect</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>代理服务器出错</source>
        <translation>The proxy server failed</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>服务器拒绝访问（%1）</source>
        <translation>The server denied access (%1)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>服务器上没有该文件（%1）</source>
        <translation>The file is not on the server (%1)</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>服务器的回应无法识别</source>
        <translation>The server&apos;s reply cannot be understood</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>服务器返回 %1</source>
        <translation>The server answered %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>网络错误（代码 %1）</source>
        <translation>Network error (code %1)</translation>
    </message>
</context>
<context>
    <name>PackageInstall</name>
    <message>
        <location filename="../Pavane/packageinstall.cpp" line="+95"/>
        <source>安装包信息无效：找不到 install.dat，无法安装。</source>
        <translation>The package information is invalid: install.dat was not found, so nothing can be installed.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>安装包信息无效：install.dat 无法读取或内容有误，无法安装。</source>
        <translation>The package information is invalid: install.dat cannot be read or is damaged, so nothing can be installed.</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>安装包中有指向安装包之外的链接，无法安装：%1</source>
        <translation>The package holds links that point outside it and cannot be installed: %1</translation>
    </message>
    <message>
        <location line="+87"/>
        <source>……共 %1 项</source>
        <translation>... %1 in all</translation>
    </message>
    <message>
        <location line="+43"/>
        <source>不能清空 %1：它是主目录、根目录或包含主目录的文件夹。其中的文件全部保留，可以选择覆盖安装。</source>
        <translation>%1 cannot be cleaned: it is the home folder, the root folder or a folder holding the home folder. All its files are kept; you can install over it.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>不能清空 %1：其中包含安装包本身。其中的文件全部保留。</source>
        <translation>%1 cannot be cleaned: it holds the package itself. All its files are kept.</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>不能清空 %1：其中没有 %2 此前安装的记录（uninstall.dat），无法确定哪些文件属于此前的安装。其中的文件全部保留，可以选择覆盖安装。</source>
        <translation>%1 cannot be cleaned: it holds no record of an earlier installation of %2 (uninstall.dat), so it is unknown which files belong to it. All its files are kept; you can install over it.</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>不能清空 %1：其中有不属于此前安装的文件，清空安装不会删除它们。以下文件将保留，可以选择覆盖安装：
%2</source>
        <translation>%1 cannot be cleaned: it holds files that do not belong to the earlier installation, and a clean install does not delete them. These files are kept; you can install over it:
%2</translation>
    </message>
    <message>
        <location line="-59"/>
        <source>%1 中以下文件无法删除，已保留：
%2</source>
        <translation>These files in %1 could not be deleted and were kept:
%2</translation>
    </message>
    <message>
        <location line="+816"/>
        <location line="+28"/>
        <source>无法拷贝文件到安装路径下！</source>
        <translation>Cannot copy files to the install location!</translation>
    </message>
    <message>
        <location line="-45"/>
        <source>安装：%1 成功</source>
        <translation>Install: %1 done</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>安装：%1 跳过，源文件已不存在</source>
        <translation>Install: %1 skipped, the source file is gone</translation>
    </message>
    <message>
        <location line="+113"/>
        <source>创建桌面快捷方式失败！</source>
        <translation>Could not create the desktop shortcut!</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>创建任务栏快捷方式失败！</source>
        <translation>Could not create the taskbar shortcut!</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>创建卸载数据失败！</source>
        <translation>Could not create the uninstall data!</translation>
    </message>
    <message>
        <location line="-1010"/>
        <source>%1 不是文件夹</source>
        <translation>%1 is not a folder</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>不能安装到 %1：它是主目录、根目录或包含主目录的文件夹。</source>
        <translation>Cannot install into %1: it is the home folder, the root folder or a folder holding the home folder.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>不能安装到 %1：它位于安装包的文件夹之内。</source>
        <translation>Cannot install into %1: it lies inside the package folder.</translation>
    </message>
    <message>
        <location line="+61"/>
        <source>以下文件在安装后被修改过，已改名保留：
%1</source>
        <translation>These files were changed after they were installed and are kept under new names:
%1</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>不能清空 %1：其中的安装记录（uninstall.dat）已损坏或无法读取，无法确定哪些文件属于此前的安装。其中的文件全部保留，可以选择覆盖安装。</source>
        <translation>Cannot empty %1: its install record (uninstall.dat) is damaged or cannot be read, so it cannot be told which files belong to the earlier installation. All files there are kept; you can install over them.</translation>
    </message>
    <message>
        <location line="+253"/>
        <source>链接指向安装包之外：%1</source>
        <translation>A link leads out of the package: %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>不是普通文件：%1</source>
        <translation>Not a regular file: %1</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>无法写入安装记录（%1）</source>
        <translation>Cannot write the install record (%1)</translation>
    </message>
    <message>
        <location line="+6"/>
        <location line="+19"/>
        <source>目标位置已有同名文件夹：%1</source>
        <translation>A folder of that name is already at the target: %1</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>无法创建链接：%1（%2）</source>
        <translation>Cannot create the link: %1 (%2)</translation>
    </message>
    <message>
        <location line="+93"/>
        <source>无法放入文件：%1（%2）</source>
        <translation>Cannot put the file in place: %1 (%2)</translation>
    </message>
    <message>
        <location line="+34"/>
        <source>无法创建文件夹：%1（%2）</source>
        <translation>Cannot create the folder: %1 (%2)</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>目标位置已有同名文件或链接：%1</source>
        <translation>A file or link of that name is already at the target: %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>无法打开文件夹：%1（%2）</source>
        <translation>Cannot open the folder: %1 (%2)</translation>
    </message>
    <message>
        <location line="+106"/>
        <source>无法保留修改过的文件：%1（%2）</source>
        <translation>Cannot keep the changed file: %1 (%2)</translation>
    </message>
    <message>
        <location line="+146"/>
        <source>无法创建安装目录 %1（%2）</source>
        <translation>Cannot create the install folder %1 (%2)</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>无法打开安装目录 %1（%2）</source>
        <translation>Cannot open the install folder %1 (%2)</translation>
    </message>
    <message>
        <location line="+55"/>
        <location line="+6"/>
        <location line="+67"/>
        <source>无法写入安装记录 %1（%2）</source>
        <translation>Cannot write the install record %1 (%2)</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>已保留修改过的文件：%1</source>
        <translation>Changed file kept: %1</translation>
    </message>
    <message>
        <location line="+34"/>
        <source>此程序无法创建快捷方式。</source>
        <translation>This program cannot create shortcuts.</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>创建应用程序菜单快捷方式失败！</source>
        <translation>Could not create the applications menu entry!</translation>
    </message>
    <message>
        <location line="-3"/>
        <source>创建桌面快捷方式失败！%1</source>
        <translation>Could not create the desktop shortcut: %1</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>创建应用程序菜单快捷方式失败！%1</source>
        <translation>Could not create the applications menu entry: %1</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>创建任务栏快捷方式失败！%1</source>
        <translation>Could not create the taskbar shortcut: %1</translation>
    </message>
</context>
<context>
    <name>PackageSignature</name>
    <message>
        <location filename="../kit/core/packagesignature.cpp" line="+43"/>
        <location line="+5"/>
        <source>无法读取文件：%1</source>
        <translation>Cannot read the file: %1</translation>
    </message>
    <message>
        <location line="+24"/>
        <location line="+16"/>
        <location line="+52"/>
        <source>无法初始化签名库</source>
        <translation>Cannot initialise the signature library</translation>
    </message>
    <message>
        <location line="-64"/>
        <source>无法生成密钥</source>
        <translation>Cannot generate a key</translation>
    </message>
    <message>
        <location line="+17"/>
        <location line="+16"/>
        <source>私钥格式不正确</source>
        <translation>The secret key is not valid</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>无法签名文件：%1</source>
        <translation>Cannot sign the file: %1</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>公钥格式不正确</source>
        <translation>The public key is not valid</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>签名格式不正确</source>
        <translation>The signature is not valid</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>签名与文件不符</source>
        <translation>The signature does not match the file</translation>
    </message>
    <message>
        <location line="+47"/>
        <source>更新信息缺少签名</source>
        <translation>The update information has no signature</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>SHA-256 校验值不一致</source>
        <translation>The SHA-256 digest does not match</translation>
    </message>
    <message>
        <location line="-36"/>
        <source>无法签名数据</source>
        <translation>Cannot sign the data</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>签名与数据不符</source>
        <translation>The signature does not match the data</translation>
    </message>
</context>
<context>
    <name>Pavane::MainWidget</name>
    <message>
        <location filename="../Pavane/mainwidget.ui" line="+14"/>
        <source>Pavane</source>
        <translation>Pavane</translation>
    </message>
    <message>
        <location line="+88"/>
        <source>一键安装</source>
        <translation>Install</translation>
    </message>
    <message>
        <location line="+59"/>
        <source>&lt;a href=&quot;:/resource/file/license.txt&quot;&gt;&lt;span style=&quot;text-decoration: underline; color:#0000ff;&quot;&gt;软件许可协议&lt;/span&gt;&lt;/a&gt;</source>
        <translation>&lt;a href=&quot;:/resource/file/license.txt&quot;&gt;&lt;span style=&quot;text-decoration: underline; color:#0000ff;&quot;&gt;Licence agreement&lt;/span&gt;&lt;/a&gt;</translation>
    </message>
    <message>
        <location line="+49"/>
        <source>安装路径：</source>
        <translation>Install location:</translation>
    </message>
    <message>
        <location line="+50"/>
        <source>所需空间：</source>
        <translation>Required space:</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>可用空间：</source>
        <translation>Available space:</translation>
    </message>
    <message>
        <location line="+52"/>
        <source>软件协议</source>
        <translation>Licence</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>返回</source>
        <translation>Back</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>详细信息</source>
        <translation>Details</translation>
    </message>
    <message>
        <location line="+85"/>
        <source>立即体验</source>
        <translation>Start now</translation>
    </message>
    <message>
        <location filename="../Pavane/mainwidget.cpp" line="+60"/>
        <source>我已阅读并同意</source>
        <translation>I have read and accept</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>安装 - %1</source>
        <translation>Install - %1</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>添加桌面快捷方式</source>
        <translation>Add desktop shortcut</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>添加到应用程序菜单</source>
        <translation>Add to applications menu</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>添加到任务栏</source>
        <translation>Pin to taskbar</translation>
    </message>
    <message>
        <location line="+8"/>
        <location line="+3"/>
        <source>选择安装路径</source>
        <translation>Choose the install location</translation>
    </message>
    <message>
        <location line="+25"/>
        <location line="+2"/>
        <source>正在安装 %1%</source>
        <translation>Installing %1%</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>%1安装成功，赶快体验吧！</source>
        <translation>%1 was installed successfully. Try it now!</translation>
    </message>
    <message>
        <location line="+40"/>
        <source>软件许可协议</source>
        <translation>Licence agreement</translation>
    </message>
    <message>
        <location line="+99"/>
        <location line="+52"/>
        <location line="+89"/>
        <source>安装路径错误</source>
        <translation>Install location error</translation>
    </message>
    <message>
        <location line="-140"/>
        <source>无法使用该安装路径：%1</source>
        <translation>This install location cannot be used: %1</translation>
    </message>
    <message>
        <location line="+71"/>
        <source>安装路径警告</source>
        <translation>Install location warning</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>安装路径 %1 不为空，可能安装存在问题，该如何处理？</source>
        <translation>The install folder %1 is not empty. What should be done?</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>重新选择</source>
        <translation>Choose again</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>覆盖安装</source>
        <translation>Install over it</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>清空安装</source>
        <translation>Clean install</translation>
    </message>
    <message>
        <location line="+18"/>
        <location line="+16"/>
        <source>无法清空安装</source>
        <translation>Clean install not possible</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>清空安装失败</source>
        <translation>Clean install failed</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>未知</source>
        <translation>Unknown</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>安装路径空间不足,无法安装！</source>
        <translation>Not enough space at the install location!</translation>
    </message>
    <message>
        <location line="+77"/>
        <source>错误</source>
        <translation>Error</translation>
    </message>
    <message>
        <location line="+46"/>
        <location line="+7"/>
        <source>安装失败</source>
        <translation>Installation failed</translation>
    </message>
    <message>
        <location line="-2"/>
        <source>安装：%1 失败</source>
        <translation>Install: %1 failed</translation>
    </message>
    <message>
        <location line="+34"/>
        <source>运行程序错误</source>
        <translation>Program error</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>无法执行该程序，请手动执行。</source>
        <translation>Cannot run the program. Please start it yourself.</translation>
    </message>
</context>
<context>
    <name>Platform</name>
    <message>
        <location filename="../kit/platform/platform_linux.cpp" line="+266"/>
        <source>是符号链接，文件未修改</source>
        <translation>is a symbolic link; the file was not changed</translation>
    </message>
    <message>
        <location line="+74"/>
        <source>没有放快捷方式的文件夹</source>
        <translation>there is no folder for the shortcut</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>无法创建文件夹 %1</source>
        <translation>cannot create the folder %1</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>%1 中没有可用的快捷方式名称</source>
        <translation>no free shortcut name in %1</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>此桌面没有放任务栏快捷方式的标准位置</source>
        <translation>this desktop has no standard place for taskbar shortcuts</translation>
    </message>
</context>
<context>
    <name>ProLanguages</name>
    <message>
        <location filename="../Fendrel/pro/prolanguages.cpp" line="+21"/>
        <source>阿拉伯语</source>
        <translation>Arabic</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>波兰语</source>
        <translation>Polish</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>保加利亚语</source>
        <translation>Bulgarian</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>葡萄牙语（巴西）</source>
        <translation>Portuguese (Brazil)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>加泰罗尼亚语</source>
        <translation>Catalan</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>罗曼什语</source>
        <translation>Rhaeto-Romanic</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>繁体中文</source>
        <translation>Traditional Chinese</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>罗马尼亚语</source>
        <translation>Romanian</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>捷克语</source>
        <translation>Czech</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>俄语</source>
        <translation>Russian</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>丹麦语</source>
        <translation>Danish</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>克罗地亚-塞尔维亚语（拉丁字母）</source>
        <translation>Croato-Serbian (Latin)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>德语</source>
        <translation>German</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>斯洛伐克语</source>
        <translation>Slovak</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>希腊语</source>
        <translation>Greek</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>阿尔巴尼亚语</source>
        <translation>Albanian</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>英语（美国）</source>
        <translation>U.S. English</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>瑞典语</source>
        <translation>Swedish</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>西班牙语（卡斯蒂利亚）</source>
        <translation>Castilian Spanish</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>泰语</source>
        <translation>Thai</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>芬兰语</source>
        <translation>Finnish</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>土耳其语</source>
        <translation>Turkish</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>法语</source>
        <translation>French</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>乌尔都语</source>
        <translation>Urdu</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>希伯来语</source>
        <translation>Hebrew</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>印度尼西亚语</source>
        <translation>Bahasa</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>匈牙利语</source>
        <translation>Hungarian</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>简体中文</source>
        <translation>Simplified Chinese</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>冰岛语</source>
        <translation>Icelandic</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>德语（瑞士）</source>
        <translation>Swiss German</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>意大利语</source>
        <translation>Italian</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>英语（英国）</source>
        <translation>U.K. English</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>日语</source>
        <translation>Japanese</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>西班牙语（墨西哥）</source>
        <translation>Spanish (Mexico)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>韩语</source>
        <translation>Korean</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>法语（比利时）</source>
        <translation>Belgian French</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>荷兰语</source>
        <translation>Dutch</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>法语（加拿大）</source>
        <translation>Canadian French</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>挪威语（书面挪威语）</source>
        <translation>Norwegian Bokmål</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>法语（瑞士）</source>
        <translation>Swiss French</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>意大利语（瑞士）</source>
        <translation>Swiss Italian</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>葡萄牙语（葡萄牙）</source>
        <translation>Portuguese (Portugal)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>荷兰语（比利时）</source>
        <translation>Belgian Dutch</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>塞尔维亚-克罗地亚语（西里尔字母）</source>
        <translation>Serbo-Croatian (Cyrillic)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>挪威语（新挪威语）</source>
        <translation>Norwegian Nynorsk</translation>
    </message>
</context>
<context>
    <name>ProMainWidget</name>
    <message>
        <location filename="../Fendrel/pro/promainwidget.ui" line="+14"/>
        <source>QLineEdit, QPushButton, QComboBox, QLabel { min-height: 36px; }
QPushButton { min-width: 100px; }
QLabel#label_3 { min-height: 0px; }</source>
        <translation>QLineEdit, QPushButton, QComboBox, QLabel { min-height: 36px; }
QPushButton { min-width: 100px; }
QLabel#label_3 { min-height: 0px; }</translation>
    </message>
    <message>
        <location line="+33"/>
        <location filename="../Fendrel/pro/promainwidget.cpp" line="+92"/>
        <source>请选择*.pro文件</source>
        <translation>Choose a *.pro file</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>配置</source>
        <translation>Settings</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>软件版本：</source>
        <translation>Version:</translation>
    </message>
    <message>
        <location line="+36"/>
        <source>软件图标：</source>
        <translation>Icon:</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>png2ico</source>
        <translation>png2ico</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>产品名称：</source>
        <translation>Product name:</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>使用pro名</source>
        <translation>Use project name</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>公司名称：</source>
        <translation>Company:</translation>
    </message>
    <message>
        <location line="+13"/>
        <location line="+62"/>
        <source>==&gt;&gt;</source>
        <translation>==&gt;&gt;</translation>
    </message>
    <message>
        <location line="-59"/>
        <location line="+62"/>
        <source>添加至收藏</source>
        <translation>Add to favourites</translation>
    </message>
    <message>
        <location line="-55"/>
        <location line="+62"/>
        <source>&lt;&lt;==</source>
        <translation>&lt;&lt;==</translation>
    </message>
    <message>
        <location line="-59"/>
        <location line="+62"/>
        <source>使用该配置</source>
        <translation>Use this entry</translation>
    </message>
    <message>
        <location line="-48"/>
        <source>Telvio Ltd</source>
        <translation>Telvio Ltd</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>文件描述：</source>
        <translation>Description:</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>版权说明：</source>
        <translation>Copyright:</translation>
    </message>
    <message>
        <location line="+44"/>
        <source>语言：</source>
        <translation>Language:</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>如果有中文字，请使用RC文件的方式写入，不然编译不通过。</source>
        <translation>If the texts contain Chinese, write them through an RC file, or the build fails.</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>使用RC文件</source>
        <translation>Use RC file</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>写入</source>
        <translation>Write</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>其他</source>
        <translation>Other</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>加入Debug/Release判断块</source>
        <translation>Add debug/release block</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>设置编译中间文件路径</source>
        <translation>Set build folders</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>UI,MOC,RCC,BIN路径</source>
        <translation>UI, MOC, RCC and BIN folders</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>设置源代码编码</source>
        <translation>Set source encoding</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>CONFIG</source>
        <translation>CONFIG</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>添加翻译文件</source>
        <translation>Add translation files</translation>
    </message>
    <message>
        <location line="+7"/>
        <location filename="../Fendrel/pro/prosnippetcommands.cpp" line="+85"/>
        <source>修改TEMPLATE</source>
        <translation>Change TEMPLATE</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>复制文件代码块</source>
        <translation>Copy file code</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>库工程debug添加d</source>
        <translation>Append d to debug library names</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>判断32/64位</source>
        <translation>32/64-bit switch</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>vs版本</source>
        <translation>VS version</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>添加资源文件</source>
        <translation>Add resource files</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>添加管理员权限</source>
        <translation>Require administrator rights</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>链接前Do</source>
        <translation>Pre-link step</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>文件夹生成pri</source>
        <translation>Folder to .pri</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>链接后Do</source>
        <translation>Post-link step</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>文件夹头文件生成文件</source>
        <translation>Folder to umbrella header</translation>
    </message>
    <message>
        <location filename="../Fendrel/pro/promainwidget.cpp" line="-21"/>
        <source>Qt Pro 文件配置 V%1 author by vesk.</source>
        <translation>Qt project file settings V%1 by vesk.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Copyright %1 telvio</source>
        <translation>Copyright %1 telvio</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>选择*.pro文件</source>
        <translation>Choose a *.pro file</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>选择icon文件</source>
        <translation>Choose an icon file</translation>
    </message>
    <message>
        <location filename="../Fendrel/pro/progeneratorcommands.cpp" line="+95"/>
        <location line="+9"/>
        <location filename="../Fendrel/pro/proiconconverter.cpp" line="+51"/>
        <location filename="../Fendrel/pro/promainwidget.cpp" line="+88"/>
        <location line="+6"/>
        <location line="+43"/>
        <location line="+7"/>
        <location line="+42"/>
        <location line="+103"/>
        <location line="+15"/>
        <location filename="../Fendrel/pro/prosnippetcommands.cpp" line="+56"/>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <location filename="../Fendrel/pro/promainwidget.cpp" line="-216"/>
        <source>不存在Pro文件：%1</source>
        <translation>Project file does not exist: %1</translation>
    </message>
    <message>
        <location filename="../Fendrel/pro/proeditfiles.cpp" line="+49"/>
        <location line="+6"/>
        <location filename="../Fendrel/pro/progeneratorcommands.cpp" line="-77"/>
        <location line="+6"/>
        <location line="+45"/>
        <location line="+7"/>
        <location line="+16"/>
        <location line="+26"/>
        <location line="+4"/>
        <location filename="../Fendrel/pro/proiconfield.cpp" line="+50"/>
        <location line="+13"/>
        <location line="+4"/>
        <location line="+7"/>
        <location line="+3"/>
        <location filename="../Fendrel/pro/prosnippetcommands.cpp" line="-25"/>
        <location line="+67"/>
        <location filename="../Fendrel/pro/proversionwriter.cpp" line="+48"/>
        <location line="+22"/>
        <location line="+17"/>
        <location line="+17"/>
        <location line="+13"/>
        <source>结果</source>
        <translation>Result</translation>
    </message>
    <message>
        <location line="-6"/>
        <location filename="../Fendrel/pro/proversionwriter.cpp" line="-47"/>
        <source>写入失败</source>
        <translation>Write failed</translation>
    </message>
    <message>
        <location line="+6"/>
        <location filename="../Fendrel/pro/proversionwriter.cpp" line="-22"/>
        <location line="+69"/>
        <source>写入完成</source>
        <translation>Written</translation>
    </message>
    <message>
        <location filename="../Fendrel/pro/proiconfield.cpp" line="-40"/>
        <source>图标名称</source>
        <translation>Icon name</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>图标名称确认</source>
        <translation>Confirm icon name</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>图标已存在工程目录下,是否覆盖？</source>
        <translation>The icon already exists in the project folder. Replace it?</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>图标已移动到工程目录下</source>
        <translation>The icon was moved into the project folder</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>图标无法移动到工程目录下</source>
        <translation>The icon cannot be moved into the project folder</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>图标已重命名</source>
        <translation>The icon was renamed</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>图标无法重命名</source>
        <translation>The icon cannot be renamed</translation>
    </message>
    <message>
        <location filename="../Fendrel/pro/proiconconverter.cpp" line="-19"/>
        <source>无法设置可执行权限：%1</source>
        <translation>Cannot make it executable: %1</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>无法启动图标转换工具：%1</source>
        <translation>Cannot start the icon converter: %1</translation>
    </message>
    <message>
        <location filename="../Fendrel/pro/prosnippetcommands.cpp" line="-149"/>
        <source>选择CONFIG</source>
        <translation>Choose CONFIG</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>CONFIG属性</source>
        <translation>CONFIG options</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>选择CONFIG属性</source>
        <translation>Choose CONFIG options</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>设置编码</source>
        <translation>Set encoding</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>选择编码</source>
        <translation>Choose encoding</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>选择TEMPLATE</source>
        <translation>Choose TEMPLATE</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>翻译文件名称</source>
        <translation>Translation file name</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>选择翻译文件名称</source>
        <translation>Choose translation file names</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>参数为空</source>
        <translation>No argument given</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>不是库工程：%1 </source>
        <translation>Not a library project: %1 </translation>
    </message>
    <message>
        <location line="+20"/>
        <source>选择VS版本</source>
        <translation>Choose VS version</translation>
    </message>
    <message>
        <location filename="../Fendrel/pro/progeneratorcommands.cpp" line="-104"/>
        <source>资源文件已存在</source>
        <translation>The resource file already exists</translation>
    </message>
    <message>
        <location line="+37"/>
        <location line="+52"/>
        <source>选择目录</source>
        <translation>Choose folder</translation>
    </message>
    <message>
        <location line="-11"/>
        <source>是否添加pri文件到pro文件中？</source>
        <translation>Add the .pri file to the project file?</translation>
    </message>
    <message>
        <location filename="../Fendrel/pro/proversionwriter.cpp" line="-12"/>
        <source>资源脚本格式无法识别，未写入：%1</source>
        <translation>The resource script&apos;s layout is not recognised; nothing was written: %1</translation>
    </message>
    <message>
        <location filename="../Fendrel/pro/promainwidget.cpp" line="+418"/>
        <source>已切换到工程：%1</source>
        <translation>Now showing the project: %1</translation>
    </message>
    <message>
        <location filename="../Fendrel/pro/proeditfiles.cpp" line="-23"/>
        <source>无法读取文件：%1（%2），不会写入该文件</source>
        <translation>Cannot read the file: %1 (%2); it will not be written</translation>
    </message>
    <message>
        <location filename="../Fendrel/pro/promainwidget.cpp" line="-525"/>
        <source>（未设置）</source>
        <translation>(not set)</translation>
    </message>
    <message>
        <location line="+206"/>
        <source>%1 已在别处被改动，与表单中尚未写入的修改冲突：%2。
表单保留你的修改；再次点击“写入”将以表单的值覆盖这些项。</source>
        <translation>%1 was changed elsewhere, and that clashes with changes in the form not yet written: %2.
The form keeps your changes; click &quot;Write&quot; again to write the form&apos;s values over these entries.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>写入版本信息</source>
        <translation>Write version information</translation>
    </message>
    <message>
        <location line="+43"/>
        <source>软件版本</source>
        <translation>Version</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>软件图标</source>
        <translation>Icon</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>产品名称</source>
        <translation>Product name</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>公司名称</source>
        <translation>Company name</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>文件描述</source>
        <translation>File description</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>版权说明</source>
        <translation>Copyright</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>语言</source>
        <translation>Language</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>文件已在别处更改，已重新读取：%1</source>
        <translation>The file was changed elsewhere and has been read again: %1</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>无法撤销：%1</source>
        <translation>Cannot undo: %1</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>无法重做：%1</source>
        <translation>Cannot redo: %1</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>撤销</source>
        <translation>Undo</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>重做</source>
        <translation>Redo</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>撤销（%1）</source>
        <translation>Undo (%1)</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>重做（%1）</source>
        <translation>Redo (%1)</translation>
    </message>
    <message>
        <location filename="../Fendrel/pro/promainwidget.ui" line="-376"/>
        <source>留空情况：清空文件中已有的项时，该项被注释；文件中没有的项留空时不写入。</source>
        <translation>Left empty: an entry the file has is commented out when you clear it; an entry the file does not have is not written when left empty.</translation>
    </message>
    <message>
        <location filename="../Fendrel/pro/progeneratorcommands.cpp" line="-67"/>
        <source>无法创建文件夹：%1
%2</source>
        <translation>Cannot create the folder: %1
%2</translation>
    </message>
    <message>
        <location line="+9"/>
        <location line="+6"/>
        <location line="+26"/>
        <location line="+49"/>
        <location filename="../Fendrel/pro/prosnippetcommands.cpp" line="+22"/>
        <source>无法写入文件：%1
%2</source>
        <translation>Cannot write the file: %1
%2</translation>
    </message>
    <message>
        <location line="-46"/>
        <location line="+50"/>
        <source>已生成：%1</source>
        <translation>Written: %1</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>%1 是一个文件，不是文件夹。</source>
        <translation>%1 is a file, not a folder.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>无法在 %1 中创建文件夹。</source>
        <translation>Cannot create a folder in %1.</translation>
    </message>
    <message>
        <location filename="../Fendrel/pro/promainwidget.cpp" line="-347"/>
        <source>工程文件</source>
        <translation>Project file</translation>
    </message>
</context>
<context>
    <name>Q7Zip</name>
    <message>
        <location filename="../kit/core/q7zip.cpp" line="+106"/>
        <source>未发现7z程序</source>
        <translation>7z program not found</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>无法把密码交给7z程序</source>
        <translation>Cannot hand the password to 7z</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>7z 运行超时</source>
        <translation>7z timed out</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>密码错误或文件已损坏</source>
        <translation>Wrong password or damaged file</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>7z 返回错误 %1</source>
        <translation>7z returned error %1</translation>
    </message>
    <message>
        <location line="+46"/>
        <source>文件不存在：%1</source>
        <translation>File does not exist: %1</translation>
    </message>
    <message>
        <location line="+44"/>
        <source>压缩包含有指向外部的链接：%1</source>
        <translation>The archive holds a link pointing outside: %1</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>没有要压缩的文件</source>
        <translation>Nothing to compress</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>密码不能含有换行符</source>
        <translation>The password must not contain a line break</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>不安全的路径：%1</source>
        <translation>Unsafe path: %1</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>无法删除上次留下的临时文件：%1</source>
        <translation>Cannot remove the temporary file left by an earlier run: %1</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>无法写入：%1</source>
        <translation>Cannot write: %1</translation>
    </message>
    <message>
        <location line="-164"/>
        <source>无法启动7z程序</source>
        <translation>The 7z program cannot be started</translation>
    </message>
    <message>
        <location line="+79"/>
        <source>压缩包中有条目位于解压文件夹之外：%1</source>
        <translation>The archive has an entry outside the extraction folder: %1</translation>
    </message>
</context>
<context>
    <name>QGlobalPath</name>
    <message>
        <location filename="../kit/core/filecopy.cpp" line="+63"/>
        <location filename="../kit/core/foldertree.cpp" line="-86"/>
        <location filename="../Pavane/packageinstall.cpp" line="-564"/>
        <source>无法在 %1 中写入新文件（%2）</source>
        <translation>Cannot write a new file in %1 (%2)</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>无法替换文件：%1（%2）</source>
        <translation>Cannot replace the file: %1 (%2)</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>源文件不存在：%1</source>
        <translation>The source file does not exist: %1</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>源不是一个文件：%1</source>
        <translation>The source is not a file: %1</translation>
    </message>
    <message>
        <location line="-79"/>
        <source>没有给出文件夹</source>
        <translation>No folder was given</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>%1 不是文件夹</source>
        <translation>%1 is not a folder</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>无法创建文件夹：%1（%2）</source>
        <translation>Cannot create the folder: %1 (%2)</translation>
    </message>
    <message>
        <location line="+66"/>
        <source>目标已存在：%1</source>
        <translation>The target already exists: %1</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>目标是一个文件夹：%1</source>
        <translation>The target is a folder: %1</translation>
    </message>
    <message>
        <location line="+6"/>
        <location filename="../kit/core/foldertree.cpp" line="-4"/>
        <location filename="../Pavane/packageinstall.cpp" line="-10"/>
        <source>无法读取文件：%1（%2）</source>
        <translation>Cannot read the file: %1 (%2)</translation>
    </message>
    <message>
        <location line="+6"/>
        <location filename="../kit/core/foldertree.cpp" line="+9"/>
        <location filename="../Pavane/packageinstall.cpp" line="+66"/>
        <source>复制文件失败：%1（%2）</source>
        <translation>Copying the file failed: %1 (%2)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>无法设置文件权限：%1（%2）</source>
        <translation>Cannot set the permissions of %1 (%2)</translation>
    </message>
    <message>
        <location filename="../kit/core/qglobalpath.cpp" line="+35"/>
        <source>无法创建该文件夹。</source>
        <translation>The folder cannot be created.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1 是一个文件，不是文件夹。</source>
        <translation>%1 is a file, not a folder.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>无法使用设置文件夹 %1：%2
请检查主文件夹和 XDG_CONFIG_HOME。</source>
        <translation>Cannot use the settings folder %1: %2
Check the home folder and XDG_CONFIG_HOME.</translation>
    </message>
    <message>
        <location line="+53"/>
        <source>找不到桌面文件夹</source>
        <translation>No desktop folder was found</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <location filename="../kit/core/netapi.cpp" line="+67"/>
        <source>拒绝不安全的重定向：%1</source>
        <translation>Refused an unsafe redirect: %1</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>不支持的地址：%1</source>
        <translation>Unsupported address: %1</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>连接超时</source>
        <translation>Connection timed out</translation>
    </message>
    <message>
        <location line="+6"/>
        <location line="+10"/>
        <location line="+19"/>
        <source>数据过大（超过 %1 字节）</source>
        <translation>Data too large (more than %1 bytes)</translation>
    </message>
    <message>
        <location line="-4"/>
        <source>服务器返回 %1</source>
        <translation>The server answered %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>数据不完整</source>
        <translation>Incomplete data</translation>
    </message>
    <message>
        <location filename="../Fendrel/shell/fendrelapp.cpp" line="-30"/>
        <location line="+162"/>
        <source>凡德尔</source>
        <translation>Fendrel</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>正在启动...</source>
        <translation>Starting...</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>正在进入系统...</source>
        <translation>Opening...</translation>
    </message>
    <message>
        <location line="-142"/>
        <source>Fendrel</source>
        <translation>Fendrel</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>使用Fendrel打开</source>
        <translation>Open with Fendrel</translation>
    </message>
    <message>
        <location line="+81"/>
        <source>Fendrel 已在运行，但 5 秒内没有应答。</source>
        <translation>Fendrel is running but did not answer within 5 seconds.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Fendrel 已在运行，但 5 秒内没有应答，文件可能没有打开：%1</source>
        <translation>Fendrel is running but did not answer within 5 seconds; the file may not have been opened: %1</translation>
    </message>
    <message>
        <location filename="../kit/core/qsystemdata.cpp" line="+59"/>
        <source>设置文件正被其他程序写入，等待超时：%1</source>
        <translation>The settings file is being written by another program; timed out waiting: %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>无法在设置文件夹中创建锁文件：%1</source>
        <translation>Cannot create a lock file in the settings folder: %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>无法锁定设置文件：%1</source>
        <translation>Cannot lock the settings file: %1</translation>
    </message>
    <message>
        <location line="+137"/>
        <source>无法读取设置文件：%1</source>
        <translation>Cannot read the settings file: %1</translation>
    </message>
    <message>
        <location line="+7"/>
        <location line="+27"/>
        <source>无法写入设置文件：%1</source>
        <translation>Cannot write the settings file: %1</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>无法把设置文件写入磁盘：%1</source>
        <translation>Cannot flush the settings file to disk: %1</translation>
    </message>
    <message>
        <location filename="../Fendrel/shell/fendrelapp.cpp" line="+34"/>
        <source>无法保存程序信息，更新程序将无法检查更新。
%1</source>
        <translation>Cannot save the program information; the updater will not be able to check for updates.
%1</translation>
    </message>
    <message>
        <location line="+48"/>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <location line="-66"/>
        <location line="+61"/>
        <location filename="../Ostrel/ostrelapp.cpp" line="+58"/>
        <source>错误提示</source>
        <translation>Error</translation>
    </message>
    <message>
        <location line="-33"/>
        <source>凡德尔：您的编程助手</source>
        <translation>Fendrel: your programming assistant</translation>
    </message>
    <message>
        <location line="-112"/>
        <source>未能登记 %1 文件的打开方式：%2</source>
        <translation>Could not register Fendrel for %1 files: %2</translation>
    </message>
</context>
<context>
    <name>QRCMainWidget</name>
    <message>
        <location filename="../Fendrel/qrc/qrcmainwidget.ui" line="+14"/>
        <location line="+49"/>
        <source>QRC</source>
        <translation>QRC</translation>
    </message>
    <message>
        <location filename="../Fendrel/qrc/qrcdocumentmodel.cpp" line="+521"/>
        <source>前缀名</source>
        <translation>Prefix</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>文件名</source>
        <translation>File name</translation>
    </message>
    <message>
        <location filename="../Fendrel/qrc/qrcmainwidget.ui" line="+58"/>
        <source>尺寸</source>
        <translation>Size</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>复制成qss语句</source>
        <translation>Copy as style sheet</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>image:url(xxx);</source>
        <translation>image:url(xxx);</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>qproperty-minimumSize:w h;</source>
        <translation>qproperty-minimumSize:w h;</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>border-image:url(xxx);</source>
        <translation>border-image:url(xxx);</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>qproperty-maximumSize:w h;</source>
        <translation>qproperty-maximumSize:w h;</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>min-width:w;</source>
        <translation>min-width:w;</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>min-height:h;</source>
        <translation>min-height:h;</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>background-image:url(xxx);</source>
        <translation>background-image:url(xxx);</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>qproperty-iconSize:w h;</source>
        <translation>qproperty-iconSize:w h;</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>max-width:w;</source>
        <translation>max-width:w;</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>max-height:h;</source>
        <translation>max-height:h;</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>qproperty-icon:url(xxx);</source>
        <translation>qproperty-icon:url(xxx);</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>QSize(w,h);</source>
        <translation>QSize(w,h);</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>min-width:w;
max-width:w;</source>
        <translation>min-width:w;
max-width:w;</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>min-height:h;
max-height:h;</source>
        <translation>min-height:h;
max-height:h;</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>QRect(0,0,w,h);</source>
        <translation>QRect(0,0,w,h);</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>width:w;height:h;</source>
        <translation>width:w;height:h;</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>fixedSize:w h;</source>
        <translation>fixedSize:w h;</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>图像</source>
        <translation>Image</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>复制成使用图像代码语句</source>
        <translation>Copy as image code</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>setIcon(xxx);</source>
        <translation>setIcon(xxx);</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>QIcon(xxx);</source>
        <translation>QIcon(xxx);</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>setPixmap(xxx);</source>
        <translation>setPixmap(xxx);</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>QPixmap(xxx);</source>
        <translation>QPixmap(xxx);</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>setImage(xxx);</source>
        <translation>setImage(xxx);</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>QImage(xxx);</source>
        <translation>QImage(xxx);</translation>
    </message>
    <message>
        <location line="+11"/>
        <location line="+463"/>
        <source>文件</source>
        <translation>File</translation>
    </message>
    <message>
        <location line="-457"/>
        <source>复制成路径代码语句</source>
        <translation>Copy as path code</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>QString(xxx);</source>
        <translation>QString(xxx);</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>QFile file(xxx);</source>
        <translation>QFile file(xxx);</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>auto path = QString(xxx);</source>
        <translation>auto path = QString(xxx);</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>QFileInfo info(xxx);</source>
        <translation>QFileInfo info(xxx);</translation>
    </message>
    <message>
        <location line="+48"/>
        <source>常规</source>
        <translation>General</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>功能键</source>
        <translation>Commands</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>刷新列表</source>
        <translation>Refresh list</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>添加前缀项</source>
        <translation>Add prefix</translation>
    </message>
    <message>
        <location line="+7"/>
        <location line="+450"/>
        <source>一键设置语言</source>
        <translation>Set language for all</translation>
    </message>
    <message>
        <location line="-443"/>
        <location filename="../Fendrel/qrc/qrcresourceview.cpp" line="+94"/>
        <source>一键展开</source>
        <translation>Expand all</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>大图/树状图</source>
        <translation>Tiles / tree</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>查找</source>
        <translation>Find</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>编译</source>
        <translation>Build</translation>
    </message>
    <message>
        <location line="+10"/>
        <location filename="../Fendrel/qrc/qrcmissingentries.cpp" line="+116"/>
        <source>qrc健康正常</source>
        <translation>Collection healthy</translation>
    </message>
    <message>
        <location line="+39"/>
        <source>属性</source>
        <translation>Properties</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>语言：</source>
        <translation>Language:</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>前缀：</source>
        <translation>Prefix:</translation>
    </message>
    <message>
        <location line="+38"/>
        <source>文件：</source>
        <translation>File:</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>别名：</source>
        <translation>Alias:</translation>
    </message>
    <message>
        <location line="+65"/>
        <source>设置</source>
        <translation>Settings</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>添加文件夹过滤项</source>
        <translation>Add folder with filter</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>所有文件</source>
        <translation>All files</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>仅图片文件与样式文件</source>
        <translation>Only images and style sheets</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>日志</source>
        <translation>Log</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>当有无效项时自动清除</source>
        <translation>Remove missing entries automatically</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>重命名文件时不显示后缀名</source>
        <translation>Hide the suffix when renaming</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>启用目录监视器(resource)</source>
        <translation>Watch the resource folder</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>有新文件时自动添加，规则是如果前缀项中有与该新文件路径相同时才会添加,
或当前只有一项前缀项时。</source>
        <translation>Add new files automatically: a file is added to a prefix
that already holds files of its folder, or to the only prefix
when there is just one.</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>添加至指定前缀</source>
        <translation>Add to chosen prefix</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>未添加的文件列表</source>
        <translation>Files not in the collection</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>路径</source>
        <translation>Path</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>添加文件</source>
        <translation>Add files</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>添加文件夹</source>
        <translation>Add folder</translation>
    </message>
    <message>
        <location line="+5"/>
        <location filename="../Fendrel/qrc/qrcentryeditor.cpp" line="+275"/>
        <source>删除文件</source>
        <translation>Delete file</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>查看</source>
        <translation>View</translation>
    </message>
    <message>
        <location line="+10"/>
        <location filename="../Fendrel/qrc/qrcentryeditor.cpp" line="-114"/>
        <location line="+9"/>
        <source>重命名</source>
        <translation>Rename</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>复制资源路径到剪切板</source>
        <translation>Copy resource path to clipboard</translation>
    </message>
    <message>
        <location line="+5"/>
        <location line="+3"/>
        <location filename="../Fendrel/qrc/qrcentryeditor.cpp" line="+73"/>
        <location filename="../Fendrel/qrc/qrcfilecommands.cpp" line="+49"/>
        <source>删除前缀</source>
        <translation>Delete prefix</translation>
    </message>
    <message>
        <location line="+5"/>
        <location filename="../Fendrel/qrc/qrcentryeditor.cpp" line="-202"/>
        <source>添加前缀</source>
        <translation>Add prefix</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>删除无效项</source>
        <translation>Remove missing entries</translation>
    </message>
    <message>
        <location line="+5"/>
        <location filename="../Fendrel/qrc/qrcentryeditor.cpp" line="+68"/>
        <source>设置别名</source>
        <translation>Set alias</translation>
    </message>
    <message>
        <location line="+5"/>
        <location filename="../Fendrel/qrc/qrcentryeditor.cpp" line="-12"/>
        <location line="+20"/>
        <source>设置语言</source>
        <translation>Set language</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>一键设置别名</source>
        <translation>Set all aliases</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>一键取消别名</source>
        <translation>Remove all aliases</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>添加至前缀</source>
        <translation>Add to prefix</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>移除文件</source>
        <translation>Remove file</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>移除该前缀下的文件</source>
        <translation>Remove the files of this prefix</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>添加文件夹（resource）</source>
        <translation>Add folder (resource)</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>收起来</source>
        <translation>Collapse</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>移动至...</source>
        <translation>Move to...</translation>
    </message>
    <message>
        <location line="+5"/>
        <location line="+3"/>
        <location filename="../Fendrel/qrc/qrcmainwidget.cpp" line="+744"/>
        <source>替换文件</source>
        <translation>Replace file</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>复制文件</source>
        <translation>Copy file</translation>
    </message>
    <message>
        <location filename="../Fendrel/qrc/qrcmainwidget.cpp" line="-27"/>
        <source>写入qrc文件失败。</source>
        <translation>Could not write the collection file.</translation>
    </message>
    <message>
        <location filename="../Fendrel/qrc/qrcclipboardlines.cpp" line="+15"/>
        <source>已复制</source>
        <translation>Copied</translation>
    </message>
    <message>
        <location filename="../Fendrel/qrc/qrcmainwidget.cpp" line="+143"/>
        <source>请先选择qrc文件。</source>
        <translation>Choose a collection file first.</translation>
    </message>
    <message>
        <location filename="../Fendrel/qrc/qrcresourceview.cpp" line="-45"/>
        <source>文件大小：%1</source>
        <translation>File size: %1</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>尺寸大小：%1 * %2</source>
        <translation>Size: %1 × %2</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>共 %1 项</source>
        <translation>%1 item(s)</translation>
    </message>
    <message>
        <location filename="../Fendrel/qrc/qrcentryeditor.cpp" line="-76"/>
        <source>请输入前缀名(只能输入字母，不能有中文)：</source>
        <translation>Enter a prefix (letters only, no Chinese):</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>已存在前缀：%1</source>
        <translation>Prefix already exists: %1</translation>
    </message>
    <message>
        <location line="+46"/>
        <location line="+20"/>
        <source>请输入语言(只能输入字母，不能有中文)：</source>
        <translation>Enter a language (letters only, no Chinese):</translation>
    </message>
    <message>
        <location line="-8"/>
        <source>请输入别名(只能输入字母，不能有中文)：</source>
        <translation>Enter an alias (letters only, no Chinese):</translation>
    </message>
    <message>
        <location line="+52"/>
        <location line="+9"/>
        <source>请输入名称(只能输入字母，不能有中文)：</source>
        <translation>Enter a name (letters only, no Chinese):</translation>
    </message>
    <message>
        <location line="+23"/>
        <location line="+8"/>
        <source>重命名失败</source>
        <translation>Rename failed</translation>
    </message>
    <message>
        <location line="+42"/>
        <source>确定要删除前缀：%1 ？</source>
        <translation>Delete the prefix %1?</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>删除前缀：%1</source>
        <translation>Deleted prefix: %1</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>移除文件：%1</source>
        <translation>Removed file: %1</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>确定删除该文件吗？本地也会永久删除</source>
        <translation>Delete this file? It is also deleted from disk for good.</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>删除文件：%1</source>
        <translation>Deleted file: %1</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>无法删除文件：%1</source>
        <translation>Cannot delete the file: %1</translation>
    </message>
    <message>
        <location filename="../Fendrel/qrc/qrcmainwidget.cpp" line="+30"/>
        <source>清除无效项：%1</source>
        <translation>Removed missing entry: %1</translation>
    </message>
    <message>
        <location filename="../Fendrel/qrc/qrcresourceview.cpp" line="+11"/>
        <source>一键收起</source>
        <translation>Collapse all</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>查看失败，无法打开该文件。</source>
        <translation>Cannot open this file.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>该前缀下没有资源可以查看的</source>
        <translation>This prefix holds no resources to show</translation>
    </message>
    <message>
        <location line="+48"/>
        <source>该文件不存在了，无法打开该文件路径。</source>
        <translation>The file no longer exists; its folder cannot be opened.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>无法打开该文件路径。</source>
        <translation>Cannot open this file&apos;s folder.</translation>
    </message>
    <message>
        <location filename="../Fendrel/qrc/qrcfileadder.cpp" line="+54"/>
        <source>请先选择与qrc文件同级的路径。</source>
        <translation>Choose a path beside the collection file first.</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>选择存放位置</source>
        <translation>Choose where to save</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>复制文件到资源路径失败</source>
        <translation>Could not copy the file into the resource folder</translation>
    </message>
    <message>
        <location line="+47"/>
        <source>前缀：%1 添加文件：%2</source>
        <translation>Prefix: %1, added file: %2</translation>
    </message>
    <message>
        <location line="+75"/>
        <source>选择文件</source>
        <translation>Choose files</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>选择目录</source>
        <translation>Choose folder</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>目录下没有resource文件夹</source>
        <translation>There is no resource folder here</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>目录下没有资源文件</source>
        <translation>There are no resource files in the folder</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>目录下资源文件都已添加了</source>
        <translation>All resource files of the folder are already added</translation>
    </message>
    <message>
        <location filename="../Fendrel/qrc/qrcwatchercontrol.cpp" line="+126"/>
        <source>系统拒绝监视更多目录（已达 inotify 监视数上限，可调大 fs.inotify.max_user_watches），这些目录中的变化不会被发现：
%1</source>
        <translation>The system refuses to watch more folders (the inotify limit is reached; raise fs.inotify.max_user_watches). Changes in these folders will not be noticed:
%1</translation>
    </message>
    <message>
        <location filename="../Fendrel/qrc/qrcfilecommands.cpp" line="+19"/>
        <location line="+10"/>
        <location filename="../Fendrel/qrc/qrcmessagetitle.h" line="+8"/>
        <location filename="../Fendrel/qrc/qrcwatchercontrol.cpp" line="+293"/>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <location line="-10"/>
        <location filename="../Fendrel/qrc/qrcwatchercontrol.cpp" line="+1"/>
        <source>没有前缀可选，请先添加前缀。</source>
        <translation>There is no prefix. Add a prefix first.</translation>
    </message>
    <message>
        <location filename="../Fendrel/qrc/qrcwatchercontrol.cpp" line="+6"/>
        <location line="+1"/>
        <source>选择添加至前缀名称</source>
        <translation>Choose the prefix to add to</translation>
    </message>
    <message>
        <location filename="../Fendrel/qrc/qrcfilecommands.cpp" line="-24"/>
        <source>复制成功</source>
        <translation>Copied</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>需要删除前缀：%1 ？</source>
        <translation>Delete the prefix %1?</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>没有其他前缀可选，请先添加前缀。</source>
        <translation>There is no other prefix. Add a prefix first.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>选择移动至前缀名称</source>
        <translation>Choose the prefix to move to</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>移动失败：前缀 %1 与 %2 仅大小写不同，无法区分。</source>
        <translation>Move failed: the prefixes %1 and %2 differ only in case.</translation>
    </message>
    <message>
        <location filename="../Fendrel/qrc/qrcfilestate.cpp" line="+24"/>
        <source>不是文件</source>
        <translation>not a file</translation>
    </message>
    <message>
        <location filename="../Fendrel/qrc/qrcmainwidget.cpp" line="-387"/>
        <source>错误提示</source>
        <translation>Error</translation>
    </message>
    <message>
        <location filename="../Fendrel/qrc/qrcfilestate.cpp" line="+46"/>
        <source>qrc文件不存在：%1
显示的是最后读到的内容（只读），文件恢复后自动重新载入。</source>
        <translation>The collection file does not exist: %1
Shown is the content read last (read-only); it reloads once the file is back.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>无法读取qrc文件：%1（%2）
不会写入该文件，可以读取后自动重新载入。</source>
        <translation>Cannot read the collection file: %1 (%2)
It will not be written; it reloads once it can be read.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>无法识别qrc文件的内容：%1
不会写入该文件，以免覆盖其内容。</source>
        <translation>The content of the collection file is not recognised: %1
It will not be written, so that nothing in it is overwritten.</translation>
    </message>
    <message>
        <location filename="../Fendrel/qrc/qrcmainwidget.cpp" line="+55"/>
        <source>qrc文件不存在</source>
        <translation>Collection file missing</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>qrc文件无法读取</source>
        <translation>Collection file unreadable</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>无法读取</source>
        <translation>cannot be read</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>qrc文件已恢复，已重新载入：%1</source>
        <translation>The collection file is back and was reloaded: %1</translation>
    </message>
    <message>
        <location line="+100"/>
        <source>写入qrc文件失败。
%1</source>
        <translation>Could not write the collection file.
%1</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>写入qrc文件失败。
%1 是只读文件，未写入。</source>
        <translation>Could not write the collection file.
%1 is read-only and was not written.</translation>
    </message>
    <message>
        <location filename="../Fendrel/qrc/qrcentryeditor.cpp" line="-73"/>
        <source>重命名文件：%1 → %2（共 %3 项）</source>
        <translation>Renamed file: %1 → %2 (%3 entries)</translation>
    </message>
    <message>
        <location line="+100"/>
        <source>输入为空，未做修改。</source>
        <translation>The input is empty; nothing was changed.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>不能输入中文：%1，未做修改。</source>
        <translation>Chinese characters are not allowed: %1; nothing was changed.</translation>
    </message>
    <message>
        <location filename="../Fendrel/qrc/qrcfileadder.cpp" line="-168"/>
        <source>复制文件到资源路径失败：%1 已存在，未覆盖。</source>
        <translation>Could not copy the file to the resource path: %1 already exists and was not overwritten.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>复制文件到资源路径失败：%1</source>
        <translation>Could not copy the file to the resource path: %1</translation>
    </message>
    <message>
        <location line="+106"/>
        <location filename="../Fendrel/qrc/qrcmissingentries.cpp" line="-8"/>
        <source>……共 %1 个文件</source>
        <translation>... %1 files in all</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>以下文件的路径含有中文字符，不能加入qrc，未添加：
%1</source>
        <translation>These files have Chinese characters in their paths and cannot go into a qrc; they were not added:
%1</translation>
    </message>
    <message>
        <location filename="../Fendrel/qrc/qrcmainwidget.ui" line="-433"/>
        <location line="+438"/>
        <source>撤销</source>
        <translation>Undo</translation>
    </message>
    <message>
        <location line="-428"/>
        <location line="+433"/>
        <source>重做</source>
        <translation>Redo</translation>
    </message>
    <message>
        <location filename="../Fendrel/qrc/qrcfilestate.cpp" line="+4"/>
        <source>qrc文件含有合并冲突标记（第 %2 行）：%1
显示的是能读到的内容（只读），不会写入该文件；解决冲突后自动重新载入。</source>
        <translation>The qrc file holds merge-conflict markers (line %2): %1
Showing what could be read (read-only); the file will not be written. It is read again once the conflict is resolved.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>qrc文件已损坏，第 %2 行的条目无法读取：%1
显示的是能读到的内容（只读），不会写入该文件。</source>
        <translation>The qrc file is damaged; the entries of line %2 cannot be read: %1
Showing what could be read (read-only); the file will not be written.</translation>
    </message>
    <message>
        <location filename="../Fendrel/qrc/qrcmainwidget.cpp" line="-163"/>
        <source>自动清除无效项（可撤销）：</source>
        <translation>Removing missing entries automatically (can be undone):</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>qrc文件有合并冲突（只读）</source>
        <translation>Merge conflict in the collection (read-only)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>qrc文件已损坏（只读）</source>
        <translation>Collection file damaged (read-only)</translation>
    </message>
    <message>
        <location line="+40"/>
        <location line="+18"/>
        <location line="+22"/>
        <source>qrc文件已在别处修改，已重新载入：%1</source>
        <translation>The collection file was changed elsewhere and was read again: %1</translation>
    </message>
    <message>
        <location line="-15"/>
        <location line="+26"/>
        <source>qrc文件已在别处修改，所选条目已不存在，未做修改。</source>
        <translation>The collection file was changed elsewhere and the selected entry is no longer there; nothing was changed.</translation>
    </message>
    <message>
        <location line="+56"/>
        <source>qrc文件已在别处修改，此次修改未写入；已重新载入该文件：%1</source>
        <translation>The collection file was changed elsewhere, so this change was not written; the file is read again: %1</translation>
    </message>
    <message>
        <location line="+44"/>
        <source>已撤销上一步修改</source>
        <translation>Undid the last change</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>无法撤销：%1</source>
        <translation>Cannot undo: %1</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>已重做修改</source>
        <translation>Redid the change</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>无法重做：%1</source>
        <translation>Cannot redo: %1</translation>
    </message>
    <message>
        <location line="-497"/>
        <source>撤销（%1）</source>
        <translation>Undo (%1)</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>重做（%1）</source>
        <translation>Redo (%1)</translation>
    </message>
    <message>
        <location filename="../Fendrel/qrc/qrcmainwidget.ui" line="-106"/>
        <source>在文件管理器中显示</source>
        <translation>Show in file manager</translation>
    </message>
    <message>
        <location filename="../Fendrel/qrc/qrcmainwidget.cpp" line="+20"/>
        <location line="+1"/>
        <source>清除</source>
        <translation>Clear</translation>
    </message>
    <message numerus="yes">
        <location filename="../Fendrel/qrc/qrcmissingentries.cpp" line="-21"/>
        <source>重复 %n 项</source>
        <translation>
            <numerusform>%n duplicate</numerusform>
            <numerusform>%n duplicates</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+3"/>
        <source>未添加 %n 项</source>
        <translation>
            <numerusform>%n not added</numerusform>
            <numerusform>%n not added</numerusform>
        </translation>
    </message>
    <message>
        <location line="+4"/>
        <source>，</source>
        <translation>, </translation>
    </message>
    <message numerus="yes">
        <location line="+2"/>
        <source>发现 %n 个问题：</source>
        <translation>
            <numerusform>%n problem: </numerusform>
            <numerusform>%n problems: </numerusform>
        </translation>
    </message>
    <message>
        <location line="+6"/>
        <source>重复：%1</source>
        <translation>Duplicate: %1</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>未添加：%1</source>
        <translation>Not added: %1</translation>
    </message>
    <message numerus="yes">
        <location line="+15"/>
        <source>清除无效项共 %n 项</source>
        <translation>
            <numerusform>Remove %n missing entry</numerusform>
            <numerusform>Remove %n missing entries</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>QrcAccessibility</name>
    <message>
        <location filename="../Fendrel/qrc/qrcaccessibility.cpp" line="+35"/>
        <source>有新文件时自动添加</source>
        <translation>Add new files automatically</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>只有前缀项中有与新文件路径相同的文件，或当前只有一项前缀项时才会添加</source>
        <translation>Only when a prefix holds a file in the same folder as the new file, or when there is only one prefix</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>添加至指定前缀</source>
        <translation>Add to the chosen prefix</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>指定的前缀</source>
        <translation>Chosen prefix</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>未添加的文件列表</source>
        <translation>Files not added</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>qrc资源列表</source>
        <translation>Collection entries</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>宽度</source>
        <translation>Width</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>高度</source>
        <translation>Height</translation>
    </message>
</context>
<context>
    <name>QrcEditDocument</name>
    <message>
        <location filename="../Fendrel/qrc/qrceditdocument.cpp" line="+68"/>
        <source>修改qrc文件</source>
        <translation>Edit the collection file</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>重命名文件</source>
        <translation>Rename file</translation>
    </message>
</context>
<context>
    <name>QrcFileReplacer</name>
    <message>
        <location filename="../Fendrel/qrc/qrcfilereplacer.cpp" line="+27"/>
        <source>选择新文件进行替换</source>
        <translation>Choose the new file</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>后缀错误</source>
        <translation>Wrong suffix</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>后缀不一致，是否继续？</source>
        <translation>The file suffixes differ. Continue?</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>继续</source>
        <translation>Continue</translation>
    </message>
    <message>
        <location line="+0"/>
        <location line="+6"/>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location line="-1"/>
        <source>处理原文件</source>
        <translation>Original file</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>是否保留原文件？</source>
        <translation>Keep the original file?</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>不保留，删除并替换</source>
        <translation>Do not keep: delete and replace</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>保留，移动默认位置并替换</source>
        <translation>Keep: move to the default place and replace</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>备份原文件失败</source>
        <translation>Could not back up the original file</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>替换失败</source>
        <translation>Replace failed</translation>
    </message>
    <message>
        <location line="-13"/>
        <location line="+18"/>
        <source>删除原文件失败</source>
        <translation>Could not delete the original file</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>替换成功</source>
        <translation>Replaced</translation>
    </message>
</context>
<context>
    <name>RecentFileDialog</name>
    <message>
        <location filename="../Fendrel/shell/recentfiledialog.ui" line="+14"/>
        <source>最近打开文件</source>
        <translation>Recent files</translation>
    </message>
    <message>
        <location line="+48"/>
        <location filename="../Fendrel/shell/recentfiledialog.cpp" line="+80"/>
        <source>清空</source>
        <translation>Clear</translation>
    </message>
    <message>
        <location line="-10"/>
        <source>移除失效项</source>
        <translation>Remove missing</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>从列表中移除文件已不存在的记录</source>
        <translation>Remove the entries whose file no longer exists</translation>
    </message>
    <message>
        <location filename="../Fendrel/shell/recentfiledialog.cpp" line="-58"/>
        <source>从列表中移除</source>
        <translation>Remove from list</translation>
    </message>
    <message>
        <location line="+44"/>
        <source>文件已不存在：%1</source>
        <translation>The file no longer exists: %1</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>确定要清空最近打开文件列表吗？</source>
        <translation>Clear the list of recently opened files?</translation>
    </message>
</context>
<context>
    <name>RecordedRemoval</name>
    <message>
        <location filename="../kit/core/recordedremoval.cpp" line="+152"/>
        <source>不会删除主目录、根目录或包含主目录的文件夹中的文件：%1</source>
        <translation>Files are never deleted in the home folder, the root folder or a folder holding the home folder: %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>不是文件夹：%1</source>
        <translation>Not a folder: %1</translation>
    </message>
    <message>
        <location line="+111"/>
        <source>%1（所在文件夹是指向别处的链接）</source>
        <translation>%1 (its folder is a link to elsewhere)</translation>
    </message>
    <message>
        <location line="-35"/>
        <source>无法打开文件夹：%1（%2）</source>
        <translation>Cannot open the folder: %1 (%2)</translation>
    </message>
    <message>
        <location line="+37"/>
        <location line="+11"/>
        <location line="+22"/>
        <location line="+11"/>
        <source>%1（%2）</source>
        <translation>%1 (%2)</translation>
    </message>
</context>
<context>
    <name>ResourceItem</name>
    <message>
        <location filename="../Fendrel/qrc/resourceitem.ui" line="+14"/>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <location filename="../Fendrel/qrc/resourceitem.cpp" line="+91"/>
        <source>已复制</source>
        <translation>Copied</translation>
    </message>
</context>
<context>
    <name>RoundedWidget</name>
    <message>
        <location filename="../kit/gui/roundedwidget.cpp" line="+99"/>
        <source>最小化</source>
        <translation>Minimize</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+227"/>
        <source>最大化</source>
        <translation>Maximize</translation>
    </message>
    <message>
        <location line="-226"/>
        <location filename="../kit/gui/veskdialogframe.cpp" line="+133"/>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <location line="+226"/>
        <source>还原</source>
        <translation>Restore</translation>
    </message>
</context>
<context>
    <name>StagedFolder</name>
    <message>
        <location filename="../kit/core/stagedfolder.cpp" line="+40"/>
        <source>无效的文件夹：%1</source>
        <translation>Invalid folder: %1</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>无法创建临时文件夹：%1（%2）</source>
        <translation>Cannot create the temporary folder: %1 (%2)</translation>
    </message>
    <message>
        <location line="+46"/>
        <source>目标位置已有同名文件：%1</source>
        <translation>A file of that name is already at the target: %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>不会替换主目录、根目录或包含主目录的文件夹：%1</source>
        <translation>The home folder, the root folder or a folder holding the home folder is never replaced: %1</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>无法移开旧文件夹：%1（%2）</source>
        <translation>Cannot move the old folder aside: %1 (%2)</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>无法将临时文件夹改名为：%1（%2）</source>
        <translation>Cannot rename the temporary folder to: %1 (%2)</translation>
    </message>
</context>
<context>
    <name>StreamHash</name>
    <message>
        <location filename="../kit/core/streamhash.cpp" line="+54"/>
        <source>无法读取文件：%1（%2）</source>
        <translation>Cannot read the file: %1 (%2)</translation>
    </message>
</context>
<context>
    <name>ToYcon</name>
    <message>
        <location filename="../tools/ToYcon/main.cpp" line="+55"/>
        <source>图标已存在：%1（用 --force 替换）</source>
        <translation>The icon already exists: %1 (use --force to replace it)</translation>
    </message>
    <message>
        <location line="-10"/>
        <source>用法：ToYcon [--force] [图片 [图标]]</source>
        <translation>Usage: ToYcon [--force] [image [icon]]</translation>
    </message>
</context>
<context>
    <name>ToYconWindow</name>
    <message>
        <location filename="../tools/ToYcon/toyconwindow.cpp" line="+99"/>
        <source>替换图标</source>
        <translation>Replace icon</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>图标已存在：%1
是否替换？</source>
        <translation>The icon already exists: %1
Replace it?</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>未替换已有的图标：%1</source>
        <translation>The existing icon was not replaced: %1</translation>
    </message>
    <message>
        <location line="-64"/>
        <source>ToYcon 图片转图标</source>
        <translation>ToYcon image to icon</translation>
    </message>
    <message>
        <location line="+4"/>
        <location line="+70"/>
        <source>把 PNG、JPG 或 BMP 图片拖到这里</source>
        <translation>Drop a PNG, JPG or BMP image here</translation>
    </message>
    <message>
        <location line="-63"/>
        <source>生成 16、24、32、48、64、128、256 像素的多尺寸图标</source>
        <translation>Makes an icon with 16, 24, 32, 48, 64, 128 and 256 pixel sizes</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>选择图片...</source>
        <translation>Choose image...</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>另存为...</source>
        <translation>Save as...</translation>
    </message>
    <message>
        <location line="+61"/>
        <source>已生成：%1</source>
        <translation>Generated: %1</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>选择图片</source>
        <translation>Choose an image</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>保存图标</source>
        <translation>Save icon</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>图标 (*.ico)</source>
        <translation>Icons (*.ico)</translation>
    </message>
    <message>
        <location line="-129"/>
        <source>图片 (*.png *.jpg *.jpeg *.bmp)</source>
        <translation>Images (*.png *.jpg *.jpeg *.bmp)</translation>
    </message>
</context>
<context>
    <name>UnattendedInstall</name>
    <message>
        <location filename="../Pavane/unattendedinstall.cpp" line="+68"/>
        <source>无法识别的参数：%1</source>
        <translation>Unrecognised arguments: %1</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>缺少 --target DIR：不打开窗口安装时必须给出安装文件夹。</source>
        <translation>--target DIR is missing: installing without a window needs the install folder.</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>未知的快捷方式：%1（可用：desktop、menu）</source>
        <translation>Unknown shortcut: %1 (available: desktop, menu)</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>--existing 只能是 overwrite、clean 或 fail，而不是 %1</source>
        <translation>--existing must be overwrite, clean or fail, not %1</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>此安装包带有许可协议（%1）。请先阅读，同意后加上 --accept-licence 再安装。</source>
        <translation>This package comes with a licence (%1). Read it first; if you agree, install again with --accept-licence.</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>无法使用该安装路径：%1</source>
        <translation>This install location cannot be used: %1</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>安装路径空间不足,无法安装！</source>
        <translation>Not enough free space at the install location, cannot install!</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>安装路径 %1 不为空。覆盖安装请加 --existing overwrite，清空此前的安装再安装请加 --existing clean。</source>
        <translation>The install folder %1 is not empty. Add --existing overwrite to install over it, or --existing clean to remove the earlier installation first.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>已清空此前的安装：%1</source>
        <translation>Earlier installation removed: %1</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>覆盖安装：%1</source>
        <translation>Installing over: %1</translation>
    </message>
    <message>
        <location line="+17"/>
        <location line="+3"/>
        <source>安装失败：%1</source>
        <translation>Installation failed: %1</translation>
    </message>
    <message>
        <location line="-1"/>
        <source>安装：%1 失败</source>
        <translation>Install: %1 failed</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>已创建桌面快捷方式：%1</source>
        <translation>Desktop shortcut created: %1</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>已写入卸载数据：%1</source>
        <translation>Uninstall data written: %1</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>已写入卸载登记：%1</source>
        <translation>Uninstall registration written: %1</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>写入卸载登记失败！</source>
        <translation>Could not write the uninstall registration!</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1 的文件已安装到 %2，但以上步骤失败。</source>
        <translation>The files of %1 were installed into %2, but the steps above failed.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 已安装到 %2</source>
        <translation>%1 installed into %2</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>无法执行该程序，请手动执行。</source>
        <translation>Cannot run the program. Please start it yourself.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>已启动 %1</source>
        <translation>Started %1</translation>
    </message>
    <message>
        <location line="-69"/>
        <source>继续此前未完成的安装：%1</source>
        <translation>Finishing the installation that was stopped part-way: %1</translation>
    </message>
    <message>
        <location line="+41"/>
        <source>已创建应用程序菜单快捷方式：%1</source>
        <translation>Applications menu entry created: %1</translation>
    </message>
</context>
<context>
    <name>UninstallWidget</name>
    <message>
        <location filename="../tools/uninstall/uninstallwidget.cpp" line="+47"/>
        <source>未知程序</source>
        <translation>Unknown program</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>安装位置：%1</source>
        <translation>Installed in: %1</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>等待确认卸载……</source>
        <translation>Waiting for confirmation...</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>卸载 - %1</source>
        <translation>Uninstall - %1</translation>
    </message>
    <message>
        <location line="+30"/>
        <location line="+30"/>
        <source>无法卸载</source>
        <translation>Cannot uninstall</translation>
    </message>
    <message>
        <location line="-23"/>
        <source>卸载</source>
        <translation>Uninstall</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>确定要卸载 %1 吗？
将删除 %2 中安装的文件、它的快捷方式和卸载登记；您在其中添加的文件会保留。</source>
        <translation>Uninstall %1?
The files installed in %2, its shortcuts and its uninstall registration will be deleted; files you added there are kept.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>已取消，未删除任何文件。</source>
        <translation>Cancelled; nothing was deleted.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>正在卸载……</source>
        <translation>Uninstalling...</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>无法删除：%1</source>
        <translation>Could not delete: %1</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>卸载未完成</source>
        <translation>Uninstall not finished</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>%1 已卸载。</source>
        <translation>%1 has been uninstalled.</translation>
    </message>
    <message numerus="yes">
        <location line="-19"/>
        <source>%1 未能完全卸载：有 %n 个文件无法删除。卸载记录和卸载程序已保留，可以再次运行卸载。</source>
        <translation>
            <numerusform>%1 was not completely uninstalled: %n file could not be deleted. The uninstall record and the uninstaller were kept, so you can run the uninstaller again.</numerusform>
            <numerusform>%1 was not completely uninstalled: %n files could not be deleted. The uninstall record and the uninstaller were kept, so you can run the uninstaller again.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+9"/>
        <source>%1 已卸载。以下 %n 个文件安装后已被修改或不是安装的文件，已保留在 %2：</source>
        <translation>
            <numerusform>%1 has been uninstalled. This file was changed after installing or is not an installed file; it is kept in %2:</numerusform>
            <numerusform>%1 has been uninstalled. These %n files were changed after installing or are not installed files; they are kept in %2:</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+5"/>
        <source>%1 已卸载。以下 %n 个文件不是安装的文件，已保留在 %2：</source>
        <translation>
            <numerusform>%1 has been uninstalled. This file was not installed by it and was kept in %2:</numerusform>
            <numerusform>%1 has been uninstalled. These %n files were not installed by it and were kept in %2:</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Uninstaller</name>
    <message>
        <location filename="../tools/uninstall/uninstaller.cpp" line="+58"/>
        <source>找不到卸载记录 %1，未删除任何文件。</source>
        <translation>The uninstall record %1 was not found; nothing was deleted.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>卸载记录 %1 已损坏或无法读取，未删除任何文件。</source>
        <translation>The uninstall record %1 is damaged or cannot be read; nothing was deleted.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>卸载记录 %1 属于安装在 %2 的程序，而不是 %3，未删除任何文件。</source>
        <translation>The uninstall record %1 belongs to a program installed in %2, not in %3; nothing was deleted.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>%1，未删除任何文件。</source>
        <translation>%1; nothing was deleted.</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>%1（不是此安装创建的快捷方式文件）</source>
        <translation>%1 (not a shortcut file made by this installation)</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>%1（它已不再启动此安装中的程序）</source>
        <translation>%1 (it no longer starts a program of this installation)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1（%2）</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <location line="+65"/>
        <source>%1（卸载登记无法删除）</source>
        <translation>%1 (the uninstall registration could not be deleted)</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>已删除：%1</source>
        <translation>Deleted: %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>已删除快捷方式：%1</source>
        <translation>Shortcut deleted: %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>已删除卸载登记：%1</source>
        <translation>Uninstall registration deleted: %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>保留快捷方式：%1</source>
        <translation>Shortcut kept: %1</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>保留（不是安装的文件）：%1</source>
        <translation>Kept (not an installed file): %1</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>无法删除：%1</source>
        <translation>Could not delete: %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 未能完全卸载；卸载记录和卸载程序已保留，可以再次运行卸载。</source>
        <translation>%1 was not completely uninstalled; the uninstall record and the uninstaller were kept, so you can run the uninstaller again.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1 已卸载。</source>
        <translation>%1 has been uninstalled.</translation>
    </message>
    <message>
        <location line="-142"/>
        <source>%1（不在桌面或应用程序菜单文件夹中，不会删除）</source>
        <translation>%1 (not in the desktop or applications menu folder; not removed)</translation>
    </message>
    <message>
        <location line="+114"/>
        <source>保留（安装后已被修改）：%1</source>
        <translation>Kept (changed after installing): %1</translation>
    </message>
</context>
<context>
    <name>UpdateFolders</name>
    <message>
        <location filename="../Ostrel/updatefolders.cpp" line="+63"/>
        <source>程序目录不存在：%1</source>
        <translation>The program folder does not exist: %1</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>无法创建文件夹：%1</source>
        <translation>Cannot create the folder: %1</translation>
    </message>
    <message>
        <location line="+76"/>
        <source>磁盘空间不足：%1 需要 %2 字节，只有 %3 字节可用</source>
        <translation>Not enough disk space: %1 needs %2 bytes, only %3 bytes are free</translation>
    </message>
</context>
<context>
    <name>UpdateTrust</name>
    <message>
        <location filename="../Ostrel/updatetrust.cpp" line="+48"/>
        <source>更新信息没有注明所属的应用程序</source>
        <translation>The update information does not name its application</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>更新信息属于其他应用程序：%1</source>
        <translation>The update information is for another application: %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>更新信息没有发布时间</source>
        <translation>The update information has no publishing time</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>更新信息早于已验证过的版本（发布于 %1，已验证过 %2 发布的）</source>
        <translation>The update information is older than one already verified (published %1; verified one published %2)</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>更新信息已于 %1 过期</source>
        <translation>The update information expired at %1</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>更新信息中版本 %1 的文件缺少长度或 SHA-256</source>
        <translation>A file of version %1 in the update information lacks its length or SHA-256</translation>
    </message>
</context>
<context>
    <name>UpgradeApply</name>
    <message>
        <location filename="../Ostrel/upgradeapply.cpp" line="+38"/>
        <source>未发现7z.exe,无法解压文件。</source>
        <translation>7z was not found; the file cannot be unpacked.</translation>
    </message>
    <message>
        <location line="+9"/>
        <location line="+7"/>
        <source>无法解压文件。</source>
        <translation>Cannot unpack the file.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>压缩包中没有升级描述文件 DeltaInfo.xml</source>
        <translation>The archive holds no upgrade description DeltaInfo.xml</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>升级描述文件DeltaInfo.xml无法读取。</source>
        <translation>The upgrade description DeltaInfo.xml cannot be read.</translation>
    </message>
    <message>
        <location line="+76"/>
        <location line="+9"/>
        <source>无法复制程序目录到：%1
%2</source>
        <translation>Cannot copy the program folder to: %1
%2</translation>
    </message>
    <message>
        <location line="-45"/>
        <source>以下文件与升级包所针对的版本不同，无法用补丁升级：
%1</source>
        <translation>These files differ from the version the upgrade package was made for, so the patches cannot be applied:
%1</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>以下条目未能更新，升级已取消：
%1</source>
        <translation>These entries could not be updated; the upgrade was cancelled:
%1</translation>
    </message>
</context>
<context>
    <name>VerifyAddFilesDialog</name>
    <message>
        <location filename="../Fendrel/qrc/verifyaddfilesdialog.ui" line="+14"/>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <location line="+13"/>
        <location filename="../Fendrel/qrc/verifyaddfilesdialog.cpp" line="+14"/>
        <location line="+52"/>
        <location line="+1"/>
        <source>确认需要添加的文件</source>
        <translation>Confirm the files to add</translation>
    </message>
</context>
<context>
    <name>VeskDownloader</name>
    <message>
        <location filename="../kit/core/veskdownloader.cpp" line="+18"/>
        <source>连接超时（%1 秒内没有收到数据）</source>
        <translation>Connection timed out (no data for %1 seconds)</translation>
    </message>
    <message>
        <location line="+88"/>
        <source>不支持的下载地址：%1</source>
        <translation>Unsupported download address: %1</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>无法创建下载目录：%1</source>
        <translation>Cannot create the download folder: %1</translation>
    </message>
    <message>
        <location line="+63"/>
        <source>无法写入文件：%1（%2）</source>
        <translation>Cannot write the file: %1 (%2)</translation>
    </message>
    <message>
        <location line="+99"/>
        <location line="+52"/>
        <source>写入文件失败：%1（%2）</source>
        <translation>Could not write the file: %1 (%2)</translation>
    </message>
    <message>
        <location line="-26"/>
        <source>服务器返回 %1</source>
        <translation>The server answered %1</translation>
    </message>
    <message>
        <location line="+10"/>
        <location line="+4"/>
        <source>数据不完整（收到 %1 / %2 字节）</source>
        <translation>Incomplete data (received %1 of %2 bytes)</translation>
    </message>
    <message>
        <location line="+60"/>
        <source>已下载 %1</source>
        <translation>Downloaded %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+3"/>
        <source>正在计算剩余时间...</source>
        <translation>Estimating the time left...</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>剩余时间：%1    速度：%2/s</source>
        <translation>Time left: %1    Speed: %2/s</translation>
    </message>
    <message>
        <location line="-300"/>
        <source>下载速度过慢（%1 秒内只收到 %2 字节）</source>
        <translation>The download is too slow (only %2 bytes in %1 seconds)</translation>
    </message>
    <message>
        <location line="+125"/>
        <source>服务器的回应无法识别</source>
        <translation>The server&apos;s reply cannot be understood</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>服务器给出的文件长度（%1 字节）与更新信息中的（%2 字节）不符</source>
        <translation>The length the server gives (%1 bytes) differs from the update information&apos;s (%2 bytes)</translation>
    </message>
    <message>
        <location line="+35"/>
        <location line="+14"/>
        <source>数据超过更新信息中的长度（%1 字节）</source>
        <translation>The data is longer than the update information says (%1 bytes)</translation>
    </message>
</context>
</TS>
