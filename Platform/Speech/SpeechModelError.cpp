#include "Platform/Speech/SpeechModelError.h"

#include "Support/Texts.h"

namespace talvo::platform {

namespace {

const char* keyOf(SpeechModelError::Kind kind)
{
    using Kind = SpeechModelError::Kind;
    switch (kind) {
    case Kind::catalogueUnreadable:
        return QT_TRID_NOOP("capture.error.speech.model.catalogueUnreadable %@");
    case Kind::noOffer:
        return QT_TRID_NOOP("capture.error.speech.model.noOffer %@");
    case Kind::insecureAddress:
        return QT_TRID_NOOP("capture.error.speech.model.insecureAddress %@");
    case Kind::badOffer:
        return QT_TRID_NOOP("capture.error.speech.model.badOffer %@");
    case Kind::download:
        return QT_TRID_NOOP("capture.error.speech.model.download %@");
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
    case Kind::noModelInArchive:
        return QT_TRID_NOOP("capture.error.speech.model.noModelInArchive");
    case Kind::modelFailed:
        return QT_TRID_NOOP("capture.error.speech.model.modelFailed %@");
    case Kind::writeFailed:
        return QT_TRID_NOOP("capture.error.speech.model.writeFailed %@");
    case Kind::cancelled:
        return QT_TRID_NOOP("capture.error.speech.model.cancelled");
    case Kind::notRequested:
        return QT_TRID_NOOP("capture.error.speech.model.notRequested %@");
    case Kind::stillDownloading:
        return QT_TRID_NOOP("capture.error.speech.model.stillDownloading %@");
    }
    return QT_TRID_NOOP("capture.error.speech.model.unreadableArchive %@");
}

QString filled(const QString& pattern, const QString& detail)
{
    return pattern.contains(QStringLiteral("%1")) ? substituteArguments(pattern, {detail}) : pattern;
}

} // namespace

SpeechModelError::SpeechModelError(Kind kind, QString detail) : SpeechModelError(kind, detail, detail) {}

SpeechModelError::SpeechModelError(Kind kind, QString detail, QString detailInItalian)
    : std::runtime_error(filled(textIn(QLocale::Italian, keyOf(kind)), detailInItalian).toStdString())
    , kind_(kind)
    , detail_(std::move(detail))
    , logDetail_(std::move(detailInItalian))
{
}

QString SpeechModelError::description() const { return filled(text(keyOf(kind_)), detail_); }

QString SpeechModelError::logText() const { return filled(textIn(QLocale::Italian, keyOf(kind_)), logDetail_); }

} // namespace talvo::platform
