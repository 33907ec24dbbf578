#pragma once

// Speech models laid out as their makers publish them, made from Debian's
// English model (pocketsphinx-en-us, /usr/share/pocketsphinx/model/en-us):
// CMU's language-pack tree, as its Italian pack "cmusphinx-it-5.2" comes,
//
//     <pack>/etc/<name>.dic
//     <pack>/etc/<name>.lm         (ARPA text) or <name>.lm.bin
//     <pack>/model_parameters/<name>.cd_cont_2000/{mdef,means,variances,...}
//
// with Debian's acoustic model, the first entries of its dictionary (the
// whole of it takes a sanitized check seconds to read) and its language
// model, or a small ARPA text one over the dictionary's words.

#include "TestSupport/Archives.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace talvo::testing {

inline constexpr const char* debianEnglishModel = "/usr/share/pocketsphinx/model/en-us";

struct CmuPack {
    QString pack = QStringLiteral("cmusphinx-en-us-5.2");
    QString name = QStringLiteral("en-us");
    // An ARPA text language model (".lm") instead of Debian's binary one (".lm.bin").
    bool textLanguageModel = false;
    // The dictionary's first entries; 0: all of it.
    int dictionaryEntries = 3000;
    // Below the pack: "model_parameters/<name>.<acousticFolder>".
    QString acousticFolder = QStringLiteral("cd_cont_2000");
};

bool hasDebianEnglishModel();

// The pack's files, each named `prefix` + its path in the pack's tree.
QList<ArchiveEntry> cmuPackEntries(const QString& prefix, const CmuPack& pack = {});
// The same written under `folder`; false when a file was not written.
bool writeCmuPack(const QString& folder, const CmuPack& pack = {});

// An ARPA text bigram language model over `words`.
QByteArray arpaLanguageModel(const QStringList& words);

// Bytes that mean nothing to PocketSphinx, the same every time.
QByteArray noiseBytes(qint64 size);
// Writes noise of the file's own size over it in place, then puts back its
// times of access and modification, as `cat noise > file; touch -r ref file`
// does: the same path, inode, size and time of modification; only the time of
// change (which no program can set) and the contents differ. False when the
// file was not rewritten.
bool rewriteInPlaceKeepingTimes(const QString& path);

} // namespace talvo::testing
