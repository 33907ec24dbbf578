#pragma once

// What a discovery suggestion proposes, where it stands and what kind of CRM
// record it is about. Unknown texts read as `unknown`; a value that is not
// text is a decoding error.

#include "Support/Coding/Record.h"

#include <QList>
#include <QString>

namespace talvo::models {

enum class DiscoverySuggestionType {
    newDeal,
    enrichDeal,
    newContact,
    proactiveFollowup,
    agentAction,
    playbookAction,
    linkDeal,
    relinkDeal,
    unlinkDeal,
    linkContact,
    newActionItem,
    newStakeholder,
    prepareQuote,
    mergeContacts,
    mergeCompanies,
    unknown
};

inline const EnumTable<DiscoverySuggestionType>& enumTable(DiscoverySuggestionType)
{
    using T = DiscoverySuggestionType;
    static const auto table = EnumTable<T>::withUnknown(
        T::unknown,
        {
            {T::newDeal, "new_deal", QT_TRID_NOOP("models.discovery.type.newDeal"), "briefcase.fill"},
            {T::enrichDeal, "enrich_deal", QT_TRID_NOOP("models.discovery.type.enrichDeal"), "sparkles"},
            {T::newContact, "new_contact", QT_TRID_NOOP("models.discovery.type.newContact"), "person.badge.plus"},
            {T::proactiveFollowup, "proactive_followup", QT_TRID_NOOP("models.discovery.type.proactiveFollowup"),
             "paperplane.fill"},
            {T::agentAction, "agent_action", QT_TRID_NOOP("models.discovery.type.agentAction"), "wand.and.stars"},
            {T::playbookAction, "playbook_action", QT_TRID_NOOP("models.discovery.type.playbookAction"),
             "book.closed.fill"},
            {T::linkDeal, "link_deal", QT_TRID_NOOP("models.discovery.type.link"), "link"},
            {T::relinkDeal, "relink_deal", QT_TRID_NOOP("models.discovery.type.link"), "arrow.triangle.swap"},
            {T::unlinkDeal, "unlink_deal", QT_TRID_NOOP("models.discovery.type.unlinkDeal"), "link.badge.plus"},
            {T::linkContact, "link_contact", QT_TRID_NOOP("models.discovery.type.linkContact"),
             "person.crop.circle.badge.questionmark"},
            {T::newActionItem, "new_action_item", QT_TRID_NOOP("models.discovery.type.newActionItem"), "checklist"},
            {T::newStakeholder, "new_stakeholder", QT_TRID_NOOP("models.discovery.type.newStakeholder"),
             "person.2.badge.plus"},
            {T::prepareQuote, "prepare_quote", QT_TRID_NOOP("models.discovery.type.prepareQuote"), "doc.text.fill"},
            {T::mergeContacts, "merge_contacts", QT_TRID_NOOP("models.discovery.type.mergeContacts"), "person.2.fill"},
            {T::mergeCompanies, "merge_companies", QT_TRID_NOOP("models.discovery.type.mergeCompanies"),
             "building.2.fill"},
            {T::unknown, "unknown", QT_TRID_NOOP("models.discovery.type.unknown")},
        });
    return table;
}

enum class DiscoverySuggestionStatus { pending, applied, dismissed, unknown };

inline const EnumTable<DiscoverySuggestionStatus>& enumTable(DiscoverySuggestionStatus)
{
    using S = DiscoverySuggestionStatus;
    static const auto table = EnumTable<S>::withUnknown(
        S::unknown,
        {{S::pending, "pending"}, {S::applied, "applied"}, {S::dismissed, "dismissed"}, {S::unknown, "unknown"}});
    return table;
}

enum class DiscoverySubjectKind { deal, contact, company, unknown };

inline const EnumTable<DiscoverySubjectKind>& enumTable(DiscoverySubjectKind)
{
    using K = DiscoverySubjectKind;
    static const auto table = EnumTable<K>::withUnknown(
        K::unknown, {{K::deal, "deal"}, {K::contact, "contact"}, {K::company, "company"}, {K::unknown, "unknown"}});
    return table;
}

namespace discovery {

// The type's label in the workspace language, read afresh at every call.
QString label(DiscoverySuggestionType type);
// The symbol name the views map to an icon; the same in every language.
QString iconName(DiscoverySuggestionType type);
bool isMerge(DiscoverySuggestionType type);

// The types that the service sends only to clients that ask for them.
QList<DiscoverySuggestionType> acceptedOptInTypes();
// The value of the list request's "accept" parameter: their wire texts joined by ",".
QString acceptQueryValue();

} // namespace discovery

} // namespace talvo::models
