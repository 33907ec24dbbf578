// Loads one PocketSphinx model as a recording's decoder would, in a process
// of its own: PocketSphinx ends the process it runs in on some broken models
// (its fatal errors call exit) and crashes on others (a truncated "mdef"),
// and that must not be the app. The app runs it before it installs a model,
// takes one from a folder or loads one whose files changed since it was last
// checked (PocketSphinxSpeech::checkModel); and to write an ARPA text
// language model in PocketSphinx's binary form
// (PocketSphinxSpeech::convertLanguageModel).
//
//     talvo-speech-model-check <acoustic model folder> <language model> <dictionary> <sample rate>
//     talvo-speech-model-check --convert <ARPA language model> <binary language model>
//
// On standard output "stage N" before each stage (PocketSphinxSpeech::Probe's
// stages), so that a crash tells what it was loading; "open PATH" for each
// file open when PocketSphinx reports its first errors, a fatal one or a crash
// (it reads one file at a time: the last of the model's files so named is the
// one it failed on); then "words N M" (the
// dictionary's entries, and those the decoder left out) and "unknown WORD"
// (the first of those). Exit status 0: the model loads. 2: the language
// model's search does not start. 3: the language model does not read. 4: the
// acoustic model or the dictionary does not load. 5: the dictionary's words
// use phones the acoustic model lacks. 6: the converted model is not
// written. 64: the arguments are wrong. PocketSphinx's words on standard
// error. A crash ends it by its signal, whatever catches signals in the build.

#include "Platform/Speech/PocketSphinxSpeech.h"

#include <QString>

#include <csignal>
#include <cstdio>
#include <cstdlib>

#include <unistd.h>

namespace {

using Stage = talvo::platform::PocketSphinxSpeech::Probe::Stage;

void announce(Stage stage)
{
    std::printf("stage %d\n", int(stage));
    std::fflush(stdout);
}

// Writes "open PATH" for every file this process has open, past what stdio
// holds (each stage's line is flushed as it is written). Safe in a signal
// handler: system calls only.
void reportOpenFiles()
{
    char link[32] = "/proc/self/fd/";
    constexpr std::size_t prefix = sizeof "/proc/self/fd/" - 1;
    char target[4096];
    for (int fd = 3; fd < 1024; ++fd) {
        // The descriptor's number in decimal, by hand: no formatting in a signal handler.
        char digits[8];
        int count = 0;
        for (int n = fd; n > 0; n /= 10)
            digits[count++] = char('0' + n % 10);
        for (int i = 0; i < count; ++i)
            link[prefix + std::size_t(i)] = digits[count - 1 - i];
        link[prefix + std::size_t(count)] = '\0';
        const ssize_t length = ::readlink(link, target, sizeof target);
        // Pipes and sockets are named "pipe:[...]": only paths are files.
        if (length <= 0 || target[0] != '/' || std::size_t(length) >= sizeof target)
            continue;
        [[maybe_unused]] ssize_t written = ::write(STDOUT_FILENO, "open ", 5);
        written = ::write(STDOUT_FILENO, target, std::size_t(length));
        written = ::write(STDOUT_FILENO, "\n", 1);
    }
}

// The sanitizers' handlers would turn a crash into an exit status like any
// other: the check must see it as the crash it is.
void dieBySignal(int signal)
{
    reportOpenFiles();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

int convert(const char* text, const char* binary)
{
    announce(Stage::languageModel);
    using Conversion = talvo::platform::PocketSphinxSpeech::Conversion;
    QString why;
    const Conversion outcome = talvo::platform::PocketSphinxSpeech::convertLanguageModelHere(
        QString::fromLocal8Bit(text), QString::fromLocal8Bit(binary), &why);
    if (outcome == Conversion::done)
        return 0;
    std::fprintf(stderr, "%s\n", why.toLocal8Bit().constData());
    return outcome == Conversion::unwritten ? 6 : 3;
}

} // namespace

int main(int argc, char** argv)
{
    for (const int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT})
        std::signal(signal, dieBySignal);
    talvo::platform::PocketSphinxSpeech::setLoadFailureReporter(reportOpenFiles);
    if (argc == 4 && QByteArrayView(argv[1]) == "--convert")
        return convert(argv[2], argv[3]);
    if (argc != 5) {
        std::fprintf(stderr, "uso: %s <modello acustico> <modello linguistico> <dizionario> <frequenza>\n", argv[0]);
        std::fprintf(stderr, "     %s --convert <modello ARPA> <modello binario>\n", argv[0]);
        return 64;
    }
    talvo::platform::SpeechModelFiles files;
    files.acousticModel = QString::fromLocal8Bit(argv[1]);
    files.languageModel = QString::fromLocal8Bit(argv[2]);
    files.dictionary = QString::fromLocal8Bit(argv[3]);
    files.sampleRate = std::atof(argv[4]);
    if (files.sampleRate < 8000 || files.sampleRate > 48000) {
        std::fprintf(stderr, "frequenza non valida: %s\n", argv[4]);
        return 64;
    }
    const auto probe = talvo::platform::PocketSphinxSpeech::probeModel(files, announce);
    if (probe.words > 0 || probe.failedAt == Stage::dictionary) {
        std::printf("words %lld %lld\n", static_cast<long long>(probe.words),
                    static_cast<long long>(probe.unknownWords));
        if (!probe.unknownWord.isEmpty())
            std::printf("unknown %s\n", probe.unknownWord.toUtf8().constData());
    }
    if (!probe.why.isEmpty())
        std::fprintf(stderr, "%s\n", probe.why.toLocal8Bit().constData());
    switch (probe.failedAt) {
    case Stage::done:
        return 0;
    case Stage::search:
        return 2;
    case Stage::languageModel:
        return 3;
    case Stage::acousticModel:
        return 4;
    case Stage::dictionary:
        return 5;
    }
    return 2;
}
