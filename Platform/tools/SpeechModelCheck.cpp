// Loads one PocketSphinx model as a recording's decoder would, in a process
// of its own: PocketSphinx ends the process it runs in on some broken models
// (its fatal errors call exit), and that must not be the app. The app runs
// it before it installs a model or takes one from a folder
// (PocketSphinxSpeech::checkModel).
//
//     talvo-speech-model-check <acoustic model folder> <language model> <dictionary> <sample rate>
//
// Exit status 0: the model loads. 2: PocketSphinx refused it; its words on
// standard error. 64: the arguments are wrong.

#include "Platform/Speech/PocketSphinxSpeech.h"

#include <QString>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc != 5) {
        std::fprintf(stderr, "uso: %s <modello acustico> <modello linguistico> <dizionario> <frequenza>\n", argv[0]);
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
    try {
        talvo::platform::PocketSphinxSpeech::loadModel(files);
    } catch (const talvo::platform::SpeechError& error) {
        std::fprintf(stderr, "%s\n", error.detail().toLocal8Bit().constData());
        return 2;
    }
    return 0;
}
