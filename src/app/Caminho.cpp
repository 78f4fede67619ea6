/*
 * Turns short folder codes into paths of a yearly folder tree, using values read from a settings
 * file. CaminhoDB reads the settings afresh on each call, upper-cases the code and hands both to
 * localPath when no server is named, otherwise to serverPath. The settings file is found first:
 * camIniUsuario picks the program's folder or a per-user one, and ArquivoIniZunt adds the file
 * name. Some codes also create their folder, so asking for a path can change the disk or throw.
 * Results keep the separators of the settings and must go through NativePath before being opened.
 */
#include "app/Caminho.h"

#include "platform/AppDirs.h"
#include "platform/AtomicFile.h"
#include "platform/Exceptions.h"
#include "platform/FileFinder.h"
#include "platform/IniFile.h"
#include "app/uAppException.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QString kSection = QStringLiteral("ZUNT");

// Per-user copy folder: APPDATA + sep + "Vastrenu" + sep + "ZUNT_8" + sep.
QString perUserFolder()
{
    const QString appData = GetEnvVarValue(QStringLiteral("APPDATA"));
    // An empty result tells camIniUsuario that there is no per-user place, and it then stays with
    // the program's folder.
    if (appData.trimmed().isEmpty())
        return {};
    const QString sep = appData.contains(QLatin1Char('/')) ? QStringLiteral("/") : QStringLiteral("\\");
    return appData + sep + QStringLiteral("Vastrenu") + sep + QStringLiteral("ZUNT_8") + sep;
}

bool folderHolds(const QString &folder, const QString &name)
{
    // The two texts are joined as they are, so the folder must already end with a separator.
    return FileFinder::exists(folder + name);
}

// Text up to and including the first "ZUNT_8" (any case), written "ZUNT_8".
QString cutAfterZunt8(const QString &s)
{
    // "C:\zunt_8\dados\" becomes "C:\ZUNT_8", without a closing separator. Text that lacks the
    // marker comes back whole, with whatever separator it had, which is why later joins go through
    // withBackslash.
    const int i = s.indexOf(QLatin1String("ZUNT_8"), 0, Qt::CaseInsensitive);
    if (i < 0)
        return s;
    return s.left(i) + QStringLiteral("ZUNT_8");
}

// The "+\\" of the folder rules: a separator in between unless the text
// already ends with one (a "/" counts too: Linux roots are written that way).
QString withBackslash(const QString &s)
{
    return s.endsWith(QLatin1Char('\\')) || s.endsWith(QLatin1Char('/')) ? s : s + QLatin1Char('\\');
}

// An empty srv selects the local layout. cam and dir are kept as read and are joined directly to
// "ARQ", so the settings must end them with a separator; cam8, dir8 and dirV8 are the cut roots.
struct Settings {
    QString ano, srv, srvV, sep, cam, dir, cam8, dir8, dirV8, camV;
};

Settings readSettings()
{
    IniFile ini(ArquivoIniZunt());
    Settings s;
    s.ano = ini.ReadString(kSection, QStringLiteral("Ano"), QString());
    s.srv = ini.ReadString(kSection, QStringLiteral("Servidor"), QString());
    s.srvV = ini.ReadString(kSection, QStringLiteral("ServidorVOLNAR"), s.srv);
    // An empty result falls back to the main server as well, whatever the default above gave.
    if (s.srvV.isEmpty())
        s.srvV = s.srv;
    // The comparison is exact: only "LINUX" in capitals selects "/", and any other value gives
    // "\".
    s.sep = ini.ReadString(kSection, QStringLiteral("SO_Servidor"), QStringLiteral("WINDOWS")) == QLatin1String("LINUX")
                ? QStringLiteral("/")
                : QStringLiteral("\\");
    s.cam = ini.ReadString(kSection, QStringLiteral("Caminho_Base_Dados"), QString());
    s.dir = ini.ReadString(kSection, QStringLiteral("Diretorio_Servidor"), QString());
    s.cam8 = cutAfterZunt8(s.cam);
    s.dir8 = cutAfterZunt8(s.dir);
    QString dirV = ini.ReadString(kSection, QStringLiteral("Diretorio_Servidor_VOLNAR"), QString());
    if (dirV.trimmed().isEmpty())
        dirV = s.dir;
    s.dirV8 = cutAfterZunt8(dirV);
    s.camV = ini.ReadString(kSection, QStringLiteral("Caminho_Base_Dados_VOLNAR"), QString());
    if (s.camV.isEmpty())
        s.camV = s.cam8;
    return s;
}

int strictInt(const QString &text)
{
    bool ok = false;
    // Text that is not a number or does not fit an int clears ok. An empty year therefore throws
    // only for codes that calculate with it; the others just append it as text.
    const int v = text.toInt(&ok);
    if (!ok)
        throw EConvertError::notInteger(text);
    return v;
}

// Year minus n, as text.
QString yearMinus(const Settings &s, int n) { return QString::number(strictInt(s.ano) - n); }

// n of the "DA"/"BA" codes: the rest of the code, or 1 when there is none.
int restOf(const QString &code, int prefixLen)
{
    // With a prefix of 2, "DA2" gives 2 and "DA" gives 1, the year before. "DAX" throws.
    const QString rest = code.mid(prefixLen);
    return rest.isEmpty() ? 1 : strictInt(rest);
}

void createFolder(const QString &folder)
{
    const QString native = NativePath(folder);
    if (QFileInfo(native).isDir())
        return;
    // cleanPath drops the closing slash; with it, dir() would return the folder itself instead of
    // its parent. Only the last level is created, so a missing year folder raises the exception
    // instead of being made silently.
    QDir parent = QFileInfo(QDir::cleanPath(native)).dir();
    if (!parent.exists() || !QDir().mkdir(QDir::cleanPath(native)))
        throw Exception(QStringLiteral("Não é possível criar o diretório: ") + QDir::toNativeSeparators(native));
}

// Codes for folders reached as files start from dir and use "\", while those for the server start
// from cam and use its separator, some with "server:" in front. With server SRV, cam "/dados/",
// year 2024 and LINUX, "B" gives "SRV:/dados/ARQ2024/" and "BA2" gives "SRV:/dados/ARQ2022/".
QString serverPath(const Settings &s, const QString &code)
{
    const QString arq = QStringLiteral("ARQ");
    const QString bs = QStringLiteral("\\");
    if (code == QLatin1String("D"))
        return s.dir + arq + s.ano + bs;
    if (code == QLatin1String("B"))
        return s.srv + ':' + s.cam + arq + s.ano + s.sep;
    if (code.startsWith(QLatin1String("DA")))
        return s.dir + arq + yearMinus(s, restOf(code, 2)) + bs;
    if (code.startsWith(QLatin1String("BA")))
        return s.srv + ':' + s.cam + arq + yearMinus(s, restOf(code, 2)) + s.sep;
    // "B2A", "B3A" and "B4A" go back two, three and four years.
    for (int n = 2; n <= 4; ++n)
        if (code.startsWith(QStringLiteral("B%1A").arg(n)))
            return s.srv + ':' + s.cam + arq + yearMinus(s, n) + s.sep;
    if (code == QLatin1String("TD"))
        return withBackslash(s.dirV8) + QStringLiteral("VOLNAR\\");
    if (code == QLatin1String("TB")) {
        QString p = s.srvV + ':' + s.camV;
        if (!s.camV.endsWith(QLatin1Char('\\')))
            p += s.sep;
        return p + QStringLiteral("VOLNAR") + s.sep;
    }
    if (code == QLatin1String("BK"))
        return s.cam + arq + s.ano + s.sep;
    if (code == QLatin1String("BKA"))
        return s.cam + arq + yearMinus(s, 1) + s.sep;
    if (code == QLatin1String("BKT"))
        return s.cam + arq + s.ano + s.sep + QStringLiteral("TEMP") + s.sep;
    if (code == QLatin1String("BKAD")) {
        const QString f = s.dir + arq + s.ano + QStringLiteral("\\BCK\\");
        createFolder(f);
        return f;
    }
    if (code == QLatin1String("BKAB")) {
        // The folder is created through dir, but the path returned is built from cam.
        createFolder(s.dir + arq + s.ano + QStringLiteral("\\BCK\\"));
        return s.cam + arq + s.ano + s.sep + QStringLiteral("BCK") + s.sep;
    }
    if (code == QLatin1String("AP"))
        return s.dir;
    if (code == QLatin1String("TPD")) {
        const QString f = s.dir + arq + s.ano + QStringLiteral("\\TEMP\\");
        createFolder(f);
        return f;
    }
    if (code == QLatin1String("TPB")) {
        createFolder(s.dir + arq + s.ano + QStringLiteral("\\TEMP\\"));
        return s.cam + arq + s.ano + s.sep + QStringLiteral("TEMP") + s.sep;
    }
    if (code == QLatin1String("DE") || code == QLatin1String("DI")) {
        const QString f = s.dir + arq + s.ano +
                          (code == QLatin1String("DE") ? QStringLiteral("\\EXPORTA\\") : QStringLiteral("\\IMPORTA\\"));
        createFolder(f);
        return f;
    }
    if (code == QLatin1String("RTM")) {
        const QString f = s.dir + QStringLiteral("RTM\\");
        createFolder(f);
        return f;
    }
    if (code == QLatin1String("EXE"))
        return withBackslash(s.dir8);
    // An unknown code gives an empty path, which NativePath passes on unchanged.
    return {};
}

// Without a server, everything hangs from cam and uses "\", so "B" and "D" name the same folder.
// "TD" and "TB" have no test here and reach the last return.
QString localPath(const Settings &s, const QString &code)
{
    const QString arq = QStringLiteral("ARQ");
    const QString year = s.cam + arq + s.ano;
    if (code == QLatin1String("B") || code == QLatin1String("D") || code == QLatin1String("BK"))
        return year + QStringLiteral("\\");
    if (code.startsWith(QLatin1String("BA")) || code.startsWith(QLatin1String("DA")))
        return s.cam + arq + yearMinus(s, restOf(code, 2)) + QStringLiteral("\\");
    for (int n = 2; n <= 4; ++n)
        if (code.startsWith(QStringLiteral("B%1A").arg(n)))
            return s.cam + arq + yearMinus(s, n) + QStringLiteral("\\");
    if (code == QLatin1String("AP"))
        return s.cam;
    // Collects the folder for codes that need it to exist; still empty means none of them matched.
    QString created;
    if (code == QLatin1String("BKAD") || code == QLatin1String("BKAB"))
        created = year + QStringLiteral("\\BCK\\");
    else if (code == QLatin1String("TPB") || code == QLatin1String("TPD"))
        created = year + QStringLiteral("\\TEMP\\");
    else if (code == QLatin1String("DE"))
        created = year + QStringLiteral("\\EXPORTA\\");
    else if (code == QLatin1String("DI"))
        created = year + QStringLiteral("\\IMPORTA\\");
    else if (code == QLatin1String("RTM"))
        created = s.cam + QStringLiteral("RTM\\");
    if (!created.isEmpty()) {
        createFolder(created);
        return created;
    }
    if (code == QLatin1String("EXE"))
        return withBackslash(s.cam8);
    // The cut root has no separator of its own: one goes in between.
    return withBackslash(s.cam8) + QStringLiteral("VOLNAR\\");
}

} // namespace

QString GetEnvVarValue(const QString &name)
{
    return qEnvironmentVariable(name.toLocal8Bit().constData());
}

QString camIniUsuario(const QString &name, bool replace)
{
    Q_UNUSED(replace);
    verificaAppException();
    const QString programDir = AppDirs::programDir();
    const QString userDir = perUserFolder();
    if (userDir.isEmpty())
        return programDir;

    // Read straight from the program's folder: going through ArquivoIniZunt would call this
    // function again without end.
    IniFile programIni(FileFinder::resolve(programDir + QStringLiteral("zunt.ini")));
    const bool perUser =
        programIni.ReadString(kSection, QStringLiteral("TERMINAL_SERVICES"), QStringLiteral("N")).trimmed() ==
        QLatin1String("S");
    if (!perUser)
        return programDir;

    // A copy already there is never overwritten, so the user's own settings survive. Each failure
    // below falls back to the program's folder.
    if (!folderHolds(userDir, name)) {
        const QString nativeUserDir = NativePath(userDir);
        if (!QDir().mkpath(nativeUserDir))
            return programDir;
        const QString source = FileFinder::resolve(programDir + name);
        const QString target = nativeUserDir + QLatin1Char('/') + name;
        if (QFileInfo::exists(target))
            return programDir;
        try {
            CopyFileAtomically(source, target);
        } catch (const EInOutError &) {
            return programDir;
        }
    }
    // Looked up again after the copy, so the user folder is returned only when the file can be
    // found in it.
    return folderHolds(userDir, name) ? userDir : programDir;
}

QString ArquivoIniZunt()
{
    // The name is asked for in capitals and opened in small letters; resolve matches whichever
    // spelling is on disk.
    return FileFinder::resolve(NativePath(camIniUsuario(QStringLiteral("ZUNT.INI"), false)) +
                               QStringLiteral("zunt.ini"));
}

QString CaminhoDB(const QString &code)
{
    const Settings s = readSettings();
    const QString c = code.toUpper();
    return s.srv.isEmpty() ? localPath(s, c) : serverPath(s, c);
}

QString NativePath(const QString &suitePath)
{
    if (suitePath.isEmpty())
        return suitePath;
    // Remembered because resolving may lose the final separator, and ArquivoIniZunt appends a file
    // name directly to the result.
    const bool trailing = suitePath.endsWith(QLatin1Char('\\')) || suitePath.endsWith(QLatin1Char('/'));
    QString p = FileFinder::resolve(suitePath);
    if (trailing && !p.endsWith(QLatin1Char('/')))
        p += QLatin1Char('/');
    return p;
}

QString CaminhoExibido(const QString &suitePath) { return QDir::toNativeSeparators(NativePath(suitePath)); }
