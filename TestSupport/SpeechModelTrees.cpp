/*
 * Assembles a language pack in memory as named entries, which can go into an archive or, through
 * writeCmuPack(), onto the disk. Acoustic files and dictionary are read from the installed Debian
 * model, and the dictionary, once cut, also supplies the words for the text language model. The
 * noise functions serve another need: replacing a file's contents while its size and times stay
 * the same.
 */
#include "TestSupport/SpeechModelTrees.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>

namespace talvo::testing {

namespace {

QString debian(const QString& relative) { return QDir(QString::fromLatin1(debianEnglishModel)).filePath(relative); }

// An unreadable file gives the same empty result as an empty one, so without the Debian model a
// pack is still built, with empty parts. Ask hasDebianEnglishModel() first.
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

bool hasDebianEnglishModel() { return QFileInfo(debian(QStringLiteral("en-us/mdef"))).isFile(); }

// Probabilities are base-10 logarithms: -0.3010 is about 0.5, -0.6021 about 0.25 and -1.0000 is
// 0.1. For the words "a" and "b" there are four unigrams, with the two sentence marks, and five
// bigrams: "<s> a", "a </s>", "<s> b", "b </s>" and "a b".
QByteArray arpaLanguageModel(const QStringList& words)
{
    QStringList unigrams{QStringLiteral("<s>"), QStringLiteral("</s>")};
    unigrams.append(words);
    QByteArray bigrams;
    qsizetype count = 0;
    // Each word after the sentence start and before its end, and after the word before it.
    for (qsizetype i = 0; i < words.size(); ++i) {
        const QByteArray word = words[i].toUtf8();
        bigrams += "-0.6021 <s> " + word + '\n';
        bigrams += "-0.6021 " + word + " </s>\n";
        count += 2;
        if (i > 0) {
            bigrams += "-0.3010 " + words[i - 1].toUtf8() + ' ' + word + '\n';
            ++count;
        }
    }
    // The header must state the exact number of lines in each section, which is why the bigrams
    // are built and counted first.
    QByteArray text = "\\data\\\nngram 1=" + QByteArray::number(unigrams.size())
        + "\nngram 2=" + QByteArray::number(count) + "\n\n\\1-grams:\n";
    // The second number is the back-off weight; the sentence end has none, since nothing follows
    // it.
    for (const QString& word : unigrams)
        text += "-1.0000 " + word.toUtf8() + (word == QLatin1String("</s>") ? "\n" : " -0.3010\n");
    text += "\n\\2-grams:\n" + bigrams + "\n\\end\\\n";
    return text;
}

QList<ArchiveEntry> cmuPackEntries(const QString& prefix, const CmuPack& pack)
{
    QList<ArchiveEntry> entries;
    const QString root = prefix + pack.pack + QLatin1Char('/');
    const QString acoustic = root + QStringLiteral("model_parameters/") + pack.name + QLatin1Char('.')
        + pack.acousticFolder + QLatin1Char('/');
    for (const QString& name : QDir(debian(QStringLiteral("en-us"))).entryList(QDir::Files, QDir::Name))
        entries.append({acoustic + name, contents(debian(QStringLiteral("en-us/")) + name)});
    QByteArray dictionary = contents(debian(QStringLiteral("cmudict-en-us.dict")));
    if (pack.dictionaryEntries > 0) {
        // Finds the newline that ends the last wanted entry. With two entries of "a A\nb B\nc
        // C\n", `at` goes to 3, then 7, and eight bytes are kept. A dictionary with fewer lines
        // ends the search at -1 and stays whole.
        qsizetype at = 0;
        for (int i = 0; i < pack.dictionaryEntries && at >= 0; ++i)
            at = dictionary.indexOf('\n', at + 1);
        if (at > 0)
            dictionary.truncate(at + 1);
    }
    entries.append({root + QStringLiteral("etc/") + pack.name + QStringLiteral(".dic"), dictionary});
    if (pack.textLanguageModel) {
        QStringList words;
        for (const QByteArray& line : dictionary.split('\n')) {
            const QByteArray word = line.split(' ').first();
            // Skips the empty piece after the last newline and further pronunciations such as
            // "word(2)", which are not words of their own, and stops at 500 words.
            if (!word.isEmpty() && !word.contains('(') && words.size() < 500)
                words.append(QString::fromUtf8(word));
        }
        entries.append({root + QStringLiteral("etc/") + pack.name + QStringLiteral(".lm"), arpaLanguageModel(words)});
    } else {
        entries.append({root + QStringLiteral("etc/") + pack.name + QStringLiteral(".lm.bin"),
                        contents(debian(QStringLiteral("en-us.lm.bin")))});
    }
    // What else CMU's packs hold, which is no model's part.
    entries.append({root + QStringLiteral("etc/") + pack.name + QStringLiteral(".filler"), "<s> SIL\n</s> SIL\n"});
    entries.append({root + QStringLiteral("LICENSE"), "BSD\n"});
    return entries;
}

// Stops at the first failure and leaves the files already written in place.
bool writeCmuPack(const QString& folder, const CmuPack& pack)
{
    for (const ArchiveEntry& entry : cmuPackEntries(QString(), pack)) {
        const QString path = QDir(folder).filePath(entry.name);
        if (!QDir().mkpath(QFileInfo(path).absolutePath()))
            return false;
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(entry.data) != entry.data.size())
            return false;
    }
    return true;
}

QByteArray noiseBytes(qint64 size)
{
    QByteArray data(size, '\0');
    // Gives values from 0 to 250, starting 13, 151, and repeats after 251 bytes.
    for (qint64 i = 0; i < size; ++i)
        data[i] = char((i * 7919 + 13) % 251);
    return data;
}

bool rewriteInPlaceKeepingTimes(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    // Read before the file is opened, because truncating changes both size and modification time.
    struct stat before {};
    if (::stat(native.constData(), &before) != 0)
        return false;
    {
        // The inner scope closes the file, which flushes it; a write after the times are restored
        // would change them again.
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        const QByteArray noise = noiseBytes(before.st_size);
        if (file.write(noise) != noise.size())
            return false;
    }
    // utimensat() takes access time first, then modification time, both to the nanosecond.
    const struct timespec times[2] = {before.st_atim, before.st_mtim};
    return ::utimensat(AT_FDCWD, native.constData(), times, 0) == 0;
}

} // namespace talvo::testing
