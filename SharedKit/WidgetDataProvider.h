#pragma once

// The one place that reads, writes and clears the widget data file in the
// app group's container, and keeps the index of the move of the day in the
// group's defaults; beside it, the money formats the widgets print pipeline
// values with. Nothing here reports an error: a missing container, an
// unreadable or undecodable file and a failed write degrade to the empty
// snapshot on reading and to doing nothing on writing. A provider keeps no
// state between calls and may be used from any thread.

#include "SharedKit/AppGroup.h"
#include "SharedKit/WidgetData.h"
#include "Support/Clock.h"

#include <QString>
#include <QUrl>

#include <optional>

namespace talvo::sharedkit {

class WidgetDataProvider {
public:
    WidgetDataProvider(QString appGroupID, QString fileName, QString moveIndexKey);

    // The app group's own file and key.
    static const WidgetDataProvider& shared();

    const QString& appGroupID() const { return appGroupID_; }
    const QString& fileName() const { return fileName_; }
    const QString& moveIndexKey() const { return moveIndexKey_; }

    // A new handle on the group's defaults; nothing without a container.
    std::optional<GroupDefaults> defaults() const;
    // The snapshot file in the container; nothing without a container.
    std::optional<QUrl> fileURL() const;

    // The snapshot in the file; WidgetData::empty() on any failure.
    WidgetData load() const;
    // Replaces the file atomically, so a reader in another process meets the
    // old snapshot or the new one, never a torn file. Failures are logged only.
    void save(const WidgetData& data) const;
    // Removes the file and the stored move index.
    void clear() const;

    // The stored index clamped into 0 ... count - 1; 0 for a count of 0 or
    // less, without a stored integer, or without the defaults.
    qint64 currentMoveIndex(qint64 count) const;
    // Stores the index as given (nothing stores 0).
    void setCurrentMoveIndex(std::optional<qint64> index) const;

    static constexpr double staleAfterSeconds = 3600.0;
    // True when `updatedAt` lies more than an hour before the clock's now.
    static bool isStale(Date updatedAt, const Clock& clock = Clock::system());

    // Money in a locale ("it-IT" when absent) and an ISO 4217 currency
    // ("EUR" when absent), rounded half to even like the platform's number
    // formatter. The full form has no decimals: "1.250 €" in it-IT.
    static QString formatCurrency(double amount, const std::optional<QString>& locale = std::nullopt,
                                  const std::optional<QString>& currency = std::nullopt);
    // Symbol, number and a K or M suffix with no blanks: "€1,2M", "€350K",
    // "€999"; one decimal at most for millions, none otherwise.
    static QString formatCompactCurrency(double amount, const std::optional<QString>& locale = std::nullopt,
                                         const std::optional<QString>& currency = std::nullopt);
    // The symbol of a currency in a locale ("€", "$", "USD" in it-IT); the
    // code itself when it has none.
    static QString currencySymbol(const QString& code, const std::optional<QString>& locale = std::nullopt);

private:
    QString appGroupID_;
    QString fileName_;
    QString moveIndexKey_;
};

} // namespace talvo::sharedkit
