/*
 * Builds the store's errors and renders them as text. The factories posix(), sqlite() and
 * storeError() pick the domain and compose the Italian description, then the with... methods
 * attach the causes and return the same object so that calls can be chained. The code and domain
 * alone make logText(), which what() extends with the description.
 */
#include "MeetingLibrary/Store/StoreError.h"

#include <cstring>

namespace talvo::library {

StoreError::StoreError(QString domain, qint64 code, QString description, QString path)
    : domain_(std::move(domain)), code_(code), description_(std::move(description)), path_(std::move(path))
{
}

StoreError& StoreError::withSqliteCode(qint64 code)
{
    sqliteCode_ = code;
    return *this;
}

StoreError& StoreError::withUnderlying(StoreError error)
{
    // The nested error is held by a shared pointer to const, so copies of this error share one
    // cause.
    underlying_ = std::make_shared<const StoreError>(std::move(error));
    return *this;
}

StoreError& StoreError::withDetailed(std::vector<StoreError> errors)
{
    detailed_ = std::move(errors);
    return *this;
}

StoreError& StoreError::withUnsavedMeetings(QStringList ids)
{
    unsavedMeetingIDs_ = std::move(ids);
    return *this;
}

QString StoreError::logText() const { return domain_ + QLatin1Char(' ') + QString::number(code_); }

const char* StoreError::what() const noexcept
{
    // Built on the first call and kept, because the returned pointer must outlive the call; no
    // method changes the domain, code or description afterwards, so the text stays right.
    if (what_.empty())
        what_ = (logText() + QStringLiteral(": ") + description_).toStdString();
    return what_.c_str();
}

StoreError StoreError::posix(int errorNumber, const QString& operation, const QString& path)
{
    const QString reason = QString::fromLocal8Bit(std::strerror(errorNumber));
    return StoreError(QString::fromLatin1(posixDomain), errorNumber,
                      QStringLiteral("Impossibile %1 «%2»: %3").arg(operation, path, reason), path);
}

StoreError StoreError::sqlite(int resultCode, const QString& message, const QString& path)
{
    // An empty path, the default, drops the quoted file name from the sentence.
    const QString description = path.isEmpty()
        ? QStringLiteral("Errore della libreria (SQLite %1): %2").arg(resultCode).arg(message)
        : QStringLiteral("Errore della libreria «%1» (SQLite %2): %3").arg(path).arg(resultCode).arg(message);
    return StoreError(QString::fromLatin1(sqliteDomain), resultCode, description, path);
}

StoreError storeError(StoreErrorCode code, const QString& description, const QString& path)
{
    return StoreError(QString::fromLatin1(StoreError::cocoaDomain), static_cast<qint64>(code), description, path);
}

} // namespace talvo::library
