#include "Models/Discovery/DiscoveryKinds.h"

#include "Models/Common/ModelLocalization.h"
#include "Support/Coding/WireText.h"

#include <QStringList>

namespace talvo::models::discovery {

QString label(DiscoverySuggestionType type) { return models::label(type); }

QString iconName(DiscoverySuggestionType type)
{
    using T = DiscoverySuggestionType;
    switch (type) {
    case T::newDeal:
        return QStringLiteral("briefcase.fill");
    case T::enrichDeal:
        return QStringLiteral("sparkles");
    case T::newContact:
        return QStringLiteral("person.badge.plus");
    case T::proactiveFollowup:
        return QStringLiteral("paperplane.fill");
    case T::agentAction:
        return QStringLiteral("wand.and.stars");
    case T::playbookAction:
        return QStringLiteral("book.closed.fill");
    case T::linkDeal:
        return QStringLiteral("link");
    case T::relinkDeal:
        return QStringLiteral("arrow.triangle.swap");
    case T::unlinkDeal:
        return QStringLiteral("link.badge.plus");
    case T::linkContact:
        return QStringLiteral("person.crop.circle.badge.questionmark");
    case T::newActionItem:
        return QStringLiteral("checklist");
    case T::newStakeholder:
        return QStringLiteral("person.2.badge.plus");
    case T::prepareQuote:
        return QStringLiteral("doc.text.fill");
    case T::mergeContacts:
        return QStringLiteral("person.2.fill");
    case T::mergeCompanies:
        return QStringLiteral("building.2.fill");
    case T::unknown:
        break;
    }
    return QStringLiteral("lightbulb.fill");
}

bool isMerge(DiscoverySuggestionType type)
{
    return type == DiscoverySuggestionType::mergeContacts || type == DiscoverySuggestionType::mergeCompanies;
}

QList<DiscoverySuggestionType> acceptedOptInTypes() { return {DiscoverySuggestionType::prepareQuote}; }

QString acceptQueryValue()
{
    QStringList wires;
    for (const auto type : acceptedOptInTypes())
        wires.append(wireString(type));
    return wires.join(QLatin1Char(','));
}

} // namespace talvo::models::discovery
