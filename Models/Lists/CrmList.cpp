/*
 * Turns a list member into its title and detail line, and completes a decoded members page. Both
 * texts skip absent and empty fields, and both treat an unknown entity type as a contact.
 */
#include "Models/Lists/CrmList.h"

#include "Support/Coding/Json.h"

namespace talvo::models {

namespace {

// Present with at least one character; blanks count.
bool listMemberTextCounts(const std::optional<QString>& text) { return text && !text->isEmpty(); }

} // namespace

QString ListMember::displayName(CrmListEntityType entityType) const
{
    const QString none = QStringLiteral("\u2014");
    if (entityType == CrmListEntityType::company)
        return listMemberTextCounts(name) ? *name : none;
    // The order is the preference. Pointers avoid copying the optionals, hence the double
    // dereference: one for the pointer, one for the optional.
    for (const auto* candidate : {&contactName, &company, &name})
        if (listMemberTextCounts(*candidate))
            return **candidate;
    return none;
}

QString ListMember::subtitle(CrmListEntityType entityType) const
{
    QStringList parts;
    const auto add = [&parts](const std::optional<QString>& part) {
        if (listMemberTextCounts(part))
            parts.append(*part);
    };
    if (entityType == CrmListEntityType::company) {
        add(domain);
        add(city);
        add(industry);
    } else {
        // Without a contact name the company is the name already.
        if (listMemberTextCounts(contactName))
            add(company);
        add(role);
        add(email);
    }
    return parts.join(QStringLiteral(" \u00B7 "));
}

void ListMembersPage::afterDecode(const DecodedKeys& keys)
{
    // Asks whether the key was read instead of testing for 0, so a total of 0 sent by the service
    // stays, even beside a page with items.
    if (!keys.wasRead("total"))
        total = items.size();
}

} // namespace talvo::models

TALVO_DEFINE_JSON_CODEC(talvo::models::CrmList)
TALVO_DEFINE_JSON_CODEC(talvo::models::ListMember)
TALVO_DEFINE_JSON_CODEC(talvo::models::ListMembersPage)
TALVO_DEFINE_JSON_CODEC(talvo::models::ListDetailResponse)
