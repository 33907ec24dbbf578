/*
 * Turns a failure's kind and details into readable text, in the interface's language for the user
 * and in Italian for the log. Both texts start from the same key, chosen by kind, whose pattern is
 * then filled with the matching list of details. The Italian text is also built once at
 * construction for what(), while description() and logText() build theirs on each call from the
 * stored kind and details. A log note can be added only on a copy, and shows up in logText()
 * alone.
 */
#include "Platform/Speech/SpeechModelError.h"

#include "Support/Texts.h"

namespace talvo::platform {

namespace {

// QT_TRID_NOOP only marks the literal for translation tools and yields it unchanged, so the
// pointer returned stays valid for the whole run.
const char* keyOf(SpeechModelError::Kind kind)
{
    using Kind = SpeechModelError::Kind;
    // There is no default label, so a compiler with switch warnings on can report a kind added to
    // the enum without a key here.
    switch (kind) {
    case Kind::catalogueUnreadable:
        return QT_TRID_NOOP("capture.error.speech.model.catalogueUnreadable %@");
    case Kind::noOffer:
        return QT_TRID_NOOP("capture.error.speech.model.noOffer %@");
    case Kind::insecureAddress:
        return QT_TRID_NOOP("capture.error.speech.model.insecureAddress %@");
    case Kind::addressWithSecret:
        return QT_TRID_NOOP("capture.error.speech.model.addressWithSecret %@");
    case Kind::badOffer:
        return QT_TRID_NOOP("capture.error.speech.model.badOffer %@");
    case Kind::download:
        return QT_TRID_NOOP("capture.error.speech.model.download %@");
    // One placeholder although the detail holds both sizes: they arrive joined in a single string.
    case Kind::sizeMismatch:
        return QT_TRID_NOOP("capture.error.speech.model.sizeMismatch %@");
    case Kind::checksumMismatch:
        return QT_TRID_NOOP("capture.error.speech.model.checksumMismatch");
    case Kind::unreadableArchive:
        return QT_TRID_NOOP("capture.error.speech.model.unreadableArchive %@");
    case Kind::unsafeArchive:
        return QT_TRID_NOOP("capture.error.speech.model.unsafeArchive %@");
    case Kind::tooLarge:
        return QT_TRID_NOOP("capture.error.speech.model.tooLarge %@");
    case Kind::tooManyEntries:
        return QT_TRID_NOOP("capture.error.speech.model.tooManyEntries %@");
    case Kind::notAModel:
        return QT_TRID_NOOP("capture.error.speech.model.notAModel %@");
    // Two placeholders need two details, which only the QStringList constructor can supply; the
    // others store exactly one.
    case Kind::partOfModel:
        return QT_TRID_NOOP("capture.error.speech.model.partOfModel %@ %@");
    case Kind::noModelInArchive:
        return QT_TRID_NOOP("capture.error.speech.model.noModelInArchive");
    case Kind::modelTooDeep:
        return QT_TRID_NOOP("capture.error.speech.model.modelTooDeep %@ %@");
    case Kind::folderTooLarge:
        return QT_TRID_NOOP("capture.error.speech.model.folderTooLarge %@ %@");
    case Kind::modelGone:
        return QT_TRID_NOOP("capture.error.speech.model.modelGone %@");
    case Kind::modelFailed:
        return QT_TRID_NOOP("capture.error.speech.model.modelFailed %@");
    case Kind::languageModelFailed:
        return QT_TRID_NOOP("capture.error.speech.model.languageModelFailed %@");
    case Kind::modelCrashed:
        return QT_TRID_NOOP("capture.error.speech.model.modelCrashed %@");
    case Kind::damagedFile:
        return QT_TRID_NOOP("capture.error.speech.model.damagedFile %@");
    case Kind::unknownPhones:
        return QT_TRID_NOOP("capture.error.speech.model.unknownPhones %@ %@");
    case Kind::checkTimedOut:
        return QT_TRID_NOOP("capture.error.speech.model.checkTimedOut");
    case Kind::checkUnavailable:
        return QT_TRID_NOOP("capture.error.speech.model.checkUnavailable %@");
    case Kind::writeFailed:
        return QT_TRID_NOOP("capture.error.speech.model.writeFailed %@");
    case Kind::cancelled:
        return QT_TRID_NOOP("capture.error.speech.model.cancelled");
    case Kind::notRequested:
        return QT_TRID_NOOP("capture.error.speech.model.notRequested %@");
    case Kind::stillDownloading:
        return QT_TRID_NOOP("capture.error.speech.model.stillDownloading %@");
    }
    // Reached only by a value that is none of the enumerators.
    return QT_TRID_NOOP("capture.error.speech.model.unreadableArchive %@");
}

QString filled(const QString& pattern, const QStringList& details)
{
    // Only "%1" is looked for: a pattern without it comes back as it is and the details are left
    // out.
    return pattern.contains(QStringLiteral("%1")) ? substituteArguments(pattern, details) : pattern;
}

} // namespace

SpeechModelError::SpeechModelError(Kind kind, QString detail) : SpeechModelError(kind, detail, detail) {}

// The base is initialised before any member, so it uses the parameter `kind` and reads
// `detailInItalian` before that is moved from.
SpeechModelError::SpeechModelError(Kind kind, QString detail, QString detailInItalian)
    : std::runtime_error(filled(textIn(QLocale::Italian, keyOf(kind)), {detailInItalian}).toStdString())
    , kind_(kind)
    , details_{std::move(detail)}
    , logDetails_{std::move(detailInItalian)}
{
}

// An empty list becomes one empty string, because detail() calls first(). `logDetails_` copies the
// padded list, which relies on `details_` being declared before it.
SpeechModelError::SpeechModelError(Kind kind, QStringList details)
    : std::runtime_error(filled(textIn(QLocale::Italian, keyOf(kind)), details).toStdString())
    , kind_(kind)
    , details_(details.isEmpty() ? QStringList{QString()} : details)
    , logDetails_(details_)
{
}

QString SpeechModelError::description() const { return filled(text(keyOf(kind_)), details_); }

QString SpeechModelError::logText() const
{
    const QString text = filled(textIn(QLocale::Italian, keyOf(kind_)), logDetails_);
    return logNote_.isEmpty() ? text : text + QStringLiteral(" — ") + logNote_;
}

SpeechModelError SpeechModelError::withLogNote(QString note) const
{
    // Works on a copy, so this error keeps its own note; a second call replaces the earlier note
    // instead of adding to it.
    SpeechModelError noted = *this;
    noted.logNote_ = std::move(note);
    return noted;
}

} // namespace talvo::platform
