#pragma once

// Candidate duplicate contacts in pairs (a target that survives and a source
// folded into it), the merge answer and the bulk identity reorganisation. The
// pair list is read defensively: an unreadable pair is dropped and missing
// labels and counts fall back to usable values, so that one malformed pair
// never hides the others.

#include "Models/Common/RecordHash.h"
#include "Models/Contacts/Contact.h"
#include "Support/Coding/Record.h"

#include <QList>
#include <QMap>
#include <QString>

#include <optional>

namespace talvo::models {

// Why the service thinks two contacts are one.
enum class DuplicateReason {
    sameEmail,
    samePhone,
    sameLinkedin,
    sameNameCompany,
    similarNameCompany,
    emailNameMatch,
    sameDomain,
    sameVat,
    sameName,
    similarNameCity,
    unknown
};

inline const EnumTable<DuplicateReason>& enumTable(DuplicateReason)
{
    using R = DuplicateReason;
    static const auto table = EnumTable<R>::withUnknown(R::unknown,
                                                        {
                                                            {R::sameEmail, "same_email"},
                                                            {R::samePhone, "same_phone"},
                                                            {R::sameLinkedin, "same_linkedin"},
                                                            {R::sameNameCompany, "same_name_company"},
                                                            {R::similarNameCompany, "similar_name_company"},
                                                            {R::emailNameMatch, "email_name_match"},
                                                            {R::sameDomain, "same_domain"},
                                                            {R::sameVat, "same_vat"},
                                                            {R::sameName, "same_name"},
                                                            {R::similarNameCity, "similar_name_city"},
                                                            {R::unknown, "unknown"},
                                                        });
    return table;
}

// The reason of a duplicate as the service words it: trimmed, then matched
// exactly (letter case counts); anything else is `unknown`.
DuplicateReason duplicateReasonFromText(const QString& text);

struct ContactDuplicatePair {
    QString targetId;
    QString targetLabel; // trimmed; the id, trimmed, when the service sends no label
    QString sourceId;
    QString sourceLabel;
    QString reason; // a DuplicateReason wire text, as sent
    qint64 confidence = 0;
    QString detail;
    bool needsCheck = false;
    qint64 clusterSize = 2; // never below 2 once read

    // The same for both orders of the two sides: the ids in canonical order, joined by "|".
    QString id() const;
    ContactDuplicatePair swapped() const;
    DuplicateReason reasonKind() const;

    void afterDecode();

    template <class V>
    static void fields(V& v, auto& r)
    {
        constexpr Options label = Field::optional | Field::lenient | Field::trim | Field::blankIsAbsent;
        constexpr Options count = Field::lenient | IntegerCoding::truncated;
        v(r.targetId, "targetId");
        v(r.targetLabel, "targetLabel", label);
        v(r.sourceId, "sourceId");
        v(r.sourceLabel, "sourceLabel", label);
        v(r.reason, "reason", Field::optional | Field::lenient);
        v(r.confidence, "confidence", Field::optional | count);
        v(r.detail, "detail", Field::optional | Field::lenient);
        v(r.needsCheck, "needsCheck", Field::optional | Field::lenient);
        v(r.clusterSize, "clusterSize", Field::optional | count);
    }
    friend bool operator==(const ContactDuplicatePair&, const ContactDuplicatePair&) = default;
};

struct ContactDuplicatesResponse {
    QList<ContactDuplicatePair> pairs;
    qint64 total = 0; // the number of pairs kept when the service sends none
    // The total as read, only between reading and afterDecode.
    std::optional<qint64> totalAsRead;

    void afterDecode();

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.pairs, "pairs", Field::optional | Field::lenient | ListCoding::lossy);
        v(r.totalAsRead, "total", Field::lenient | Field::decodeOnly | IntegerCoding::truncated);
        v(r.total, "total", Field::encodeOnly);
    }
};

struct ContactMergeResult {
    Contact target;
    QString auditId;
    QMap<QString, qint64> relinked; // moved records by kind
    std::optional<QString> mergeId;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.target, "target");
        v(r.auditId, "auditId");
        v(r.relinked, "relinked");
        v(r.mergeId, "mergeId");
    }
};

struct IdentityReorganizeResult {
    bool dryRun = false;
    std::optional<qint64> minConfidence;
    qint64 mergedCount = 0;
    std::optional<qint64> skippedCount;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.dryRun, "dryRun");
        v(r.minConfidence, "minConfidence");
        v(r.mergedCount, "mergedCount");
        v(r.skippedCount, "skippedCount");
    }
};

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::ContactDuplicatePair)
TALVO_DECLARE_JSON_CODEC(talvo::models::ContactDuplicatesResponse)
TALVO_DECLARE_JSON_CODEC(talvo::models::ContactMergeResult)
TALVO_DECLARE_JSON_CODEC(talvo::models::IdentityReorganizeResult)
