#include "Platform/Speech/SpeechModels.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace talvo::platform {

QString canonicalLocale(const QString& identifier)
{
    // Asked each time the coach's availability is read, which the interface
    // does often while recording: the patterns are compiled once.
    static const QRegularExpression suffix(QStringLiteral("[.@]"));
    static const QRegularExpression separators(QStringLiteral("[-_]"));
    static const QRegularExpression letters(QStringLiteral("^[A-Za-z]+$"));
    QString text = identifier.trimmed();
    // POSIX forms carry an encoding and a modifier: "it_IT.UTF-8@euro".
    const qsizetype cut = text.indexOf(suffix);
    if (cut >= 0)
        text.truncate(cut);
    const QStringList parts = text.split(separators, Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return {};
    if (!letters.match(parts.first()).hasMatch())
        return {};
    QStringList out{parts.first().toLower()};
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const QString& part = parts[i];
        if (part.size() == 4 && letters.match(part).hasMatch())
            out.append(part.left(1).toUpper() + part.mid(1).toLower()); // script
        else
            out.append(part.toUpper()); // region, or a variant
    }
    return out.join(QLatin1Char('-'));
}

std::optional<QString> matchingLocale(const SpeechModelFolders& folders, const QString& requested)
{
    const QString wanted = canonicalLocale(requested);
    if (wanted.isEmpty())
        return std::nullopt;
    for (auto it = folders.constBegin(); it != folders.constEnd(); ++it) {
        if (canonicalLocale(it.key()) == wanted)
            return it.key();
    }
    if (wanted.contains(QLatin1Char('-')))
        return std::nullopt;
    for (auto it = folders.constBegin(); it != folders.constEnd(); ++it) {
        if (canonicalLocale(it.key()).section(QLatin1Char('-'), 0, 0) == wanted)
            return it.key();
    }
    return std::nullopt;
}

namespace {

bool readable(const QString& path)
{
    const QFileInfo info(path);
    return info.isFile() && info.isReadable();
}

std::optional<QString> firstFile(const QDir& dir, const QStringList& suffixes)
{
    const QStringList names = dir.entryList(QDir::Files | QDir::Readable, QDir::Name);
    for (const QString& name : names) {
        if (name.contains(QStringLiteral("-phone.")))
            continue;
        for (const QString& suffix : suffixes) {
            if (name.endsWith(suffix) && name.size() > suffix.size())
                return dir.filePath(name);
        }
    }
    return std::nullopt;
}

double sampleRate(const QString& acousticModel)
{
    QFile params(QDir(acousticModel).filePath(QStringLiteral("feat.params")));
    if (!params.open(QIODevice::ReadOnly | QIODevice::Text))
        return 16000;
    static const QRegularExpression setting(QStringLiteral(R"(^\s*-samprate\s+([0-9.]+)\s*$)"),
                                            QRegularExpression::MultilineOption);
    const auto match = setting.match(QString::fromUtf8(params.read(64 * 1024)));
    if (match.hasMatch()) {
        bool ok = false;
        const double rate = match.captured(1).toDouble(&ok);
        if (ok && rate >= 8000 && rate <= 48000)
            return rate;
    }
    return 16000;
}

} // namespace

std::optional<SpeechModelFiles> resolveSpeechModel(const QString& folder)
{
    const QDir dir(folder);
    if (folder.isEmpty() || !dir.exists())
        return std::nullopt;
    SpeechModelFiles files;
    if (readable(dir.filePath(QStringLiteral("mdef")))) {
        files.acousticModel = dir.absolutePath();
    } else {
        const QStringList subfolders = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
        for (const QString& name : subfolders) {
            if (readable(dir.filePath(name + QStringLiteral("/mdef")))) {
                files.acousticModel = QDir(dir.filePath(name)).absolutePath();
                break;
            }
        }
    }
    if (files.acousticModel.isEmpty())
        return std::nullopt;
    const auto languageModel =
        firstFile(dir, {QStringLiteral(".lm.bin"), QStringLiteral(".lm"), QStringLiteral(".lm.DMP")});
    const auto dictionary = firstFile(dir, {QStringLiteral(".dict"), QStringLiteral(".dic")});
    if (!languageModel || !dictionary)
        return std::nullopt;
    files.languageModel = QFileInfo(*languageModel).absoluteFilePath();
    files.dictionary = QFileInfo(*dictionary).absoluteFilePath();
    files.sampleRate = sampleRate(files.acousticModel);
    return files;
}

} // namespace talvo::platform
